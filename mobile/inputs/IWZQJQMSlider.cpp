/*
 * Puts jQuery Mobile's single slider and two-ended range slider on a page and brings the user's
 * choice back to their options. A full render writes the settings as input markup and then binds
 * the events; a callback hands WriteWidgetScript a list of changed members, which it turns into
 * browser calls. In the browser a fixed change script copies the moved value into a named input.
 * GetInputControlNames lists that name and SetValueByName compares against it, so the script and
 * both methods have to agree on it. Posted text that is not a usable number leaves the options as
 * they were.
 */
#include "mobile/inputs/IWZQJQMSlider.h"

#include <cmath>
#include <limits>

#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "mobile/pages/IWZQJQMBindings.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

// Markup takes numbers with a point, whatever the server's separator.
std::string PointNumber(double AValue) { return rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant()); }

// The setters' form: fixed point with two decimals and a point.
std::string FixedNumber(double AValue) {
  // Two decimals are written even for whole numbers: 2.5 becomes "2.50" and 20 becomes "20.00".
  // The range slider's markup goes through PointNumber instead, so the same setting can be spelled
  // differently there.
  return rtl::FloatToStrF(AValue, rtl::ffFixed, 18, 2, rtl::TFormatSettings::Invariant());
}

}  // namespace

// ===========================================================================
// Slider
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMSliderEvents, "IWZQJQMSlider") {}

void TIWZQJQMSliderEvents::AddMembers() {
  // The base call comes first because the hook attaches to the change row, which this class does
  // not add itself.
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeChange, &TIWZQJQMSliderEvents::ChangeFixedScript);
}

// Builds the script from the slider that owns the options. Without such an owner the script is
// empty, though ABefore has already been set.
std::string TIWZQJQMSliderEvents::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* slider = AOptions->OwnerOf<TIWZQJQMCustomSlider>();
  if (!slider) return {};
  const std::string input = slider->GetJQHTMLName();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // The change event is bound to the outer element, so "this" is that element and the handle has
    // to be searched for inside it. The value comes from the handle's aria-valuenow attribute.
    ops.Splice(TZQScriptWriter("var sliderVal = ")
                .Code(ZQJQuery)
                .Code("(this).find(")
                .Str(".ui-slider-handle")
                .Code(").attr(")
                .Str("aria-valuenow")
                .Code(");")
                .Take());
    ops.StoreInput(TZQPart::Select("input[name=" + input + "]"), input, TZQValue::Code("sliderVal"));
  });
}

RTL_DEFINE_CLASS(TIWZQJQMSliderOptions, "IWZQJQMSlider") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SLIDER_OPTIONS); }

void TIWZQJQMSliderOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SLIDER_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMCustomSlider, "IWZQJQMSlider") {
  using T = TIWZQJQMCustomSlider;
  c.Prop("JQMSliderOptions", &T::GetJQMSliderOptions, &T::SetJQMSliderOptions);
}

RTL_DEFINE_CLASS(TIWZQJQMSlider, "IWZQJQMSlider") {}

TIWZQJQMCustomSlider::TIWZQJQMCustomSlider(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  ZQJQMInputBox(this, 60);
}

TIWZQJQMCustomSlider::~TIWZQJQMCustomSlider() = default;

void TIWZQJQMCustomSlider::SetEnabled(bool AValue) {
  ZQJQMSetEnabled(this, GetJQMSliderOptions(), AValue);
}

// The caption label and the range input are added inside the element the base class renders. A
// null result from the base is passed on untouched, as there is nothing to add to.
iw::TIWHTMLTagPtr TIWZQJQMCustomSlider::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  if (!result) return result;
  TIWZQJQMSliderOptions* o = GetJQMSliderOptions();
  // True only in design mode, where the small look is imitated with a narrow width. On a running
  // page this is false even when MiniSize is set.
  const bool mini = IsDesigning() && o->GetMiniSize();
  ZQJQMCaptionLabel(result.get(), o->GetFieldContainer(), o->GetCaption(), GetJQHTMLName(), mini);
  iw::TIWHTMLTag* input = result->AddTag("input");
  if (mini) input->AddStringParam("style", "width:5%;");
  input->AddStringParam("type", "range");
  // The same name goes to the caption label above, which ties the label to this input.
  input->AddStringParam("id", GetJQHTMLName());
  input->AddIntegerParam("value", o->GetValue());
  input->AddIntegerParam("min", o->GetMinValue());
  input->AddIntegerParam("max", o->GetMaxValue());
  input->AddIntegerParam("step", o->GetStep());
  o->AddHTML5(input);
  return result;
}

// A null AChanged means a full render: the values are already in the markup, so only the event
// bindings are written. With a change list only the changed options go out, and the early return
// leaves the bindings out of the answer.
void TIWZQJQMCustomSlider::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMSliderOptions* o = GetJQMSliderOptions();
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    ops.Options(TZQPart::Element(this), o->GetWidgetName(), o, AChanged);
    return;
  }
  // The input's change events arrive at the outer element.
  o->GetEvents()->WriteBindings(ops, TZQPart::Id(GetHTMLName()), GetHTMLName());
}

void TIWZQJQMCustomSlider::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  AList->Add(GetJQHTMLName());
}

void TIWZQJQMCustomSlider::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  // SameText ignores case, so the posted name may differ from the rendered one in case alone.
  if (rtl::SameText(AName, GetJQHTMLName())) SetValue(AValue);
}

void TIWZQJQMCustomSlider::SetValue(const std::string& AValue) {
  int value = 0;
  // Only text that is a whole number gets through: "42" is applied, while an empty string or "4.5"
  // keeps the current value.
  if (!rtl::TryStrToInt(AValue, value)) return;
  ApplyPostedValue([&] { GetJQMSliderOptions()->SetValue(value); });
}

// ===========================================================================
// Range slider
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMRangeSliderEvents, "IWZQJQMSlider") {}

void TIWZQJQMRangeSliderEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeChange, &TIWZQJQMRangeSliderEvents::ChangeFixedScript);
}

// One script serves both ends. It is bound to the two inputs, so "this" is the one that moved, and
// its "ui-rangeslider-first" class tells which end that is. If the lower end moves to 20, then 20
// is written to the input named by LowerInputName and only that name is marked as changed.
std::string TIWZQJQMRangeSliderEvents::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* range = AOptions->OwnerOf<TIWZQJQMCustomRangeSlider>();
  if (!range) return {};
  const std::string lower = range->LowerInputName();
  const std::string upper = range->UpperInputName();
  auto input = [](const char* AHead, const std::string& AName, const char* ATail) {
    return TZQScriptWriter(AHead).Code(ZQJQuery).Code("(").Str("input[name='" + AName + "']").Code(")").Code(ATail).Take();
  };
  auto changed = [](const std::string& AName) {
    return TZQScriptWriter("  AddChangedControl(").Str(AName).Code(");").Take();
  };
  TIWZQJScript lines;
  TZQWidgetOps ops(&lines);
  // The first four pieces form a single var statement: the commas at their ends carry it on and
  // the semicolon after val() closes it. Moving or dropping a piece means adjusting those endings.
  ops.RawLines({TZQScriptWriter("var $currInput = ").Code(ZQJQuery).Code("(this),").Take(),
                input("    $minInput = ", lower, ","), input("    $maxInput = ", upper, ","),
                "    val = $currInput.val();", "if($currInput.hasClass(\"ui-rangeslider-first\")){",
                " $minInput.val(val);", changed(lower), "}else{", " $maxInput.val(val);", changed(upper), "}"});
  return lines.GetText();
}

RTL_DEFINE_CLASS(TIWZQJQMRangeSliderOptions, "IWZQJQMSlider") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_RANGE_SLIDER_OPTIONS); }

void TIWZQJQMRangeSliderOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_RANGE_SLIDER_OPTIONS);
}

namespace {

// The binding of one event function on `APart` under the namespace `AID`,
// when it has a script.
void BindWithScript(TZQWidgetOps& AOps, const TZQPart& APart, TIWZQJSonFunc* AFunc, const std::string& AID) {
  // Events without a user script produce no binding at all, and a null function object is skipped
  // before its text is read.
  if (!AFunc->GetHasUserScript()) return;
  const ISuperObject h = AFunc->GetJSon();
  if (!h) return;
  ZQJQMBindOffOn(AOps, APart, AFunc->GetMemberName(), AID, h->AsString());
}

}  // namespace

// AID is used twice for each event: as the id of the element to bind on and as the event
// namespace.
std::string TIWZQJQMRangeSliderOptions::GetEventsJS(const std::string& AID) {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    BindWithScript(ops, TZQPart::Id(AID), GetOnCreate(), AID);
    BindWithScript(ops, TZQPart::Id(AID), GetOnNormalize(), AID);
  });
}

RTL_DEFINE_CLASS(TIWZQJQMCustomRangeSlider, "IWZQJQMSlider") {
  using T = TIWZQJQMCustomRangeSlider;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("FieldContain", &T::GetFieldContain, &T::SetFieldContain).Default(false);
  c.Prop("JQMRangeSliderOptions", &T::GetJQMRangeSliderOptions, &T::SetJQMRangeSliderOptions);
}

RTL_DEFINE_CLASS(TIWZQJQMRangeSlider, "IWZQJQMSlider") {}

TIWZQJQMCustomRangeSlider::~TIWZQJQMCustomRangeSlider() = default;

// Nests the parts as outer div, optional field container, range slider div, then a label and an
// input for each end. The outer tag owns the tree; the plain pointers below merely point into it.
iw::TIWHTMLTagPtr TIWZQJQMCustomRangeSlider::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  TIWZQJQMRangeSliderOptions* o = GetJQMRangeSliderOptions();
  // A form of its own would sit inside the page's submit form (see the
  // mobile text input).
  auto form = iw::TIWHTMLTag::CreateTag("div");
  form->AddStringParam("class", "zq-jqm-form");
  iw::TIWHTMLTag* holder = form.get();
  if (FFieldContain) {
    holder = form->AddTag("div");
    holder->AddStringParam("data-role", "fieldcontain");
    // An empty caption is hidden in one of two ways: by this class on the container, or, without a
    // container, by "ui-hidden-accessible" on the labels themselves.
    if (FCaption.empty()) holder->AddStringParam("class", "ui-hide-label");
  }
  iw::TIWHTMLTag* div = holder->AddTag("div");
  div->AddStringParam("id", GetJQHTMLName());
  div->AddStringParam("name", GetJQHTMLName());
  o->AddHTML5(div);
  div->AddStringParam("data-role", "rangeslider");
  // The lower end must stay first, because jQuery Mobile gives the first input the
  // "ui-rangeslider-first" class that the change script tests. With bounds 0 to 100 and values 20
  // and 80, both inputs get min 0 and max 100, and only their value attributes differ.
  const std::pair<std::string, double> inputs[] = {{LowerID(), o->GetMinValue()}, {UpperID(), o->GetMaxValue()}};
  for (const auto& [id, value] : inputs) {
    iw::TIWHTMLTag* label = div->AddTag("label");
    label->AddStringParam("for", id);
    if (FCaption.empty() && !FFieldContain) label->AddStringParam("class", "ui-hidden-accessible");
    label->AddText(FCaption);
    iw::TIWHTMLTag* input = div->AddTag("input");
    input->AddStringParam("type", "range");
    input->AddStringParam("id", id);
    input->AddStringParam("name", id);
    input->AddStringParam("min", PointNumber(o->GetMin()));
    input->AddStringParam("max", PointNumber(o->GetMax()));
    input->AddStringParam("step", PointNumber(o->GetStep()));
    input->AddStringParam("value", PointNumber(value));
  }
  return form;
}

std::string TIWZQJQMCustomRangeSlider::GetRenderScript() {
  // The creation event fires while jQuery Mobile builds the page.
  const std::string created = ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    BindWithScript(ops, TZQPart::Element(this), GetJQMRangeSliderOptions()->GetOnCreate(), GetJQHTMLName());
  });
  // OnCreate is bound here and not in WriteWidgetScript, whose lines would come too late for an
  // event fired during page building.
  return MobileRenderScript(created, "pagebeforecreate") + WidgetRenderScript(this);
}

void TIWZQJQMCustomRangeSlider::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMRangeSliderOptions* o = GetJQMRangeSliderOptions();
  TZQWidgetOps ops(AScript);
  const std::string id = GetJQHTMLName();
  if (!AChanged) {
    BindWithScript(ops, TZQPart::Element(this), o->GetOnNormalize(), id);
    // The change arrives at either input.
    o->GetEvents()->WriteBindings(ops, ZQJQMIds({LowerID(), UpperID()}), id);
    return;
  }
  // Removes the member from the change list and tells whether it was there. The five calls are
  // stored in variables first, so each removal happens whichever branches run later.
  auto take = [&](int APosition) { return AChanged->Remove(o->GetClassData()->GetMember(APosition)); };
  const bool min = take(jqmrsoMin), max = take(jqmrsoMax), step = take(jqmrsoStep);
  const bool minValue = take(jqmrsoMinValue), maxValue = take(jqmrsoMaxValue);
  if (min || max || step) {
    // Both inputs take the new bounds: one block, the changed ones in order.
    ops.Splice(TZQScriptWriter(ZQJQuery).Code("(").Str("#" + id + " input").Code(").each(function(idx,inputEl){").Take());
    {
      // The inner block ends before the closing line is written, so these statements stay within
      // the each function. If Min and Step changed, both inputs get a new min and step while max
      // is not touched.
      auto each = ops.At(TZQPart::Of("inputEl"));
      if (min) each.Attr("min", TZQValue::Str(FixedNumber(o->GetMin())));
      if (max) each.Attr("max", TZQValue::Str(FixedNumber(o->GetMax())));
      if (step) each.Attr("step", TZQValue::Str(FixedNumber(o->GetStep())));
    }
    ops.Raw("});");
  }
  // The values follow the bounds and are written as bare numbers, such as val(20.00), while the
  // attributes above are quoted strings.
  if (minValue) ops.At(TZQPart::Id(LowerID())).Method("val", {TZQValue::Code(FixedNumber(o->GetMinValue()))});
  if (maxValue) ops.At(TZQPart::Id(UpperID())).Method("val", {TZQValue::Code(FixedNumber(o->GetMaxValue()))});
  // The other members have no setter of their own: the refresh shows them.
  while (AChanged->GetCount() > 0) AChanged->Remove(AChanged->GetItem(0)->GetMember());
  // Comes last because changing attributes and values does not move the handles by itself; the
  // refresh makes the widget read its inputs again.
  ops.At(TZQPart::Element(this)).Call(o->GetWidgetName(), "refresh");
}

void TIWZQJQMCustomRangeSlider::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  AList->Add(LowerInputName());
  AList->Add(UpperInputName());
}

// Each call handles one end, so the two posted inputs arrive as separate calls and the other end
// keeps its value. A name that matches neither input goes no further than the base class.
void TIWZQJQMCustomRangeSlider::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  const bool lower = rtl::SameText(AName, LowerInputName());
  if (!lower && !rtl::SameText(AName, UpperInputName())) return;
  double value = 0;
  // The finite test must come before the range test below: comparisons with NaN are false, so NaN
  // would pass that one.
  if (!rtl::TryStrToFloat(AValue, value, rtl::TFormatSettings::Invariant()) || !std::isfinite(value)) return;
  // Drops the fraction towards zero: "12.75" is stored as 12 and "-3.9" as -3.
  const double whole = std::trunc(value);
  // Outside the whole numbers the conversion would be undefined.
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return;
  ApplyPostedValue([&] {
    TIWZQJQMRangeSliderOptions* o = GetJQMRangeSliderOptions();
    if (lower)
      o->SetMinValue(whole);
    else
      o->SetMaxValue(whole);
  });
}

}  // namespace zq

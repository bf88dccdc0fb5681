/*
 * Builds a two-entry select, writes its script and takes the user's choice back. On a change in
 * the browser, the script from ChangeFixedScript copies the select's index into a hidden input.
 * The posted value then arrives through SetValueByName and SetValue, ends up in the options'
 * SelectedOption, and decides which entry the next RenderHTML marks as selected. Writing,
 * announcing and reading that input all take its name from OptionInputName, so the three must go
 * on sharing it.
 */
#include "mobile/inputs/IWZQJQMFlipSwitch.h"

#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMFlipSwitchSelectOption, "IWZQJQMFlipSwitch") {
  using T = TIWZQJQMFlipSwitchSelectOption;
  c.Prop("Value", &T::GetValue, &T::SetValue).Default(std::string());
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
}

// A source of another class, or null, fails the cast and goes to the base class, which decides
// what to do with it.
void TIWZQJQMFlipSwitchSelectOption::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMFlipSwitchSelectOption*>(Source)) {
    FValue = src->FValue;
    FText = src->FText;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQMFlipSwitchEvents, "IWZQJQMFlipSwitch") {}

void TIWZQJQMFlipSwitchEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  // Ties the fixed script to the change row, which the base call has to add first.
  ZQBindRowHook(this, jqmeChange, &TIWZQJQMFlipSwitchEvents::ChangeFixedScript);
}

// Builds the script that saves the position. For a control whose HTML name is SW1, the select is
// SW1_JQM and the input SW1_JQM_OPTION. If the owner is not a flip switch, the script is empty.
std::string TIWZQJQMFlipSwitchEvents::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* flip = AOptions->OwnerOf<TIWZQJQMCustomFlipSwitch>();
  if (!flip) return {};
  const std::string input = flip->OptionInputName();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.Raw("var selOption = \"\";");
    // The [0] steps from the jQuery object to the DOM element, because selectedIndex belongs to
    // the element. The result is 0 or 1, not the option's value text.
    ops.Splice(TZQScriptWriter("selOption = ").Code(TZQPart::Element(flip).Code()).Code("[0].selectedIndex;").Take());
    ops.StoreInput(TZQPart::Select("input[name=" + input + "]"), input, TZQValue::Code("selOption"));
  });
}

RTL_DEFINE_CLASS(TIWZQJQMFlipSwitchOptions, "IWZQJQMFlipSwitch") {
  using T = TIWZQJQMFlipSwitchOptions;
  // The same macro list feeds AddMembers, so a row added there is published and registered
  // together. The properties below stand outside it: a new one needs its own line here and in
  // Assign.
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_FLIP_SWITCH_OPTIONS);
  c.Prop("FlipWidth", &T::GetFlipWidth, &T::SetFlipWidth).Default(0).Attribute(zqpaServerOnly);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string()).Attribute(zqpaServerOnly);
  c.Prop("Option1", &T::GetOption1, &T::SetOption1).Attribute(zqpaServerOnly);
  c.Prop("Option2", &T::GetOption2, &T::SetOption2).Attribute(zqpaServerOnly);
  c.Prop("FieldContainer", &T::GetFieldContainer, &T::SetFieldContainer).Default(false).Attribute(zqpaServerOnly);
  c.Prop("SelectedOption", &T::GetSelectedOption, &T::SetSelectedOption)
      .Default(jqmfsOption1)
      .Attribute(zqpaServerOnly);
}

TIWZQJQMFlipSwitchOptions::~TIWZQJQMFlipSwitchOptions() = default;

void TIWZQJQMFlipSwitchOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_FLIP_SWITCH_OPTIONS);
}

// Created on first use, so callers always get an object and FOption1 may still be null until then.
// The options object keeps ownership.
TIWZQJQMFlipSwitchSelectOption* TIWZQJQMFlipSwitchOptions::GetOption1() {
  if (!FOption1) FOption1 = std::make_unique<TIWZQJQMFlipSwitchSelectOption>();
  return FOption1.get();
}

TIWZQJQMFlipSwitchSelectOption* TIWZQJQMFlipSwitchOptions::GetOption2() {
  if (!FOption2) FOption2 = std::make_unique<TIWZQJQMFlipSwitchSelectOption>();
  return FOption2.get();
}

void TIWZQJQMFlipSwitchOptions::Assign(rtl::TPersistent* Source) {
  TIWZQJQWidgetOptions::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQMFlipSwitchOptions*>(Source)) {
    FFlipWidth = src->FFlipWidth;
    FCaption = src->FCaption;
    // Goes through the getters on both sides, since either option may not have been created yet.
    // The texts are copied into this object's own option; no pointer is shared.
    GetOption1()->Assign(src->GetOption1());
    GetOption2()->Assign(src->GetOption2());
    FFieldContainer = src->FFieldContainer;
    FSelectedOption = src->FSelectedOption;
  }
}

// ===========================================================================
// TIWZQJQMCustomFlipSwitch
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomFlipSwitch, "IWZQJQMFlipSwitch") {
  using T = TIWZQJQMCustomFlipSwitch;
  c.Prop("JQMFlipSwitchOptions", &T::GetJQMFlipSwitchOptions, &T::SetJQMFlipSwitchOptions);
}

RTL_DEFINE_CLASS(TIWZQJQMFlipSwitch, "IWZQJQMFlipSwitch") {}

TIWZQJQMCustomFlipSwitch::TIWZQJQMCustomFlipSwitch(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  ZQJQMInputBox(this, 41);
}

TIWZQJQMCustomFlipSwitch::~TIWZQJQMCustomFlipSwitch() = default;

void TIWZQJQMCustomFlipSwitch::SetEnabled(bool AValue) {
  ZQJQMSetEnabled(this, GetJQMFlipSwitchOptions(), AValue);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomFlipSwitch::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  if (!result) return result;
  TIWZQJQMFlipSwitchOptions* o = GetJQMFlipSwitchOptions();
  const bool design = IsDesigning();
  // The mini look is written as a style in the designer alone; at run time the MiniSize option is
  // left to the widget.
  const bool mini = design && o->GetMiniSize();
  ZQJQMCaptionLabel(result.get(), o->GetFieldContainer(), o->GetCaption(), GetJQHTMLName(), mini);
  iw::TIWHTMLTag* select = result->AddTag("select");
  if (mini) select->AddStringParam("style", "width:60%;");
  // The event bindings in WriteWidgetScript look the select up by this id, so the two must match.
  select->AddStringParam("id", GetJQHTMLName());
  select->AddStringParam("data-role", "slider");
  // The array order is the contract with the browser: entry 0 is jqmfsOption1 and entry 1
  // jqmfsOption2, the same numbers selectedIndex reports and SetValue accepts.
  TIWZQJQMFlipSwitchSelectOption* options[] = {o->GetOption1(), o->GetOption2()};
  for (int i = 0; i < 2; ++i) {
    iw::TIWHTMLTag* option = select->AddTag("option");
    option->AddStringParam("value", options[i]->GetValue());
    if (o->GetSelectedOption() == i) option->AddStringParam("selected", "selected");
    option->AddText(options[i]->GetText());
  }
  o->AddHTML5(select);
  return result;
}

void TIWZQJQMCustomFlipSwitch::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMFlipSwitchOptions* o = GetJQMFlipSwitchOptions();
  TZQWidgetOps ops(AScript);
  // A callback stops after the changed options; going on would bind the events and the pageshow
  // handler a second time.
  if (AChanged) {
    ops.Options(TZQPart::Element(this), o->GetWidgetName(), o, AChanged);
    return;
  }
  o->GetEvents()->WriteBindings(ops, TZQPart::Id(GetJQHTMLName()), GetJQHTMLName());
  // Comes after the bindings, so a switch with the default width of 0 still gets its events and
  // merely keeps the widget's own width.
  if (o->GetFlipWidth() <= 0) return;
  // The switch's width, set again each time its page shows.
  TZQHandlerParts shown;
  shown.Head = "function (event, ui){";
  shown.Body = TZQWidgetOps::Text([&](TZQWidgetOps& w) {
    // The div is made by jQuery Mobile when it enhances the select and is not in the rendered
    // HTML, which is why the width waits for pageshow.
    w.At(ZQJQMBelow(GetHTMLName(), "div.ui-slider-switch")).Method("width", {TZQValue::Int(o->GetFlipWidth())});
  });
  shown.Tail = "}";
  ops.At(TZQPart::Of("document")).Method("on", {TZQValue::Str("pageshow"), TZQValue::Code(shown.Join())});
}

void TIWZQJQMCustomFlipSwitch::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  AList->Add(OptionInputName());
}

void TIWZQJQMCustomFlipSwitch::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  // The base class sees every name first; the value is taken as a position just for the switch's
  // own input, compared without regard to case.
  if (rtl::SameText(AName, OptionInputName())) SetValue(AValue);
}

// Takes a position, not an option's value: "1" selects jqmfsOption2, while "2", "-1" or "on" leave
// the selection as it was. The range check must precede the cast to the enum.
void TIWZQJQMCustomFlipSwitch::SetValue(const std::string& AValue) {
  int index = 0;
  // The browser sends 0 or 1; any other number would name no position.
  if (!rtl::TryStrToInt(AValue, index) || index < jqmfsOption1 || index > jqmfsOption2) return;
  GetJQMFlipSwitchOptions()->SetSelectedOption(static_cast<TIWZQJQMFlipSwitchSelectOptions>(index));
}

}  // namespace zq

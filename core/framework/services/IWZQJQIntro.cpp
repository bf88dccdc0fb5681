/*
 * Builds a guided tour on the server and turns it into browser script for intro.js. Steps are kept
 * in a list that is created on first use, filled through the tour or its region interface, and
 * bound either to a control or to an element id. On a first render the options, steps and event
 * handlers become the body of an initialisation function, which the page defines but does not run.
 * Scripts that start the tour, move it or change an option call that function first if the tour's
 * page variable is still empty. In a callback, changed options come back to the same writer, which
 * emits setter lines instead.
 */
#include "core/framework/services/IWZQJQIntro.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/vcl/Controls.h"

namespace zq {

// Indexed by the enum value, so the order must stay that of TIWZQJQIntroPosition: jqipLeft is 2
// and gives "left".
const char* const IWZQJQIntroPositionStr[4] = {"bottom", "top", "left", "right"};

namespace {

// Turns the plain integer of the region interface into a position. Anything outside the enum's
// range, such as -1 or 4, becomes jqipBottom, which keeps later lookups in the four-entry text
// table within bounds.
TIWZQJQIntroPosition PositionOf(int AValue) {
  return AValue >= jqipBottom && AValue <= jqipRight ? static_cast<TIWZQJQIntroPosition>(AValue) : jqipBottom;
}

}  // namespace

// ===========================================================================
// Steps
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQIntroControl, "IWZQJQIntro") {
  // Has no setter: the step number is the item's index in the list and changes when items before
  // it are removed.
  c.Prop("Step", &TIWZQJQIntroControl::GetStep);
  c.Prop("Control", &TIWZQJQIntroControl::GetControl, &TIWZQJQIntroControl::SetControl);
  c.Prop("IntroText", &TIWZQJQIntroControl::GetIntroText, &TIWZQJQIntroControl::SetIntroText);
  c.Prop("Position", &TIWZQJQIntroControl::GetPosition, &TIWZQJQIntroControl::SetPosition).Default(jqipBottom);
  c.Prop("JQuerySelector", &TIWZQJQIntroControl::GetJQuerySelector, &TIWZQJQIntroControl::SetJQuerySelector);
}

void TIWZQJQIntroControl::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQIntroControl*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, false);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQIntroControl::GetDisplayName() const {
  if (FControl) return ZQGetCtrlHTMLName(FControl);
  return TZQCollectionItem::GetDisplayName();
}

// A bound control takes precedence over JQuerySelector, which counts only when no control is set.
// The result carries no "#"; WriteWidgetScript puts it in front.
std::string TIWZQJQIntroControl::ElementSelector() {
  if (FControl) {
    // A drop-down is addressed by its container's name rather than by the control's own HTML name.
    if (auto* dropDown = dynamic_cast<IIWZQJQDropDownInterface*>(FControl)) return dropDown->GetHTMLContainerName();
    return ZQGetCtrlHTMLName(FControl);
  }
  return FJQuerySelector;
}

RTL_DEFINE_CLASS(TIWZQJQIntroControlList, "IWZQJQIntro") {}

TIWZQJQIntroControlList::TIWZQJQIntroControlList(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQIntroControl::StaticClass()), FOwner(AOwner) {}

TIWZQJQIntroControl* TIWZQJQIntroControlList::ExistsByControl(vcl::TControl* AControl) {
  // Searches from the end, so the highest index wins when several steps share a control.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetItem(i)->GetControl() == AControl) return GetItem(i);
  return nullptr;
}

TIWZQJQIntroControl* TIWZQJQIntroControlList::ExistsByJQuerySelector(const std::string& ASelector) {
  for (int i = GetCount() - 1; i >= 0; --i)
    if (rtl::SameText(GetItem(i)->GetJQuerySelector(), ASelector)) return GetItem(i);
  return nullptr;
}

TIWZQJQIntroControl* TIWZQJQIntroControlList::Add(vcl::TControl* AControl, const std::string& AIntroText,
                                                  TIWZQJQIntroPosition APosition) {
  // Adding a control twice does not make a second step: the existing one keeps its place in the
  // tour and only its text and position are replaced.
  TIWZQJQIntroControl* step = ExistsByControl(AControl);
  if (!step) {
    step = Add();
    step->SetControl(AControl);
  }
  step->SetIntroText(AIntroText);
  step->SetPosition(APosition);
  // The tour must hear of the control's end to clear the step.
  if (auto* tour = dynamic_cast<rtl::TComponent*>(FOwner); tour && AControl) tour->FreeNotification(AControl);
  return step;
}

TIWZQJQIntroControl* TIWZQJQIntroControlList::Add(const std::string& AJQSelector, const std::string& AIntroText,
                                                  TIWZQJQIntroPosition APosition) {
  // The match ignores case, so "Menu" and "menu" share one step, which keeps the spelling it was
  // first given.
  TIWZQJQIntroControl* step = ExistsByJQuerySelector(AJQSelector);
  if (!step) {
    step = Add();
    step->SetJQuerySelector(AJQSelector);
  }
  step->SetIntroText(AIntroText);
  step->SetPosition(APosition);
  return step;
}

void TIWZQJQIntroControlList::Remove(vcl::TControl* AControl) {
  // Steps that have only an element id hold a null control, so a null argument would match one of
  // them and delete it.
  if (!AControl) return;
  if (TIWZQJQIntroControl* step = ExistsByControl(AControl)) Delete(step->GetIndex());
}

// Visits every step without stopping at the first match, since several may hold the same control.
// The comparison uses pointers only and never calls into the component.
void TIWZQJQIntroControlList::ControlDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<rtl::TComponent*>(GetItem(i)->GetControl()) == AComponent) GetItem(i)->SetControl(nullptr);
}

// ===========================================================================
// Events and options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQIntroEvents, "IWZQJQIntro") { ZQ_OPTION_PUBLISH(c, ZQ_INTRO_EVENTS); }

void TIWZQJQIntroEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_INTRO_EVENTS);
}

TIWZQJQIntroOptions* TIWZQJQIntroEvents::GetJQIntroOptions() const { return OwnerOf<TIWZQJQIntroOptions>(); }

void TIWZQJQIntroEvents::WriteBindings(TZQWidgetOps& AOps) {
  TIWZQJQIntroOptions* options = GetJQIntroOptions();
  TIWZQJQCustomIntro* tour = options ? options->GetZQIntro() : nullptr;
  if (!tour) return;
  // Runs over the enum values, so a new event belongs between jqieComplete and jqieAfterChange in
  // the member table or it gets no binding.
  for (int i = jqieComplete; i <= jqieAfterChange; ++i) {
    TIWZQJSonFunc* f = GetFuncValue(i);
    // An event without a script is skipped. With one, a member named "onexit" yields
    // "<tour>.onexit(<script>);".
    std::string script = f->GetScriptToExecute();
    if (script.empty()) continue;
    TZQScriptWriter w(tour->GetIntroObj());
    AOps.Splice(w.Code(".").Code(f->GetMemberName()).Code("(").Code(script).Code(");").Take());
  }
}

RTL_DEFINE_CLASS(TIWZQJQIntroOptions, "IWZQJQIntro") { ZQ_OPTION_PUBLISH(c, ZQ_INTRO_OPTIONS); }

void TIWZQJQIntroOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_INTRO_OPTIONS);
}

TIWZQJQCustomIntro* TIWZQJQIntroOptions::GetZQIntro() const { return OwnerOf<TIWZQJQCustomIntro>(); }

// Hands the changes to the owning tour, whose WriteWidgetScript then receives them as a non-null
// AChanged.
void TIWZQJQIntroOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AList, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomIntro>(this, AList, AScript);
}

// ===========================================================================
// The tour
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomIntro, "IWZQJQIntro") {}

RTL_DEFINE_CLASS(TIWZQJQIntro, "IWZQJQIntro") {
  c.Prop("JQIntroOptions", &TIWZQJQCustomIntro::GetJQIntroOptions, &TIWZQJQCustomIntro::SetJQIntroOptions);
  c.Prop("PluginVersion", &TIWZQJQCustomIntro::GetPluginVersion).Stored(false);
  c.Prop("JQIntroControlList", &TIWZQJQCustomIntro::GetJQIntroControlList, &TIWZQJQCustomIntro::SetJQIntroControlList);
}

// Releases the options before the steps, while the tour object is still whole. Left to the member
// destructors, the order would be the reverse.
TIWZQJQCustomIntro::~TIWZQJQCustomIntro() {
  FOptions.Free();
  FControlList.reset();
}

TIWZQJQIntroOptions* TIWZQJQCustomIntro::GetJQIntroOptions() { return FOptions.Get(this, "JQIntroOptions"); }

void TIWZQJQCustomIntro::SetJQIntroOptions(TIWZQJQIntroOptions* AValue) { GetJQIntroOptions()->Assign(AValue); }

// Creates the list on first use. Code that only looks, such as ExistsByControl or Notification,
// tests FControlList directly so that a tour without steps gets no list.
TIWZQJQIntroControlList* TIWZQJQCustomIntro::GetJQIntroControlList() {
  if (!FControlList) FControlList = std::make_unique<TIWZQJQIntroControlList>(this);
  return FControlList.get();
}

void TIWZQJQCustomIntro::SetJQIntroControlList(TIWZQJQIntroControlList* AValue) {
  GetJQIntroControlList()->Assign(AValue);
}

// The initialisation function assigns the page variable, so once it has run this test fails and
// the tour is not built again.
std::string TIWZQJQCustomIntro::CheckInitJS() {
  return rtl::Format("if (!%s) { %s_init(); }", {GetIntroObj(), GetJQHTMLName()});
}

std::string TIWZQJQCustomIntro::jsStart() { return CheckInitJS() + rtl::Format("%s.start();", {GetIntroObj()}); }

// The number is written as given. intro.js counts steps from 1, while GetStep counts from 0, so
// the step with index 2 is reached with 3.
std::string TIWZQJQCustomIntro::jsGoToStep(int AStep) {
  return CheckInitJS() + rtl::Format("%s.goToStep(%d);", {GetIntroObj(), AStep});
}

// Exit and refresh test for an existing tour instead of building one: there is nothing to leave or
// refresh before the first use.
std::string TIWZQJQCustomIntro::jsExit() {
  return rtl::Format("if (%s) { %s.exit(); }", {GetIntroObj(), GetIntroObj()});
}

std::string TIWZQJQCustomIntro::jsRefresh() {
  return rtl::Format("if (%s) { %s.refresh(); }", {GetIntroObj(), GetIntroObj()});
}

void TIWZQJQCustomIntro::Start() { AddJavaScriptToResponse(jsStart(), true, true); }
void TIWZQJQCustomIntro::GoToStep(int AStep) { AddJavaScriptToResponse(jsGoToStep(AStep), true, true); }
void TIWZQJQCustomIntro::Exit() { AddJavaScriptToResponse(jsExit(), true, true); }
void TIWZQJQCustomIntro::Refresh() { AddJavaScriptToResponse(jsRefresh(), true, true); }

bool TIWZQJQCustomIntro::ExistsByControl(rtl::TComponent* AControl) {
  auto* control = dynamic_cast<vcl::TControl*>(AControl);
  return control && FControlList && FControlList->ExistsByControl(control);
}

// Throws for null and also for a component that is not a TControl, as the cast gives null in both
// cases.
void TIWZQJQCustomIntro::AddControl(rtl::TComponent* AControl, const std::string& AText, int APosition) {
  auto* control = dynamic_cast<vcl::TControl*>(AControl);
  if (!control) throw EIWZQJQuery("Control is not assigned!");
  GetJQIntroControlList()->Add(control, AText, PositionOf(APosition));
}

void TIWZQJQCustomIntro::RemoveControl(rtl::TComponent* AControl) {
  if (FControlList) FControlList->Remove(dynamic_cast<vcl::TControl*>(AControl));
}

// The null passed to WriteWidgetScript asks for the full set-up lines. For a tour named T the
// result declares "var T_IntroObj = null;" and wraps those lines in "function T_init(){ ... }".
// The explicit null lets the scripts test the variable before the tour has been built.
std::string TIWZQJQCustomIntro::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  TZQScriptWriter w(TIWZQJQComponent::GetRenderScript());
  w.Code("var ").Code(GetIntroObj()).Code(" = null;").Break();
  w.Code("function ").Code(GetJQHTMLName()).Code("_init(){").Break();
  return w.Code(ZQLinesText(TZQBreaks::AfterEach, lines)).Code("}").Take();
}

void TIWZQJQCustomIntro::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  TIWZQJQIntroOptions* options = GetJQIntroOptions();
  const std::string obj = GetIntroObj();
  if (AChanged) {
    for (const TIWZQMemberResponseRec& r : options->GetMembersJSon(AChanged)) {
      // A change without a JSON value has nothing to send and is skipped.
      if (!r.JSon) continue;
      // Each line carries its own initialisation check, because setOption on a null variable would
      // fail. If the check builds the tour, the new value is applied after the rendered options
      // and so overrides them.
      ops.Splice(TZQScriptWriter(CheckInitJS())
                     .Code(obj)
                     .Code(".setOption(")
                     .Str(r.Name)
                     .Code(",")
                     .Json(r.JSon, TZQJsonDialect::Setter)
                     .Code(");")
                     .Take());
    }
    return;
  }
  ops.Splice(obj + " = introJs();");
  ISuperObject json = options->GetJSon();
  // Falls back to an empty object, so that the steps can still be attached and setOptions gets an
  // object when the options yield none.
  if (!json || !json->AsObject()) json = ISuperObject(new TSuperObject(stObject));
  // Without steps no "steps" entry is written at all, rather than an empty array.
  if (FControlList && FControlList->GetCount() > 0) {
    ISuperObject steps(new TSuperObject(stArray));
    for (int i = 0; i < FControlList->GetCount(); ++i) {
      TIWZQJQIntroControl* step = FControlList->GetItem(i);
      ISuperObject o(new TSuperObject(stObject));
      // An empty result leaves out "element", but the step still goes in with its text. Otherwise
      // the id "EDIT1" becomes a jQuery lookup of "#EDIT1", whose "[0]" takes the DOM element out
      // of the jQuery result.
      std::string element = step->ElementSelector();
      // The id goes in as a string literal: a selector text never becomes code.
      if (!element.empty())
        o->AsObject()->PutO("element", ISuperObject(new TSuperObject(
                                           rtl::Format("%s(%s)[0]", {ZQJQuery, ZQJsEscape("#" + element)}), true)));
      o->AsObject()->PutS("intro", step->GetIntroText());
      // Bottom is the default and is left out; jqipTop, for example, writes "top".
      if (step->GetPosition() != jqipBottom)
        o->AsObject()->PutS("position", IWZQJQIntroPositionStr[step->GetPosition()]);
      steps->AsArray()->Add(o);
    }
    json->AsObject()->PutO("steps", steps);
  }
  ops.Splice(TZQScriptWriter(obj).Code(".setOptions(").Code(json->AsJSon(JSonIdent(), true, false)).Code(");").Take());
  // Must follow the line that creates the tour object, since each binding is a call on it.
  options->GetEvents()->WriteBindings(ops);
}

void TIWZQJQCustomIntro::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "intro/intro.js" : "intro/intro.min.js");
}

iw::TIWHTMLTagPtr TIWZQJQCustomIntro::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, ZQJavascriptDebug() ? "intro/introjs.css" : "intro/introjs.min.css",
                IsDesigning());
  return tag;
}

// The base handles the notification first. A step whose control goes away stays in the tour and
// from then on uses its JQuerySelector, or has no element if that is empty.
void TIWZQJQCustomIntro::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  // Told from the component's destructor: only its identity is usable here.
  if (AOperation == rtl::opRemove && !IsDestroying() && FControlList && FControlList->GetCount() > 0)
    FControlList->ControlDestroyed(AComponent);
}

}  // namespace zq

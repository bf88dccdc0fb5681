/*
 * Puts an on/off switch, drawn by the "toggles" jQuery plugin, on the page and keeps its state in
 * step with the server and an optional data field. A full render links the sheets, starts the
 * plugin and binds a toggle handler that copies the state into a hidden input, whose posted value
 * comes back through SetValueByName. The options object holds the state and the theme file; a
 * theme change during a callback is handed to the button, which queues it and later writes one
 * swap of sheet and class. Data link events go through the set of lambdas built by LinkedInput,
 * which read and write the same options.
 */
#include "components/basic/IWZQJQToggleButton.h"

#include <utility>

#include "core/framework/options/IWZQJQWidgetOps.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

constexpr const char* kTogglesCss = "toggles/toggles.css";
constexpr const char* kDefaultTheme = "toggle-modern.css";
// Joined directly between "toggles/" and the file name, so a folder value must end with a slash.
constexpr const char* kDefaultThemeFolder = "themes/";

}  // namespace

// ===========================================================================
// TIWZQJQToggleButtonTextOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQToggleButtonTextOptions, "IWZQJQToggleButton") {
  ZQ_OPTION_PUBLISH(c, ZQ_TOGGLE_BUTTON_TEXT_OPTIONS);
}

// The members and the published properties expand the same list macro, so an option added to the
// list reaches both.
void TIWZQJQToggleButtonTextOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TOGGLE_BUTTON_TEXT_OPTIONS);
}

// ===========================================================================
// TIWZQJQToggleButtonOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQToggleButtonOptions, "IWZQJQToggleButton") {
  using T = TIWZQJQToggleButtonOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_TOGGLE_BUTTON_OPTIONS);
  // A style file, not an option of the plugin.
  c.Prop("ThemeFolder", &T::GetThemeFolder, &T::SetThemeFolder)
      .Default(std::string(kDefaultThemeFolder))
      .Attribute(zqpaServerOnly);
  // The defaults declared here and above must equal the values the constructor sets, because a
  // property equal to its default is normally left out when a form is saved.
  c.Prop("Theme", &T::GetTheme, &T::SetTheme).Default(std::string(kDefaultTheme)).Attribute(zqpaServerOnly);
}

TIWZQJQToggleButtonOptions::TIWZQJQToggleButtonOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName), FThemeFolder(kDefaultThemeFolder), FTheme(kDefaultTheme) {
  // Gives the browser handler a parameter called "active"; the text from ToggleFixedScript uses
  // that very name, so the two must change together.
  GetOnToggle()->GetInternalBrowserParams()->AddParam("active", "active");
}

void TIWZQJQToggleButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TOGGLE_BUTTON_OPTIONS);
}

// Null when the options belong to something other than a toggle button, so callers test the
// result.
TIWZQJQCustomToggleButton* TIWZQJQToggleButtonOptions::Button() const {
  return OwnerOf<TIWZQJQCustomToggleButton>();
}

void TIWZQJQToggleButtonOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                            TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomToggleButton>(this, AMembers, AScript);
}

// Builds the fixed part of the toggle handler, which stores the new state for the next post. With
// the HTML name SW1 it gives ZQSetHiddenInputVal('SW1_DATA',active); and without an owning button
// it gives nothing, since there is no input to write to.
std::string TIWZQJQToggleButtonOptions::ToggleFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomToggleButton* button = static_cast<TIWZQJQToggleButtonOptions*>(AOptions)->Button();
  if (!button) return {};
  return TZQScriptWriter("ZQSetHiddenInputVal(").Str(button->HiddenInputName(), '\'').Code(",active);").Take();
}

// The CSS class is the file name without its extension: "toggle-modern.css" gives "toggle-modern".
// A theme sheet must therefore define its rules under a class named like its file.
std::string TIWZQJQToggleButtonOptions::ThemeClass(const std::string& AFileName) {
  return rtl::ChangeFileExt(AFileName, "");
}

std::string TIWZQJQToggleButtonOptions::ThemeLink(const std::string& AFileName) {
  return ZQGetLink(ZQCssUrlBase, "toggles/" + FThemeFolder + AFileName, false, false, true, true);
}

void TIWZQJQToggleButtonOptions::SetTheme(const std::string& AValue) {
  if (AValue == FTheme) return;
  // Copied before the assignment, because ThemeChanged needs the name the browser may still be
  // showing.
  const std::string old = FTheme;
  FTheme = AValue;
  TIWZQJQCustomToggleButton* button = Button();
  if (!button) return;
  if (button->IsDesigning()) {
    button->DesignTimeRefresh();
    return;
  }
  // Outside a callback the next full render links the new sheet and class.
  if (button->IsLoading() || GetJQueryUI() || !button->GetGenerateAjaxResponse(nullptr)) return;
  // Reached only in a callback, with the button loaded and jQuery UI styling off; in the other
  // cases storing the name is enough.
  button->ThemeChanged(old);
}

// ===========================================================================
// TIWZQToggleButtonDataLink
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQToggleButtonDataLink, "IWZQJQToggleButton") {
  // GetDataLinkClass hands out only class information, so a link made from it needs this
  // registered constructor.
  c.Constructor<rtl::TObject, rtl::TPersistent*>();
}

// ===========================================================================
// TIWZQJQCustomToggleButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomToggleButton, "IWZQJQToggleButton") {}

RTL_DEFINE_CLASS(TIWZQJQToggleButton, "IWZQJQToggleButton") {
  using T = TIWZQJQToggleButton;
  c.Prop("JQToggleButtonOptions", &T::GetJQToggleButtonOptions, &T::SetJQToggleButtonOptions)
      .Stored(&T::HasJQToggleButtonOptions);
  c.Prop("DataLink", &T::GetToggleDataLink, &T::SetToggleDataLink).Stored(&T::GetHasDataLink);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Redeclare("ZQScrollStyle").Default(static_cast<int>(zqsbsInherited));
}

TIWZQJQCustomToggleButton::TIWZQJQCustomToggleButton(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // Must match the default redeclared for ZQScrollStyle in the published class.
  SetZQScrollStyle(zqsbsInherited);
  SetBounds(GetLeft(), GetTop(), 50, 22);
}

TIWZQJQCustomToggleButton::~TIWZQJQCustomToggleButton() { FJQToggleButtonOptions.Free(); }

// Throws instead of returning null, also when there is no link at all, so callers use the result
// without a test.
TIWZQToggleButtonDataLink* TIWZQJQCustomToggleButton::GetToggleDataLink() {
  auto* link = dynamic_cast<TIWZQToggleButtonDataLink*>(GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

const rtl::TClassInfo* TIWZQJQCustomToggleButton::GetDataLinkClass() {
  return TIWZQToggleButtonDataLink::StaticClass();
}

// The handler script, the list of input names and SetValueByName all take the name from here; a
// different spelling in one of them would lose the posted state.
std::string TIWZQJQCustomToggleButton::HiddenInputName() { return GetJQHTMLName() + "_DATA"; }

// Tells whether a sibling switch still needs a sheet. Only components directly under the same
// owner are looked at, and both file name and folder must match, since equal names in two folders
// are different sheets. Without an owner the answer is false.
bool TIWZQJQCustomToggleButton::ThemeInUse(const std::string& AFileName) {
  rtl::TComponent* owner = GetOwner();
  for (int i = 0, n = owner ? owner->GetComponentCount() : 0; i < n; ++i) {
    auto* other = dynamic_cast<TIWZQJQCustomToggleButton*>(owner->GetComponents(i));
    // Testing for options first keeps this search from asking a sibling for options it does not
    // have yet.
    if (!other || other == this || !other->HasJQToggleButtonOptions()) continue;
    TIWZQJQToggleButtonOptions* o = other->GetJQToggleButtonOptions();
    if (!o->GetJQueryUI() && o->GetTheme() == AFileName &&
        o->GetThemeFolder() == GetJQToggleButtonOptions()->GetThemeFolder())
      return true;
  }
  return false;
}

// Empty when jQuery UI does the styling or no theme is set; the render methods take an empty
// result as the sign to leave out both class and sheet.
std::string TIWZQJQCustomToggleButton::ThemeClass() {
  TIWZQJQToggleButtonOptions* o = GetJQToggleButtonOptions();
  if (o->GetJQueryUI() || o->GetTheme().empty()) return {};
  return TIWZQJQToggleButtonOptions::ThemeClass(o->GetTheme());
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomToggleButton::jsInit() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteInit(ops); });
}

void TIWZQJQCustomToggleButton::WriteInit(TZQWidgetOps& AOps) {
  TIWZQJQToggleButtonOptions* o = GetJQToggleButtonOptions();
  ISuperObject literal = o->GetJSon();
  if (IsDesigning()) {
    // The literal can be null, so the designer needs an object of its own to hold the size.
    if (!literal) literal = ISuperObject(new TSuperObject(stObject));
    // With jQuery UI styling two pixels are taken off the height: a control 22 high starts the
    // plugin with 20.
    literal->PutI("height", o->GetJQueryUI() ? GetHeight() - 2 : GetHeight());
    literal->PutI("width", GetWidth());
  }
  AOps.At(TZQPart::Id(GetJQHTMLName())).Method("toggles", {TZQValue::Code(JSonLiteral(literal))});
}

// Only builds the script text that fires the plugin's event; the server's ON_Active is not touched
// here.
std::string TIWZQJQCustomToggleButton::jsSetButtonState(bool AActive) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetJQHTMLName())).Method("trigger", {TZQValue::Str(AActive ? "toggleOn" : "toggleOff")});
  });
}

std::string TIWZQJQCustomToggleButton::jsSetDisabled(bool ADisabled) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetJQHTMLName())).Method("togglesState", {TZQValue::Bool(ADisabled)});
  });
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomToggleButton::RenderCSSClass(iw::TIWCompContext&) {
  // In a callback the class is not rendered; ResponseEvent and WriteThemeChange write it to the
  // element instead.
  if (ZQIsCallBack()) return {};
  std::string result = GetCss();
  if (const std::string theme = ThemeClass(); !theme.empty()) result += (result.empty() ? "" : " ") + theme;
  // Parts are joined by single blanks: css "a" with the default theme on a visible, load-hidden
  // button gives "a toggle-modern zqloading".
  if (GetVisible() && GetLoadHidden()) result += result.empty() ? "zqloading" : " zqloading";
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomToggleButton::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, kTogglesCss, IsDesigning());
  TIWZQJQToggleButtonOptions* o = GetJQToggleButtonOptions();
  if (!ThemeClass().empty())
    ZQAddLinkFile(AContext, ZQCssUrlBase, "toggles/" + o->GetThemeFolder() + o->GetTheme(), IsDesigning());
  // The container may return no tag; the sheets are linked in that case too.
  if (tag) {
    if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) tag->AddStringParam("tabindex", tabIndex);
  }
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomToggleButton::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  TIWZQJQToggleButtonOptions* o = GetJQToggleButtonOptions();
  const std::string theme = ThemeClass();
  // Without a style sheet tag no links are added, but the class below is still set.
  if (AStyleSheets) {
    ZQAddStyleSheetLink(AStyleSheets, ZQGetLink(ZQCssUrlBase, kTogglesCss, true));
    if (!theme.empty()) ZQAddStyleSheetLink(AStyleSheets, ZQGetLink(ZQCssUrlBase, "toggles/" + o->GetThemeFolder() + o->GetTheme(), true));
  }
  std::string css = GetCss();
  if (!theme.empty()) css += (css.empty() ? "" : " ") + theme;
  if (!css.empty()) tag->AddStringParam("class", css);
  return tag;
}

void TIWZQJQCustomToggleButton::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "toggles/toggles.js" : "toggles/toggles.min.js");
}

void TIWZQJQCustomToggleButton::ThemeChanged(const std::string& AShown) {
  // The browser shows the theme of before the first change.
  if (FThemeChanges.Mark(nullptr, 0)) FThemeShown = AShown;
  ZQQueueChanges(this, this);
}

void TIWZQJQCustomToggleButton::WriteThemeChange(TZQWidgetOps& AOps) {
  // Taking the marks empties them, so a second call in the same response writes nothing.
  if (FThemeChanges.Take().empty()) return;
  TIWZQJQToggleButtonOptions* o = GetJQToggleButtonOptions();
  const std::string old = std::exchange(FThemeShown, std::string());
  const std::string& theme = o->GetTheme();
  // A theme changed and then set back, A to B to A, needs no script.
  if (old == theme) return;
  // The old sheet goes unless another switch of the page still shows it, the
  // element changes its class, the new sheet comes: one text, as it has
  // always gone out.
  AOps.Splice(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // Siblings are asked about the old theme because unloading a shared sheet would strip their
    // styling as well.
    if (!ThemeInUse(old)) ops.Splice(TZQScriptWriter("ZQUnloadFile(").Str(o->ThemeLink(old)).Code(");").Take());
    ops.At(TZQPart::Id(GetJQHTMLName()))
        .RemoveClass(TIWZQJQToggleButtonOptions::ThemeClass(old))
        .AddClass(TIWZQJQToggleButtonOptions::ThemeClass(theme));
    ops.Splice(TZQScriptWriter("ZQLoadFile(").Str(o->ThemeLink(theme)).Code(");").Take());
  }));
}

// AChanged selects the case: null is a full render, an empty list carries only a theme change, and
// a filled list means changed options.
void TIWZQJQCustomToggleButton::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Id(GetJQHTMLName());
  if (AChanged) {
    // The change set alone: the theme changed in this callback.
    if (AChanged->GetCount() == 0) return WriteThemeChange(ops);
    // The plugin takes its options when it starts: it starts again with all of them.
    AScript->Add(TZQScriptWriter("var ui=").Code(self.Code()).Code(";").Take());
    // The toggle handler is not bound again here: jQuery's "on" adds a handler at each call, so a
    // second binding would run it twice per click.
    ops.At(TZQPart::Expr("ui")).Method("toggles", {TZQValue::Code(JSonLiteral(GetJQToggleButtonOptions()->GetJSon()))});
    return;
  }
  // The page shows the theme as it is now.
  FThemeChanges.Clear();
  FThemeShown.clear();
  WriteInit(ops);
  // The handler always exists: it writes the new state into the hidden
  // input. Its binding keeps a blank after the event name.
  ops.At(self).Method("on", {TZQValue::Str("toggle"),
                             TZQValue::Code(" " + GetJQToggleButtonOptions()->GetOnToggle()->GetScriptToExecute())});
}

// Answers the "Css" key itself, in any letter case, and leaves other keys to the container.
std::string TIWZQJQCustomToggleButton::ResponseEvent(rtl::TObject* ASender, const std::string& AKey) {
  if (!rtl::SameText(AKey, "Css")) return TIWZQJQContainer::ResponseEvent(ASender, AKey);
  std::string css = GetCss();
  if (const std::string theme = ThemeClass(); !theme.empty()) css += (css.empty() ? "" : " ") + theme;
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    auto s = ops.At(TZQPart::Id(GetJQHTMLName()));
    // Setting the attribute replaces the whole class list, so the theme class is part of the text
    // and "disabled" is added again afterwards.
    s.Attr("class", TZQValue::Str(css));
    // The plugin reads its disabled state from the element's class.
    if (GetJQToggleButtonOptions()->GetDisabled()) s.AddClass("disabled");
  });
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

void TIWZQJQCustomToggleButton::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Announces the hidden input, whose posted value SetValueByName then expects under the same
  // name.
  AList->Add(HiddenInputName());
}

void TIWZQJQCustomToggleButton::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  bool active = false;
  // A value that cannot be read as a check state is ignored and leaves the switch as it was,
  // rather than turning it off.
  if (!rtl::SameText(AName, HiddenInputName()) || !ZQTryPostedCheckState(AValue, active)) return;
  // The browser shows this state already: nothing goes back to it.
  ApplyPostedValue([&] { GetJQToggleButtonOptions()->SetON_Active(active); });
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

TZQLinkedInput TIWZQJQCustomToggleButton::LinkedInput() {
  // The lambdas capture the button and not the local structure, so the returned copy stays usable
  // for as long as the button lives.
  TZQLinkedInput in;
  in.Control = this;
  in.Element = TZQPart::Id(GetHTMLName()).Code();
  // The switch is usable while it is not disabled: the edit class follows that.
  in.GetEnabled = [this] { return !GetJQToggleButtonOptions()->GetDisabled(); };
  in.SetEnabled = [this](bool AValue) { GetJQToggleButtonOptions()->SetDisabled(!AValue); };
  // The kind of operation is ignored: the switch is enabled exactly while the link is editing.
  in.ApplyEditing = [this](TIWZQFieldDataLinkStateChangeOperation, bool AEditing) {
    GetJQToggleButtonOptions()->SetDisabled(!AEditing);
  };
  // Without a field the switch shows off; the test comes first, so ReadActive is not called then.
  in.ShowField = [this](db::TField* AField) {
    GetJQToggleButtonOptions()->SetON_Active(AField && GetToggleDataLink()->ReadActive());
  };
  return in;
}

// This handler and the next two let the container react first, then pass a freshly built
// LinkedInput to the shared helper for their event.
void TIWZQJQCustomToggleButton::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  ZQLinkedInputActiveChange(LinkedInput(), GetToggleDataLink());
}

void TIWZQJQCustomToggleButton::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(LinkedInput(), GetToggleDataLink());
}

void TIWZQJQCustomToggleButton::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  ZQLinkedInputDataChange(LinkedInput(), GetToggleDataLink());
}

// The opposite direction to ShowField: the state held in the options goes into the linked field.
void TIWZQJQCustomToggleButton::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  GetToggleDataLink()->WriteChecked(GetJQToggleButtonOptions()->GetON_Active(), this);
}

}  // namespace zq

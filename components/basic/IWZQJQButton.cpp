#include "components/basic/IWZQJQButton.h"

#include <utility>
#include <vector>

#include "core/framework/IWZQJQControlEvents.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQResponse.h"
#include "core/framework/IWZQJQStyle.h"
#include "core/framework/IWZQPicture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

constexpr const char* kUnit = "IWZQJQButton";

/// An ordered list of CSS declarations; setting a name again replaces its value in place.
class TStyleList {
 public:
  void Set(const std::string& AName, const std::string& AValue) {
    for (auto& e : FItems)
      if (rtl::SameText(e.first, AName)) {
        e.second = AValue;
        return;
      }
    FItems.emplace_back(AName, AValue);
  }
  /// Every declaration of a style text, replacing equal names.
  void Merge(std::string_view AText) {
    TIWZQStyle::ParseDeclarations(AText, [this](const std::string& n, const std::string& v) { Set(n, v); });
  }
  /// "name:value;" for each entry.
  std::string Text() const {
    std::string s;
    for (const auto& e : FItems) s += e.first + ":" + e.second + ";";
    return s;
  }

 private:
  std::vector<std::pair<std::string, std::string>> FItems;
};

std::string DebugBreak() { return ZQIfDebug("\r\n"); }

}  // namespace

std::string ZQCssString(std::string_view AText) {
  // A CSS string cannot be left by its content: quotes and backslashes are
  // escaped, line breaks and "<" (which could close a style element) become
  // hexadecimal escapes.
  static const char* const kHex = "0123456789abcdef";
  std::string r = "\"";
  for (unsigned char ch : AText) {
    if (ch == '"' || ch == '\\') {
      r += '\\';
      r += static_cast<char>(ch);
    } else if (ch < 0x20 || ch == 0x7f || ch == '<' || ch == '>') {
      r += '\\';
      if (ch >= 16) r += kHex[ch >> 4];
      r += kHex[ch & 15];
      r += ' ';
    } else {
      r += static_cast<char>(ch);
    }
  }
  r += '"';
  return r;
}

// ===========================================================================
// TIWZQJQButtonIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonIcons, "IWZQJQButton") {
  PublishString(c, "Primary", biPrimary);
  PublishString(c, "Secondary", biSecondary);
  PublishBoolean(c, "PrimaryPictureInTextSpan", biPrimaryPictureInTextSpan);
  c.Prop("PrimaryPicture", &TIWZQJQButtonIcons::GetPrimaryPicture, &TIWZQJQButtonIcons::SetPrimaryPicture)
      .Stored(&TIWZQJQButtonIcons::HasPrimaryPicture);
  c.Prop("SecondaryPicture", &TIWZQJQButtonIcons::GetSecondaryPicture, &TIWZQJQButtonIcons::SetSecondaryPicture)
      .Stored(&TIWZQJQButtonIcons::HasSecondaryPicture);
}

TIWZQJQButtonIcons::TIWZQJQButtonIcons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQButtonIcons::~TIWZQJQButtonIcons() = default;

void TIWZQJQButtonIcons::AddMembers() {
  TIWZQJSon::AddMembers();
  AddStringMember("primary", "");
  AddStringMember("secondary", "");
  AddBooleanMember("PrimaryPictureInTextSpan", true, true, false);
}

TIWZQJQCustomButton* TIWZQJQButtonIcons::Button() const {
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* b = dynamic_cast<TIWZQJQCustomButton*>(o)) return b;
  return nullptr;
}

std::string TIWZQJQButtonIcons::GetRefClass() {
  TIWZQJQCustomButton* b = Button();
  return b ? b->GetJQHTMLName() : std::string();
}

std::string TIWZQJQButtonIcons::GetPictureClass(const std::string& AName) { return GetRefClass() + "_" + AName + "Class"; }

vcl::TCustomImageList* TIWZQJQButtonIcons::GetImages() {
  TIWZQJQCustomButton* b = Button();
  return b ? b->GetImages() : nullptr;
}

void TIWZQJQButtonIcons::DesignTimeRefresh() {
  if (TIWZQJQCustomButton* b = Button()) b->DesignTimeRefresh();
}

TIWZQPictureEx* TIWZQJQButtonIcons::GetPrimaryPicture() {
  if (!FPrimaryPicture) {
    FPrimaryPicture = std::make_unique<TIWZQPictureEx>(this, "Primary");
    FPrimaryPicture->SetImages(GetImages());
  }
  return FPrimaryPicture.get();
}

void TIWZQJQButtonIcons::SetPrimaryPicture(TIWZQPictureEx* AValue) { GetPrimaryPicture()->Assign(AValue); }

TIWZQPicture* TIWZQJQButtonIcons::GetSecondaryPicture() {
  if (!FSecondaryPicture) FSecondaryPicture = std::make_unique<TIWZQPicture>(this, "Secondary");
  return FSecondaryPicture.get();
}

void TIWZQJQButtonIcons::SetSecondaryPicture(TIWZQPicture* AValue) { GetSecondaryPicture()->Assign(AValue); }

std::string TIWZQJQButtonIcons::PrimarySrc() { return FPrimaryPicture ? FPrimaryPicture->GetSrc() : std::string(); }
std::string TIWZQJQButtonIcons::SecondarySrc() {
  return FSecondaryPicture ? FSecondaryPicture->GetSrc() : std::string();
}

bool TIWZQJQButtonIcons::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (APropName == "PrimaryPicture" || APropName == "SecondaryPicture" || APropName == "PrimaryPictureInTextSpan")
    return true;
  if (APropName == "Primary") {
    if (PrimarySrc().empty()) return false;
    // A picture outside the text span is prepended as an image instead.
    if (GetPrimaryPictureInTextSpan()) {
      std::string classes = GetPrimary();
      ZQAddCssClass(GetPictureClass("Primary"), classes);
      AJson->PutS("primary", classes);
    }
    return true;
  }
  if (APropName == "Secondary") {
    if (SecondarySrc().empty()) return false;
    std::string classes = GetSecondary();
    ZQAddCssClass(GetPictureClass("Secondary"), classes);
    AJson->PutS("secondary", classes);
    return true;
  }
  return false;
}

void TIWZQJQButtonIcons::ResetProps() {
  TIWZQJSon::ResetProps();
  if (FPrimaryPicture) FPrimaryPicture->ResetProps();
  if (FSecondaryPicture) FSecondaryPicture->ResetProps();
}

void TIWZQJQButtonIcons::Assign(rtl::TPersistent* Source) {
  TIWZQJSon::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQButtonIcons*>(Source); src && src != this) {
    if (src->FPrimaryPicture) GetPrimaryPicture()->Assign(src->FPrimaryPicture.get());
    if (src->FSecondaryPicture) GetSecondaryPicture()->Assign(src->FSecondaryPicture.get());
  }
}

std::string TIWZQJQButtonIcons::GetPictureRule(const std::string& AName, bool ATextOn) {
  const bool primary = AName == "Primary";
  if (primary && !GetPrimaryPictureInTextSpan()) return {};
  std::string src = primary ? PrimarySrc() : SecondarySrc();
  if (src.empty()) return {};
  TStyleList style;
  style.Set("background-image", "url(" + ZQCssString(src) + ")");
  style.Set("background-size", "100% auto");
  // Kept as the widget's users know it, though browsers ignore the value.
  if (primary && !ATextOn) style.Set("float", "center");
  return "#" + GetRefClass() + " ." + GetPictureClass(AName) + " { " + style.Text() + "}\r\n";
}

void TIWZQJQButtonIcons::AddClasses(bool AInTag, bool ATextOn, iw::TIWHTMLTag* AContainer,
                                    iw::TIWCompContext& AContext) {
  for (const char* name : {"Primary", "Secondary"}) {
    std::string rule = GetPictureRule(name, ATextOn);
    if (rule.empty()) continue;
    if (AInTag) {
      if (AContainer) AContainer->AddTag("style")->AddRawText(rule);
    } else {
      ZQAddStyle(AContext, rule);
    }
  }
}

// ===========================================================================
// TIWZQJQButtonOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonOptions, "IWZQJQButton") {
  PublishBoolean(c, "Disabled", boDisabled);
  PublishBoolean(c, "Text", boText);
  PublishObj<TIWZQJQButtonIcons>(c, "Icons", boIcons);
  PublishString(c, "Label_", boLabel);
  PublishFunc<TIWZQJSonFunc>(c, "OnClick", boClick);
  PublishEnum<TIWZQJQButtonOptionsTextAlign>(c, "TextAlign", boTextAlign);
  PublishString(c, "HotKey", boHotKey);
  PublishBoolean(c, "Wrap", boWrap);
  c.Prop("ButtonCss", [](TIWZQJQButtonOptions* o, int) { return o->GetButtonCss(); },
         [](TIWZQJQButtonOptions* o, int, const std::string& v) { o->SetButtonCss(v); })
      .Index(boButtonCss)
      .Stored(&TIWZQJSon::IsStringStored);
}

void TIWZQJQButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  AddBooleanMember("disabled", false);
  AddBooleanMember("text", true);
  AddObjMember("icons", TIWZQJQButtonIcons::StaticClass());
  AddStringMember("label", "");
  AddFuncMember("click", "e", "", true, nullptr);
  AddEnumMember("textAlign", {"Left", "Center", "Right"}, botaCenter, true, false);
  AddStringMember("HotKey", "", true, false);
  AddBooleanMember("wrap", false, false, false);
  AddStringMember("buttonCss", "");
}

TIWZQJQCustomButton* TIWZQJQButtonOptions::Button() const {
  auto* b = dynamic_cast<TIWZQJQCustomButton*>(GetOwnerObj());
  if (!b) throw rtl::EInvalidCast("Invalid class typecast");
  return b;
}

bool TIWZQJQButtonOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  // The click function is bound with ".on" after the widget is created.
  if (APropName == "OnClick" || APropName == "TextAlign" || APropName == "ButtonCss") return true;
  if (APropName == "Label_") {
    const std::string hint = Button()->GetHint();
    if (IsStringStored(boLabel) || hint.empty()) return !GetText();
    // Without a label the hint names the button, shown or not.
    AJson->PutS("label", hint);
    return true;
  }
  return false;
}

std::string TIWZQJQButtonOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = true;
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  if (IsDesigning() || !func || func->GetMemberName() != "click") return {};
  const std::string& msg = Button()->GetConfirmationMsg();
  if (msg.empty()) return {};
  return "var res = window.confirm(" + ZQJsEscape(msg) + ");" + DebugBreak() + "if(!res) return false;" +
         DebugBreak();
}

void TIWZQJQButtonOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  TIWZQJQCustomButton* button = Button();
  const int first = AScript->GetCount();
  // Forced values: a member set back to its default must reach the widget too.
  for (const TIWZQMemberResponseRec& r : GetMembersJSon(AMembers, false, true))
    AScript->AddF("ui.button(\"option\",\"%s\",%s);", {r.Name, r.JSon->AsJSon(false, true, true)});
  if (AScript->GetCount() == first) return;
  AScript->InsertF(first, "var ui=%s;", {button->GetIDJQuery()});
  ISuperObject icons = GetJSon()->GetO("icons");
  const bool hasPrimary = icons && !icons->GetS("primary").empty();
  const bool hasSecondary = icons && !icons->GetS("secondary").empty();
  if (hasPrimary || hasSecondary) {
    std::string span = button->GetSpanPictureStyle(hasPrimary, hasSecondary);
    if (!span.empty())
      AScript->AddF("%s.find(\".ui-button-text\").attr(\"style\",\"%s\");", {button->GetIDJQuery(), span});
  }
  if (HasIcons()) {
    TIWZQJQButtonIcons* ic = GetIcons();
    if (!ic->GetPrimaryPictureInTextSpan() && ic->HasPrimaryPicture() && !ic->PrimarySrc().empty() &&
        !ic->GetPrimaryPicture()->GetEmpty())
      AScript->Add(button->GetPrimaryPictureScript());
  }
}

std::string TIWZQJQButtonOptions::ButtonCall(const char* AMethod) {
  return Button()->GetIDJQuery() + ".button(\"" + AMethod + "\")";
}

std::string TIWZQJQButtonOptions::jsEnable() { return ButtonCall("enable"); }
std::string TIWZQJQButtonOptions::jsDisable() { return ButtonCall("disable"); }
std::string TIWZQJQButtonOptions::jsWidget() { return ButtonCall("widget"); }
std::string TIWZQJQButtonOptions::jsRefresh() { return ButtonCall("refresh"); }
void TIWZQJQButtonOptions::Enable() { Button()->AddJavaScriptToResponse(jsEnable() + ";", true, true); }
void TIWZQJQButtonOptions::Disable() { Button()->AddJavaScriptToResponse(jsDisable() + ";", true, true); }
void TIWZQJQButtonOptions::Refresh() { Button()->AddJavaScriptToResponse(jsRefresh() + ";", true, true); }

void TIWZQJQButtonOptions::SetButtonCss(const std::string& AValue) {
  SetStringValue(boButtonCss, AValue);
  auto* button = dynamic_cast<TIWZQJQCustomButton*>(GetOwnerObj());
  // The class text goes in as a string literal: it never becomes code.
  if (button && button->GetGenerateAjaxResponse(nullptr))
    button->AddJavaScriptToAjaxResponse(rtl::Format("%s.attr(\"class\",%s);", {button->GetIDJQuery(), ZQJsEscape(AValue)}),
                                        false, true);
}

// ===========================================================================
// TIWZQJQDefaultButtonOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDefaultButtonOptions, "IWZQJQButton") {
  c.Prop("Enabled", [](TIWZQJQDefaultButtonOptions* o, int) { return o->GetEnabled(); },
         [](TIWZQJQDefaultButtonOptions* o, int, bool v) { o->SetEnabled(v); })
      .Index(dbEnabled)
      .Stored(&TIWZQJSon::IsBooleanStored);
  PublishInteger(c, "Order", dbOrder);
}

void TIWZQJQDefaultButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  AddBooleanMember("enabled", false, false, false);
  AddIntegerMember("order", -1);
}

TIWZQJQCustomButton* TIWZQJQDefaultButtonOptions::Button() const {
  return dynamic_cast<TIWZQJQCustomButton*>(GetOwnerObj());
}

std::string TIWZQJQDefaultButtonOptions::jsAddButton() {
  TIWZQJQCustomButton* b = Button();
  return rtl::Format("%s.vclDefaultButton(%s);",
                     {b ? b->GetIDJQuery() : std::string(), GetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote())});
}

std::string TIWZQJQDefaultButtonOptions::jsRemoveButton() {
  TIWZQJQCustomButton* b = Button();
  return rtl::Format("var _data = %s.data(\"vclDefaultButton\");", {b ? b->GetIDJQuery() : std::string()}) +
         DebugBreak() + "if (_data) { _data.remove(); }" + DebugBreak();
}

void TIWZQJQDefaultButtonOptions::SetEnabled(bool AValue) {
  SetBooleanValue(dbEnabled, AValue);
  TIWZQJQCustomButton* b = Button();
  if (b && b->GetGenerateAjaxResponse(nullptr))
    b->AddJavaScriptToResponse(AValue ? jsAddButton() : jsRemoveButton(), true, true);
}

// ===========================================================================
// TIWZQJQCustomButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomButton, "IWZQJQButton") {}

RTL_DEFINE_CLASS(TIWZQJQButton, "IWZQJQButton") {
  c.Prop("Enabled", [](TIWZQJQButton* b) { return b->GetEnabled(); }, [](TIWZQJQButton* b, bool v) { b->SetEnabled(v); })
      .Default(true);
  c.Prop("Images", &TIWZQJQButton::GetImages, &TIWZQJQButton::SetImages);
  c.Prop("Caption", [](TIWZQJQButton* b) { return b->GetCaption(); },
         [](TIWZQJQButton* b, const std::string& v) { b->SetCaption(v); })
      .Stored(false);
  c.Prop("JQButtonOptions", &TIWZQJQButton::GetJQButtonOptions, &TIWZQJQButton::SetJQButtonOptions)
      .Stored(&TIWZQJQButton::HasJQButtonOptions);
  c.Prop("Action", &TIWZQJQButton::GetAction, &TIWZQJQButton::SetAction);
  c.Prop("JQEvents", &TIWZQJQButton::GetJQEvents, &TIWZQJQButton::SetJQEvents);
  c.Prop("ConfirmationMsg", &TIWZQJQButton::GetConfirmationMsg, &TIWZQJQButton::SetConfirmationMsg).Default("");
  c.Prop("Default", &TIWZQJQButton::GetDefault, &TIWZQJQButton::SetDefault).Stored(&TIWZQJQButton::HasDefault);
}

TIWZQJQCustomButton::TIWZQJQCustomButton(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 75, 21);
}

TIWZQJQCustomButton::~TIWZQJQCustomButton() {
  SetImages(nullptr);
  rtl::FreeAndNil(FJQButtonOptions);
  rtl::FreeAndNil(FDefault);
}

TIWZQJQButtonOptionsClass TIWZQJQCustomButton::GetButtonOptionsClass() { return TIWZQJQButtonOptions::StaticClass(); }

TIWZQJQButtonOptions* TIWZQJQCustomButton::GetJQButtonOptions() {
  if (!FJQButtonOptions)
    FJQButtonOptions =
        static_cast<TIWZQJQButtonOptions*>(TIWZQJSon::CreateSingle(GetButtonOptionsClass(), this, "JQButtonOptions"));
  return FJQButtonOptions;
}

TIWZQJQDefaultButtonOptions* TIWZQJQCustomButton::GetDefault() {
  if (!FDefault)
    FDefault = static_cast<TIWZQJQDefaultButtonOptions*>(
        TIWZQJSon::CreateSingle(TIWZQJQDefaultButtonOptions::StaticClass(), this, "Default"));
  return FDefault;
}

void TIWZQJQCustomButton::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  TIWZQJQButtonIcons* icons =
      FJQButtonOptions && FJQButtonOptions->HasIcons() ? FJQButtonOptions->GetIcons() : nullptr;
  if (FImages) {
    FImages->RemoveFreeNotification(this);
    if (icons && icons->HasPrimaryPicture()) icons->GetPrimaryPicture()->SetImages(nullptr);
  }
  FImages = AValue;
  if (FImages) {
    FImages->FreeNotification(this);
    if (icons && icons->HasPrimaryPicture()) icons->GetPrimaryPicture()->SetImages(FImages);
  }
  if (!IsDestroying()) Invalidate();
}

std::string TIWZQJQCustomButton::GetCaption() {
  return FJQButtonOptions ? FJQButtonOptions->GetLabel_() : std::string();
}

void TIWZQJQCustomButton::SetCaption(const std::string& AValue) { GetJQButtonOptions()->SetLabel_(AValue); }

bool TIWZQJQCustomButton::GetEnabled() const { return !FJQButtonOptions || !FJQButtonOptions->GetDisabled(); }

void TIWZQJQCustomButton::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQButtonOptions()->SetDisabled(!AValue);
}

std::string TIWZQJQCustomButton::jsTriggerEventInBrowser(TIWZQJQButtonAllowedTriggerEvents) {
  return GetIDJQuery() + ".trigger(\"click\");";
}

void TIWZQJQCustomButton::TriggerEventInBrowser(TIWZQJQButtonAllowedTriggerEvents AEvent) {
  AddJavaScriptToResponse(jsTriggerEventInBrowser(AEvent), true, true);
}

std::string TIWZQJQCustomButton::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomButton::GetDocumentationLink() { return "http://api.jqueryui.com/button/"; }

std::string TIWZQJQCustomButton::GetSpanPictureStyle(bool AHasPrimary, bool AHasSecondary) {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  std::vector<std::pair<std::string, std::string>> entries;
  if (!o->GetWrap()) entries.emplace_back("padding", "0px;");
  const TIWZQJQButtonOptionsTextAlign align = o->GetTextAlign();
  if (align != botaCenter) {
    const bool left = align == botaLeft;
    if (AHasPrimary)
      entries.emplace_back(left ? "padding-left" : "padding-right", left ? "2em;" : "5px;");
    else if (AHasSecondary)
      entries.emplace_back(left ? "padding-left" : "padding-right", left ? "5px;" : "2em;");
    entries.emplace_back("text-align", left ? "left;" : "right;");
  }
  std::string text;
  for (const auto& e : entries) text += e.first + ":" + e.second + " ";
  return text;
}

std::string TIWZQJQCustomButton::GetPrimaryPictureScript() {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  const std::string src = o->HasIcons() ? o->GetIcons()->PrimarySrc() : std::string();
  const char* position = o->GetText() && !o->GetLabel_().empty() ? "left" : "center";
  // The markup is one string literal, its source an escaped attribute value.
  std::string img = "<img src = '" + iw::HTMLEncode(src) + "' style = 'float:" + position + "'>";
  return GetIDJQuery() + ".prepend(" + ZQJsEscape(img) + ");";
}

iw::TIWHTMLTagPtr TIWZQJQCustomButton::GetHtmlTag(iw::TIWCompContext& AContext) {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  const bool design = IsDesigning();
  const bool hasIcons = o->HasIcons();
  TIWZQJQButtonIcons* icons = hasIcons ? o->GetIcons() : nullptr;
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (icons) icons->AddClasses(design, o->GetText(), result.get(), AContext);

  TStyleList style;
  if (design) {
    style.Set("width", std::to_string(GetWidth()) + "px");
    style.Set("height", std::to_string(GetHeight()) + "px");
  } else {
    style.Set("width", "100%");
    style.Set("height", "100%");
  }
  if (IsStyleStored() && GetStyle()->GetCount() > 0) style.Merge(GetStyle()->GetRawStyle());

  const bool useButton = o->GetWrap() || (icons && (!icons->GetPrimary().empty() || !icons->GetSecondary().empty() ||
                                                    !icons->PrimarySrc().empty() || !icons->SecondarySrc().empty()));
  std::string tabIndex;
  if (!GetTabStop())
    tabIndex = "-1";
  else if (const int order = getTabOrder(); GetTabIndex() && order >= 0)
    tabIndex = std::to_string(order + 1);
  const std::string label = o->GetLabel_();

  iw::TIWHTMLTag* el = nullptr;
  if (!useButton) {
    style.Set("padding", "0px");
    if (o->GetTextAlign() != botaCenter) {
      style.Set("padding", "0px 5px");
      style.Set("text-align", o->GetTextAlign() == botaLeft ? "left" : "right");
    }
    el = result->AddTag("input");
    el->AddStringParam("type", "button");
    el->AddStringParam("id", GetJQHTMLName());
    el->AddStringParam(o->GetText() ? "value" : "title", label);
    el->AddStringParam("style", style.Text());
    if (!tabIndex.empty()) el->AddStringParam("tabindex", tabIndex);
  } else {
    el = result->AddTag("button");
    el->AddStringParam("id", GetJQHTMLName());
    el->AddStringParam("style", style.Text());
    if (!tabIndex.empty()) el->AddStringParam("tabindex", tabIndex);
    if (o->GetText())
      el->AddText(label);
    else
      el->AddStringParam("title", label);
  }
  RenderStyleToTag(el);
  if (!o->GetHotKey().empty()) el->AddStringParam("AccessKey", o->GetHotKey());
  if (!o->GetButtonCss().empty()) el->AddStringParam("class", o->GetButtonCss());
  return result;
}

std::string TIWZQJQCustomButton::GetRenderScript() {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  const std::string n = DebugBreak();
  ISuperObject json = o->GetJSon();
  std::string s = ZQJQuery + "(" + "function(){" + n;
  s += GetIDJQuery() + ".button(" + json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) + ")";
  if (ISuperObject click = o->GetOnClick()->GetJSon()) s += ".on(\"click\"," + click->AsJSon(false, false, false) + ")";
  s += ";" + n;
  ISuperObject icons = json->GetO("icons");
  const bool hasPrimary = icons && !icons->GetS("primary").empty();
  const bool hasSecondary = icons && !icons->GetS("secondary").empty();
  if (hasPrimary || hasSecondary) {
    std::string span = GetSpanPictureStyle(hasPrimary, hasSecondary);
    if (!span.empty()) s += GetIDJQuery() + rtl::Format(".find(\".ui-button-text\").attr(\"style\",\"%s\");", {span});
  }
  if (o->HasIcons() && !o->GetIcons()->GetPrimaryPictureInTextSpan() && !o->GetIcons()->PrimarySrc().empty())
    s += GetPrimaryPictureScript();
  if (!o->GetText()) s += rtl::Format("%s(\"#%s .ui-button-text\").remove();", {ZQJQuery, GetJQHTMLName()}) + n;
  if (FDefault && FDefault->GetEnabled()) s += FDefault->jsAddButton() + n;
  s += "});" + n;
  return s;
}

void TIWZQJQCustomButton::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  if (!FJQButtonOptions || !FJQButtonOptions->HasIcons()) return;
  TIWZQJQButtonIcons* icons = FJQButtonOptions->GetIcons();
  std::string name;
  if (icons->HasPrimaryPicture() && Sender == icons->GetPrimaryPicture())
    name = "Primary";
  else if (icons->HasSecondaryPicture() && Sender == icons->GetSecondaryPicture())
    name = "Secondary";
  else
    return;
  const std::string src = static_cast<TIWZQPicture*>(Sender)->GetSrc();
  AddJavaScriptToAjaxResponse(rtl::Format("%s(\".%s\").css(\"background-image\",%s);",
                                          {ZQJQuery, icons->GetPictureClass(name), ZQJsEscape("url(" + ZQCssString(src) + ")")}),
                              false, true);
}

std::string TIWZQJQCustomButton::GetPluginDestroyJs() {
  return TIWZQJQContainer::GetPluginDestroyJs() + GetIDJQuery() + ".button(\"destroy\");";
}

void TIWZQJQCustomButton::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  o->SetTextAlign(botaCenter);
  o->GetOnClick()->ResetProps();
  if (o->HasIcons()) o->GetIcons()->ResetProps();
}

int TIWZQJQCustomButton::GetControlImageIndex() {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  if (!o->HasIcons() || !o->GetIcons()->HasPrimaryPicture()) return -1;
  return o->GetIcons()->GetPrimaryPicture()->GetImageIndex();
}

void TIWZQJQCustomButton::SetControlImageIndex(int AValue) {
  if (AValue == GetControlImageIndex()) return;
  GetJQButtonOptions()->GetIcons()->GetPrimaryPicture()->SetImageIndex(AValue);
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  SetImages(AValue < 0 || !action ? nullptr : action->GetImages());
}

rtl::TNotifyEvent TIWZQJQCustomButton::GetControlOnClick() { return GetJQButtonOptions()->GetOnClick()->GetOnSimpleEvent(); }

void TIWZQJQCustomButton::SetControlOnClick(const rtl::TNotifyEvent& AValue) {
  GetJQButtonOptions()->GetOnClick()->SetOnSimpleEvent(AValue);
}

std::unique_ptr<vcl::TControlActionLink> TIWZQJQCustomButton::CreateActionLink() {
  return std::make_unique<TIWZQControlActionLink>(this);
}

void TIWZQJQCustomButton::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  if (IsLoading() || !action) return;
  if (!CheckDefaults || GetCaption().empty()) SetCaption(action->GetCaption());
  if (!CheckDefaults || GetEnabled()) SetEnabled(action->GetEnabled());
  if (!CheckDefaults || GetHint().empty()) SetHint(action->GetHint());
  if (!CheckDefaults || GetVisible()) SetVisible(action->GetVisible());
  TIWZQJSonFunc* click = GetJQButtonOptions()->GetOnClick();
  if (!CheckDefaults || !click->GetOnSimpleEvent().Assigned()) {
    click->SetSimpleEventSender(action);
    click->SetOnSimpleEvent(action->GetOnExecute());
  }
  TIWZQPictureEx* picture = GetJQButtonOptions()->GetIcons()->GetPrimaryPicture();
  const bool pictureFree = picture->GetUrl().empty() && picture->GetEmpty();
  // An action has no image list of its own here (it draws from its list's),
  // so with defaults checked only the picture decides.
  if (!CheckDefaults || pictureFree)
    SetImages(action->GetActionList() ? action->GetActionList()->GetImages() : nullptr);
  if (!CheckDefaults || (picture->GetImageIndex() < 0 && pictureFree)) picture->SetImageIndex(action->GetImageIndex());
}

void TIWZQJQCustomButton::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying() || !AComponent) return;
  if (AComponent == GetAction())
    SetAction(nullptr);
  else if (AComponent == FImages)
    SetImages(nullptr);
}

}  // namespace zq

#include "components/basic/IWZQJQButton.h"

#include <utility>
#include <vector>

#include "core/framework/IWZQJQControlEvents.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQResponse.h"
#include "core/framework/IWZQJQStyle.h"
#include "core/framework/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// TIWZQJQButtonIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonIcons, "IWZQJQButton") {
  ZQ_OPTION_PUBLISH(c, ZQ_BUTTON_ICONS);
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
  ZQ_OPTION_MEMBERS(ZQ_BUTTON_ICONS);
}

TIWZQJQCustomButton* TIWZQJQButtonIcons::Button() const { return OwnerOf<TIWZQJQCustomButton>(); }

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
  iw::TCssDeclarationList style;
  style.Set("background-image", rtl::CSSUrl(src));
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

RTL_DEFINE_CLASS(TIWZQJQButtonOptions, "IWZQJQButton") { ZQ_OPTION_PUBLISH(c, ZQ_BUTTON_OPTIONS); }

void TIWZQJQButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BUTTON_OPTIONS);
}

TIWZQJQCustomButton* TIWZQJQButtonOptions::Button() const {
  auto* b = OwnerOf<TIWZQJQCustomButton>();
  if (!b) throw rtl::EInvalidCast("Invalid class typecast");
  return b;
}

bool TIWZQJQButtonOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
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
  return "var res = window.confirm(" + ZQJsEscape(msg) + ");" + TIWZQJScript::LineBreak() + "if(!res) return false;" +
         TIWZQJScript::LineBreak();
}

// ===========================================================================
// TIWZQJQDefaultButtonOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDefaultButtonOptions, "IWZQJQButton") {
  ZQ_OPTION_PUBLISH(c, ZQ_DEFAULT_BUTTON);
  c.Prop("Enabled", [](TIWZQJQDefaultButtonOptions* o, int) { return o->GetEnabled(); },
         [](TIWZQJQDefaultButtonOptions* o, int, bool v) { o->SetEnabled(v); })
      .Index(dbEnabled)
      .Stored(&TIWZQJSon::IsBooleanStored);
}

void TIWZQJQDefaultButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DEFAULT_BUTTON);
}

TIWZQJQCustomButton* TIWZQJQDefaultButtonOptions::Button() const { return OwnerOf<TIWZQJQCustomButton>(); }

std::string TIWZQJQDefaultButtonOptions::jsAddButton() {
  TIWZQJQCustomButton* b = Button();
  return rtl::Format("%s.vclDefaultButton(%s);",
                     {b ? b->GetIDJQuery() : std::string(), GetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote())});
}

std::string TIWZQJQDefaultButtonOptions::jsRemoveButton() {
  TIWZQJQCustomButton* b = Button();
  return rtl::Format("var _data = %s.data(\"vclDefaultButton\");", {b ? b->GetIDJQuery() : std::string()}) +
         TIWZQJScript::LineBreak() + "if (_data) { _data.remove(); }" + TIWZQJScript::LineBreak();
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

TIWZQJQCustomButton::~TIWZQJQCustomButton() { SetImages(nullptr); }

TIWZQJQButtonOptionsClass TIWZQJQCustomButton::GetButtonOptionsClass() { return TIWZQJQButtonOptions::StaticClass(); }

void TIWZQJQCustomButton::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  TIWZQJQButtonOptions* o = FJQButtonOptions.Peek();
  TIWZQJQButtonIcons* icons = o && o->HasIcons() ? o->GetIcons() : nullptr;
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
  return HasJQButtonOptions() ? FJQButtonOptions.Peek()->GetLabel_() : std::string();
}

void TIWZQJQCustomButton::SetCaption(const std::string& AValue) { GetJQButtonOptions()->SetLabel_(AValue); }

bool TIWZQJQCustomButton::GetEnabled() const { return !HasJQButtonOptions() || !FJQButtonOptions.Peek()->GetDisabled(); }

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

  iw::TCssDeclarationList style;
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

void TIWZQJQCustomButton::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  const bool all = !AChanged;
  if (all) {
    std::string create = ZQJQWidgetCreate(GetIDJQuery(), o->GetWidgetName(), o);
    if (ISuperObject click = o->GetOnClick()->GetJSon()) create += ".on(\"click\"," + click->AsJSon(false, false, false) + ")";
    AScript->Add(create + ";");
  } else {
    // The class text goes in as a string literal: it never becomes code.
    if (AChanged->GetItemByMember(o->GetClassData()->GetMember(boButtonCss)))
      AScript->Add(GetIDJQuery() + ".attr(\"class\"," + ZQJsEscape(o->GetButtonCss()) + ");");
    if (!ZQJQWidgetOptionSetters(AScript, GetIDJQuery(), o->GetWidgetName(), o, AChanged)) return;
  }
  // The widget rebuilds its text span with the icons: style it again.
  ISuperObject icons = o->GetJSon()->GetO("icons");
  const bool hasPrimary = icons && !icons->GetS("primary").empty();
  const bool hasSecondary = icons && !icons->GetS("secondary").empty();
  if (hasPrimary || hasSecondary) {
    std::string span = GetSpanPictureStyle(hasPrimary, hasSecondary);
    if (!span.empty()) AScript->Add(GetIDJQuery() + ".find(\".ui-button-text\").attr(\"style\"," + ZQJsEscape(span) + ");");
  }
  if (o->HasIcons() && !o->GetIcons()->GetPrimaryPictureInTextSpan() && !o->GetIcons()->PrimarySrc().empty())
    AScript->Add(GetPrimaryPictureScript());
  if (!all) return;
  if (!o->GetText()) AScript->Add(ZQJQuery + "(" + ZQJsEscape("#" + GetJQHTMLName() + " .ui-button-text") + ").remove();");
  if (HasDefault() && GetDefault()->GetEnabled()) AScript->Add(GetDefault()->jsAddButton());
}

void TIWZQJQCustomButton::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  if (!HasJQButtonOptions() || !GetJQButtonOptions()->HasIcons()) return;
  TIWZQJQButtonIcons* icons = GetJQButtonOptions()->GetIcons();
  std::string name;
  if (icons->HasPrimaryPicture() && Sender == icons->GetPrimaryPicture())
    name = "Primary";
  else if (icons->HasSecondaryPicture() && Sender == icons->GetSecondaryPicture())
    name = "Secondary";
  else
    return;
  const std::string src = static_cast<TIWZQPicture*>(Sender)->GetSrc();
  AddJavaScriptToAjaxResponse(rtl::Format("%s(\".%s\").css(\"background-image\",%s);",
                                          {ZQJQuery, icons->GetPictureClass(name), ZQJsEscape(rtl::CSSUrl(src))}),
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

#include "components/containers/IWZQJQDialog.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// "$(<selector of the hidden input `AName`>)".
std::string HiddenInputExpr(const std::string& AName) {
  return TZQScriptWriter(ZQJQuery + "(").Str("input[name=" + rtl::JSStringLiteral(AName, '\'') + "]").Code(")").Take();
}

/// A compact JSON text: one line, names quoted, fully escaped.
std::string Compact(const ISuperObject& AValue) {
  return TZQScriptWriter().Json(AValue, TZQJsonDialect::Setter).Take();
}

}  // namespace

// ===========================================================================
// TIWZQJQDialogIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogIcons, "IWZQJQDialog") {}

std::string TIWZQJQDialogIcons::GetRefClass() {
  TIWZQJQCustomDialogButton* b = GetButton();
  return b ? b->GetHTMLID() : std::string();
}

vcl::TCustomImageList* TIWZQJQDialogIcons::GetImages() {
  auto* dlg = OwnerOf<TIWZQJQCustomDialog>();
  return dlg ? dlg->GetImages() : nullptr;
}

bool TIWZQJQDialogIcons::AjaxPictureChanged(rtl::TObject* APicture) {
  const std::string script = GetPictureChangedScript(APicture);
  if (script.empty()) return false;
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToAjaxResponse(script, false, true);
  return true;
}

// ===========================================================================
// TIWZQJQCustomDialogButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogButton, "IWZQJQDialog") {
  using T = TIWZQJQCustomDialogButton;
  ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_BUTTON);
  c.Prop("Focused", [](T* b) { return b->GetFocused(); }, [](T* b, bool v) { b->SetFocused(v); })
      .Stored(false)
      .Attribute(zqpaServerOnly);
  c.Prop("Action", &T::GetAction, &T::SetAction).Attribute(zqpaServerOnly);
  c.Prop("Tag", &T::GetTag, &T::SetTag).Default(0);
  c.Prop("Style", &T::GetStyle, &T::SetStyle).Stored(&T::HasStyle).Attribute(zqpaServerOnly);
}

TIWZQJQCustomDialogButton::~TIWZQJQCustomDialogButton() {
  if (TIWZQActionLink* l = FActionLink.release()) l->Free();
}

void TIWZQJQCustomDialogButton::BeforeDestruction() {
  // A button freed while its dialog lives (the list cleared in a callback)
  // takes its queued setter with it: the answer must not reach it later.
  // (Still in its list here: the list lets it go next.)
  TIWZQJQCustomDialog* dlg = OwnerDialog();
  if (dlg && !dlg->IsDestroying())
    for (IIWZQDispatchList* queue :
         {dlg->GetAjaxResponseScriptListIntf(false), dlg->GetSubmitResponseScriptListIntf(false)})
      if (auto* list = dynamic_cast<TIWZQResponseList*>(queue))
        if (TIWZQResponseSetter* setter = list->GetItemByJSonObj(this)) setter->Free();
  TIWZQJSon::BeforeDestruction();
}

void TIWZQJQCustomDialogButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_BUTTON);
}

TIWZQJQDialogButtons* TIWZQJQCustomDialogButton::GetDialog() const {
  return dynamic_cast<TIWZQJQDialogButtons*>(GetCollection());
}

TIWZQJQCustomDialog* TIWZQJQCustomDialogButton::OwnerDialog() const { return OwnerOf<TIWZQJQCustomDialog>(); }

IIWZQJSContainer* TIWZQJQCustomDialogButton::Container() { return GetZQJSContainer(); }

std::string TIWZQJQCustomDialogButton::GetHTMLID() {
  IIWZQJSContainer* c = Container();
  return (c ? c->GetJQHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

bool TIWZQJQCustomDialogButton::GetFocused() {
  TIWZQJQDialogButtons* list = GetDialog();
  return list && list->GetFocusIndex() == GetIndex();
}

void TIWZQJQCustomDialogButton::SetFocused(bool AValue) {
  TIWZQJQDialogButtons* list = GetDialog();
  if (!list || AValue == GetFocused()) return;
  list->SetFocusIndex(AValue ? GetIndex() : -1);
  // A focused button wins over the dialog's active control.
  if (AValue)
    if (TIWZQJQCustomDialog* dlg = OwnerDialog(); dlg && dlg->GetActiveControl()) dlg->SetActiveControl(nullptr);
}

TIWZQStyle* TIWZQJQCustomDialogButton::GetStyle() {
  if (!FStyle) FStyle = std::make_unique<TIWZQStyle>();
  return FStyle.get();
}

void TIWZQJQCustomDialogButton::SetStyle(TIWZQStyle* AValue) { GetStyle()->Assign(AValue); }

void TIWZQJQCustomDialogButton::SetDisabled(bool AValue) {
  SetBooleanValue(dbDisabled, AValue);
  if (FWriting == TWriting::Init) return;
  IIWZQJSContainer* c = Container();
  if (!c || !c->GetGenerateAjaxResponse(nullptr)) return;
  ISuperObject state(new TSuperObject(stObject));
  state->PutB("disabled", AValue);
  c->AddJavaScriptToAjaxResponse(
      TZQScriptWriter(ZQJQuery + "(").Str("#" + GetHTMLID()).Code(").button(" + Compact(state) + ");").Take(), false,
      true);
}

void TIWZQJQCustomDialogButton::SetVisible(bool AValue) {
  SetBooleanValue(dbVisible, AValue);
  IIWZQJSContainer* c = Container();
  if (!c || !c->GetGenerateAjaxResponse(nullptr)) return;
  c->AddJavaScriptToAjaxResponse(ZQGetJQuery(GetHTMLID()) + ".css(\"display\",\"" + (AValue ? "inline-block" : "none") +
                                     "\");",
                                 false, true);
}

bool TIWZQJQCustomDialogButton::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  switch (FWriting) {
    case TWriting::Literal:
      // The widget's own options go to the button widget (the init object).
      return APropName == "Disabled" || APropName == "Icons" || APropName == "Label_" || APropName == "ShowText";
    case TWriting::Init:
      if (APropName == "ShowText") {
        if (!GetShowText()) AJson->PutB("text", false);
        return true;
      }
      return APropName == "Text" || APropName == "OnClick" || APropName == "CssClass" || APropName == "Visible" ||
             APropName == "Tag";
    case TWriting::Setter:
      break;
  }
  return false;
}

ISuperObject TIWZQJQCustomDialogButton::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                  bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // Every entry of the dialog's literal carries its id: a button whose
  // values all go to its widget (a label only) still gets its element, and
  // the ids of the buttons after it stay in step with their places.
  if (FWriting == TWriting::Literal && !AMembers && !AOnlyCount) {
    if (!json) json = ISuperObject(new TSuperObject(stObject));
    json->PutS("id", GetHTMLID());
  }
  return json;
}

ISuperObject TIWZQJQCustomDialogButton::GetInitJSon() {
  FWriting = TWriting::Init;
  struct TRestore {
    TWriting& W;
    ~TRestore() { W = TWriting::Literal; }
  } restore{FWriting};
  ISuperObject json = GetJSon();
  if (json && SOIsEmptyObject(json)) json = {};
  return json;
}

std::string TIWZQJQCustomDialogButton::GetInitScript() {
  ISuperObject init = GetInitJSon();
  TIWZQStyle style;
  if (FStyle) style.Assign(FStyle.get());
  if (!GetVisible()) style.SetIWStyle("display:none");
  const std::string css = style.GetCount() > 0 ? style.GetJSonStyle() : std::string();
  // A hidden button gets its style even without widget options: the
  // widget's own button would show again after a full render otherwise.
  if (!init && css.empty()) return {};
  TZQScriptWriter line(ZQJQuery + "(");
  line.Str("#" + GetHTMLID()).Code(")");
  if (init) line.Code(".button(" + Compact(init) + ")");
  if (!css.empty()) line.Code(".css(" + css + ")");
  return line.Code(";").Take();
}

void TIWZQJQCustomDialogButton::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  FWriting = TWriting::Setter;
  struct TRestore {
    TWriting& W;
    ~TRestore() { W = TWriting::Literal; }
  } restore{FWriting};
  const int first = AScript->GetCount();
  for (const TIWZQMemberResponseRec& r : GetMembersJSon(AMembers, false, true)) {
    if (!r.JSon) continue;
    // The widget's "text" option says whether the caption shows; a new
    // caption is its label (unless the button has a label of its own).
    std::string name = r.Name;
    if (name == "text") {
      if (!GetLabel_().empty()) continue;
      name = "label";
    }
    AScript->Add(TZQScriptWriter("ui.button(\"option\",").Str(name).Code(",").Json(r.JSon, TZQJsonDialect::Setter)
                     .Code(");")
                     .Take());
  }
  if (AScript->GetCount() > first) AScript->Insert(first, "var ui=" + ZQGetJQuery(GetHTMLID()) + ";");
}

void TIWZQJQCustomDialogButton::RenderButtonClass(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext) {
  if (HasIcons()) GetIcons()->AddClasses(ADesign, GetShowText(), ATag, AContext);
}

void TIWZQJQCustomDialogButton::SetImages(vcl::TCustomImageList* AImages) {
  if (HasIcons() && GetIcons()->HasPrimaryPicture()) GetIcons()->GetPrimaryPicture()->SetImages(AImages);
}

bool TIWZQJQCustomDialogButton::AjaxPictureChanged(rtl::TObject* APicture) {
  return HasIcons() && GetIcons()->AjaxPictureChanged(APicture);
}

vcl::TBasicAction* TIWZQJQCustomDialogButton::GetAction() const {
  return FActionLink ? FActionLink->GetAction() : nullptr;
}

void TIWZQJQCustomDialogButton::SetAction(vcl::TBasicAction* AValue) {
  if (AValue) {
    if (!FActionLink) FActionLink.reset(rtl::Create<TIWZQActionLink>(static_cast<rtl::TObject*>(this)));
    FActionLink->SetAction(AValue);
    FActionLink->OnChange = rtl::TNotifyEvent(this, &TIWZQJQCustomDialogButton::DoActionChange);
    if (TIWZQJQCustomDialog* dlg = OwnerDialog()) AValue->FreeNotification(dlg);
    ActionChange(AValue, AValue->IsLoading());
  } else if (TIWZQActionLink* l = FActionLink.release()) {
    l->Free();
  }
  Changed(false);
}

void TIWZQJQCustomDialogButton::DoActionChange(rtl::TObject* Sender) {
  if (Sender && Sender == GetAction()) ActionChange(Sender, false);
}

void TIWZQJQCustomDialogButton::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TIWZQJQCustomDialogButton::ActionDestroyed(rtl::TComponent* AComponent) {
  if (AComponent && AComponent == GetAction()) SetAction(nullptr);
}

int TIWZQJQCustomDialogButton::GetActionImageIndex() {
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  return action ? action->GetImageIndex() : -1;
}

vcl::TCustomImageList* TIWZQJQCustomDialogButton::GetActionImageList() {
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  return action && action->GetActionList() ? action->GetActionList()->GetImages() : nullptr;
}

void TIWZQJQCustomDialogButton::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  IIWZQJSContainer* c = Container();
  if ((c && c->GetIsLoading()) || !action) return;
  if (!CheckDefaults || GetText().empty()) SetText(action->GetCaption());
  if (!CheckDefaults || !GetDisabled()) SetDisabled(!action->GetEnabled());
  if (!CheckDefaults || GetVisible()) SetVisible(action->GetVisible());
  TakeActionClick(action, CheckDefaults);
  TIWZQJQCustomDialog* dlg = OwnerDialog();
  auto pictureFree = [this] {
    if (!HasIcons() || !GetIcons()->HasPrimaryPicture()) return false;
    TIWZQPictureEx* p = GetIcons()->GetPrimaryPicture();
    return p->GetUrl().empty() && p->GetEmpty();
  };
  vcl::TCustomImageList* images = action->GetActionList() ? action->GetActionList()->GetImages() : nullptr;
  if (!CheckDefaults) {
    if (dlg) dlg->SetImages(images);
  } else if (dlg && !dlg->GetImages() && pictureFree()) {
    dlg->SetImages(images);
  }
  if (!CheckDefaults)
    GetIcons()->GetPrimaryPicture()->SetImageIndex(action->GetImageIndex());
  else if (pictureFree() && GetIcons()->GetPrimaryPicture()->GetImageIndex() < 0)
    GetIcons()->GetPrimaryPicture()->SetImageIndex(action->GetImageIndex());
}

int TIWZQJQCustomDialogButton::GetControlImageIndex() {
  if (!HasIcons() || !GetIcons()->HasPrimaryPicture()) return -1;
  return GetIcons()->GetPrimaryPicture()->GetImageIndex();
}

void TIWZQJQCustomDialogButton::SetControlImageIndex(int AValue) {
  if (!HasIcons() || !GetIcons()->HasPrimaryPicture() || AValue == GetControlImageIndex()) return;
  GetIcons()->GetPrimaryPicture()->SetImageIndex(AValue);
}

// ===========================================================================
// TIWZQJQDialogButtons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogButtons, "IWZQJQDialog") {
  using T = TIWZQJQDialogButtons;
  c.Prop("FocusIndex", &T::GetFocusIndex, &T::SetFocusIndex).Default(-1);
}

TIWZQJQDialogButtons::TIWZQJQDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQCustomDialogButton::StaticClass()) {}

TIWZQJQDialogOptions* TIWZQJQDialogButtons::GetDialogOptions() const {
  return dynamic_cast<TIWZQJQDialogOptions*>(GetOwner());
}

void TIWZQJQDialogButtons::SetFocusIndex(int AValue) {
  IIWZQJSContainer* c = GetZQJSContainer();
  if (c && c->GetIsLoading()) {
    FFocusIndex = AValue;
    return;
  }
  FFocusIndex = AValue < 0 || AValue >= GetCount() ? -1 : AValue;
  if (!c || !c->GetGenerateAjaxResponse(nullptr)) return;
  const std::string target = FFocusIndex < 0 ? c->GetIDJQuery() : ZQGetJQuery(GetItems(FFocusIndex)->GetHTMLID());
  c->AddJavaScriptToAjaxResponse(target + ".focus();", false, true);
}

void TIWZQJQDialogButtons::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  if (Action == rtl::cnExtracting || Action == rtl::cnDeleting)
    if (auto* b = dynamic_cast<TIWZQJQCustomDialogButton*>(Item); b && FFocusIndex >= 0 && b->GetIndex() == FFocusIndex)
      FFocusIndex = -1;
  TIWZQJSonList::Notify(Item, Action);
}

void TIWZQJQDialogButtons::RenderButtonClasses(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext) {
  for (int i = 0; i < GetCount(); ++i) GetItems(i)->RenderButtonClass(ADesign, ATag, AContext);
}

void TIWZQJQDialogButtons::SetImages(vcl::TCustomImageList* AImages) {
  for (int i = 0; i < GetCount(); ++i) GetItems(i)->SetImages(AImages);
}

void TIWZQJQDialogButtons::ActionDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i) GetItems(i)->ActionDestroyed(AComponent);
}

void TIWZQJQDialogButtons::UpdateActions() {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQCustomDialogButton* b = GetItems(i); b->GetAction()) b->ActionChange(b->GetAction(), true);
}

bool TIWZQJQDialogButtons::AjaxPictureChanged(rtl::TObject* APicture) {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItems(i)->AjaxPictureChanged(APicture)) return true;
  return false;
}

// ===========================================================================
// TIWZQJQDialogTitleIcon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogTitleIcon, "IWZQJQDialog") {
  using T = TIWZQJQDialogTitleIcon;
  ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_TITLE_ICON);
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::IsPictureStored).Attribute(zqpaServerOnly);
}

TIWZQJQDialogTitleIcon::~TIWZQJQDialogTitleIcon() = default;

void TIWZQJQDialogTitleIcon::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_TITLE_ICON);
}

vcl::TCustomImageList* TIWZQJQDialogTitleIcon::GetImages() const {
  auto* dlg = OwnerOf<TIWZQJQCustomDialog>();
  return dlg ? dlg->GetImages() : nullptr;
}

TIWZQPictureEx* TIWZQJQDialogTitleIcon::GetPicture() {
  if (!FPicture) {
    FPicture = std::make_unique<TIWZQPictureEx>(this, "TitlePicture");
    FPicture->SetImages(GetImages());
  }
  return FPicture.get();
}

void TIWZQJQDialogTitleIcon::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

std::string TIWZQJQDialogTitleIcon::PictureSrc() { return FPicture ? FPicture->GetSrc() : std::string(); }

bool TIWZQJQDialogTitleIcon::GetHasIcon() { return !GetUIIcon().empty() || !PictureSrc().empty(); }

std::string TIWZQJQDialogTitleIcon::HTMLName() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetHTMLName() : std::string();
}

std::string TIWZQJQDialogTitleIcon::GetPictureID() { return HTMLName() + "_TITLEIMG"; }

std::string TIWZQJQDialogTitleIcon::GetTitleIconHTML() {
  if (!GetHasIcon()) return {};
  iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("span");
  tag->AddStringParam("ID", GetPictureID());
  if (PictureSrc().empty()) {
    tag->AddStringParam("class", "ui-icon " + GetUIIcon());
    tag->AddStringParam("style", "margin-top:-8px; position:absolute; top: 50%;");
  }
  return ZQTagToString(tag.get());
}

bool TIWZQJQDialogTitleIcon::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (APropName == "UIIcon" && OwnerOf<TIWZQJQCustomDialog>()) return true;
  return TIWZQJSon::GetCustomJq(APropName, AJson);
}

void TIWZQJQDialogTitleIcon::ResetProps() {
  TIWZQJSon::ResetProps();
  if (FPicture) FPicture->ResetProps();
}

void TIWZQJQDialogTitleIcon::Assign(rtl::TPersistent* Source) {
  TIWZQJSon::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQDialogTitleIcon*>(Source); src && src != this && src->FPicture)
    GetPicture()->Assign(src->FPicture.get());
}

void TIWZQJQDialogTitleIcon::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (!AMembers->Remove(GetClassData()->GetMember(dtiUIIcon))) return;
  // The icon class replaces the picture, quietly: the new markup below
  // shows the icon.
  if (FPicture) {
    IIWZQJSContainer* c = GetZQJSContainer();
    if (c) c->DisableAjaxResponse();
    FPicture->ResetProps();
    if (c) c->EnableAjaxResponse();
  }
  const std::string name = HTMLName();
  AScript->Add(TZQScriptWriter("var $title = " + ZQGetJQuery(name)).Code(".parent().find(\".ui-dialog-title\");").Take());
  AScript->Add(TZQScriptWriter("var $img = $title.find(").Str("#" + GetPictureID()).Code(");").Take());
  AScript->Add("if(!" + ZQJQuery + ".isEmptyObject($img)) $img.remove();");
  AScript->Add(TZQScriptWriter("$title.prepend(").Str(GetTitleIconHTML()).Code(");").Take());
  TIWZQJQDialogOptions* o = GetDialogOptions();
  if (o && o->GetTitleAlign() != jqdtaCenter)
    AScript->Add(TZQScriptWriter("$title.find(")
                     .Str("#" + name + "_TITLETEXT")
                     .Code(").css(\"padding-left\",\"")
                     .Int(o->GetTitlePaddingLeft())
                     .Code("px\");")
                     .Take());
}

bool TIWZQJQDialogTitleIcon::AjaxPictureChanged(rtl::TObject* APicture) {
  if (!APicture || APicture != FPicture.get()) return false;
  const std::string name = HTMLName();
  const std::string src = PictureSrc();
  TIWZQJScript js;
  js.Add("var $titleBar = " + ZQGetJQuery(name) + ".parent().find(\".ui-dialog-title\");");
  if (!src.empty()) {
    js.Add(TZQScriptWriter("var _params = { $parent: $titleBar, $captionSpan: " + ZQGetJQuery(name + "_TITLETEXT") +
                           ", imageUrl: ")
               .Str(src)
               .Code(", imageTagId: ")
               .Str(GetPictureID())
               .Code(", captionStyle: { \"padding-left\": 2 } };")
               .Take());
    js.Add("ZQInsertImageByUrl(_params);");
  } else {
    js.Add(TZQScriptWriter("var $img = $titleBar.find(").Str("#" + GetPictureID()).Code(");").Take());
    js.Add("if(!" + ZQJQuery + ".isEmptyObject($img)) $img.remove();");
    js.Add(TZQScriptWriter("$titleBar.prepend(").Str(GetTitleIconHTML()).Code(");").Take());
  }
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToAjaxResponse(js.GetText(), false, true);
  return true;
}

// ===========================================================================
// TIWZQJQDialogOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogOptions, "IWZQJQDialog") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_OPTIONS); }

void TIWZQJQDialogOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_OPTIONS);
}

void TIWZQJQDialogOptions::SetAutoHeight(bool AValue) {
  if (AValue) SetHeight(0);
  SetBooleanValue(jqdoAutoHeight, AValue);
}

void TIWZQJQDialogOptions::SetAutoWidth(bool AValue) {
  if (AValue)
    SetWidth(0);
  else if (TIWZQJQCustomDialog* dlg = GetDialog())
    SetWidth(dlg->GetWidth());
  SetBooleanValue(jqdoAutoWidth, AValue);
}

void TIWZQJQDialogOptions::SetDraggableByContent(bool AValue) {
  SetBooleanValue(jqdoDraggableByContent, AValue);
  if (AValue) SetDraggable(false);
}

std::string TIWZQJQDialogOptions::jsCall(const char* AMethod) {
  IIWZQJSContainer* c = GetZQJSContainer();
  return (c ? c->GetIDJQuery() : std::string()) + GetJsPrefix() + "(\"" + AMethod + "\")";
}

void TIWZQJQDialogOptions::Queue(const std::string& AScript) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(AScript + ";", true, true);
}

std::string TIWZQJQDialogOptions::jsCloseIcon(bool AShow) {
  IIWZQJSContainer* c = GetZQJSContainer();
  return (c ? c->GetIDJQuery() : std::string()) + ".closest(\".ui-dialog\").find(\".ui-dialog-titlebar-close\")" +
         (AShow ? ".show();" : ".hide();");
}

void TIWZQJQDialogOptions::Open(bool ASetVisibility) {
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (ASetVisibility && dlg && !dlg->GetVisible()) {
    dlg->SetVisible(true);
    return;
  }
  Queue(jsOpen());
}

void TIWZQJQDialogOptions::Close(bool ASetVisibility) {
  if (!GetClosable()) return;
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (ASetVisibility && dlg && dlg->GetVisible()) {
    dlg->SetVisible(false);
    return;
  }
  Queue(JsClose());
}

void TIWZQJQDialogOptions::CloseIcon(bool AShow) {
  if (GetClosable())
    if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsCloseIcon(AShow), true, true);
}

ISuperObject TIWZQJQDialogOptions::GetJSonTitleAlignCss() {
  ISuperObject css(new TSuperObject(stObject));
  switch (GetTitleAlign()) {
    case jqdtaLeft:
      css->PutS("float", "left");
      css->PutS("width", "");
      css->PutS("text-align", "");
      break;
    case jqdtaCenter:
      css->PutS("float", "left");
      css->PutS("width", "100%");
      css->PutS("text-align", "center");
      break;
    case jqdtaRight:
      css->PutS("text-align", "");
      css->PutS("width", "");
      css->PutS("float", "right");
      break;
  }
  return css;
}

std::string TIWZQJQDialogOptions::GetTitleHTML() {
  std::string prefix, padding;
  if (HasTitleIcon() && GetTitleIcon()->GetHasIcon()) {
    TIWZQJQDialogTitleIcon* icon = GetTitleIcon();
    if (icon->PictureSrc().empty() && !icon->GetUIIcon().empty()) prefix = icon->GetTitleIconHTML();
    if (GetTitleAlign() == jqdtaLeft) padding = "style=\"padding-left:" + std::to_string(GetTitlePaddingLeft()) + "px;\"";
  }
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string span = (c ? c->GetHTMLName() : std::string()) + "_TITLETEXT";
  // The title is markup (the widget shows it as HTML): callers escape text.
  return prefix + "<span id=\"" + span + "\" " + padding + ">" + GetTitle() + "</span>";
}

ISuperObject TIWZQJQDialogOptions::CustomPosition() {
  ISuperObject arr(new TSuperObject(stArray));
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (!dlg) return arr;
  vcl::TPoint p{dlg->GetLeft(), dlg->GetTop()};
  // The browser places the box in page coordinates: the place inside a
  // nested parent is counted from the form.
  iw::TIWAppForm* root = dlg->GetRootForm();
  vcl::TWinControl* parent = dlg->GetParent();
  if (dlg->GetStyleRenderOptions()->GetRenderAbsolute() && root && parent && parent != root)
    p = parent->ClientToParent(p, root);
  arr->AsArray()->Add(ISuperObject(new TSuperObject(static_cast<rtl::Int64>(p.X))));
  arr->AsArray()->Add(ISuperObject(new TSuperObject(static_cast<rtl::Int64>(p.Y))));
  return arr;
}

bool TIWZQJQDialogOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  // Owned by anything but a dialog, the options follow the general rule.
  if (!GetHasDialog()) return false;
  // What the dialog applies itself is no option of the widget.
  for (const char* own : {"AutoHeight", "AutoWidth", "Closable", "TitleAlign", "ShowTitle", "DraggableByContent"})
    if (APropName == own) return true;
  if (APropName == "Height" || APropName == "Width") {
    const bool height = APropName == "Height";
    if ((height ? GetHeight() : GetWidth()) != 0) return false;
    AJson->PutS(height ? "height" : "width", "auto");
    return true;
  }
  if (APropName == "Title") {
    AJson->PutS("title", GetTitleHTML());
    return true;
  }
  if (APropName == "Position") {
    static const char* const kCorners[][2] = {{"left", "top"}, {"right", "top"}, {"left", "bottom"}, {"right", "bottom"}};
    const TIWZQJQDialogOptionsPos pos = GetPosition();
    if (pos == jqdopCustom) {
      AJson->PutO("position", CustomPosition());
      return true;
    }
    if (pos < jqdopLeftTop) return false;
    ISuperObject arr(new TSuperObject(stArray));
    for (const char* part : kCorners[pos - jqdopLeftTop]) arr->AsArray()->Add(SO(std::string(part)));
    AJson->PutO("position", arr);
    return true;
  }
  return false;
}

std::string TIWZQJQDialogOptions::SetInputScript(const std::string& ASuffix, const std::string& AValueCode) {
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string name = (c ? c->GetHTMLName() : std::string()) + ASuffix;
  return HiddenInputExpr(name) + ".val(" + AValueCode + ");" + TIWZQJScript::LineBreak() +
         TZQScriptWriter("AddChangedControl(").Str(name).Code(");").Take() + TIWZQJScript::LineBreak();
}

std::string TIWZQJQDialogOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = true;
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (!func || !dlg) return {};
  const std::string member = func->GetMemberName();
  const std::string n = TIWZQJScript::LineBreak();
  if (member == "create") {
    if (!HasButtons()) return {};
    std::string script;
    TIWZQJQDialogButtons* list = GetButtons();
    for (int i = 0; i < list->GetCount(); ++i)
      if (std::string line = list->GetItems(i)->GetInitScript(); !line.empty()) script += line + "\r\n";
    return script;
  }
  if (member == "beforeClose") {
    ABefore = false;
    return GetClosable() ? std::string() : "return false;";
  }
  if (member == "close") {
    std::string script = SetInputScript("_VISIBLE", "false");
    if (GetModal()) script += ZQJQuery + "(\".ui-widget-overlay\").css(\"position\", \"absolute\");";
    return script;
  }
  if (member == "open") {
    std::string script = SetInputScript("_VISIBLE", "true");
    TIWZQJQDialogButtons* list = HasButtons() ? GetButtons() : nullptr;
    const int focus = list ? list->GetFocusIndex() : -1;
    if (focus < 0) {
      if (vcl::TControl* active = dlg->GetActiveControl())
        script += TZQScriptWriter(ZQJQuery + "(")
                      .Str("#" + ZQGetCtrlHTMLName(active))
                      .Code(").css(\"visibility\",\"visible\").focus();")
                      .Take() +
                  n;
      else if (!GetButtonsAutoFocusFirst() && list && list->GetCount() > 0)
        script += ZQJQuery + "(\"button\"," + dlg->GetIDJQuery() +
                  ".data(\"dialog\").uiDialog.find(\".ui-dialog-buttonpane\")).blur();";
    } else {
      script += TZQScriptWriter(ZQJQuery + "(" + ZQJQuery + "(")
                    .Str("div[aria-labelledby=ui-dialog-title-" + dlg->GetJQHTMLName() + "]")
                    .Code(").find(\".ui-dialog-buttonset\").children()[")
                    .Int(focus)
                    .Code("]).css(\"visibility\",\"visible\").focus();")
                    .Take() +
                n;
    }
    if (!GetClosable() || !GetShowCloseIcon()) script += jsCloseIcon(false);
    if (GetModal()) script += ZQJQuery + "(\".ui-widget-overlay\").css(\"position\", \"fixed\");";
    if (!GetAutoOpen()) script += "ZQIWUpdateRects(this);" + n;
    return script;
  }
  if (member == "dragStop" && GetPosition() == jqdopCustom)
    return SetInputScript("_POS", "\"left=\"+ui.offset.left+\",top=\"+ui.offset.top");
  if (member == "resizeStop" && GetPosition() == jqdopCustom)
    return SetInputScript("_SIZE", "\"height=\"+ui.size.height+\",width=\"+ui.size.width");
  return {};
}

void TIWZQJQDialogOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  IIWZQJSContainer* c = GetZQJSContainer();
  if (!c) return;
  TZQJSonClassData* members = GetClassData();
  const int first = AScript->GetCount();
  const std::string box = "ui.closest(\".ui-dialog\")";
  if (AMembers->Remove(members->GetMember(jqdoShowCloseIcon)) && GetClosable())
    AScript->Add(box + ".find(\".ui-dialog-titlebar-close\")" + (GetShowCloseIcon() ? ".show();" : ".hide();"));
  if (AMembers->Remove(members->GetMember(jqdoTitleAlign))) {
    AScript->Add(box + ".find(\".ui-dialog-title\").css(" + Compact(GetJSonTitleAlignCss()) + ");");
    if (HasTitleIcon() && GetTitleIcon()->GetHasIcon()) {
      const std::string padding =
          GetTitleAlign() == jqdtaCenter ? std::string() : std::to_string(GetTitlePaddingLeft()) + "px";
      AScript->Add(TZQScriptWriter(box + ".find(")
                       .Str("#" + c->GetHTMLName() + "_TITLETEXT")
                       .Code(").css({\"padding-left\":")
                       .Str(padding)
                       .Code("});")
                       .Take());
    }
  }
  if (AMembers->Remove(members->GetMember(jqdoDraggableByContent)))
    AScript->Add(box + ".draggable({disabled: " + (GetDraggableByContent() ? "false" : "true") + "});");
  for (const TIWZQMemberResponseRec& r : GetMembersJSon(AMembers, false, true)) {
    if (!r.JSon || r.Name.empty()) continue;
    AScript->Add(TZQScriptWriter("ui" + GetJsPrefix() + "(\"option\",")
                     .Str(r.Name)
                     .Code(",")
                     .Json(r.JSon, TZQJsonDialect::Setter)
                     .Code(");")
                     .Take());
  }
  if (AScript->GetCount() > first) AScript->Insert(first, "var ui=" + c->GetIDJQuery() + ";");
}

void TIWZQJQDialogOptions::RenderButtonClasses(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext) {
  if (HasButtons()) GetButtons()->RenderButtonClasses(ADesign, ATag, AContext);
}

// ===========================================================================
// TIWZQJQCustomDialog
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialog, "IWZQJQDialog") {}

TIWZQJQCustomDialog::TIWZQJQCustomDialog(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 300, 150);
  SetClip(false);
  SetLoadHidden(true);
}

TIWZQJQCustomDialog::~TIWZQJQCustomDialog() {
  SetImages(nullptr);
  SetActiveControl(nullptr);
  FBackground.reset();
  FOptions.Free();
  FDialogStyle.reset();
}

TIWZQPicture* TIWZQJQCustomDialog::GetBackground() {
  if (!FBackground) FBackground = std::make_unique<TIWZQPicture>(this, "Background");
  return FBackground.get();
}

void TIWZQJQCustomDialog::SetBackground(TIWZQPicture* AValue) { GetBackground()->Assign(AValue); }

TIWZQStyle* TIWZQJQCustomDialog::GetDialogStyle() {
  if (!FDialogStyle) FDialogStyle = std::make_unique<TIWZQStyle>();
  return FDialogStyle.get();
}

void TIWZQJQCustomDialog::SetDialogStyle(TIWZQStyle* AValue) { GetDialogStyle()->Assign(AValue); }

void TIWZQJQCustomDialog::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  TIWZQJQDialogOptions* o = FOptions.Peek();
  TIWZQJQDialogButtons* buttons = o && o->HasButtons() ? o->GetButtons() : nullptr;
  if (FImages) {
    FImages->RemoveFreeNotification(this);
    if (buttons) buttons->SetImages(nullptr);
  }
  FImages = AValue;
  if (FImages) {
    FImages->FreeNotification(this);
    if (buttons) buttons->SetImages(FImages);
  }
  if (!IsDestroying()) Invalidate();
}

void TIWZQJQCustomDialog::SetActiveControl(vcl::TControl* AValue) {
  if (AValue == FActiveControl) return;
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = AValue;
  if (FActiveControl) {
    FActiveControl->FreeNotification(this);
    // The active control wins over a focused button.
    TIWZQJQDialogOptions* o = GetJQDialogOptions();
    if (o->HasButtons()) o->GetButtons()->SetFocusIndex(-1);
  }
}

iw::TIWAsyncCommonProperties TIWZQJQCustomDialog::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

bool TIWZQJQCustomDialog::GetEnabled() const { return !FOptions.Has() || !FOptions.Peek()->GetDisabled(); }

void TIWZQJQCustomDialog::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQDialogOptions()->SetDisabled(!AValue);
}

void TIWZQJQCustomDialog::SetVisible(bool AValue) {
  if (GetJSFlag(3)) return;
  TIWZQJQContainer::SetVisible(AValue);
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  o->SetAutoOpen(GetVisible());
  if (IsLoading() || IsDesigning() || !GetGenerateAjaxResponse(nullptr)) return;
  if (GetVisible())
    o->Open(false);
  else
    o->Close(false);
}

void TIWZQJQCustomDialog::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  if (!o->GetAutoHeight()) o->SetHeight(GetHeight());
  if (!o->GetAutoWidth()) o->SetWidth(GetWidth());
}

void TIWZQJQCustomDialog::Loaded() {
  TIWZQJQContainer::Loaded();
  TIWZQJQDialogOptions* o = FOptions.Peek();
  if (!o || !o->HasButtons()) return;
  TIWZQJQDialogButtons* buttons = o->GetButtons();
  // Kept as read while loading; checked against the buttons now.
  buttons->SetFocusIndex(buttons->GetFocusIndex());
  buttons->UpdateActions();
}

void TIWZQJQCustomDialog::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || !AComponent) return;
  // A removed control or list is forgotten even while the dialog itself is
  // destroyed: its children (the active control among them) go first.
  if (AComponent == FActiveControl) {
    FActiveControl = nullptr;
  } else if (AComponent == FImages) {
    if (IsDestroying())
      FImages = nullptr;
    else
      SetImages(nullptr);
  } else if (!IsDestroying() && AComponent->Is<vcl::TBasicAction>()) {
    TIWZQJQDialogOptions* o = FOptions.Peek();
    if (o && o->HasButtons()) o->GetButtons()->ActionDestroyed(AComponent);
  }
}

// --- rendering ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomDialog::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (!tag) return tag;
  if (ZQGetParentNoFormTag(this)) {
    // Without the page's form, the dialog brings its own for its inputs.
    tag->SetTagName("form");
    tag->AddStringParam("class", IWZQJQNoBorderCss + " " + IWZQJQElementSizeFixFormCss);
    tag->AddStringParam("onSubmit", "return FormDefaultSubmit();");
    iw::TIWHTMLTagPtr div = iw::TIWHTMLTag::CreateTag("div");
    div->AddTag(std::move(tag));
    tag = std::move(div);
  }
  if (!GetTabStop())
    tag->AddIntegerParam("tabindex", -1);
  else if (const int order = getTabOrder(); GetTabIndex() && order >= 0)
    tag->AddIntegerParam("tabindex", order + 1);
  if (HasJQDialogOptions()) GetJQDialogOptions()->RenderButtonClasses(IsDesigning(), tag.get(), AContext);
  RenderStyleToTag(tag.get(), FBackground.get(), FBackgroundType);
  return tag;
}

std::string TIWZQJQCustomDialog::RenderStyle(iw::TIWCompContext&) {
  std::string style;
  if (GetStyleRenderOptions()->GetRenderZIndex() && GetZIndex() != 0) style = "z-index:" + std::to_string(GetZIndex()) + ";";
  style += FShowHorzScrollBar ? "overflow-x:auto;" : "overflow-x:hidden;";
  style += FShowVertScrollBar ? "overflow-y:auto;" : "overflow-y:hidden;";
  style = ZQInsertSemiColon(style);
  if (IsStyleStored()) style += TIWZQJSContainer::GetStyle()->GetRawStyle();
  return style;
}

bool TIWZQJQCustomDialog::ShowsParentWhileLoading(iw::TIWContainerContext* AContext) {
  if (GetJQDialogOptions()->GetAutoOpen() || !AContext) return false;
  iw::TIWLayoutMgr* layout = AContext->GetLayoutMgr();
  // No layout manager of its own: the container lays out by positions.
  return !layout || layout->Is<iw::TIWLayoutMgrForm>();
}

void TIWZQJQCustomDialog::RenderScripts(iw::TIWCompContext& AContext) {
  iw::TIWPageContext40* page = AContext.GetPageContext();
  if (page && ShowsParentWhileLoading(AContext.GetContainerContext())) {
    const std::string name = GetJQHTMLName();
    const std::string n = TIWZQJScript::LineBreak();
    page->AddToIWCLInitProc("var par" + name + " = " + GetIDJQuery() + ".parent();" + n);
    page->AddToIWCLInitProc("par" + name + ".hidden = par" + name + ".css(\"display\") == \"none\";" + n);
    page->AddToIWCLInitProc("if (par" + name + ".hidden) par" + name + ".css(\"display\",\"block\");" + n);
  }
  TIWZQJQContainer::RenderScripts(AContext);
}

void TIWZQJQCustomDialog::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                           iw::TIWPageContext40* APageContext) {
  TIWZQJQContainer::RenderComponents(AContainerContext, APageContext);
  iw::TIWContainerContext* outer = nullptr;
  if (auto* parent = dynamic_cast<iw::TIWContainer*>(GetParent())) outer = parent->GetContainerContext();
  if (!APageContext || !ShowsParentWhileLoading(outer ? outer : &AContainerContext)) return;
  const std::string name = GetJQHTMLName();
  const std::string n = TIWZQJScript::LineBreak();
  APageContext->AddToIWCLInitProc("$parEl = (typeof par" + name + " != \"undefined\") ? par" + name + " : null;" + n);
  APageContext->AddToIWCLInitProc("if (($parEl) && ($parEl.hidden)) $parEl.css(\"display\",\"none\");" + n);
}

std::string TIWZQJQCustomDialog::GetRenderScript() {
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  const std::string n = ZQIfDebug("\r\n");
  const std::string self = ZQJQuery + "(\"#" + GetJQHTMLName() + "\")";
  std::string s = TIWZQJQContainer::GetRenderScript() + JQueryReady(false) + "function(){" + n;
  s += self + ".dialog(" + JSonLiteral(o->GetJSon()) + ");" + n + ZQIfDebug("  ");
  s += self + ".parent().css({\"position\":\"absolute\"});" + n;
  if (o->GetShowTitle() && o->GetTitleAlign() != jqdtaLeft)
    s += self + ".parent().find(\".ui-dialog-title\").css(" + Compact(o->GetJSonTitleAlignCss()) + ");" + n;
  if (!o->GetShowTitle()) s += self + ".parent().find(\".ui-dialog-titlebar\").css(\"display\",\"none\");" + n;
  if (o->GetDraggableByContent()) s += self + ".parent().draggable().css(\"cursor\",\"move\");" + n;
  if (FDialogStyle)
    if (const std::string style = FDialogStyle->GetJSonStyle(); !style.empty())
      s += GetIDJQuery() + ".closest(\".ui-dialog\").css(" + style + ");" + n;
  if (o->HasTitleIcon() && o->GetTitleIcon()->GetHasIcon())
    if (const std::string src = o->GetTitleIcon()->PictureSrc(); !src.empty()) {
      s += "var $tb = " + ZQGetJQuery(GetHTMLName()) + ".parent().find(\".ui-dialog-title\");" + n;
      s += TZQScriptWriter("ZQInsertImageByUrl({\"$parent\":$tb,\"imageUrl\":")
               .Str(src)
               .Code(",\"imageTagId\":")
               .Str(o->GetTitleIcon()->GetPictureID())
               .Code("});")
               .Take() +
           n;
    }
  return s + "});" + n;
}

std::string TIWZQJQCustomDialog::GetResizeScript() {
  TIWZQJScript js;
  js.Add("this.SetRect(ARect);");
  js.Add("if (ZQTriggerEvent) {");
  js.Add(" ARect.Width = " + ZQJQuery + "(this).width();");
  js.Add(" ARect.Height = " + ZQJQuery + "(this).height();");
  js.Add("}");
  js.Add("return true;");
  return js.GetText();
}

void TIWZQJQCustomDialog::AjaxPictureChanged(rtl::TObject* APicture) {
  TIWZQJQContainer::AjaxPictureChanged(APicture);
  if (!APicture) return;
  if (APicture == FBackground.get()) {
    AddJavaScriptToAjaxResponse(
        TZQScriptWriter(GetIDJQuery() + ".css(\"background\",").Str(rtl::CSSUrl(FBackground->GetSrc())).Code(");").Take(),
        false, true);
    return;
  }
  TIWZQJQDialogOptions* o = FOptions.Peek();
  if (!o) return;
  if (o->HasTitleIcon() && o->GetTitleIcon()->AjaxPictureChanged(APicture)) return;
  if (o->HasButtons()) o->GetButtons()->AjaxPictureChanged(APicture);
}

// --- hidden inputs -------------------------------------------------------------------------

void TIWZQJQCustomDialog::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(GetHTMLName() + "_VISIBLE");
  AList->Add(GetHTMLName() + "_POS");
  AList->Add(GetHTMLName() + "_SIZE");
}

namespace {

/// The whole number a posted coordinate stands for: the finite number,
/// truncated, when it fits an Integer; none otherwise.
std::optional<int> PostedWhole(const std::string& AText) {
  double d = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(AText), d) || !std::isfinite(d)) return std::nullopt;
  const double t = std::trunc(d);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(t);
}

/// The value of `AName` in a "name=value,name=value" text (none when absent).
std::optional<std::string> PostedPart(const std::string& AValue, const std::string& AName) {
  std::size_t start = 0;
  while (start <= AValue.size()) {
    std::size_t end = AValue.find(',', start);
    if (end == std::string::npos) end = AValue.size();
    const std::string part = AValue.substr(start, end - start);
    if (const std::size_t eq = part.find('='); eq != std::string::npos && rtl::SameText(rtl::Trim(part.substr(0, eq)), AName))
      return part.substr(eq + 1);
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<int> PostedNumber(const std::string& AValue, const std::string& AName) {
  std::optional<std::string> part = PostedPart(AValue, AName);
  return part ? PostedWhole(*part) : std::nullopt;
}

}  // namespace

void TIWZQJQCustomDialog::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  const std::string name = GetHTMLName();
  if (rtl::SameText(AName, name + "_VISIBLE")) {
    if (AValue != "true" && AValue != "false") return;
    // The browser shows the dialog so already: nothing goes back to it.
    ApplyPostedValue([&] { SetVisible(AValue == "true"); });
  } else if (rtl::SameText(AName, name + "_POS")) {
    std::optional<int> x = PostedNumber(AValue, "left"), y = PostedNumber(AValue, "top");
    if (!x || !y) return;
    iw::TIWApplication* session = GetWebApplication();
    if (session && BrowserIsFirefox(&session->GetBrowser())) {
      if (*y > std::numeric_limits<int>::max() - 10) return;
      *y += 10;
    }
    vcl::TPoint p{*x, *y};
    iw::TIWAppForm* root = GetRootForm();
    vcl::TWinControl* parent = GetParent();
    if (GetStyleRenderOptions()->GetRenderAbsolute() && root && parent && parent != root)
      p = parent->ParentToClient(p, root);
    ApplyPostedValue([&] { SetBounds(p.X, p.Y, GetWidth(), GetHeight()); });
  } else if (rtl::SameText(AName, name + "_SIZE")) {
    const std::optional<int> h = PostedNumber(AValue, "height"), w = PostedNumber(AValue, "width");
    ApplyPostedValue([&] {
      if (h) SetBounds(GetLeft(), GetTop(), GetWidth(), *h);
      if (w) SetBounds(GetLeft(), GetTop(), *w, GetHeight());
    });
  }
}

// --- teardown ------------------------------------------------------------------------------

std::string TIWZQJQCustomDialog::GetPluginDestroyJs() {
  const std::string n = TIWZQJScript::LineBreak();
  return TIWZQJQContainer::GetPluginDestroyJs() + "var $dlg = " + GetIDJQuery() + ";" + n +
         "if (($dlg.length) && ($dlg.data(\"dialog\"))) {" + n + "$dlg.dialog(\"destroy\");" + n + "}" + n +
         GetHtmlRemoveJs();
}

void TIWZQJQCustomDialog::DoAjaxBrowserDestroy() {
  if (!ZQIsCallBackProcessing() || GetJSFlag(4)) return;
  // The client object goes too: left behind, the next layout pass (a window
  // resize) would run the removed dialog's resize hook and stop with an error.
  ZQAddJavaScriptToAjaxResponse(GetHiddenInputsRemoveJs() + GetReleaseIWCLJs() + GetPluginDestroyJs(), false, true);
  SetJSFlag(4, true);
}

void TIWZQJQCustomDialog::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  o->SetAutoHeight(false);
  o->SetAutoWidth(false);
  o->SetClosable(true);
  o->SetTitleAlign(jqdtaLeft);
  o->GetTitleIcon()->ResetProps();
  FShowHorzScrollBar = true;
  FShowVertScrollBar = true;
}

// ===========================================================================
// TIWZQJQDialog
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialog, "IWZQJQDialog") {
  using T = TIWZQJQDialog;
  ZQPublishDialog(c);
  c.Prop("ShowHorzScrollBar", &T::GetShowHorzScrollBar, &T::SetShowHorzScrollBar).Default(true);
  c.Prop("ShowVertScrollBar", &T::GetShowVertScrollBar, &T::SetShowVertScrollBar).Default(true);
  c.Prop("DialogStyle", &T::GetDialogStyle, &T::SetDialogStyle).Stored(&T::HasDialogStyle);
}

}  // namespace zq

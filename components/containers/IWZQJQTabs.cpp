/*
 * Presents a container and its ordered list of sheets as a jQuery UI tabs widget and keeps the
 * active sheet the same on server and browser. A sheet joins and leaves through its SetTabs, which
 * edits the container's list and the sheet's back pointer together. Two numberings run side by
 * side: the place in the list, and the number among visible sheets, which widget calls and posted
 * values use. A full render writes the tab bar and the creating script; a callback writes just
 * changed options and marked header rows. The browser's choice returns through the hidden input or
 * Submit, a close click through CallEvent.
 */
#include "components/containers/IWZQJQTabs.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"

namespace zq {

namespace {

// Indexed directly by the sheet's caption alignment, so the order here must follow the order of
// that enumeration, with left first.
const char* const kCaptionAligns[] = {"left", "center", "right"};

/// A sheet's header: the link in its tab.
TZQPart SheetHeader(TIWZQJQTab* ATab) { return TZQPart::Id(ATab->GetTagAID()); }

/// The sheet's browser-visible header settings: the tab bar's markup and a
/// change during a callback both come from these rows. A width of -1 (the
/// header's own) clears the inline width.
enum TSheetRow { srCaption, srHeaderWidth, srCaptionAlign };
// WriteWidgetScript picks a row by the number HeaderChanged marked, so the rows must stand in the
// order of TSheetRow: a mark of srHeaderWidth (1) must find the width row at place 1.
const TZQRow<TIWZQJQTab> kSheetRows[] = {
    {"Caption", TZQChannel::Text, "", &SheetHeader, [](TIWZQJQTab* t) { return TZQValue::Str(t->GetCaption()); },
     "", ""},
    {"HeaderWidth", TZQChannel::Css, "width", &SheetHeader,
     [](TIWZQJQTab* t) {
       // Zero counts as a real width: 120 gives "120px" and 0 gives "0px", while any negative
       // number gives empty text.
       return TZQValue::Str(t->GetHeaderWidth() >= 0 ? std::to_string(t->GetHeaderWidth()) + "px" : std::string());
     },
     "", ""},
    {"CaptionAlign", TZQChannel::Css, "text-align", &SheetHeader,
     [](TIWZQJQTab* t) { return TZQValue::Str(kCaptionAligns[t->GetCaptionAlign()]); }, "left", ""},
};

/// Registers the sheet class with the class registry for the life of the
/// library: forms create their sheets by class name.
struct TTabClassRegistration {
  TTabClassRegistration() { rtl::RegisterClass(TIWZQJQTab::StaticClass()); }
  ~TTabClassRegistration() { rtl::UnRegisterClass(TIWZQJQTab::StaticClass()); }
} gTabClassRegistration;

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTabOptionsFx, "IWZQJQTabs") { ZQ_OPTION_PUBLISH(c, ZQ_TAB_FX_OPTIONS); }

void TIWZQJQTabOptionsFx::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TAB_FX_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQTabAjaxOptions, "IWZQJQTabs") {}

// The base class adds its members first, then the success member gets SuccessFixed as the source
// of its fixed script part.
void TIWZQJQTabAjaxOptions::AddMembers() {
  TIWZQJQAjaxOptions::AddMembers();
  ZQBindRowHook(this, amSuccess, &SuccessFixed);
}

// Adds its fixed line just when a visible sheet is loaded by AJAX. ABefore is cleared ahead of the
// early return, so the caller finds it set either way.
std::string TIWZQJQTabAjaxOptions::SuccessFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* tabs = AOptions->OwnerOf<TIWZQJQCustomTabs>();
  ABefore = false;
  if (!tabs || !tabs->GetHasAjaxTabs()) return {};
  return "var d=0;";
}

RTL_DEFINE_CLASS(TIWZQJQTabOptions, "IWZQJQTabs") { ZQ_OPTION_PUBLISH(c, ZQ_TAB_OPTIONS); }

// Three places must agree on these names: CloseFixed declares the script variable "index", this
// parameter sends its value as "$Arg_Index", and the container's CallEvent reads "$Arg_Index" back
// to find the sheet.
TIWZQJQTabOptions::TIWZQJQTabOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQWidgetOptions(AOwner, APropName) {
  // The close icon sends the number of its tab.
  GetOnTabClose()->GetInternalBrowserParams()->AddParam("$Arg_Index", "index");
}

void TIWZQJQTabOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TAB_OPTIONS);
}

// Builds the fixed part of the select handler, in one of two ways. With all sheets in the page the
// choice is merely stored, and SetValue picks it up on the next post; otherwise the page is
// submitted at once and the number arrives in Submit. The container tests the same RenderAllTabs
// option in both methods, so the two sides must change together.
std::string TIWZQJQTabOptions::SelectFixed(TIWZQJSon* AOptions, bool& ABefore) {
  TIWZQJQCustomTabs* tabs = static_cast<TIWZQJQTabOptions*>(AOptions)->Tabs();
  if (!tabs) return {};
  const std::string x = tabs->GetJQHTMLName();
  if (tabs->GetJQTabOptions()->GetRenderAllTabs()) {
    // The chosen number goes into the hidden input and marks it for posting.
    ABefore = true;
    // The selector holds double quotes around the input's name, hence the single quote passed as
    // its outer delimiter. The value is the script expression ui.index, evaluated in the browser,
    // not a number known here.
    return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
      ops.StoreInput(TZQPart::Select("input[name=\"" + x + "_DATA\"]", '\''), x + "_DATA", TZQValue::Code("ui.index"));
    });
  }
  // Choosing a sheet the server renders asks the server for the page again.
  ABefore = false;
  // Collects the visible numbers of the sheets that need a submit. With A plain, B invisible, C
  // loaded by AJAX and D plain, the numbers are A 0, C 1, D 2, and the condition becomes
  // (ui.index==0)||(ui.index==2).
  std::string terms;
  int visible = 0;
  for (TIWZQJQTab* tab : tabs->Tabs()) {
    if (!tab->GetVisible()) continue;
    if (!tab->GetAjaxLoad()) {
      if (!terms.empty()) terms += "||";
      terms += "(ui.index==" + std::to_string(visible) + ")";
    }
    // Counts an AJAX sheet too: it adds no term but has a tab in the bar, so the sheets after it
    // must move up by one to match ui.index.
    ++visible;
  }
  // With nothing but AJAX sheets visible there is no term, and an "if ()" without a condition
  // would break the whole handler.
  if (terms.empty()) return {};
  return "if (" + terms + ") " + TZQScriptWriter("SubmitClickConfirm(").Str(x).Code(",ui.index,true,\"\");").Take();
}

// Reads the "data-loadurl" attribute that GetHtmlTag puts on the link of each visible sheet, and
// hands it over with the panel being shown. A sheet without a LoadUrl carries false there.
std::string TIWZQJQTabOptions::ShowFixed(TIWZQJSon* AOptions, bool& ABefore) {
  if (!static_cast<TIWZQJQTabOptions*>(AOptions)->Tabs()) return {};
  ABefore = true;
  return "ZQLoadTabContent($(ui.panel),$(ui.tab).data(\"loadurl\"));";
}

// Prepares the script variable "index" for the close event's parameter. Without a visible sheet
// that has a close icon, no such handler is bound by the widget script, so no text is needed.
std::string TIWZQJQTabOptions::CloseFixed(TIWZQJSon* AOptions, bool& ABefore) {
  TIWZQJQCustomTabs* tabs = static_cast<TIWZQJQTabOptions*>(AOptions)->Tabs();
  if (!tabs) return {};
  ABefore = true;
  if (!tabs->GetHasTabsWithCloseIcon()) return {};
  // The number among the tab bar's own items: a list inside a panel counts not.
  TIWZQJScript js;
  js.Add(TZQScriptWriter("var tabs = ").Code(tabs->GetIDJQuery()).Code(";").Take());
  // "this" is the clicked icon and its parent the li, so the third tab gives 2. jQuery answers -1
  // when the parent is not one of the bar's items, and the next line then leaves the handler.
  js.Add("var index = tabs.children(\"ul\").first().children(\"li\").index(" + TZQPart::Of("this").Code() + ".parent());");
  js.Add("if (index<0) return false;");
  return js.GetText();
}

// The number is the visible one. A negative number leaves the argument out, and jQuery UI then
// disables the whole widget: -1 gives a plain "disable", 2 disables the third tab. Callers must
// not pass -1 to mean "no such tab"; jsEnable works the same way.
std::string TIWZQJQTabOptions::jsDisable(int AIndex) {
  return AIndex < 0 ? jsCall("disable") : jsCall("disable", {TZQValue::Int(AIndex)});
}
std::string TIWZQJQTabOptions::jsEnable(int AIndex) {
  return AIndex < 0 ? jsCall("enable") : jsCall("enable", {TZQValue::Int(AIndex)});
}
std::string TIWZQJQTabOptions::jsSelect(int AIndex) { return jsCall("select", {TZQValue::Int(AIndex)}); }
std::string TIWZQJQTabOptions::jsRemove(int AIndex) { return jsCall("remove", {TZQValue::Int(AIndex)}); }
std::string TIWZQJQTabOptions::jsLoad(int AIndex) { return jsCall("load", {TZQValue::Int(AIndex)}); }

// A negative index is left out of the call, and the widget then appends the new tab at the end of
// the bar.
std::string TIWZQJQTabOptions::jsAdd(const std::string& AUrl, const std::string& ALabel, int AIndex) {
  if (AIndex < 0) return jsCall("add", {TZQValue::Str(AUrl), TZQValue::Str(ALabel)});
  return jsCall("add", {TZQValue::Str(AUrl), TZQValue::Str(ALabel), TZQValue::Int(AIndex)});
}

std::string TIWZQJQTabOptions::jsUrl(int AIndex, const std::string& AUrl) {
  return jsCall("url", {TZQValue::Int(AIndex), TZQValue::Str(AUrl)});
}

// The second argument is written just when true. Left out, the widget stops rotating once the user
// picks a tab.
std::string TIWZQJQTabOptions::jsRotate(int AMilliseconds, bool AContinuing) {
  if (!AContinuing) return jsCall("rotate", {TZQValue::Int(AMilliseconds)});
  return jsCall("rotate", {TZQValue::Int(AMilliseconds), TZQValue::Bool(true)});
}

RTL_DEFINE_CLASS(TIWZQJQTabPaging, "IWZQJQTabs") { ZQ_OPTION_PUBLISH(c, ZQ_TAB_PAGING_OPTIONS); }

void TIWZQJQTabPaging::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TAB_PAGING_OPTIONS);
}

// The paging settings have no widget of their own: their changes go to the owning tabs, whose
// WriteWidgetScript writes them as options of the tabs widget. Without such an owner nothing is
// written.
void TIWZQJQTabPaging::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* tabs = OwnerOf<TIWZQJQCustomTabs>()) tabs->WriteWidgetScript(AScript, AMembers);
}

// The tabs start with the border they declare as default, so that a form
// file that stores no border reads back the same border.
RTL_DEFINE_CLASS(TIWZQJQTabsBorderOptions, "IWZQJQTabs") {
  c.Redeclare("BorderWidth").Default(3);
  c.Redeclare("Color").Default(vcl::clNone);
  c.Redeclare("NumericWidth").Default(1);
  c.Redeclare("Style").Default(iw::cbsSolid);
}

TIWZQJQTabsBorderOptions::TIWZQJQTabsBorderOptions() {
  SetNumericWidth(1);
  SetStyle(iw::cbsSolid);
}

RTL_DEFINE_CLASS(TIWZQJQTabContainerBorderOptions, "IWZQJQTabs") {}

// ===========================================================================
// TIWZQJQTabEvents
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTabEvents, "IWZQJQTabs") {}

// The events object has no element of its own and borrows its sheet's identity. The methods below
// all go through here and answer with empty text or null when no sheet owns the object.
TIWZQJQTab* TIWZQJQTabEvents::Sheet() const { return OwnerOf<TIWZQJQTab>(); }

std::string TIWZQJQTabEvents::GetJQElementID() {
  TIWZQJQTab* sheet = Sheet();
  return sheet ? TZQPart::Id(sheet->GetHTMLName()).Code() : std::string();
}

std::string TIWZQJQTabEvents::GetHTMLName() {
  TIWZQJQTab* sheet = Sheet();
  return sheet ? sheet->GetHTMLName() : std::string();
}

std::string TIWZQJQTabEvents::GetIWCLName() {
  TIWZQJQTab* sheet = Sheet();
  return sheet ? sheet->GetIWCLName() : std::string();
}

// Script for a sheet's events goes out through the tabs container, so a sheet that belongs to no
// tabs yields null here as well.
IIWZQJSContainer* TIWZQJQTabEvents::GetZQJSContainer() {
  TIWZQJQTab* sheet = Sheet();
  return sheet ? sheet->GetTabs() : nullptr;
}

rtl::TComponent* TIWZQJQTabEvents::GetImplComponent() {
  TIWZQJQTab* sheet = Sheet();
  return sheet ? sheet->GetTabs() : nullptr;
}

// ===========================================================================
// TIWZQJQTabIcon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTabIcon, "IWZQJQTabs") {}

TIWZQJQTabIcon::TIWZQJQTabIcon(TIWZQJQTab* ATab) : TZQSheetIcon(ATab), FTab(ATab) {}

IIWZQJSContainer* TIWZQJQTabIcon::GetHolder() const { return FTab ? FTab->GetTabs() : nullptr; }

std::string TIWZQJQTabIcon::GetHeaderID() const { return FTab ? FTab->GetTagAID() : std::string(); }

// Derives the picture's name from the sheet's tab name, so that icons of different sheets do not
// share one; without a sheet the result is "_TAB_ICON".
std::string TIWZQJQTabIcon::GetPictureRenderName() const {
  return (FTab ? FTab->GetTabHTMLName() : std::string("_TAB")) + "_ICON";
}

// Looked up at each call instead of being kept, so the icon follows the sheet when it moves to
// another container or the container gets another image list.
vcl::TCustomImageList* TIWZQJQTabIcon::GetHolderImages() const {
  return FTab && FTab->GetTabs() ? FTab->GetTabs()->GetImages() : nullptr;
}

// ===========================================================================
// TIWZQJQTab
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTab, "IWZQJQTabs") {
  using T = TIWZQJQTab;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default("");
  c.Prop("ClipRegion", &T::GetClip, &T::SetClip).Default(true);
  // Stored even when it is 0: ApplyLoadingTabIndexes treats a sheet without a stored place as
  // coming last, so leaving out a zero would move the first sheet behind the others.
  c.Prop("TabIndex", &T::GetTabIndex, &T::SetTabIndex).Stored(true);
  c.Prop("ImageIndex", &T::GetImageIndex, &T::SetImageIndex).Default(-1);
  // The boolean settings share one byte: bit 1 is AjaxLoad, 2 AjaxLoadAlways, 3 CloseIcon and 4
  // AjaxLoadCallBrowserResize. Bit 0 is not published; it records that an AJAX sheet's content has
  // been sent.
  c.Prop("AjaxLoad", [](T* o) { return o->GetTabFlag(1); }, [](T* o, bool v) { o->SetTabFlag(1, v); })
      .Default(false);
  c.Prop("AjaxLoadAlways", [](T* o) { return o->GetTabFlag(2); }, [](T* o, bool v) { o->SetTabFlag(2, v); })
      .Default(false);
  c.Prop("Url", &T::GetUrl, &T::SetUrl).Default("");
  c.Prop("CloseIcon", [](T* o) { return o->GetTabFlag(3); }, [](T* o, bool v) { o->SetTabFlag(3, v); })
      .Default(false);
  c.Prop("Tabs", &T::GetTabs, &T::SetTabs);
  c.Prop("HeaderWidth", &T::GetHeaderWidth, &T::SetHeaderWidth).Default(-1);
  c.Prop("CaptionAlign", &T::GetCaptionAlign, &T::SetCaptionAlign).Default(jqtcaLeft);
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Stored(&T::HasIcon);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents).Stored(&T::HasJQEvents);
  c.Prop("LoadUrl", &T::GetLoadUrl, &T::SetLoadUrl).Default("");
  c.Prop("AjaxLoadCallBrowserResize", [](T* o) { return o->GetTabFlag(4); },
         [](T* o, bool v) { o->SetTabFlag(4, v); })
      .Default(false);
}

TIWZQJQTab::TIWZQJQTab(rtl::TComponent* AOwner) : TIWZQCustomRegion(AOwner) {
  // CreateBorderOptions is virtual, and while a base constructor runs it cannot reach this class's
  // override. The border object is therefore renewed here, before its width and style are set.
  RenewBorderOptions();
  GetBorderOptions()->SetNumericWidth(0);
  GetBorderOptions()->SetStyle(iw::cbsNone);
  SetClip(true);
  SetParentShowHint(true);
  iw::TIWStyleRenderOptions* r = GetStyleRenderOptions();
  r->SetRenderSize(true);
  r->SetRenderFont(false);
  r->SetRenderZIndex(true);
  r->SetRenderVisibility(false);
  r->SetRenderStatus(true);
  r->SetRenderAbsolute(true);
  SetZIndex(0);
}

TIWZQJQTab::~TIWZQJQTab() {
  // A filled FServerUrl means GetServerUrl registered a handler that points at this sheet. It has
  // to go before the sheet does, or a late request would call into a freed object.
  if (!FServerUrl.empty()) DelZQJQMapEvent(FMapID, "GetTab");
  // SetTabs(nullptr) clears FTabs, so the container is kept in a local for the designer refresh
  // that follows. The refresh comes last because the list must no longer contain this sheet.
  TIWZQJQCustomTabs* tabs = FTabs;
  SetTabs(nullptr);
  if (tabs && tabs->IsDesigning() && !tabs->IsDestroying()) tabs->UpdateWebBrowser(0);
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQTab::CreateBorderOptions() {
  return std::make_unique<TIWZQJQTabContainerBorderOptions>();
}

IIWZQJQTabContainerDesign* TIWZQJQTab::GetTabContainer() { return FTabs; }

TIWZQJQTabIcon* TIWZQJQTab::GetIcon() {
  if (!FIcon) FIcon = std::make_unique<TIWZQJQTabIcon>(this);
  return FIcon.get();
}

void TIWZQJQTab::SetImageIndex(int AValue) {
  // A negative index needs no icon made for it.
  if (AValue >= 0 || FIcon) GetIcon()->SetImageIndex(AValue);
}

// ABit is a position from 0 to 7, not a mask. Setting bit 3 on flags of 2 gives 2 | 8 = 10;
// clearing bit 1 of that leaves 8.
void TIWZQJQTab::SetTabFlag(int ABit, bool AValue) {
  FTabFlags = static_cast<rtl::Byte>(AValue ? (FTabFlags | (1u << ABit)) : (FTabFlags & ~(1u << ABit)));
}

// ---------------------------------------------------------------------------
// The container
// ---------------------------------------------------------------------------

void TIWZQJQTab::SetTabs(TIWZQJQCustomTabs* AValue) {
  // Leaves the old container completely before the new one is stored. Repeating the current
  // container does nothing, so a sheet is neither removed nor added twice.
  if (AValue == FTabs) return;
  if (FTabs) {
    TIWZQJQCustomTabs* old = FTabs;
    old->DelTab(this);
    RemoveFreeNotification(old);
  }
  FTabs = AValue;
  // A sheet read from a form file joins when it is loaded, at the place it stored.
  if (FTabs && !GetComponentState().Contains(rtl::csReading)) JoinTabs();
}

void TIWZQJQTab::JoinTabs() {
  // Asks to be told when the container is freed; Notification then clears the pointer. SetTabs
  // takes the request back when the sheet moves on.
  FreeNotification(FTabs);
  FTabs->AddTab(this);
  // AddTab ends by inactivating the sheet. A form file can name a sheet as the active one before
  // it has joined, so its active layout must be applied again here.
  if (FTabs->FActiveTab == this) Activate();
  if (!IsDesigning()) AlignWithTabs();
}

void TIWZQJQTab::Loaded() {
  // While the form file was read, SetTabs kept just the pointer and SetTabIndex just the number;
  // the real joining happens now. Sorting again after each sheet gives the stored order whatever
  // order the sheets load in.
  TIWZQCustomRegion::Loaded();
  if (!FTabs) return;
  JoinTabs();
  FTabs->ApplyLoadingTabIndexes();
  // At run time a sheet stored as disabled or invisible cannot stay the active one, so it hands
  // that state on. The designer leaves the stored choice alone.
  if (!IsDesigning() && (!GetEnabled() || !GetVisible())) CheckActiveTabIndex();
}

void TIWZQJQTab::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQCustomRegion::Notification(AComponent, AOperation);
  if (AOperation == rtl::opRemove && AComponent == FTabs) FTabs = nullptr;
}

int TIWZQJQTab::GetTabIndex() const { return FTabs ? FTabs->GetTabIndex(this) : -1; }

void TIWZQJQTab::SetTabIndex(int AValue) {
  // While the form file is being read the other sheets may not be in the list yet, so the wanted
  // place is just remembered for ApplyLoadingTabIndexes.
  if (GetComponentState().Contains(rtl::csReading)) {
    FLoadingTabIndex = AValue;
    return;
  }
  if (FTabs && AValue != GetTabIndex()) FTabs->SetTabIndex(this, AValue);
}

int TIWZQJQTab::GetVisibleTabIndex() const { return FTabs ? FTabs->GetVisibleTabIndex(this) : -1; }

void TIWZQJQTab::Show() {
  if (FTabs) FTabs->SetActiveTab(this);
}

// Hands the active state to the sheet's successor, and does nothing unless this sheet is the
// active one, so callers need not test first. It must run while the sheet is still in the
// container's list, since the successor is worked out from its place there.
void TIWZQJQTab::CheckActiveTabIndex() {
  if (!FTabs || FTabs->FActiveTab != this) return;
  TIWZQJQTab* next = TZQSheetNumbering<TIWZQJQTab>(FTabs->FTabs).Successor(this);
  FTabs->SetActiveTab(next);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TIWZQJQTab::SetName(const std::string& AValue) {
  const std::string old = GetName();
  TIWZQCustomRegion::SetName(AValue);
  // The caption follows the name until someone changes it. Renaming IWZQTab1 to Orders turns a
  // caption "IWZQTab1" into "Orders", while a caption "Customers" stays.
  if (FCaption.empty() || FCaption == old) SetCaption(AValue);
}

void TIWZQJQTab::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  // The caption goes in as text: only the link's text nodes change, an icon
  // before them stays.
  HeaderChanged(srCaption);
}

// Has two outlets: the designer is refreshed, and the row is marked for the container's next
// widget script. ARow is a TSheetRow value. A sheet without a container needs no mark, because the
// tab bar is rendered from the current values.
void TIWZQJQTab::HeaderChanged(int ARow) {
  if (!FTabs) return;
  FTabs->DesignTimeRefresh();
  ZQMarkChange(FTabs, FTabs, FTabs->FChanges, ARow, this);
}

void TIWZQJQTab::SetHeaderWidth(int AValue) {
  if (AValue == FHeaderWidth) return;
  FHeaderWidth = AValue;
  HeaderChanged(srHeaderWidth);
}

void TIWZQJQTab::SetCaptionAlign(TIWZQJQTabCaptionAlign AValue) {
  if (AValue == FCaptionAlign) return;
  FCaptionAlign = AValue;
  HeaderChanged(srCaptionAlign);
}

void TIWZQJQTab::SetUrl(const std::string& AValue) {
  if (Designing()) return;
  if (AValue.empty() || ZQIsHttpLink(AValue)) {
    FUrl = AValue;
    return;
  }
  // A path of this application: the address the browser asked for, then the path.
  std::string document;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // When the server keeps the session in the address, the application's id becomes part of the
  // base, so that a request for this path returns to the same session.
  if (session && iw::GServerController && iw::GServerController->GetSessionInURL()) document = session->GetAppID();
  std::string base = ZQGetRequestFullUrl(iw::CurrentHTTPRequestInfo(), document, 0);
  if (!base.empty() && base.back() != '/') base += '/';
  FUrl = base + ZQRemoveSlash(AValue);
}

void TIWZQJQTab::SetLoadUrl(const std::string& AValue) {
  if (AValue == FLoadUrl) return;
  FLoadUrl = AValue;
  // A leftover Url would win in GetTabUrl, and the widget would fetch that address. With it
  // cleared, a sheet not loaded by AJAX links to its own panel, which ZQLoadTabContent then fills.
  if (!FLoadUrl.empty()) FUrl.clear();
}

void TIWZQJQTab::SetEnabled(bool AValue) {
  const bool changed = AValue != GetEnabled();
  TIWZQCustomRegion::SetEnabled(AValue);
  // While loading, the enabled state is merely stored: Loaded moves the active state afterwards,
  // and GetHtmlTag disables the tabs of disabled sheets.
  if (!changed || !FTabs || Designing() || IsLoading()) return;
  if (!AValue) {
    // The active state moves on before the tab is disabled, because jQuery UI does not disable the
    // tab that is selected.
    CheckActiveTabIndex();
    FTabs->GetJQTabOptions()->Disable(GetVisibleTabIndex());
  } else if (FTabs->GetGenerateAjaxResponse(nullptr)) {
    FTabs->GetJQTabOptions()->Enable(GetVisibleTabIndex());
  }
}

void TIWZQJQTab::SetVisible(bool AValue) {
  if (FInSetVisible) return;
  FInSetVisible = true;
  // Clears the guard on every way out, an exception from the base class included; a flag left set
  // would make later calls return at once. The guard itself stops a nested call made while the
  // visibility is being changed.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FInSetVisible};
  const bool changed = AValue != GetVisible();
  TIWZQCustomRegion::SetVisible(AValue);
  // During a callback the browser keeps its tabs: the server moves nothing.
  if (!changed || !FTabs || Designing() || IsLoading() || FTabs->GetGenerateAjaxResponse(nullptr) || AValue) return;
  CheckActiveTabIndex();
}

std::string TIWZQJQTab::GetCloseIconHTMLScript() {
  // The element's markup is fixed text: written as it is.
  return TZQWidgetOps::Text([](TZQWidgetOps& ops) {
    ops.At(TZQPart::Of(R"("<span></span>")"))
        .AddClass("ui-icon ui-icon-close")
        .Method("css", {TZQValue::Code(R"({"display":"inline-block","cursor":"pointer"})")});
  });
}

// For a tab added during a callback. The click bound at widget creation reached just the icons
// present then, so this script both appends the icon and binds the same close function to it. The
// look repeats what GetHtmlTag writes for a close icon and should change together with it.
std::string TIWZQJQTab::GetInsertCloseIconScript(const std::string& ATabElement) {
  TIWZQJScript js;
  js.Add("var $tabLi = " + ATabElement + ";");
  js.Add("if (($tabLi) && ($tabLi.length)) {");
  js.Add("  var $close = " + GetCloseIconHTMLScript());
  js.Add("  $tabLi.append($close);");
  if (FTabs) js.Add("  $close.on(\"click\"," + FTabs->CloseFunctionScript() + ");");
  js.Add("}");
  return js.GetText();
}

// Gives empty text for an empty address, so no load call is written. A relative path first goes
// through ZQRemoveSlash; other addresses are used as they are.
std::string TIWZQJQTab::jsLoadUrlContent(const std::string& AUrl) {
  if (AUrl.empty()) return {};
  const std::string url = IsRelativePath(AUrl) ? ZQRemoveSlash(AUrl) : AUrl;
  return TZQScriptWriter("ZQLoadTabContent(" + TZQPart::Id(GetHTMLName()).Code() + ",").Str(url).Code(");").Take();
}

void TIWZQJQTab::LoadUrlContent(const std::string& AUrl) {
  if (FTabs) FTabs->AddJavaScriptToResponse(jsLoadUrlContent(AUrl), true, true);
}

// The order decides: an AJAX sheet links to its handler on the server, then an explicit Url, else
// "#" and the panel's id. jQuery UI shows the existing panel for a "#" link and fetches any other
// address. In the designer no handler is registered, so an AJAX sheet gets an empty link.
std::string TIWZQJQTab::GetTabUrl() {
  if (GetAjaxLoad()) return Designing() ? std::string() : GetServerUrl();
  if (!FUrl.empty()) return FUrl;
  return "#" + GetHTMLName();
}

std::string TIWZQJQTab::GetServerUrl() {
  // Registers on first use and keeps the address, so repeated renders use the same handler. The
  // filled FServerUrl is also the mark by which the destructor knows there is something to remove.
  if (FServerUrl.empty()) {
    if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    // Rendering the sheet reads the page's state; it changes nothing.
    FServerUrl = AddZQJQMapEvent(FMapID, "GetTab", session ? session->GetAppID() : std::string(),
                                 TIWZQJQMapEvent(this, &TIWZQJQTab::UrlHandler), mrtError, this, maReadOnly);
  }
  return FServerUrl;
}

void TIWZQJQTab::UrlHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*, iw::THttpReply* AReply) {
  // Bit 0 means the content was already sent, bit 2 that the sheet is loaded afresh each time.
  // Without bit 2 a second request is refused, until a full page render clears bit 0 in the
  // container's RenderComponents.
  if (!GetTabFlag(2) && GetTabFlag(0)) throw rtl::EAbort("Operation aborted");
  const std::string html = GetRenderRegionAsyncHTML(this, nullptr, GetTabFlag(4), false, rramOldMethod, "", "");
  AReply->WriteString(html);
  AReply->SetContentType("text/html; charset=utf-8");
  // Set last: if rendering or writing throws, the sheet does not count as sent and can be asked
  // for again.
  SetTabFlag(0, true);
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TIWZQJQTab::Activate() {
  // In the designer the active sheet fills the container, and the margins leave room for the tab
  // bar: with TabsTop 30 the top margin is 30, with the bar hidden it is 2 like the other sides.
  // At run time AlignWithTabs does the placing, so margins are just switched off.
  if (Designing()) {
    vcl::TMargins* m = GetMargins();
    m->SetLeft(2);
    m->SetTop(FTabs && FTabs->GetTabsHidden() ? 2 : (FTabs ? FTabs->GetTabsTop() : 2));
    m->SetRight(2);
    m->SetBottom(2);
    SetAlignWithMargins(true);
    SetAlign(vcl::alClient);
    Invalidate();
  } else {
    SetAlignWithMargins(false);
  }
}

void TIWZQJQTab::Inactivate() {
  // A sheet being destroyed is left untouched: DelTab also calls this from the sheet's own
  // destructor, by way of SetTabs.
  if (IsDestroying()) return;
  SetAlignWithMargins(false);
  if (!Designing()) return;
  // In the designer an inactive sheet shrinks to nothing, so that just the active one is seen. At
  // run time it keeps its size, which its rendering needs.
  SetAlign(vcl::alNone);
  SetWidth(0);
  SetHeight(0);
  Invalidate();
}

void TIWZQJQTab::AlignWithTabs() {
  if (!FTabs) return;
  // The anchors come off while position and size are set, so that they do not act on the
  // intermediate steps. All four are put back at the end, and the sheet then follows later changes
  // of the container's size.
  SetAnchors({});
  SetLeft(0);
  SetWidth(FTabs->GetClientWidth());
  if (FTabs->GetTabsHidden()) {
    SetHeight(FTabs->GetClientHeight());
  } else {
    // The bar takes TabsTop from the height either way. With a client height of 300 and TabsTop 30
    // the sheet is 270 high, starting at 30 below the bar, or at 0 when the bar is at the bottom.
    SetTop(FTabs->GetTabsBelow() ? 0 : FTabs->GetTabsTop());
    SetHeight(FTabs->GetClientHeight() - FTabs->GetTabsTop());
  }
  SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQTab::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQCustomRegion::RenderHTML(AContext);
  if (!tag) return tag;
  tag->AddStringParam("tabindex", std::to_string(GetTabIndex()));
  if (FTabs && FTabs->GetTabsBelow()) {
    std::string css = tag->GetParam("class");
    ZQAddCssClass("ui-tabs-below-panel", css);
    tag->AddStringParam("class", css);
  }
  return tag;
}

std::string TIWZQJQTab::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQCustomRegion::RenderStyle(AContext);
  if (!GetClip()) style = ZQInsertSemiColon(style) + "height:" + std::to_string(GetClientHeight()) + "px;";
  return style;
}

// True for a rendered panel that starts hidden: visible, not loaded by AJAX, not the active one,
// on a page with the form layout. RenderScripts and RenderComponents both ask this, one taking the
// hiding class off and the other putting it on, so the answer must not change between the two.
bool TIWZQJQTab::HiddenPanel() {
  if (!GetVisible() || GetAjaxLoad() || !FTabs || !FTabs->FActiveTab || FTabs->FActiveTab == this) return false;
  iw::TIWAppForm* form = GetRootForm();
  iw::TIWLayoutMgr* layout = form ? form->GetPageLayoutMgr() : nullptr;
  return layout && layout->Is<iw::TIWLayoutMgrForm>();
}

void TIWZQJQTab::RenderScripts(iw::TIWCompContext& AContext) {
  iw::TIWPageContext40* page = AContext.GetPageContext();
  // A panel the widget will hide shows while the page lays its controls out.
  const bool hidden = page && HiddenPanel();
  if (hidden)
    page->AddToIWCLInitProc(
        TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetHTMLName())).RemoveClass("ui-tabs-hide"); }));
  TIWZQCustomRegion::RenderScripts(AContext);
  if (!page) return;
  const std::string iwcl = GetIWCLName();
  // Writes a method onto the panel's browser object, behind a test that the object exists, so a
  // missing panel does not stop the rest of the page's start script.
  auto install = [&](const TIWZQJScript& AScript, const char* AHook) {
    page->AddToIWCLInitProc(TZQScriptWriter("if (")
                                .Code(iwcl)
                                .Code(") {")
                                .Code(iwcl)
                                .Code(AHook)
                                .Code("function() {")
                                .Break()
                                .Code(AScript.GetText())
                                .Break()
                                .Code("}")
                                .Break()
                                .Code("}")
                                .Break()
                                .Take());
  };
  // A hidden element has no measurable size, so a hidden panel is shown for the length of a
  // resize. The state is kept in this.hidden, where the second hook finds it; a panel that was
  // already showing is left alone by both.
  TIWZQJScript before;
  before.Add("var self = " + TZQPart::Of("this").Code() + ";");
  before.Add(" this.hidden = self.hasClass(\"ui-tabs-hide\");");
  before.Add("if (this.hidden) {");
  before.Add(" this.hidden = true;");
  before.Add(" self.removeClass(\"ui-tabs-hide\");");
  before.Add("}");
  install(before, ".OnZQBeforeResize = ");
  TIWZQJScript after;
  after.Add("if (this.hidden) {");
  after.Add(" " + TZQPart::Of("this").Code() + ".removeAttr(\"hidden\").addClass(\"ui-tabs-hide\");");
  after.Add("}");
  install(after, ".OnZQAfterResize = ");
}

void TIWZQJQTab::RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) {
  TIWZQCustomRegion::RenderComponents(AContainerContext, APageContext);
  // Counterpart of the class removal in RenderScripts. It is added after the base class has
  // rendered the sheet's controls, so that the panel is hidden again once their start scripts are
  // in place.
  if (APageContext && HiddenPanel())
    APageContext->AddToIWCLInitProc(
        TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetHTMLName())).AddClass("ui-tabs-hide"); }));
}

// ===========================================================================
// TIWZQJQCustomTabs
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomTabs, "IWZQJQTabs") {}

RTL_DEFINE_CLASS(TIWZQJQTabs, "IWZQJQTabs") {
  using T = TIWZQJQTabs;
  c.Prop("Enabled", [](T* o) { return o->GetEnabled(); }, [](T* o, bool v) { o->SetEnabled(v); }).Default(true);
  c.Prop("LoadHidden", &T::GetLoadHidden, &T::SetLoadHidden).Default(true);
  // Not stored, because ActiveTab already stores the same choice as a reference, which does not
  // depend on the order in which the sheets load.
  c.Prop("ActiveTabIndex", [](T* o) { return o->GetActiveTabIndex(); },
         [](T* o, int v) { o->SetActiveTabIndex(v); })
      .Stored(false);
  c.Prop("ActiveTab", [](T* o) { return o->GetActiveTab(); }, [](T* o, TIWZQJQTab* v) { o->SetActiveTab(v); });
  c.Prop("JQTabOptions", &T::GetJQTabOptions, &T::SetJQTabOptions);
  c.Prop("JQTabPaging", &T::GetJQTabPaging, &T::SetJQTabPaging).Stored(&T::HasJQTabPaging);
  c.Prop("TabsBelow", &T::GetTabsBelow, &T::SetTabsBelow).Default(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("Images", &T::GetImages, &T::SetImages);
  c.Prop("ZQRenderIWBorders", &T::GetZQRenderIWBorders, &T::SetZQRenderIWBorders).Default(true);
  c.Prop("TabsHidden", &T::GetTabsHidden, &T::SetTabsHidden).Default(false);
  c.Prop("TabsTop", &T::GetTabsTop, &T::SetTabsTop).Stored(&T::IsTabsTopStored);
}

TIWZQJQCustomTabs::TIWZQJQCustomTabs(rtl::TComponent* AOwner) : TIWZQJQSortableContainer(AOwner) {
  SetRenderInvisibleControls(false);
  SetClip(false);
  RenewBorderOptions();
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(iw::cbsSolid);
  if (IsDesigning()) SetBounds(GetLeft(), GetTop(), 300, 300);
  SetLoadHidden(true);
}

TIWZQJQCustomTabs::~TIWZQJQCustomTabs() {
  // Repeats the work of BeforeDestruction, where the list was already emptied, and costs nothing
  // then.
  DetachTabs();
  if (FImages) FImages->RemoveFreeNotification(this);
  FJQTabPaging.Free();
}

void TIWZQJQCustomTabs::BeforeDestruction() {
  // The framework frees the child controls (the sheets) on the way: they
  // forget their container first.
  DetachTabs();
  TIWZQJQSortableContainer::BeforeDestruction();
}

void TIWZQJQCustomTabs::DetachTabs() {
  for (TIWZQJQTab* tab : FTabs) {
    // The pointer is cleared directly. Going through the sheet's SetTabs would call DelTab, which
    // can erase from the very list this loop is walking.
    tab->FTabs = nullptr;
    tab->RemoveFreeNotification(this);
  }
  FTabs.clear();
  FActiveTab = nullptr;
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomTabs::CreateBorderOptions() {
  return std::make_unique<TIWZQJQTabsBorderOptions>();
}

std::string TIWZQJQCustomTabs::GetTabUniqueName() { return ZQUniqueComponentName(GetOwner(), "IWZQTab"); }

const rtl::TClassInfo* TIWZQJQCustomTabs::GetTabClass() { return TIWZQJQTab::StaticClass(); }

// The state lives in the widget's "disabled" option, inverted. Options that were never made mean
// enabled, and looking without creating them keeps this read free of side effects.
bool TIWZQJQCustomTabs::GetEnabled() const {
  return !FJQTabOptions.Has() || !FJQTabOptions.Peek()->GetDisabled();
}

void TIWZQJQCustomTabs::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQSortableContainer::SetEnabled(AValue);
  GetJQTabOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomTabs::GetAsyncCommonPropertiesToRemove() {
  // The widget's own "disabled" option carries the enabled state to the browser, so the
  // framework's general handling of it is taken out.
  return TIWZQJQSortableContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomTabs::Loaded() {
  TIWZQJQSortableContainer::Loaded();
  // The order matters: the sheets get their stored places first, then the active one is laid out,
  // then the icons get the image list that SetImages held back while loading.
  ApplyLoadingTabIndexes();
  InternalSetActiveTab();
  GiveImagesToIcons();
}

void TIWZQJQCustomTabs::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQSortableContainer::Notification(AComponent, AOperation);
  if (AOperation == rtl::opRemove && AComponent == FImages && !IsDestroying()) {
    FImages = nullptr;
    GiveImagesToIcons();
  }
}

// The request to be told of the list's destruction moves along with the pointer. Without it
// Notification could not clear FImages, and the icons would keep a freed list.
void TIWZQJQCustomTabs::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = AValue;
  if (FImages) FImages->FreeNotification(this);
  if (!IsLoading()) GiveImagesToIcons();
}

void TIWZQJQCustomTabs::GiveImagesToIcons() {
  for (TIWZQJQTab* tab : FTabs)
    if (TIWZQJQTabIcon* icon = tab->PeekIcon()) icon->SetImages(FImages);
}

void TIWZQJQCustomTabs::AjaxPictureChanged(rtl::TObject* ASender) {
  TIWZQJQSortableContainer::AjaxPictureChanged(ASender);
  for (TIWZQJQTab* tab : FTabs)
    if (TIWZQJQTabIcon* icon = tab->PeekIcon(); icon && icon->GetHasIcon()) icon->AjaxPictureChanged(ASender);
}

void TIWZQJQCustomTabs::ApplyLoadingTabIndexes() {
  // Sheets without a stored place keep theirs after the placed ones.
  auto key = [](const TIWZQJQTab* t) { return t->FLoadingTabIndex >= 0 ? t->FLoadingTabIndex : INT_MAX; };
  // Stored places 2, none and 0 sort as 0, 2, none. The sort must be stable, since sheets without
  // a place share the key INT_MAX and should keep their order among themselves.
  std::stable_sort(FTabs.begin(), FTabs.end(),
                   [&](const TIWZQJQTab* a, const TIWZQJQTab* b) { return key(a) < key(b); });
}

// ---------------------------------------------------------------------------
// The sheets
// ---------------------------------------------------------------------------

TIWZQJQTab* TIWZQJQCustomTabs::GetTab(int AIndex) const {
  return AIndex >= 0 && AIndex < static_cast<int>(FTabs.size()) ? FTabs[static_cast<std::size_t>(AIndex)] : nullptr;
}

int TIWZQJQCustomTabs::GetTabIndex(const TIWZQJQTab* ATab) const {
  auto it = std::find(FTabs.begin(), FTabs.end(), ATab);
  return it == FTabs.end() ? -1 : static_cast<int>(it - FTabs.begin());
}

int TIWZQJQCustomTabs::GetVisibleTabCount() const { return TZQSheetNumbering<TIWZQJQTab>(FTabs).VisibleCount(); }

TIWZQJQTab* TIWZQJQCustomTabs::GetVisibleTab(int AVisibleIndex) const {
  return TZQSheetNumbering<TIWZQJQTab>(FTabs).VisibleSheet(AVisibleIndex);
}

int TIWZQJQCustomTabs::GetVisibleTabIndex(const TIWZQJQTab* ATab) const {
  return TZQSheetNumbering<TIWZQJQTab>(FTabs).VisibleIndexOf(ATab);
}

void TIWZQJQCustomTabs::SetTabIndex(TIWZQJQTab* ATab, int AIndex) {
  const int from = GetTabIndex(ATab);
  if (from < 0 || AIndex < 0 || AIndex >= GetTabCount() || AIndex == from) return;
  // AIndex is the final place, counted after the removal. Moving A to 2 in A, B, C, D first leaves
  // B, C, D and then gives B, C, A, D; the last place inserts at the end of the shortened list.
  FTabs.erase(FTabs.begin() + from);
  FTabs.insert(FTabs.begin() + AIndex, ATab);
  DesignTimeRefresh();
}

void TIWZQJQCustomTabs::AddTab(TIWZQJQTab* ATab) {
  if (!ATab) return;
  // A sheet that is already listed keeps its place, so joining twice makes no duplicate.
  if (GetTabIndex(ATab) < 0) FTabs.push_back(ATab);
  if (TIWZQJQTabIcon* icon = ATab->PeekIcon(); icon && !IsLoading()) icon->SetImages(FImages);
  ATab->SetParent(this);
  ATab->Inactivate();
}

void TIWZQJQCustomTabs::DelTab(TIWZQJQTab* ATab) {
  // A container being destroyed empties its list in DetachTabs, so there is nothing to do for a
  // single sheet.
  if (IsDestroying()) return;
  // Pending header marks point at the sheet. They must go first, or the next widget script would
  // read a sheet that may be freed by then.
  FChanges.Forget(ATab);
  if (ATab == FActiveTab) SetActiveTab(nullptr);
  auto it = std::find(FTabs.begin(), FTabs.end(), ATab);
  if (it != FTabs.end()) FTabs.erase(it);
  ATab->Inactivate();
}

TIWZQJQTab* TIWZQJQCustomTabs::AddNewTab() {
  // The cast relies on GetTabClass naming TIWZQJQTab or a class derived from it. The form owns the
  // new sheet, not this container.
  auto* tab = static_cast<TIWZQJQTab*>(GetTabClass()->CreateComponent(GetOwner()));
  tab->SetName(GetTabUniqueName());
  tab->SetTabs(this);
  // During a callback the browser has no tab for the new sheet yet, so it is not selected.
  // AjaxAddTab sends the tab.
  if (!ZQIsCallBackProcessing()) SetActiveTab(tab);
  return tab;
}

void TIWZQJQCustomTabs::DeleteTab(TIWZQJQTab* ATab) {
  // The sheet's destructor takes it out of the list, so no separate removal is needed here.
  if (ATab) ATab->Free();
}

void TIWZQJQCustomTabs::HideAllTabs() {
  for (TIWZQJQTab* tab : FTabs) tab->Inactivate();
}

bool TIWZQJQCustomTabs::GetHasAjaxTabs() const {
  return std::any_of(FTabs.begin(), FTabs.end(), [](TIWZQJQTab* t) { return t->GetVisible() && t->GetAjaxLoad(); });
}

bool TIWZQJQCustomTabs::GetTabsWithIcons() const {
  return std::any_of(FTabs.begin(), FTabs.end(), [](TIWZQJQTab* t) { return t->ShowsIcon(); });
}

bool TIWZQJQCustomTabs::GetHasTabsWithCloseIcon() const {
  return std::any_of(FTabs.begin(), FTabs.end(), [](TIWZQJQTab* t) { return t->GetVisible() && t->GetCloseIcon(); });
}

// ---------------------------------------------------------------------------
// The active sheet
// ---------------------------------------------------------------------------

void TIWZQJQCustomTabs::SetActiveTab(TIWZQJQTab* ATab) {
  if (ATab == FActiveTab) return;
  // In the designer the sheets are laid out by alignment, so the old one must shrink before the
  // new one fills the container. ATab may be null, which leaves no sheet active.
  if (IsDesigning()) HideAllTabs();
  FActiveTab = ATab;
  if (IsDesigning() && !IsLoading()) {
    InternalSetActiveTab();
    UpdateWebBrowser(0);
  }
  // A tab the browser chose and posted is shown already.
  if (GetGenerateAjaxResponse(nullptr)) GetJQTabOptions()->Select(GetActiveVisibleTabIndex());
}

// Counts all sheets, while SetActiveVisibleTabIndex counts the visible ones. With A, an invisible
// B and C, the number 1 means B here and C there. A number out of range here leaves no sheet
// active.
void TIWZQJQCustomTabs::SetActiveTabIndex(int AIndex) { SetActiveTab(GetTab(AIndex)); }

void TIWZQJQCustomTabs::SetActiveVisibleTabIndex(int AVisibleIndex) { SetActiveTab(GetVisibleTab(AVisibleIndex)); }

void TIWZQJQCustomTabs::InternalSetActiveTab() {
  if (FActiveTab) FActiveTab->Activate();
}

// ---------------------------------------------------------------------------
// Layout settings
// ---------------------------------------------------------------------------

void TIWZQJQCustomTabs::SetTabsBelow(bool AValue) {
  if (AValue == FTabsBelow) return;
  FTabsBelow = AValue;
  if (IsDesigning()) return;
  for (TIWZQJQTab* tab : FTabs) tab->AlignWithTabs();
}

void TIWZQJQCustomTabs::SetTabsHidden(bool AValue) {
  if (AValue == FTabsHidden) return;
  FTabsHidden = AValue;
  if (IsDesigning()) {
    if (IsLoading()) return;
    InternalSetActiveTab();
    DesignTimeRefresh();
    return;
  }
  // Sheet heights depend on whether the bar takes room, so at run time every sheet is aligned
  // again; the designer re-activates just the one on show.
  for (TIWZQJQTab* tab : FTabs) tab->AlignWithTabs();
}

void TIWZQJQCustomTabs::SetTabsTop(int AValue) {
  FTabsTop = AValue;
  // In the designer this renews the active sheet's top margin, which Activate takes from TabsTop.
  InternalSetActiveTab();
}

// ---------------------------------------------------------------------------
// Browser state
// ---------------------------------------------------------------------------

void TIWZQJQCustomTabs::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQSortableContainer::GetInputControlNames(AList);
  // Announces the hidden input, so that its posted value can come back through SetValueByName
  // under this name.
  AList->Add(HiddenInputName());
}

void TIWZQJQCustomTabs::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQSortableContainer::SetValueByName(AName, AValue);
  // The browser shows the chosen tab already: no select goes back.
  if (rtl::SameText(AName, HiddenInputName())) ApplyPostedValue([&] { SetValue(AValue); });
}

namespace {
/// Activates the sheet a posted visible number names: none out of range; a
/// disabled sheet's tab cannot be chosen, so its number changes nothing.
void ActivatePosted(TIWZQJQCustomTabs* ATabs, const std::string& AValue) {
  // Text that yields no number leaves the active sheet as it is. This differs from a number beyond
  // the last tab, for which GetVisibleTab finds no sheet and the active state is cleared.
  const std::optional<int> index = ZQPostedSheetIndex(AValue);
  if (!index) return;
  TIWZQJQTab* tab = ATabs->GetVisibleTab(*index);
  if (tab && !tab->GetEnabled()) return;
  ATabs->SetActiveTab(tab);
}
}  // namespace

void TIWZQJQCustomTabs::SetValue(const std::string& AValue) {
  // The hidden input speaks for the choice just when all sheets are rendered. In the other mode
  // the select handler does not write it, and Submit brings the number instead.
  if (GetJQTabOptions()->GetRenderAllTabs()) ActivatePosted(this, AValue);
}

void TIWZQJQCustomTabs::Submit(const std::string& AParam) {
  TIWZQJQSortableContainer::Submit(AParam);
  if (!GetJQTabOptions()->GetRenderAllTabs()) ActivatePosted(this, AParam);
}

void TIWZQJQCustomTabs::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  // The sheet is picked before the developer's handler runs: only a sheet
  // that shows a close icon can be closed (a crafted number closes nothing),
  // and a handler that frees the sheet itself leaves the others alone.
  TIWZQComponentRef sheet;
  int index = -1;
  if (rtl::SameText(AEventPath, "JQTabOptions.OnTabClose") && AParams) {
    const std::optional<int> i = ZQPostedSheetIndex(AParams->GetValues("$Arg_Index"));
    TIWZQJQTab* tab = i ? GetVisibleTab(*i) : nullptr;
    if (tab && tab->GetCloseIcon()) {
      sheet.Set(tab);
      index = *i;
    }
  }
  TIWZQJQSortableContainer::CallEvent(AEventPath, AParams, AIsAjax);
  // The reference is null if the handler freed the sheet. The call is still made with the number
  // taken before the handler ran, because the browser's tab has to go in either case.
  if (index >= 0) DoTabClose(static_cast<TIWZQJQTab*>(sheet.Get()), index);
}

void TIWZQJQCustomTabs::DoTabClose(TIWZQJQTab* ASheet, int AVisibleIndex) {
  if (ASheet) {
    // The browser's own choice after a removal is the neighbour: the server
    // hands the active state on the same way first.
    ASheet->CheckActiveTabIndex();
    ASheet->Free();
  }
  // After a full submit the page renders without the sheet: nothing to remove.
  if (!GetGenerateAjaxResponse(nullptr)) return;
  // The number must be the one the browser still uses: the sheet has left the server's list, so
  // its place can no longer be looked up there.
  GetJQTabOptions()->Remove(AVisibleIndex);
  // The hidden input keeps the number stored before the removal (the
  // neighbour's select runs first), which now names the sheet after the
  // active one: it takes the server's active sheet again, so that the next
  // request does not open another.
  if (GetJQTabOptions()->GetRenderAllTabs()) {
    // With A, B, C and B active, the input holds 1. Closing A makes B number 0, and the stored 1
    // would now name C, so 0 is written.
    const std::string x = GetJQHTMLName();
    AddJavaScriptToResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                              ops.StoreInput(TZQPart::Select("input[name=\"" + x + "_DATA\"]", '\''), x + "_DATA",
                                             TZQValue::Int(GetActiveVisibleTabIndex()));
                            }),
                            true, true);
  }
}

std::string TIWZQJQCustomTabs::AjaxAddTabScript(const std::string& ACaption, const std::string& AUrl, int AIndex) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    auto add = ops.At(TZQPart::Id(GetJQHTMLName()));
    // Without an index jQuery UI appends the tab; with one it inserts the tab at that visible
    // place.
    if (AIndex == -1)
      add.Call("tabs", "add", {TZQValue::Str(AUrl), TZQValue::Str(ACaption)});
    else
      add.Call("tabs", "add", {TZQValue::Str(AUrl), TZQValue::Str(ACaption), TZQValue::Int(AIndex)});
  });
}

void TIWZQJQCustomTabs::AjaxAddTab(const std::string& ACaption, const std::string& AUrl, int AIndex) {
  ZQCheckIsCallBackProcessing("AjaxAddTab");
  AddJavaScriptToAjaxResponse(AjaxAddTabScript(ACaption, AUrl, AIndex), false, true);
}

void TIWZQJQCustomTabs::AjaxAddTab(TIWZQJQTab* ATab) {
  ZQCheckIsCallBackProcessing("AjaxAddTab");
  if (!ATab) return;
  // The sheet must already be in the list, since its visible number there decides where the
  // browser inserts the tab. The same number then finds the new li for the close icon: a third
  // visible sheet is added at 2 and addressed as li:eq(2).
  const int index = GetVisibleTabIndex(ATab);
  std::string script = AjaxAddTabScript(ATab->GetCaption(), ATab->GetTabUrl(), index);
  if (ATab->GetCloseIcon())
    script += ATab->GetInsertCloseIconScript(
        TZQPart::Id(GetJQHTMLName()).Children("ul").First().Children("li:eq(" + std::to_string(index) + ")").Code());
  AddJavaScriptToAjaxResponse(script, false, true);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomTabs::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                         iw::TIWPageContext40* APageContext) {
  if (!IsDesigning()) {
    // The size follows the parent in the direction the alignment stretches: width for top and
    // bottom, height for left and right, both for client. This comes before AlignWithTabs, which
    // works from the container's client size.
    if (auto* parent = GetParent()) {
      const vcl::TAlign align = GetAlign();
      if (align == vcl::alTop || align == vcl::alBottom || align == vcl::alClient) SetWidth(parent->GetWidth());
      if (align == vcl::alLeft || align == vcl::alRight || align == vcl::alClient) SetHeight(parent->GetHeight());
    }
    for (TIWZQJQTab* tab : FTabs) tab->AlignWithTabs();
  }
  // Only the sheets the widget shows from the server: every visible one, or
  // with RenderAllTabs off the active one; an AJAX sheet comes later and is
  // asked for again after every full render.
  const bool all = GetJQTabOptions()->GetRenderAllTabs();
  for (rtl::TComponent* child : RenderableChildren()) {
    // Just the container's own sheets are filtered; any other child is rendered as it is.
    if (auto* tab = dynamic_cast<TIWZQJQTab*>(child); tab && GetTabIndex(tab) >= 0) {
      if (tab->GetAjaxLoad()) tab->SetTabFlag(0, false);
      if (tab->GetAjaxLoad() || !(all || tab == FActiveTab)) continue;
    }
    RenderChild(child, AContainerContext, APageContext);
  }
}

iw::TIWHTMLTagPtr TIWZQJQCustomTabs::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQSortableContainer::RenderHTML(AContext);
  if (!tag) return tag;
  if (!FZQRenderIWBorders) {
    RemoveIWCssAttr(tag.get(), "border-width");
    RemoveIWCssAttr(tag.get(), "border-style");
  }
  // The classes are added to those the base class already wrote, so the attribute is read,
  // extended and written back.
  std::string css = tag->GetParam("class");
  if (FTabsBelow) ZQAddCssClass("ui-tabs-below", css);
  if (RightToLeftForm()) ZQAddCssClass("ui-tabs-rtl-mode", css);
  if (!css.empty()) tag->AddStringParam("class", css);
  // The browser lays the tab bar and the captions out right to left only when told.
  if (RightToLeftForm()) tag->AddStringParam("dir", "rtl");
  // The paging measures the tabs: it starts once the page has laid them out.
  if (GetPagingActive() && !IsDesigning()) ZQAddJavaScriptToSubmit(AContext, PagingScript(), true);
  if (GetTabsWithIcons())
    ZQAddStyle(AContext, "#" + GetJQHTMLName() + " .ui-tabs-nav .zq-icon { display: inline-block; float:left; }");
  return tag;
}

bool TIWZQJQCustomTabs::RightToLeftForm() {
  iw::TIWForm* form = GetRootForm();
  return form && form->GetRightToLeft();
}

std::string TIWZQJQCustomTabs::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQSortableContainer::RenderStyle(AContext);
  if (GetStyleRenderOptions()->GetRenderSize() && !GetClip())
    style = ZQInsertSemiColon(style) + "height:" + std::to_string(GetClientHeight()) + "px;";
  return style;
}

void TIWZQJQCustomTabs::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQSortableContainer::GetScriptLinks(AList);
  AList->Add("jquery_ui/plugins/jquery.ui.tabs.helper.js");
  // The paging plugin is loaded under the same condition by which RenderHTML and WriteWidgetScript
  // write the paging call. If the two conditions drifted apart, the page would call a method that
  // the widget does not have.
  if (GetPagingActive())
    AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/ui.tabs.paging.js" : "jquery_ui/plugins/ui.tabs.paging.min.js");
}

bool TIWZQJQCustomTabs::GetPagingActive() const { return FJQTabPaging.Has() && FJQTabPaging.Peek()->GetActive(); }

std::string TIWZQJQCustomTabs::PagingScript() {
  ISuperObject json = GetJQTabPaging()->GetJSon();
  // No options set gives no object; an empty literal still starts the paging with the plugin's
  // defaults.
  if (!json) json = SO("{}");
  return ZQLinesText(TZQBreaks::AfterEach,
                     [&](TZQWidgetOps& ops) {
                       ops.At(TZQPart::Id(GetJQHTMLName()))
                           .Call("tabs", "paging", {TZQValue::Json(json, TZQJsonDialect::OptionLiteral)});
                     }) +
         ZQIfDebug(JQIdent(1));
}

iw::TIWHTMLTagPtr TIWZQJQCustomTabs::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  const bool design = IsDesigning();
  iw::TIWHTMLTagPtr ul = iw::TIWHTMLTag::CreateTag("ul");
  if (FTabsBelow) ul->AddStringParam("class", "ui-tabs-below-nav");
  if (GetPagingActive()) {
    iw::TIWHTMLTag* link = ul->AddTag("link");
    link->AddStringParam("rel", "stylesheet");
    link->AddStringParam("type", "text/css");
    link->AddStringParam("media", "screen");
    link->AddStringParam("href", ZQGetLink(ZQCssUrlBase, "ui.tabs.paging.css", design, true, true, true));
  }
  if (FTabsHidden) ul->AddStringParam("style", "display:none;");
  const std::string x = GetJQHTMLName();
  // Counts just the sheets that get an li, as the widget numbers its tabs, and serves the disable
  // call below. The loop's own i is the place in the list and appears in the designer's ids.
  int visible = 0;
  for (std::size_t i = 0; i < FTabs.size(); ++i) {
    TIWZQJQTab* tab = FTabs[i];
    if (!tab->GetVisible()) continue;
    iw::TIWHTMLTag* li = ul->AddTag("li");
    if (design) li->AddStringParam("id", x + "-" + std::to_string(i));
    iw::TIWHTMLTag* a = li->AddTag("a");
    a->AddStringParam("id", tab->GetTagAID());
    if (const std::string style = ZQRowStyle(kSheetRows, tab); !style.empty()) a->AddStringParam("style", style);
    const std::string& load = tab->GetLoadUrl();
    // A leading slash is dropped, so "/a/b" becomes "a/b" and is resolved against the page's
    // address instead of the server's root. The attribute is written even without an address,
    // because the show handler reads it from whichever tab is opened.
    if (load.empty())
      a->AddBoolParam("data-loadurl", false);
    else
      a->AddStringParam("data-loadurl", load[0] == '/' ? load.substr(1) : load);
    a->AddStringParam("href", tab->GetTabUrl());
    if (tab->GetAjaxLoad() && tab->GetTabFlag(2)) a->AddStringParam("data-ajaxalways", "true");
    // The icon goes in before the caption; a later caption change touches just the link's text and
    // leaves the icon standing.
    if (tab->ShowsIcon()) a->AddTag(tab->GetIcon()->GetHTMLTag());
    a->AddText(tab->GetCaption());
    RenderStyleToTag(a);
    if (tab->GetCloseIcon()) {
      iw::TIWHTMLTag* close = li->AddTag("span");
      close->AddStringParam("style", "display: inline-block; cursor: pointer;");
      close->AddStringParam("class", "ui-icon ui-icon-close");
    }
    if (!design && !tab->GetEnabled()) GetJQTabOptions()->Disable(visible);
    ++visible;
  }
  return ul;
}

void TIWZQJQCustomTabs::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQTabOptions* o = GetJQTabOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Id(GetJQHTMLName());
  // A list of changed members means the widget exists and needs setters; null means it has to be
  // created from the full options.
  if (AChanged) {
    ops.Options(self, o->GetWidgetName(), o, AChanged);
    // The paging's members are options of the same widget.
    if (HasJQTabPaging()) ops.Options(self, o->GetWidgetName(), GetJQTabPaging(), AChanged);
    // Each mark holds a row number and a sheet, and the row is written with the sheet's present
    // value. Marks are void pointers in the change set, hence the casts; DelTab keeps them from
    // outliving their sheet.
    for (const TZQChangeSet::TMark& m : FChanges.Take())
      ZQWriteRow(ops, kSheetRows[m.Row], const_cast<TIWZQJQTab*>(static_cast<const TIWZQJQTab*>(m.Item)));
    return;
  }
  // The page shows every row as it is now.
  FChanges.Clear();
  ISuperObject json = o->GetJSon();
  if (!json) json = SO("{}");
  // The widget opens its first tab by itself, so 0 needs no option, and -1 for no active sheet
  // also leaves that default. With an invisible sheet ahead of it, the third sheet in the list is
  // written as 1.
  if (const int active = GetActiveVisibleTabIndex(); active > 0) json->AsObject()->PutI("selected", active);
  ops.At(self).Create(o->GetWidgetName(), json);
  const std::string x = GetJQHTMLName();
  if (FTabsBelow) {
    // The bar moves below the panels: a fixed script of the theme's classes.
    const std::string nav = "#" + x + " .ui-tabs-nav";
    TIWZQJScript below;
    TZQWidgetOps b(&below);
    b.Splice(TZQPart::Select(nav + ", " + nav + " > *").Code());
    b.Raw(".removeClass(\"ui-corner-all ui-corner-top\")");
    b.Raw(".addClass(\"ui-corner-bottom\");");
    b.At(TZQPart::Within(x, ".ui-tabs-panel"))
        .RemoveClass("ui-corner-bottom")
        .AddClass("ui-corner-top")
        .Css("overflow", TZQValue::Str("auto"));
    b.At(TZQPart::Select(nav))
        .Method("css", {TZQValue::Code(R"({"position":"absolute","left":0,"bottom":0,"right":0,"padding": "0.2em"})")});
    b.At(TZQPart::Select(nav).Children("li"))
        .Method("css", {TZQValue::Code(
                           R"({"margin-top":"-2px","margin-bottom":"1px","border-top":"none","border-bottom-width":"1px"})")});
    // Comes after the rule for all items, because it replaces their -2px margin on the selected
    // one.
    b.At(TZQPart::Select(nav).Children("li.ui-tabs-selected")).Css("margin-top", TZQValue::Str("-3px"));
    ops.Splice(below.GetText());
  }
  // Bound to the icons that GetHtmlTag put in the bar; tabs added later bind their own in
  // GetInsertCloseIconScript.
  if (GetHasTabsWithCloseIcon()) ops.At(TZQPart::Select(CloseIconSelector())).On("click", CloseFunctionScript());
  // In the designer no page runs a last part: the paging starts with the widget.
  if (IsDesigning() && GetPagingActive()) ops.Splice(PagingScript());
  // A sheet's events are bound by its own events object.
  for (TIWZQJQTab* tab : FTabs)
    if (tab->HasJQEvents())
      if (std::string bind = tab->GetJQEvents()->GetRenderJavascript(true); !bind.empty()) ops.Splice(bind);
  // Called without a name, removeClass strips every class from the element, so a container with a
  // hidden bar shows no widget frame in the designer.
  if (IsDesigning() && FTabsHidden) ops.At(self).Method("removeClass");
}

// The child steps keep the match to this container's own bar: close icons of another tabs widget
// nested in a panel are not hit.
std::string TIWZQJQCustomTabs::CloseIconSelector() { return "#" + GetJQHTMLName() + " > ul > li > span.ui-icon-close"; }

std::string TIWZQJQCustomTabs::CloseFunctionScript() { return GetJQTabOptions()->GetOnTabClose()->GetScriptToExecute(); }

std::string TIWZQJQCustomTabs::GetPluginDestroyJs() {
  std::string result = TIWZQJQSortableContainer::GetPluginDestroyJs();
  // The click handlers were bound by this class and not by the widget, so destroying the widget
  // would leave them on the icons. They come off first.
  if (GetHasTabsWithCloseIcon())
    result += TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Select(CloseIconSelector())).Off("click"); });
  return result + ZQJQWidgetCall(GetIDJQuery(), "tabs", "destroy") + ";";
}

void TIWZQJQCustomTabs::ResetJSonProps() {
  TIWZQJQSortableContainer::ResetJSonProps();
  FJQTabOptions.Free();
  FJQTabPaging.Free();
  // Uses the setter, so that at run time the sheets are aligned again if the bar was at the
  // bottom.
  SetTabsBelow(false);
}

// ---------------------------------------------------------------------------
// Designer
// ---------------------------------------------------------------------------

bool TIWZQJQCustomTabs::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) {
  // Cleared before the test, so neither outcome asks the user. Classes derived from the sheet are
  // accepted too.
  AAsk = false;
  if (dynamic_cast<TIWZQJQTab*>(AControl)) return true;
  AMessage = "Only Tab controls accepted inside Tabs!";
  return false;
}

iw::TIWHTMLTagPtr TIWZQJQCustomTabs::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr inner = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (inner && RightToLeftForm()) {
    std::string css = inner->GetParam("class");
    ZQAddCssClass("ui-tabs-rtl-mode", css);
    inner->AddStringParam("class", css);
  }
  iw::TIWHTMLTagPtr outer = iw::TIWHTMLTag::CreateTag("div");
  outer->AddTag(std::move(inner));
  return outer;
}

}  // namespace zq

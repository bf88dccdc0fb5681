/*
 * Renders a script-driven control into a page and keeps the browser's copy in step with it
 * afterwards. RenderHTML serves a full page: it refreshes the list of posted inputs, adds script
 * and style files, builds the control's script and then its tag. During a callback, setters such
 * as SetCss and SetVisible store the value first and then queue script, through the control's own
 * widget writer or straight into the response. BeforeDestruction queues the script that removes
 * the element. The flag byte guards against re-entry and repeats, and the input list is shared by
 * rendering, posting and teardown.
 */
#include "core/framework/controls/IWZQJQControlJSContainer.h"

#include <algorithm>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/common/IWZQScriptFileList.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWColor.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJSContainer, "IWZQJQControl") {
  c.Redeclare("Css").Stored(&TIWZQJSContainer::IsCssStored);
  // The default must agree with the SetZIndex(0) in the constructor: a value equal to its default
  // is left out of the form file, so on loading the control keeps what the constructor set.
  c.Redeclare("ZIndex").Default(0);
  c.Prop("TabIndex", &TIWZQJSContainer::GetTabIndex, &TIWZQJSContainer::SetTabIndex).Default(false);
  c.Prop("Style", &TIWZQJSContainer::GetStyle, &TIWZQJSContainer::SetStyle).Stored(&TIWZQJSContainer::IsStyleStored);
  // The scroll style enumeration has no type information of its own yet: it
  // is published by ordinal.
  c.Prop("ZQScrollStyle", [](TIWZQJSContainer* o) { return static_cast<int>(o->GetZQScrollStyle()); },
         [](TIWZQJSContainer* o, int v) { o->SetZQScrollStyle(static_cast<TIWZQScrollStyle>(v)); })
      .Default(0);
  c.Prop("OnAfterRenderHTML", &TIWZQJSContainer::GetOnAfterRenderHTML, &TIWZQJSContainer::SetOnAfterRenderHTML);
}

// ---------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------

TIWZQJSContainer::TIWZQJSContainer(rtl::TComponent* AOwner) : TIWZQCustomRegion(AOwner) {
  // Virtual calls made from this constructor stop at this class, so a subclass that wants other
  // border values has to set them in its own constructor.
  iw::TIWContainerBorderOptions* b = GetBorderOptions();
  b->SetNumericWidth(0);
  b->SetBorderWidth(3);
  b->SetStyle(iw::cbsNone);
  b->SetColor(vcl::clNone);
  SetParentShowHint(true);
  // The style switches are made on first use, after construction, so that a
  // subclass's CreateStyleRenderOptions gives their class and defaults
  // (TIWZQStyleRenderOptions: everything rendered but the visibility).
  SetZIndex(0);
  SetTabStop(true);
  // The scroll bars (CreateScrollBar) are hidden from the start and made
  // only when asked for.
}

// The sub-objects come with the controls' defaults, so that settings equal
// to them are not written to form files.
std::unique_ptr<iw::TIWStyleRenderOptions> TIWZQJSContainer::CreateStyleRenderOptions() {
  return std::make_unique<TIWZQStyleRenderOptions>();
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJSContainer::CreateBorderOptions() {
  return std::make_unique<TIWZQContainerBorderOptions>();
}

std::unique_ptr<vcl::TControlScrollBar> TIWZQJSContainer::CreateScrollBar(vcl::TScrollBarKind AKind) {
  return std::make_unique<TIWZQControlScrollBar>(this, AKind);
}

// The reference is either to the control's own event, which lives no longer than the control, or
// to one empty event shared by the controls without a handler.
const TIWZQHTMLEvent& TIWZQJSContainer::GetOnAfterRenderHTML() const {
  static const TIWZQHTMLEvent none;
  return FOnAfterRenderHTML ? *FOnAfterRenderHTML : none;
}

// Clearing the handler of a control that had none allocates nothing. Once made, the object is kept
// and overwritten, so a non-null pointer does not prove a handler is set; RenderHTML tests
// Assigned as well.
void TIWZQJSContainer::SetOnAfterRenderHTML(const TIWZQHTMLEvent& AValue) {
  if (FOnAfterRenderHTML)
    *FOnAfterRenderHTML = AValue;
  else if (AValue.Assigned())
    FOnAfterRenderHTML = std::make_unique<TIWZQHTMLEvent>(AValue);
}

// The data link is a raw pointer owned by this class, so it is freed by hand, unlike the two smart
// pointers after it.
TIWZQJSContainer::~TIWZQJSContainer() {
  if (FDataLink) rtl::FreeAndNil(FDataLink);
  FStyle.reset();
  FHiddenInputNames.reset();
}

// Runs after the constructors of the subclasses, so the properties they set are in place before
// responses are enabled.
void TIWZQJSContainer::AfterConstruction() {
  inherited::AfterConstruction();
  EnableAjaxResponse();
}

void TIWZQJSContainer::BeforeDestruction() {
  // The destroy script needs the subclasses' answers (plugin teardown, event
  // unbinding), which the destructors would already have taken away.
  DoAjaxBrowserDestroy();
  inherited::BeforeDestruction();
}

// Packs one switch into each bit of a byte, so ABit runs from 0 to 7. Bit 3 is mask 8: flags of 2
// become 10 when it is set and 2 again when it is cleared, the other bits staying as they were.
void TIWZQJSContainer::SetJSFlag(int ABit, bool AValue) {
  if (AValue)
    FJSFlags = static_cast<rtl::Byte>(FJSFlags | (1u << ABit));
  else
    FJSFlags = static_cast<rtl::Byte>(FJSFlags & ~(1u << ABit));
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

std::string TIWZQJSContainer::GetIWCLName() { return GetHTMLName() + "IWCL"; }
// The element the scripts address, which may differ from the control's outer element. Focus,
// selection and the class go to this one; visibility and removal go to GetHTMLName.
std::string TIWZQJSContainer::GetJQHTMLName() { return GetHTMLName(); }
std::string TIWZQJSContainer::GetIDJQuery() { return ZQGetJQuery(GetJQHTMLName()); }
std::string TIWZQJSContainer::GetIDJQueryElem() { return ZQGetJQueryElem(GetJQHTMLName()); }
// Both forms leave a parenthesis open, which the caller closes after its function text.
std::string TIWZQJSContainer::JQueryReady(bool AReady) { return ZQJQuery + (AReady ? "(document).ready(" : "("); }
rtl::TObject* TIWZQJSContainer::GetIWApplication() { return nullptr; }
bool TIWZQJSContainer::JSonIdent() { return ZQJavascriptDebug(); }

// ---------------------------------------------------------------------------
// Response queuing
// ---------------------------------------------------------------------------

bool TIWZQJSContainer::GetGenerateAjaxResponse(TZQJSonMember* AMember) {
  // A null AMember asks for the control as a whole; a given member can refuse for itself. One
  // failed condition is enough to keep script from being queued, so a nested disable holds until
  // its count is back to zero.
  return !IsDestroying() && FDisableAjaxResponseCount == 0 && (!AMember || AMember->GetGenerateJSon()) &&
         !IsLoading() && !IsDesigning() && ZQIsCallBackProcessing();
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJSContainer::jsSetVisibility() {
  // The shown state is "inherit" and not "visible" because a visible child would show through a
  // hidden parent.
  return rtl::Format("%s.css(\"visibility\",\"%s\");",
                     {ZQGetJQuery(GetHTMLName()), std::string(GetVisible() ? "inherit" : "hidden")});
}

std::string TIWZQJSContainer::jsSetFocus() { return GetIDJQuery() + ".focus();"; }

// In a callback the script joins the response. Otherwise it waits in the page's start-up focus
// script, and without a root form or page context the call has no effect.
void TIWZQJSContainer::SetFocus() {
  std::string script = rtl::Format("SetFocusOnElement(%s);", {GetIDJQuery()});
  if (ZQIsCallBackProcessing()) {
    AddJavaScriptToAjaxResponse(script, false, true);
    return;
  }
  iw::TIWAppForm* form = GetRootForm();
  if (!form) return;
  // The form's own active control is cleared so that the focus is left to the script added next.
  form->SetActiveControl(nullptr);
  if (iw::TIWPageContext40* page = form->GetPageContext()) page->AddToInitFocus(script);
}

void TIWZQJSContainer::Select() {
  AddJavaScriptToResponse(rtl::Format("%s(\"#%s\").select();", {ZQJQuery, GetJQHTMLName()}), true, true);
}

void TIWZQJSContainer::SetFocusAndSelect() {
  SetFocus();
  Select();
}

// Gives a call without a closing semicolon. For an element ED1, a delay of 500 and null options
// the text is ZQShowAndHide("#ED1",500,{},{}).
std::string TIWZQJSContainer::jsShowAndHide(int ADelay, const ISuperObject& AShowOptions,
                                            const ISuperObject& AHideOptions) {
  return rtl::Format("ZQShowAndHide(\"#%s\",%d,%s,%s)",
                     {GetHTMLName(), ADelay, JSonLiteral(AShowOptions), JSonLiteral(AHideOptions)});
}

// Null becomes an empty object, so the literal can stand in an argument list without shifting the
// arguments after it.
std::string TIWZQJSContainer::JSonLiteral(const ISuperObject& AJson) {
  return AJson ? AJson->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}");
}

void TIWZQJSContainer::ShowAndHide(int ADelay, const ISuperObject& AShowOptions, const ISuperObject& AHideOptions) {
  AddJavaScriptToResponse(jsShowAndHide(ADelay, AShowOptions, AHideOptions), true, true);
}

void TIWZQJSContainer::SetCss(const std::string& AValue) {
  // The value is stored before anything is queued, because ResponseEvent reads the class back
  // through GetCss.
  inherited::SetCss(AValue);
  if (!GetGenerateAjaxResponse(nullptr)) return;
  if (!AnswerInChangeSet("Css", [this] { return ResponseEvent(this, "Css"); }))
    AddJavaScriptToAjaxResponse("Css", TIWZQAjaxReponseScriptEvent(this, &TIWZQJSContainer::ResponseEvent), false,
                                true);
  // Tells the base that the class already travels by script, whichever of the two ways was taken.
  AsyncCommonPropertiesSentByScript({iw::acpCss});
}

// Letter case in the key is ignored, and an unknown key gives empty text.
std::string TIWZQJSContainer::ResponseEvent(rtl::TObject*, const std::string& AKey) {
  // The class goes in as a string literal: a class text never becomes code.
  if (rtl::SameText(AKey, "Css")) return rtl::Format("%s.attr(\"class\",%s);", {GetIDJQuery(), ZQJsEscape(GetCss())});
  return {};
}

void TIWZQJSContainer::SetVisible(bool AValue) {
  // Bit 3 is set while the inherited setter runs, so a call that comes back into SetVisible from
  // there returns at once.
  if (GetJSFlag(3)) return;
  bool was = GetVisible();
  SetJSFlag(3, true);
  try {
    inherited::SetVisible(AValue);
  } catch (...) {
    // Without this reset an exception would leave the guard up, and later calls would be ignored.
    SetJSFlag(3, false);
    throw;
  }
  SetJSFlag(3, false);
  // The state is read again instead of being taken from AValue, so script goes out only when the
  // inherited setter really changed it.
  if (IsLoading() || IsDesigning() || was == GetVisible() || !ZQIsCallBackProcessing()) return;
  if (!AnswerInChangeSet("Visible", [this] { return jsSetVisibility(); }))
    AddJavaScriptToAjaxResponse(jsSetVisibility(), false, true);
  AsyncCommonPropertiesSentByScript({iw::acpVisible});
}

// ---------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------

void ZQAddRenderScriptAndLibs(iw::TIWCompContext& AContext, const std::string& AScript, IIWZQJSContainer& AOwner,
                              bool ADesign) {
  if (!AScript.empty()) ZQAddJS(AContext, AScript);
  // The flags are read after the script was built: building it sets them.
  if (AOwner.GetNeedsJSONJs()) ZQAddJSLink(AContext, ZQJsUrlBase, JSonFileName(), ADesign);
  if (AOwner.GetNeedsCookieJs()) ZQAddJSLink(AContext, ZQJsUrlBase, JqCookiesFileName(), ADesign);
}

// The jQuery Mobile file is listed here for the designer only; at run time RenderHTML puts it in
// the page's extra header, between the files that must surround it.
void TIWZQJSContainer::GetScriptLinks(rtl::TStrings* AList) {
  if (IsDesigning()) AList->Add(JqFileName());
  if (GetMobile()) {
    // Listing the files of a mobile control also switches this flag on, so the call is more than a
    // query.
    SetZQIsMobile(true);
    AList->Add(JQNewFileName());
    AList->Add(JQBrowserJS());
    if (IsDesigning()) AList->Add(JQMobileJSFile());
  }
}

void TIWZQJSContainer::RenderScriptLinks(iw::TIWCompContext& AContext) {
  ZQRenderListedScriptLinks(AContext, IsDesigning(), [this](rtl::TStrings* AList) { GetScriptLinks(AList); });
}

iw::TIWHTMLTagPtr TIWZQJSContainer::RenderHTML(iw::TIWCompContext& AContext) {
  bool design = IsDesigning();
  // The inputs the page gets are the ones the control lists now (a setting
  // such as a splitter may have changed them since the last render).
  if (!design) RefreshInputNames();
  // Both bits are cleared before the scripts are built, so each render starts afresh and keeps
  // nothing from the one before.
  SetJSFlag(1, false);
  SetJSFlag(2, false);
  // Script files come from each control (a control may need a file by its
  // own settings); the style files every control of a class adds alike come
  // from the first one of the page.
  RenderScriptLinks(AContext);
  const bool firstOfClass = ZQFirstOfClassOnPage(AContext, *this, GetMobile(), design);
  if (firstOfClass) {
    if (GetMobile()) {
      AddLinkFile(AContext, ZQCssUrlBase, JqMCSSFileName());
      AddLinkFile(AContext, ZQCssUrlBase, JqMStructureCSSFileName());
      AddLinkFile(AContext, ZQCssUrlBase, JqMCSSHelperFileName());
    } else {
      AddLinkFile(AContext, ZQCssUrlBase, JQZQCssFile());
      if (ZQJSErrorHandler) AddLinkFile(AContext, ZQCssUrlBase, JQZQDebugConsoleCssFile());
    }
  }
  // The two builders are operands of one addition, whose evaluation order C++ leaves open: neither
  // may count on the other having run first. Only the order of their texts is fixed.
  ZQAddRenderScriptAndLibs(AContext, GetRenderScript() + GetRenderExtraScript(), *this, design);
  if (firstOfClass && !GetMobile() && ZQResizeFix) {
    ZQAddJSLink(AContext, ZQJsUrlBase, IWZQJQResizeFixThrottleJS(), design);
    ZQAddJSLink(AContext, ZQJsUrlBase, "jquery_ui/plugins/jquery.zqresizefix.js", design);
  }
  iw::TIWHTMLTagPtr result = DoRenderHTML(AContext);
  // The scroll style travels in RenderStyle, which the base puts before the
  // tag's own style: the tag keeps no overflow of its own (the frame's).
  if (result && FZQScrollStyle != zqsbsIWDefault)
    for (const char* name : {"overflow", "overflow-x", "overflow-y"}) RemoveIWCssAttr(result.get(), name);
  // Loads the mobile files in a fixed order: those before jQuery Mobile, the library itself, then
  // those after it. The first group is the place for mobileinit handlers, since that event fires
  // while the library loads and a later binding would miss it.
  if (result && GetMobile() && !design) {
    iw::TIWPageContext40* page = AContext.GetPageContext();
    rtl::TStringList files;
    GetScriptLinksBeforeJQM(&files);
    files.Add(JQMobileJSFile());
    GetScriptLinksAfterJQM(&files);
    for (int i = 0; page && i < files.GetCount(); ++i) {
      std::string url = ZQGetLink(ZQJsUrlBase, files.GetStrings(i), false, true, true, true);
      // The address is encoded because it stands inside an attribute, where a bare ampersand or
      // quote could be misread.
      page->AddToExtraHeader("<script type=\"text/javascript\" src=\"" + iw::HTMLEncode(url) + "\"></script>");
    }
  }
  // The control's inner tag goes inside the base's tag, or takes its place when the base gave
  // none.
  if (iw::TIWHTMLTagPtr inner = GetHtmlTag(AContext)) {
    if (result)
      result->AddTag(std::move(inner));
    else
      result = std::move(inner);
  }
  // The handler comes last and so sees the finished tag, which is null when neither the base nor
  // GetHtmlTag gave one.
  if (FOnAfterRenderHTML && FOnAfterRenderHTML->Assigned()) (*FOnAfterRenderHTML)(this, result);
  return result;
}

std::string TIWZQJSContainer::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = inherited::RenderStyle(AContext);
  // The raw style is added here only when the scripted element is not the outer one. FStyle is
  // tested directly because GetStyle would create it. The semicolon step keeps the last
  // declaration of the base from running into the first one of the raw style.
  if (FStyle && GetJQHTMLName() != GetHTMLName())
    style = ZQInsertSemiColon(rtl::Trim(style)) + FStyle->GetRawStyle();
  ZQRenderScrollStyle(FZQScrollStyle, style);
  return style;
}

// Returns whether the control writes its own change set; on false the caller must queue the script
// itself. AScript is called at once, and only when there is a writer, so its captures need not
// outlive the call.
bool TIWZQJSContainer::AnswerInChangeSet(std::string_view AKey, const std::function<std::string()>& AScript) {
  auto* writer = dynamic_cast<IIWZQWidgetWriter*>(this);
  if (writer) writer->QueueCommonChange(this, AKey, AScript());
  return writer != nullptr;
}

// Null means that nothing relevant changed and no update is needed. ASize adds width and height to
// the properties that count as relevant.
iw::TIWHTMLTagPtr TIWZQJSContainer::RenderAsyncWhenChanged(iw::TIWCompContext& AContext, bool ASize) {
  iw::TIWAsyncCommonProperties sent = GetAsyncCommonProperties();
  if (ASize) sent = sent + iw::TIWAsyncCommonProperties{iw::acpWidth, iw::acpHeight};
  if (!AsyncCommonPropertiesChanged(sent)) return nullptr;
  // The qualified call goes straight to that class; an unqualified one would dispatch to a
  // subclass's RenderAsync, which may be the caller.
  return TIWZQCustomRegion::RenderAsync(AContext);
}

void TIWZQJSContainer::RenderAsyncZQScrollbars(std::string& AStyle) {
  inherited::RenderAsyncZQScrollbars(AStyle);
  if (FZQScrollStyle != zqsbsIWDefault) ZQRenderScrollStyle(FZQScrollStyle, AStyle);
}

// ---------------------------------------------------------------------------
// Size and background
// ---------------------------------------------------------------------------

void TIWZQJSContainer::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Both hooks get the requested numbers. If the base settles on others, AfterSetBounds has to
  // read them from the control.
  BeforeSetBounds(ALeft, ATop, AWidth, AHeight);
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  if (IsDesigning() && !IsLoading() && FDisableAjaxResponseCount == 0 && ZQGetPaintHandlerDsn(this)) Repaint();
}

void TIWZQJSContainer::RenderStyleToTag(iw::TIWHTMLTag* ATag, TIWZQPicture* APicture,
                                        TIWZQBackgroundType ABackgroundType) {
  if (!ATag) return;
  if (const iw::TIWFont* font = PeekIWFont(); font && font->GetEnabled() && GetStyleRenderOptions()->GetRenderFont())
    ZQMergeStyle(ATag, ZQFontToString(font));
  // A missing picture and a picture without a source are treated alike: both give an empty text,
  // and only the colour is rendered.
  const std::string src = APicture ? APicture->GetSrc() : std::string();
  if (GetColor() != vcl::clNone) {
    const std::string rgb = iw::IWColorToRGBString(GetColor());
    std::string text = "background-color:" + rgb;
    if (src.empty()) text += ";background:" + rgb;
    ZQMergeStyle(ATag, text);
  }
  if (src.empty()) return;
  ZQMergeStyle(ATag, "background:" + rtl::CSSUrl(src) + ";");
  // Indexed by the ordinal of the background type, so order and length must follow the
  // enumeration: 0 stretches the picture, 1 tiles it, 2 draws it once.
  static const char* const kPlacement[] = {"background-size:100% 100%", "background-repeat:repeat-x repeat-y",
                                           "background-repeat:no-repeat"};
  // Merged after the background shorthand, because in CSS the shorthand resets size and repeat to
  // their initial values.
  ZQMergeStyle(ATag, kPlacement[ABackgroundType]);
}

// Writes 100% along the directions the alignment fills and pixels along the others. A control
// aligned to the top with a height of 40 gets width 100% and height 40px.
void TIWZQJSContainer::ZQRenderSize(iw::TIWHTMLTag* ATag) {
  if (!ATag) return;
  vcl::TAlign align = GetAlign();
  // A control filling a frame is sized by the frame's own alignment: in a frame aligned to the
  // left, a control 200 wide gets width 200px and height 100%.
  if (align == vcl::alClient && GetParent() && GetParent()->Is<iw::TIWFrame>()) align = GetParent()->GetAlign();
  const bool fullWidth = align == vcl::alTop || align == vcl::alBottom || align == vcl::alClient;
  const bool fullHeight = align == vcl::alLeft || align == vcl::alRight || align == vcl::alClient;
  std::string style;
  zq::SetIWCssAttr(style, ATag->GetParam("style"), "width", fullWidth ? "100%" : std::to_string(GetWidth()) + "px");
  zq::SetIWCssAttr(style, style, "height", fullHeight ? "100%" : std::to_string(GetHeight()) + "px");
  ATag->AddStringParam("style", style);
}

void TIWZQJSContainer::SetIWCssAttr(iw::TIWHTMLTag* ATag, const std::string& AName, const std::string& AValue) {
  // The zq:: prefix is needed: inside the class the plain name finds the member, which would call
  // itself.
  zq::SetIWCssAttr(ATag, AName, AValue);
}

void TIWZQJSContainer::SetIWCssAttr(std::string& AResult, const std::string& AStyle, const std::string& AName,
                                    const std::string& AValue) {
  zq::SetIWCssAttr(AResult, AStyle, AName, AValue);
}

std::string TIWZQJSContainer::RemoveIWSize(const std::string& AStyle) { return zq::RemoveIWSize(AStyle); }

// ---------------------------------------------------------------------------
// Tab order
// ---------------------------------------------------------------------------

int TIWZQJSContainer::getTabOrder() {
  if (GetMobile()) {
    if (!IsDesigning() || !GetParent()) return inherited::getTabOrder();
    // In the designer a mobile page's order is its reading order.
    std::vector<vcl::TControl*> siblings;
    vcl::TWinControl* parent = GetParent();
    // Controls that implement the web browser interface are left out, so they take up no position
    // in the order.
    for (int i = 0; i < parent->GetControlCount(); ++i)
      if (!dynamic_cast<IIWZQJQWebBrowser*>(parent->GetControls(i))) siblings.push_back(parent->GetControls(i));
    // Sorts by top, then by left; controls at the same point keep their order in the parent. With
    // A at top 10, left 50, B at top 10, left 5 and C at top 0, the order is C, B, A, so A answers
    // 2.
    std::stable_sort(siblings.begin(), siblings.end(), [](vcl::TControl* a, vcl::TControl* b) {
      return a->GetTop() != b->GetTop() ? a->GetTop() < b->GetTop() : a->GetLeft() < b->GetLeft();
    });
    auto it = std::find(siblings.begin(), siblings.end(), static_cast<vcl::TControl*>(this));
    // Gives -1 when this control was itself left out of the list.
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
  }
  // Read from the remembered place: a search each would make a page of N
  // controls cost N * N.
  if (std::vector<iw::TIWBaseControl*>* list = OwnerTabOrderList()) return PlaceInTabOrderList(*list);
  return GetTabOrderValue();
}

void TIWZQJSContainer::setTabOrder(int AValue) {
  if (GetMobile()) {
    inherited::setTabOrder(AValue);
    return;
  }
  // A negative position other than -1 would address no slot: it appends.
  if (AValue < -1) AValue = -1;
  // A control without a tab order is stored as -1 and leaves the owner's list untouched.
  if (!get_HasTabOrder()) {
    SetTabOrderValue(-1);
    return;
  }
  if (std::vector<iw::TIWBaseControl*>* list = OwnerTabOrderList()) {
    // The control is taken out before the position is judged, so AValue counts places among the
    // others and no duplicate remains. In A, B, C, moving A to 1 leaves B, C and then gives B, A,
    // C; moving it to 2 meets the size of 2 and appends.
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // While loading, the control is appended whatever position was asked for, since the siblings
    // that belong before it may not be in the list yet.
    if (IsLoading() || AValue == -1 || AValue >= static_cast<int>(list->size())) {
      list->push_back(this);
      SetTabOrderValue(static_cast<int>(list->size()) - 1);
    } else {
      list->insert(list->begin() + AValue, this);
    }
  }
  if (AValue != -1) SetTabOrderValue(AValue);
}

void TIWZQJSContainer::MakeHTMLTag(iw::TIWHTMLTag& ATag) {
  if (get_HasTabOrder() && get_ShouldRenderTabOrder()) RenderTabOrder(&ATag);
  inherited::MakeHTMLTag(ATag);
}

// Positions start at 0, but in HTML a tabindex of 0 means document order, after the positive ones.
// Adding one gives the first control 1 and the fifth 5.
void TIWZQJSContainer::RenderTabOrder(iw::TIWHTMLTag* ATag) { RenderRealTabIndex(ATag, GetRealTabOrder() + 1); }

// ---------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------

void TIWZQJSContainer::GetInputControlNames(rtl::TStrings* AList) { AList->Clear(); }

// Rebuilds the list of input names. An empty list is freed again while FInputNamesKnown stays
// true, so a null pointer then means that there are no inputs, not that they were never asked for.
void TIWZQJSContainer::RefreshInputNames() {
  if (!FHiddenInputNames) {
    FHiddenInputNames = std::make_unique<rtl::TStringList>();
    FHiddenInputNames->SetCaseSensitive(false);
    FHiddenInputNames->SetSorted(true);
  }
  // The list is reused, so GetInputControlNames has to empty it first, as the version in this
  // class does; an override that skipped this would keep names from the last render.
  GetInputControlNames(FHiddenInputNames.get());
  FInputNamesKnown = true;
  if (FHiddenInputNames->GetCount() == 0) FHiddenInputNames.reset();
}

bool TIWZQJSContainer::IsForThisControl(const std::string& AName) {
  // Asks the control for its names when no render has done so yet, so that a posted value is
  // recognised even then.
  if (!FInputNamesKnown) RefreshInputNames();
  return FHiddenInputNames && FHiddenInputNames->IndexOf(AName) >= 0;
}

// ---------------------------------------------------------------------------
// Teardown
// ---------------------------------------------------------------------------

std::string TIWZQJSContainer::GetHiddenInputsRemoveJs() {
  // Works from the list as last built and does not refresh it. A control whose names were never
  // asked for, or that has none, gives no script.
  if (!FHiddenInputNames || FHiddenInputNames->GetCount() == 0) return {};
  std::string form = rtl::Format("%s(getSubmitForm())", {ZQJQuery});
  std::string result;
  // With several inputs the form is looked up once and kept in a script variable; with a single
  // one the lookup stands directly in the statement.
  if (FHiddenInputNames->GetCount() > 1) {
    result = "var frm = " + form + ";";
    form = "frm";
  }
  for (int i = 0; i < FHiddenInputNames->GetCount(); ++i) {
    if (!result.empty()) result += TIWZQJScript::LineBreak();
    // The name is quoted on two levels: in single quotes as the value within the selector, and
    // then with the whole selector as the argument of find.
    result += TZQScriptWriter(form)
                  .Code(".find(")
                  .Str("input[name=" + rtl::JSStringLiteral(FHiddenInputNames->GetStrings(i), '\'') + "]")
                  .Code(").remove();")
                  .Take();
  }
  return result;
}

std::string ZQHtmlRemoveJs(const std::string& AHTMLName) {
  return ZQGetJQuery(AHTMLName) + ".remove();";
}

std::string ZQReleaseIWCLJs(const std::string& AIWCLName) {
  return TZQScriptWriter("ZQRelease_IWCL(").Str(AIWCLName).Code(");").Break().Take();
}

// Swaps the element for an empty placeholder, which keeps its place in the document: ED1 leaves a
// div with the id ED1_temp_id. The length test skips this when the element is not on the page.
std::string ZQHtmlReplaceWithTempIDJS(const std::string& AHTMLName) {
  TIWZQJScript js;
  js.Add("var htmlElem = " + ZQGetJQuery(AHTMLName) + ";");
  js.AddF("if (htmlElem.length > 0) { htmlElem.replaceWith($(\"<div id=%s></div>\")); }",
          {rtl::QuotedStr(AHTMLName + "_temp_id")});
  return js.GetText();
}

std::string TIWZQJSContainer::GetHtmlRemoveJs() { return ZQHtmlRemoveJs(GetHTMLName()); }
std::string TIWZQJSContainer::GetReleaseIWCLJs() { return ZQReleaseIWCLJs(GetIWCLName()); }
std::string TIWZQJSContainer::GetHtmlReplaceWithTempIDJS() { return ZQHtmlReplaceWithTempIDJS(GetHTMLName()); }

void TIWZQJSContainer::DoAjaxBrowserDestroy() {
  // Tests for the callback itself, because GetGenerateAjaxResponse answers false once the control
  // is being destroyed. Bit 4 keeps a second call from sending the script again.
  if (!ZQIsCallBackProcessing() || GetJSFlag(4)) return;
  // The order of the texts matters: the plugin is torn down while its element still exists, and
  // the element is removed last.
  std::string script = GetHiddenInputsRemoveJs() + GetReleaseIWCLJs() + GetPluginDestroyJs() + GetHtmlRemoveJs();
  ZQAddJavaScriptToAjaxResponse(script, false, true);
  SetJSFlag(4, true);
}

// ---------------------------------------------------------------------------
// Data-aware support and the rest
// ---------------------------------------------------------------------------

const rtl::TClassInfo* TIWZQJSContainer::GetDataLinkClass() { return TIWZQFieldDataLink::StaticClass(); }

TIWZQDataLink* TIWZQJSContainer::GetDataLink() {
  if (!FDataLink) {
    // The class comes from GetDataLinkClass, so a subclass changes the kind of link by naming
    // another class. The link is made on first use and belongs to this control.
    rtl::TObject* obj = GetDataLinkClass()->Construct<rtl::TObject, rtl::TPersistent*>(this);
    FDataLink = dynamic_cast<TIWZQDataLink*>(obj);
    if (!FDataLink) {
      // The failed cast left FDataLink null, so obj is the only pointer to the new object and must
      // be freed before the throw.
      obj->Free();
      throw EIWZQJQuery("The data link class is not a data link!");
    }
  }
  return FDataLink;
}

// Copies the settings into the control's own link, creating it if need be; AValue itself is not
// kept.
void TIWZQJSContainer::SetDataLink(TIWZQDataLink* AValue) { GetDataLink()->Assign(AValue); }

void TIWZQJSContainer::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  inherited::Notification(AComponent, AOperation);
  // Lets the link react to a component that is going away. The pointer is tested directly, since
  // GetDataLink would create a link just to be told.
  if (AOperation == rtl::opRemove && FDataLink) FDataLink->CheckRemove(AComponent);
}

void TIWZQJSContainer::ResetJSonProps() {
  for (const rtl::TPropInfo* p : rtl::GetPropList(ClassType())) {
    if (p->Kind != rtl::tkClass) continue;
    // Reading the property runs its getter, so an object made on first read, such as the one from
    // GetStyle, comes into being here. A null object fails the cast below and is skipped.
    rtl::TObject* obj = rtl::GetObjectProp(this, *p);
    if (auto* json = dynamic_cast<IIWZQJSon*>(obj)) json->ResetProps();
  }
}

// Creates the style on first read. Code that only wants to know whether there is one, such as
// RenderStyle, looks at FStyle instead.
TIWZQStyle* TIWZQJSContainer::GetStyle() {
  if (!FStyle) FStyle = std::make_unique<TIWZQStyle>();
  return FStyle.get();
}

void TIWZQJSContainer::SetStyle(TIWZQStyle* AValue) { GetStyle()->Assign(AValue); }

// Designer support lives in IWZQJQControlJSContainerDsn.
std::string TIWZQJSContainer::RenderDesignHTMLPage(const std::string& AThemeName) {
  return ZQRenderDesignHTMLPageText(this, AThemeName);
}
void TIWZQJSContainer::DesignTimeRefresh() { ZQDesignTimeRefresh(this); }
void TIWZQJSContainer::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }
IIWZQJQWebBrowser* TIWZQJSContainer::GetWebBrowser() { return ZQGetWebBrowser(this); }
void TIWZQJSContainer::ControlListChange(vcl::TControl* AControl, bool AInserting) {
  // The designer helper is asked first, and the base hears of the change only when it answers
  // true.
  if (ZQDesignControlListChange(this, AControl, AInserting)) TIWZQCustomRegion::ControlListChange(AControl, AInserting);
}

}  // namespace zq

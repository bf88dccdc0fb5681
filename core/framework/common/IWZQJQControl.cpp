/*
 * Keeps the request pointers and page flags of each thread, picks browser file names, edits CSS
 * style text, and supplies the form and sub-object classes the controls build on. A dispatcher
 * wrapper opens a state scope around Execute, so flags set while one request runs are gone before
 * the thread serves the next. The CSS helpers parse a style text into a declaration list, change
 * it and write it back, and their tag versions pass the "style" attribute through the string
 * versions. The form rebuilds its tab order before it renders. ZQInstallRequestState must run
 * after the real dispatcher is set, because a dispatcher set later would replace the wrapper.
 */
#include "core/framework/common/IWZQJQControl.h"

#include <utility>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

// ---------------------------------------------------------------------------
// Per-thread request state
// ---------------------------------------------------------------------------

namespace {
// These initialisers are the state a request starts with, since the scope assigns a
// value-initialised copy. The pointers are borrowed and not deleted here. A field added here is
// saved, reset and restored without further code.
struct TZQThreadState {
  iw::THttpRequest* WebRequest = nullptr;
  iw::THttpReply* WebResponse = nullptr;
  bool LoadOnReady = false;
  bool IsMobile = false;
};
// One copy per thread, so no lock is needed; work handed to another thread sees that thread's
// values, not the ones set here.
thread_local TZQThreadState tState;

// The switch is read at each call, so a change of it shows in the next name asked for.
std::string DebugOrMin(const char* debugName, const char* minName) {
  return ZQJavascriptDebug() ? debugName : minName;
}
}  // namespace

iw::THttpRequest* GetCurrentThreadWebRequest() { return tState.WebRequest; }
void SetCurrentThreadWebRequest(iw::THttpRequest* ARequest) { tState.WebRequest = ARequest; }
iw::THttpReply* GetCurrentThreadWebResponse() { return tState.WebResponse; }
void SetCurrentThreadWebResponse(iw::THttpReply* AResponse) { tState.WebResponse = AResponse; }
// Asks the framework instead of reading tState, so its answer may differ from that of
// GetCurrentThreadWebRequest.
iw::THttpRequest* CurrentHTTPRequestInfo() { return iw::CurrentHTTPRequestInfo(); }
bool GetZQLoadIWCLProcOnReady() { return tState.LoadOnReady; }
void SetZQLoadIWCLProcOnReady(bool AValue) { tState.LoadOnReady = AValue; }
bool GetZQIsMobile() { return tState.IsMobile; }
void SetZQIsMobile(bool AValue) { tState.IsMobile = AValue; }

// Defined here to keep TZQThreadState out of the header. The scope's destructor must therefore
// stay in this source file, where the type held by the unique_ptr is complete.
struct TZQRequestStateScope::TSaved {
  TZQThreadState State;
};

// The copy is taken in the initialiser list, before the body resets the state. If the allocation
// throws, the thread's state is still untouched.
TZQRequestStateScope::TZQRequestStateScope() : FSaved(std::make_unique<TSaved>(TSaved{tState})) {
  tState = TZQThreadState{};
}

// Puts the whole state back, so scopes can nest: with IsMobile true outside, it reads false at the
// start of the scope and true again after it. A scope must end on the thread that created it, and
// nested scopes in reverse order.
TZQRequestStateScope::~TZQRequestStateScope() { tState = FSaved->State; }

// Shares ownership of the inner dispatcher, which must not be null because the methods below call
// through it unconditionally.
TZQRequestStateDispatcher::TZQRequestStateDispatcher(std::shared_ptr<iw::TIWRequestDispatcher> AInner)
    : FInner(std::move(AInner)) {}

// Accepts and Classify open no scope; they run in whatever state the thread has at that moment.
bool TZQRequestStateDispatcher::Accepts(const iw::THttpRequest& request, std::string_view appPath) const {
  return FInner->Accepts(request, appPath);
}

iw::TIWRequestKind TZQRequestStateDispatcher::Classify(const iw::THttpRequest& request) const {
  return FInner->Classify(request);
}

void TZQRequestStateDispatcher::Execute(iw::TIWApplication& session, iw::THttpRequest& request,
                                        iw::THttpReply& reply, iw::TIWRequestKind kind) {
  // Must stay a named local declared before the call: its destructor then runs after the inner
  // dispatcher has returned or thrown.
  TZQRequestStateScope scope;
  FInner->Execute(session, request, reply, kind);
}

void ZQInstallRequestState(iw::TIWServerControllerBase& AController) {
  auto current = AController.GetDispatcher();
  // Makes a second installation harmless. Only the outermost dispatcher is tested, so a wrapper
  // held inside some other dispatcher is not recognised and a new one is put around it.
  if (std::dynamic_pointer_cast<TZQRequestStateDispatcher>(current)) return;
  AController.SetDispatcher(std::make_shared<TZQRequestStateDispatcher>(std::move(current)));
}

// ---------------------------------------------------------------------------
// Browser file names
// ---------------------------------------------------------------------------

std::string IWZQJQJSFileValidate() {
  return DebugOrMin("jquery_ui/plugins/jquery.validate.js", "jquery_ui/plugins/jquery.validate.min.js");
}
std::string IWZQJQJSFileValidateEx() {
  return DebugOrMin("jquery_ui/plugins/additional-methods.js", "jquery_ui/plugins/additional-methods.min.js");
}
std::string IWZQJQHelper() { return DebugOrMin("zq.jquery.helper.js", "zq.jquery.helper.min.js"); }
std::string IWZQJQLazyLoader() { return DebugOrMin("lazyload.js", "lazyload.min.js"); }
std::string IWZQJQLazyLoaderHelper() { return DebugOrMin("lazyload.helper.js", "lazyload.helper.min.js"); }
std::string IWZQJQJSPopBox() {
  return DebugOrMin("jquery_ui/plugins/jquery.popupbox.js", "jquery_ui/plugins/jquery.popupbox.min.js");
}
std::string IWZQJQJSFileWaterMark() {
  return DebugOrMin("jquery_ui/plugins/jquery.watermarkinput.js", "jquery_ui/plugins/jquery.watermarkinput.min.js");
}
std::string IWZQJQJSFileMask() {
  return DebugOrMin("jquery_ui/plugins/jquery.maskedinput-1.3.1.js",
                    "jquery_ui/plugins/jquery.maskedinput-1.3.1.min.js");
}
std::string IWZQJQJSFileFormat() {
  return DebugOrMin("jquery_ui/plugins/jquery.format.1.05.js", "jquery_ui/plugins/jquery.format.1.05.min.js");
}
std::string IWZQJQBootstrapCSSIcons() {
  return DebugOrMin("bootstrap/bootstrap-icons.css", "bootstrap/bootstrap-icons.min.css");
}
std::string IWZQJQTouchSupport() { return DebugOrMin("jquery.ui.touch-punch.js", "jquery.ui.touch-punch.min.js"); }
std::string IWZQJQResizeFixThrottleJS() {
  return DebugOrMin("jquery_ui/plugins/jquery.ba-throttle-debounce.js",
                    "jquery_ui/plugins/jquery.ba-throttle-debounce.min.js");
}
std::string IWZQJQDebugConsoleJS() {
  return DebugOrMin("jquery.vornik.debugconsole.js", "jquery.vornik.debugconsole.min.js");
}
std::string IWZQJQMobileHelperJS() {
  return DebugOrMin("zq.jquery.mobile.helper.js", "zq.jquery.mobile.helper.min.js");
}
std::string IWZQJQMobileFastClickJS() {
  return DebugOrMin("jquery.event.special.fastclick.js", "jquery.event.special.fastclick.min.js");
}
std::string IWZQJQClearButtonJS() {
  return DebugOrMin("jquery_ui/plugins/jquery.input.clearbutton.js",
                    "jquery_ui/plugins/jquery.input.clearbutton.min.js");
}
std::string IWZQJQDesktopFastClickJS() { return DebugOrMin("zqload.fastclick.js", "zqload.fastclick.min.js"); }

// ---------------------------------------------------------------------------
// Settings and tables
// ---------------------------------------------------------------------------

const std::string IWZQJQControlCss = "ui-widget ui-widget-content ui-corner-all";
const std::string IWZQJQNoBorderCss = "ui-widget";
const std::string IWZQJQDisabledCss = "ui-state-disabled";
const std::string IWZQJQDisabledEventsCss = "vorn-disable-events";
const std::string IWZQJQImageCenterCssClass = "zq-image-align-center";
const std::string IWZQJQImageIEBorderFixCss = "zq-image-ie-borders-fix";
const std::string IWZQJQElementSizeFixFormCss = "element-size-fix";
const std::string VornikInputCssClass = "vornik-input";

// Indexed by TIWZQJQEffect, so the order must follow the enum: jqeFade is 5 and gives "fade". The
// function-local static is built on first use, which lets initialisers in other source files call
// this too.
const TArrayOfString& IWZQJQEffects() {
  static const TArrayOfString names{"",      "blind", "clip",      "drop",    "explode", "fade",
                                    "fold",  "puff",  "slide",     "scale",   "bounce",  "highlight",
                                    "pulsate", "shake", "size",    "transfer"};
  return names;
}

// Indexed by TIWZQJQPositionOptionsPos. The index is 3 x column + row, so jqpoRightTop, column 2
// and row 0, is 6 and gives "right top".
const TArrayOfString& ZQPositionArray() {
  static const TArrayOfString names{"left top",      "left center", "left bottom",
                                    "center top",    "center center", "center bottom",
                                    "right top",     "right center", "right bottom"};
  return names;
}

// ---------------------------------------------------------------------------
// CSS text helpers
// ---------------------------------------------------------------------------

std::string ZQMergeStyle(const std::string& AFirst, const std::string& ASecond) {
  // On a clash the second text wins: merging "color:blue" into "color:red;width:5px" keeps the
  // width and leaves the colour blue.
  iw::TCssDeclarationList style(AFirst);
  style.Merge(ASecond);
  return style.Text();
}

void ZQMergeStyle(iw::TIWHTMLTag* ATag, const std::string& AText) {
  if (!ATag) return;
  ATag->AddStringParam("style", ZQMergeStyle(ATag->GetParam("style"), AText));
}

void RemoveIWCssAttr(std::string& AStyle, const std::string& AName) {
  iw::TCssDeclarationList style(AStyle);
  // Without the name the text stays exactly as it was; otherwise all of it is replaced by the
  // list's own rendering.
  if (style.IndexOf(AName) < 0) return;
  style.Remove(AName);
  AStyle = style.Text();
}

void RemoveIWCssAttr(iw::TIWHTMLTag* ATag, const std::string& AName) {
  // The test for the attribute keeps a tag without a style from being given one by a mere removal.
  if (!ATag || !ATag->HasParam("style")) return;
  std::string text = ATag->GetParam("style");
  RemoveIWCssAttr(text, AName);
  ATag->AddStringParam("style", text);
}

void SetIWCssAttr(std::string& AResult, const std::string& AStyle, const std::string& AName,
                  const std::string& AValue) {
  // AStyle is fully parsed before AResult is assigned, so both may be the same string. AResult
  // receives the whole style text, not just the one declaration.
  iw::TCssDeclarationList style(AStyle);
  style.Set(AName, AValue);
  AResult = style.Text();
}

void SetIWCssAttr(iw::TIWHTMLTag* ATag, const std::string& AName, const std::string& AValue) {
  if (!ATag) return;
  std::string text;
  SetIWCssAttr(text, ATag->GetParam("style"), AName, AValue);
  ATag->AddStringParam("style", text);
}

std::string RemoveIWSize(const std::string& AStyle) {
  std::string text = AStyle;
  RemoveIWCssAttr(text, "width");
  RemoveIWCssAttr(text, "height");
  return text;
}

void ZQRenderScrollStyle(TIWZQScrollStyle AScrollStyle, std::string& AStyle) {
  // Leaves before any removal, unlike zqsbsNoRender, which deletes the overflow declarations and
  // adds none.
  if (AScrollStyle == zqsbsIWDefault) return;
  // All three names go, whichever style follows; with zqsbsNoRender a leftover one would still
  // take effect in the browser.
  for (const char* name : {"overflow", "overflow-x", "overflow-y"}) RemoveIWCssAttr(AStyle, name);
  AStyle = rtl::Trim(AStyle);
  // The declarations are joined as plain text: without the separator "width:5px" would become
  // "width:5pxoverflow:auto;". An empty text gets none, so the result does not begin with ";".
  if (!AStyle.empty() && AStyle.back() != ';') AStyle += ';';
  // Indexed by TIWZQScrollStyle: zqsbsVertical is 5 and picks the hidden x, scrolling y row. A new
  // enum value needs its row at the same place, or the lookup reads the wrong row or past the end.
  static const char* const appended[] = {
      "",                                       // zqsbsIWDefault (not reached)
      "",                                       // zqsbsNoRender
      "overflow:hidden;",                       // zqsbsNone
      "overflow:auto;",                         // zqsbsAuto
      "overflow:scroll;",                       // zqsbsBoth
      "overflow-x:hidden;overflow-y:scroll;",   // zqsbsVertical
      "overflow-x:scroll;overflow-y:hidden;",   // zqsbsHorizontal
      "overflow:visible;",                      // zqsbsBothVisible
      "overflow-x:hidden;overflow-y:visible;",  // zqsbsVerticalVisible
      "overflow-x:visible;overflow-y:hidden;",  // zqsbsHorizontalVisible
      "overflow: inherit;",                     // zqsbsInherited
      "overflow-x:hidden;overflow-y:auto;",     // zqsbsVerticalAuto
      "overflow-x:auto;overflow-y:hidden;",     // zqsbsHorizontalAuto
  };
  AStyle += appended[AScrollStyle];
}

void ZQRenderScrollStyle(TIWZQScrollStyle AScrollStyle, iw::TIWHTMLTag* ATag) {
  if (!ATag) return;
  std::string text = ATag->GetParam("style");
  ZQRenderScrollStyle(AScrollStyle, text);
  // A tag that had no style and gains none stays without the attribute. One that had a style is
  // written back even when the text is now empty, so that the removed declarations do not survive.
  if (!text.empty() || ATag->HasParam("style")) ATag->AddStringParam("style", text);
}

void ZQSetAsyncCss(iw::TIWHTMLTag& AControlTag, std::string_view AClass) {
  iw::TIWHTMLTag* css = nullptr;
  // Takes the first "css" child and stops; contents that yield no tag are skipped.
  for (int i = 0; i < AControlTag.ContentCount() && !css; ++i)
    if (iw::TIWHTMLTag* t = AControlTag.ContentTag(i); t && t->GetTagName() == "css") css = t;
  if (!css) css = AControlTag.AddTag("css");
  // Clearing first makes the class list replace the earlier one instead of being added to it.
  css->ClearContents();
  css->AddText(AClass);
}

std::string ZQFontToString(const iw::TIWFont* AFont) {
  // A missing or disabled font gives "", which ZQFontToSO turns into an object without members,
  // not a null.
  if (!AFont || !AFont->GetEnabled()) return {};
  return AFont->FontToStringStyle("InternetExplorer", 100);
}

ISuperObject ZQFontToSO(const iw::TIWFont* AFont) {
  ISuperObject o(new TSuperObject(stObject));
  const std::string text = ZQFontToString(AFont);
  std::size_t start = 0;
  // The "<=" lets the last piece through when no ";" ends it. For "a:1;b:2", 7 characters long,
  // the pieces start at 0 and 4, then start becomes 8 and the loop ends. A closing ";" only yields
  // an empty piece, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.empty() || piece == " ") continue;
    // Splits at the first colon only, so a value that contains colons itself stays whole. A piece
    // without a colon is dropped.
    auto colon = piece.find(':');
    if (colon == std::string::npos) continue;
    o->AsObject()->PutS(rtl::Trim(piece.substr(0, colon)), rtl::Trim(piece.substr(colon + 1)));
  }
  return o;
}

// ---------------------------------------------------------------------------
// Sub-objects with the system's defaults
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQStyleRenderOptions, "IWZQJQControl") {
  // These defaults must equal the values set in the constructor. A setting equal to its declared
  // default is not written to the form file, so after loading it has whatever the constructor gave
  // it.
  c.Redeclare("RenderSize").Default(true);
  c.Redeclare("RenderPosition").Default(true);
  c.Redeclare("RenderFont").Default(true);
  c.Redeclare("RenderZIndex").Default(true);
  c.Redeclare("RenderVisibility").Default(false);
  c.Redeclare("RenderStatus").Default(true);
  c.Redeclare("RenderAbsolute").Default(true);
}

// Runs after the framework's constructor and so overrides the values set there.
TIWZQStyleRenderOptions::TIWZQStyleRenderOptions() {
  SetRenderSize(true);
  SetRenderPosition(true);
  SetRenderFont(true);
  SetRenderZIndex(true);
  SetRenderVisibility(false);
  SetRenderStatus(true);
  SetRenderAbsolute(true);
}

RTL_DEFINE_CLASS(TIWZQControlScrollBar, "IWZQJQControl") { c.Redeclare("Visible").Default(false); }

TIWZQControlScrollBar::TIWZQControlScrollBar(vcl::TControl* AControl, vcl::TScrollBarKind AKind)
    : vcl::TControlScrollBar(AControl, AKind) {
  // Pairs with the declared default of Visible above; change both together.
  SetVisible(false);
}

RTL_DEFINE_CLASS(TIWZQContainerBorderOptions, "IWZQJQControl") {
  // The same pairing as for the render options: each default here is repeated by the constructor
  // below.
  c.Redeclare("BorderWidth").Default(3);
  c.Redeclare("Color").Default(vcl::clNone);
  c.Redeclare("NumericWidth").Default(0);
  c.Redeclare("Style").Default(iw::cbsNone);
}

TIWZQContainerBorderOptions::TIWZQContainerBorderOptions() {
  SetBorderWidth(3);
  SetColor(vcl::clNone);
  SetNumericWidth(0);
  SetStyle(iw::cbsNone);
}

// ---------------------------------------------------------------------------
// Application form
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQAppForm, "IWZQJQControl") {
  c.Prop("OnShow", &TIWZQAppForm::GetOnShow, &TIWZQAppForm::SetOnShow);
  c.Prop("OnHide", &TIWZQAppForm::GetOnHide, &TIWZQAppForm::SetOnHide);
}

TIWZQAppForm::TIWZQAppForm(iw::TIWApplication& ASession) : iw::TIWAppForm(ASession) {}

void TIWZQAppForm::Show() {
  // The event comes after the framework's Show has returned, so the handler finds that work done;
  // if Show throws, the event is not fired.
  inherited::Show();
  if (FOnShow.Assigned()) FOnShow(this);
}

void TIWZQAppForm::Hide() {
  inherited::Hide();
  if (FOnHide.Assigned()) FOnHide(this);
}

void TIWZQAppForm::DoRender() {
  // Must precede the inherited render, so that the page is rendered with the tab order of the
  // controls as they are now.
  ReFillRealTabOrders();
  inherited::DoRender();
}

void TIWZQAppForm::ReFillRealTabOrders() {
  // AddRealTabOrders only appends, so without this each render would add the entries again.
  GetRealTabOrders().clear();
  AddRealTabOrders(this);
}

// Walks depth first, and the children of a plain container take its place. With A, a plain
// container holding B and C, then D, the list becomes A, B, C, D; if the container is a script
// container S, it becomes A, S, D. A plain container is not listed itself, even when it has a tab
// order.
void TIWZQAppForm::AddRealTabOrders(vcl::TWinControl* AContainer) {
  for (iw::TIWBaseControl* c : TabOrderChildren(AContainer)) {
    // Null when the control lacks the interface; such a control gets no entry, though a plain
    // container is still walked.
    auto* tab = dynamic_cast<iw::IIWTabOrder*>(c);
    // A script container (the only framework controls with that interface)
    // takes its place itself; a plain container gives its children's.
    if (dynamic_cast<IIWZQJSContainer*>(c)) {
      // This branch must come before the TIWContainer test, or a script container that is also a
      // framework container would be walked. Without a tab order it is left out, and its children
      // with it.
      if (tab && tab->get_HasTabOrder()) GetRealTabOrders().push_back(c);
    } else if (c->Is<iw::TIWContainer>()) {
      AddRealTabOrders(c);
    } else if (tab && tab->get_HasTabOrder()) {
      GetRealTabOrders().push_back(c);
    }
  }
}

// ---------------------------------------------------------------------------
// Callback helpers
// ---------------------------------------------------------------------------

void CheckDataLinkStateEditCss(const std::string& ASelector, bool AEditing, const std::string& AClass) {
  // The class goes in as a proper string literal.
  ZQAddJavaScriptToAjaxResponse(
      rtl::Format("%s.%s(%s);", {ASelector, AEditing ? "addClass" : "removeClass", ZQJsEscape(AClass)}), true, false);
}

// The four calls put the configured jQuery name in front when they run: with "$" this one queues
// "$.focusPrev();". The page must have loaded the tabbable plugin, which provides these functions.
void ZQSetPrevFocus() { ZQAddJavaScriptToAjaxResponse(ZQJQuery + ".focusPrev();", false); }
void ZQSetNextFocus() { ZQAddJavaScriptToAjaxResponse(ZQJQuery + ".focusNext();", false); }
void ZQSetPrevTab() { ZQAddJavaScriptToAjaxResponse(ZQJQuery + ".tabPrev();", false); }
void ZQSetNextTab() { ZQAddJavaScriptToAjaxResponse(ZQJQuery + ".tabNext();", false); }

}  // namespace zq

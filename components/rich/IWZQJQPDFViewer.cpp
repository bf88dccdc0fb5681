/*
 * Renders a region as a PDF.js viewer by writing the vornikPDFJS plugin call and, later, calls on
 * the plugin object it left in the region's data. The option objects describe the plugin's
 * literal; their value functions turn a document name and a viewer path into links, asking the
 * owning viewer for the request address and the deployment kind. On a full render
 * WriteWidgetScript writes the whole literal, while in a callback it writes calls for a new
 * document and changed toolbar buttons. A shared count ties the MIME types to the unit's first
 * start and last end.
 */
#include "components/rich/IWZQJQPDFViewer.h"

#include <atomic>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace {

/// "var obj=<region>.data("vornikPDFJS");": the line every setter call stands on.
std::string PluginVarLine(TIWZQJQCustomPDFViewer* AViewer) {
  return TZQScriptWriter("var obj=")
      .Code(ZQMethodCallText(TZQPart::Element(AViewer), "data", {TZQValue::Str("vornikPDFJS")}))
      .Code(";")
      .Take();
}

// Climbs the owner chain, starting with the object itself, so it works from the options and from
// the toolbar nested inside them. The result is null when the chain ends without a viewer, and
// callers have to allow for that.
TIWZQJQCustomPDFViewer* ViewerOf(TIWZQJSon* AOptions) {
  for (rtl::TPersistent* o = AOptions; o; o = o->GetOwner())
    if (auto* viewer = dynamic_cast<TIWZQJQCustomPDFViewer*>(o)) return viewer;
  return nullptr;
}

}  // namespace

// ===========================================================================
// Toolbar
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPDFViewerToolbarOptions, "IWZQJQPDFViewer") { ZQ_OPTION_PUBLISH(c, ZQ_PDFVIEWER_TOOLBAR); }

// The rows of ZQ_PDFVIEWER_TOOLBAR also feed the publishing above, the accessors and the enum, so
// a new button needs just one more row there.
void TIWZQJQPDFViewerToolbarOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PDFVIEWER_TOOLBAR);
}

bool TIWZQJQPDFViewerToolbarOptions::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

void TIWZQJQPDFViewerToolbarOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                                TIWZQJScript* AScript) {
  // The toolbar writes no calls itself, since the button calls are produced in the viewer's
  // WriteWidgetScript, which knows the plugin object.
  ZQOwnerWritesChanges<TIWZQJQCustomPDFViewer>(this, AMembers, AScript);
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPDFViewerOptions, "IWZQJQPDFViewer") { ZQ_OPTION_PUBLISH(c, ZQ_PDFVIEWER_OPTIONS); }

// WriteWidgetScript looks a member up with GetItem(pvoFile), so the list positions have to agree
// with the enum made from the same table.
void TIWZQJQPDFViewerOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PDFVIEWER_OPTIONS);
}

TIWZQJQCustomPDFViewer* TIWZQJQPDFViewerOptions::GetPDFViewer() const {
  return ViewerOf(const_cast<TIWZQJQPDFViewerOptions*>(this));
}

const std::vector<std::string>& TIWZQJQPDFViewerOptions::LocaleStrArray() {
  // Built once, on first use, and returned by reference. The position is the enum value, for
  // example pvlAfrikaans at 1 gives "af". Codes repeat ("ar" stands at 3 and 4), so a code can't
  // be mapped back to one language.
  static const std::vector<std::string> codes = ZQ_PDFVIEWER_LOCALE_CODES;
  return codes;
}

bool TIWZQJQPDFViewerOptions::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

void TIWZQJQPDFViewerOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomPDFViewer>(this, AMembers, AScript);
}

bool TIWZQJQPDFViewerOptions::FileValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQPDFViewerOptions*>(AOptions);
  // An empty name leaves the key untouched, and PutS needs a real object to write into.
  if (o->GetPDFFileName().empty() || !AJson || AJson->GetDataType() != stObject) return true;
  TIWZQJQCustomPDFViewer* viewer = o->GetPDFViewer();
  // Options without a viewer have no request to ask about, so the name goes out as it was set.
  AJson->PutS("file", viewer ? viewer->CheckFilename(o->GetPDFFileName()) : o->GetPDFFileName());
  return true;
}

bool TIWZQJQPDFViewerOptions::ViewerValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQPDFViewerOptions*>(AOptions);
  if (!AJson || AJson->GetDataType() != stObject) return true;
  TIWZQJQCustomPDFViewer* viewer = o->GetPDFViewer();
  const bool design = viewer && viewer->IsDesigning();
  const bool library = viewer && viewer->GetIsLibrary();
  // A library deployment overrides ViewerPath: whatever the developer set, the ".isapi.pdfv" page
  // is linked.
  const std::string page = library ? "pdf.js/web/viewer.isapi.pdfv" : o->GetViewerPath();
  AJson->PutS("viewer", ZQGetLink(ZQJsUrlBase, page, design, false, true, true));
  if (library) AJson->PutS("worker", ZQGetLink(ZQJsUrlBase, "pdf.js/build/pdf.worker.js", design, false, true, true));
  return true;
}

// ===========================================================================
// The viewer
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomPDFViewer, "IWZQJQPDFViewer") {}

RTL_DEFINE_CLASS(TIWZQJQPDFViewer, "IWZQJQPDFViewer") {
  c.Prop("JQPDFViewerOptions", &TIWZQJQPDFViewer::GetJQPDFViewerOptions, &TIWZQJQPDFViewer::SetJQPDFViewerOptions);
}

TIWZQJQCustomPDFViewer::~TIWZQJQCustomPDFViewer() { FOptions.Free(); }

bool TIWZQJQCustomPDFViewer::GetIsLibrary() {
  // Without a server controller the answer is false, so the ordinary viewer page is used.
  return iw::GServerController && iw::GServerController->GetIsLibrary();
}

std::string TIWZQJQCustomPDFViewer::CheckFilename(const std::string& AFileName) {
  if (IsDesigning() || ZQIsHttpLink(AFileName)) return AFileName;
  // A document of this application: the address the browser asked for, then the name.
  iw::THttpRequest* request = iw::CurrentHTTPRequestInfo();
  // Code running outside a request of its own can still have a session on the thread, whose
  // request then supplies the address.
  if (!request)
    if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar()) request = session->GetRequest();
  std::string base = ZQGetRequestFullUrl(request, "", 0);
  // Guarantees exactly one slash at the joint: a base ending in "app" and the name "/docs/a.pdf"
  // give "app/docs/a.pdf". An empty base gets no slash, which leaves the name relative.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + ZQRemoveSlash(AFileName);
}

// AMethod is a dotted path below the plugin object, so "methods.print" becomes a call of print on
// its methods member.
std::string TIWZQJQCustomPDFViewer::jsMethod(std::string_view AMethod) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(this)).Method("data", {TZQValue::Str("vornikPDFJS")}).Method(AMethod);
  });
}

// Each js function here just returns the call's text, for use in other client script; its partner
// without the prefix sends that text to the browser.
std::string TIWZQJQCustomPDFViewer::jsPrint() { return jsMethod("methods.print"); }
void TIWZQJQCustomPDFViewer::Print() { AddJavaScriptToResponse(jsPrint(), true, true); }
std::string TIWZQJQCustomPDFViewer::jsDownload() { return jsMethod("methods.download"); }
void TIWZQJQCustomPDFViewer::Download() { AddJavaScriptToResponse(jsDownload(), true, true); }
std::string TIWZQJQCustomPDFViewer::jsFirstPage() { return jsMethod("methods.firstPage"); }
void TIWZQJQCustomPDFViewer::FirstPage() { AddJavaScriptToResponse(jsFirstPage(), true, true); }
std::string TIWZQJQCustomPDFViewer::jsLastPage() { return jsMethod("methods.lastPage"); }
void TIWZQJQCustomPDFViewer::LastPage() { AddJavaScriptToResponse(jsLastPage(), true, true); }

void TIWZQJQCustomPDFViewer::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add("pdf.js/vornik.pdfjs-helper.js");
}

void TIWZQJQCustomPDFViewer::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQPDFViewerOptions* o = GetJQPDFViewerOptions();
  TZQWidgetOps ops(AScript);
  // A null list means a full render, so the plugin is started with the complete literal; otherwise
  // just the listed changes are written.
  if (!AChanged) {
    if (!IsDesigning()) ops.At(TZQPart::Element(this)).Method("vornikPDFJS", {TZQValue::Json(o->GetJSon())});
    return;
  }
  // Remembers where this viewer's lines begin, because the script may already hold others. If it
  // held 3 and the calls raise it to 5, the "var obj" line is inserted at 3, ahead of both calls;
  // with no call added, no variable is declared.
  const int first = AScript->GetCount();
  const TZQPart plugin = TZQPart::Expr("obj");
  // Only a new document and the toolbar's buttons reach the open viewer; the
  // rest is read at its start.
  if (AChanged->Remove(o->GetMemberList()->GetItem(pvoFile)))
    ops.At(plugin).Method("loadPDF", {TZQValue::Str(CheckFilename(o->GetPDFFileName()))});
  ZQOptionNameValueCalls(ops, plugin, "toolbarButton", o->GetToolbar(), AChanged, " ");
  if (AScript->GetCount() > first) AScript->Insert(first, PluginVarLine(this));
}

// ===========================================================================
// Unit registration
// ===========================================================================

namespace {
std::atomic<int> gPDFViewerUnitCount{0};
}  // namespace

void IWZQJQPDFViewerInitialize() {
  // The post-increment lets the first caller alone see 0 and register; later callers just raise
  // the count.
  if (gPDFViewerUnitCount++ != 0) return;
  // The viewer page and its language files are HTML-typed for the browser's frame.
  iw::TIWMimeTypes::RegisterType(".properties", iw::MIME_HTML, true);
  iw::TIWMimeTypes::RegisterType(".pdfv", iw::MIME_HTML, true);
}

void IWZQJQPDFViewerFinalize() {
  // Has to be paired with a start. After two starts the first end leaves 1 and returns, and the
  // second reaches 0 and unregisters.
  if (--gPDFViewerUnitCount != 0) return;
  iw::TIWMimeTypes::UnregisterType(".properties");
  iw::TIWMimeTypes::UnregisterType(".pdfv");
}

namespace {
/// The unit's start-up and end, run once however many units share it.
struct TPDFViewerUnit {
  TPDFViewerUnit() { IWZQJQPDFViewerInitialize(); }
  ~TPDFViewerUnit() { IWZQJQPDFViewerFinalize(); }
} gPDFViewerUnit;
}  // namespace

}  // namespace zq

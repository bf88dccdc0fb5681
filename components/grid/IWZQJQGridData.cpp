// The grid's data road: its providers (linked components of the form or
// owned ones made from a registered type), the data URLs of its five
// actions and their handlers, which check the request, keep the sort and
// the page and hand it to the provider.
#include <algorithm>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridCellsProvider.h"
#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridSearch.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWUserMessage.h"

namespace zq {

// ---------------------------------------------------------------------------
// Providers
// ---------------------------------------------------------------------------

namespace {
bool Owns(rtl::TComponent* AGrid, TIWZQJQGridCustomProvider* AProvider) {
  return AProvider && AProvider->GetOwner() == AGrid &&
         AProvider->GetComponentStyle().Contains(rtl::csSubComponent);
}
}  // namespace

bool TIWZQJQCustomGrid::OwnsJQGridProvider() const {
  return Owns(const_cast<TIWZQJQCustomGrid*>(this), FProvider);
}
bool TIWZQJQCustomGrid::OwnsJQSubGridProvider() const {
  return Owns(const_cast<TIWZQJQCustomGrid*>(this), FSubProvider);
}

TIWZQJQGridCustomProviderClass TIWZQJQCustomGrid::GetJQGridProviderClass() const {
  return FProvider ? FProvider->ClassType() : nullptr;
}
TIWZQJQGridCustomProviderClass TIWZQJQCustomGrid::GetJQSubGridProviderClass() const {
  return FSubProvider ? FSubProvider->ClassType() : nullptr;
}

namespace {
/// The provider as class C: null without one, EInvalidCast for another class.
template <class C>
C* ProviderAs(TIWZQJQGridCustomProvider* AProvider) {
  if (!AProvider) return nullptr;
  if (auto* p = dynamic_cast<C*>(AProvider)) return p;
  throw rtl::EInvalidCast("Invalid class typecast");
}
}  // namespace

TIWZQJQGridEventProvider* TIWZQJQCustomGrid::GetJQGridProviderEvent() const {
  return ProviderAs<TIWZQJQGridEventProvider>(FProvider);
}
TIWZQJQGridEventProvider* TIWZQJQCustomGrid::GetJQSubGridProviderEvent() const {
  return ProviderAs<TIWZQJQGridEventProvider>(FSubProvider);
}
TIWZQJQGridDataSetProvider* TIWZQJQCustomGrid::GetJQGridProviderDataSet() const {
  return ProviderAs<TIWZQJQGridDataSetProvider>(FProvider);
}
TIWZQJQGridDataSetProvider* TIWZQJQCustomGrid::GetJQSubGridProviderDataSet() const {
  return ProviderAs<TIWZQJQGridDataSetProvider>(FSubProvider);
}
TIWZQJQGridCollectionProvider* TIWZQJQCustomGrid::GetJQGridProviderCollection() const {
  return ProviderAs<TIWZQJQGridCollectionProvider>(FProvider);
}
TIWZQJQGridCollectionProvider* TIWZQJQCustomGrid::GetJQSubGridProviderCollection() const {
  return ProviderAs<TIWZQJQGridCollectionProvider>(FSubProvider);
}
TIWZQJQGridCellsProvider* TIWZQJQCustomGrid::GetJQGridProviderCells() const {
  return ProviderAs<TIWZQJQGridCellsProvider>(FProvider);
}
TIWZQJQGridCellsProvider* TIWZQJQCustomGrid::GetJQSubGridProviderCells() const {
  return ProviderAs<TIWZQJQGridCellsProvider>(FSubProvider);
}

void TIWZQJQCustomGrid::ReleaseProvider(bool ASub) {
  TIWZQJQGridCustomProvider*& slot = ASub ? FSubProvider : FProvider;
  TIWZQJQGridCustomProvider* old = slot;
  if (!old) return;
  const bool owned = Owns(this, old);
  slot = nullptr;
  if (owned) {
    old->Free();
    return;
  }
  if (old->GetGridListAssigned()) old->GetGridList()->Remove(this, ASub);
  // The other slot may hold the same component.
  if ((ASub ? FProvider : FSubProvider) != old) old->RemoveFreeNotification(this);
}

void TIWZQJQCustomGrid::SetProvider(bool ASub, TIWZQJQGridCustomProvider* AValue) {
  if ((ASub ? FSubProvider : FProvider) == AValue) return;
  ReleaseProvider(ASub);
  (ASub ? FSubProvider : FProvider) = AValue;
  if (!AValue) return;
  AValue->FreeNotification(this);
  AValue->GetGridList()->Add(this, ASub);
}

void TIWZQJQCustomGrid::SetProviderClass(bool ASub, TIWZQJQGridCustomProviderClass AClass) {
  if ((ASub ? GetJQSubGridProviderClass() : GetJQGridProviderClass()) == AClass) return;
  ReleaseProvider(ASub);
  if (!AClass) return;
  auto* provider = dynamic_cast<TIWZQJQGridCustomProvider*>(AClass->CreateComponent(this));
  if (!provider) return;
  provider->SetSubComponent(true);
  provider->SetName(GridProviderNameByClass(AClass) + (ASub ? "_SubProvider" : "_Provider"));
  (ASub ? FSubProvider : FProvider) = provider;
  provider->GetGridList()->Add(this, ASub);
}

void TIWZQJQCustomGrid::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove) return;
  // A removed provider's list goes with it: only the references are cleared.
  if (AComponent == FProvider) FProvider = nullptr;
  if (AComponent == FSubProvider) FSubProvider = nullptr;
}

// ---------------------------------------------------------------------------
// Data URLs
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomGrid::MapUrl(std::string& ACache, const char* AAction,
                                      void (TIWZQJQCustomGrid::*AHandler)(const std::string&, rtl::TStrings*,
                                                                         iw::THttpRequest*, iw::THttpReply*),
                                      bool AChangesState) {
  if (!ACache.empty()) return ACache;
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  iw::TIWApplication* session = GetWebApplication();
  ACache = AddZQJQMapEvent(FMapID, AAction, session ? session->GetAppID() : std::string(),
                           TIWZQJQMapEvent(this, AHandler), mrtError, this,
                           AChangesState ? maChangesState : maReadOnly);
  return ACache;
}

// Rows, the sub-grid's rows and the export read; edits change the data and
// run only for a request of the page that carries its token.
std::string TIWZQJQCustomGrid::GetServerUrl() {
  return MapUrl(FUrlGet, "Get", &TIWZQJQCustomGrid::UrlHandler, false);
}
std::string TIWZQJQCustomGrid::GetServerEditUrl() {
  return MapUrl(FUrlEdit, "Edit", &TIWZQJQCustomGrid::EditUrlHandler, true);
}
std::string TIWZQJQCustomGrid::GetServerCellUrl() {
  return MapUrl(FUrlCell, "Cell", &TIWZQJQCustomGrid::CellUrlHandler, true);
}
std::string TIWZQJQCustomGrid::GetServerExportUrl() {
  return MapUrl(FUrlExport, "Export", &TIWZQJQCustomGrid::ExportUrlHandler, false);
}
std::string TIWZQJQCustomGrid::GetServerSubGridUrl() {
  return MapUrl(FUrlSubGrid, "SubGrid", &TIWZQJQCustomGrid::SubGridUrlHandler, false);
}

void TIWZQJQCustomGrid::RemoveDataUrls() {
  if (FMapID.empty() || IsDesigning()) return;
  for (const char* action : {"Export", "SubGrid", "Cell", "Edit", "Get"}) DelZQJQMapEvent(FMapID, action);
}

void TIWZQJQCustomGrid::CheckGridProvider() {
  if (!FProvider) throw EIWZQJQGrid("Grid Provider not Assigned!");
}
void TIWZQJQCustomGrid::CheckSubGridProvider() {
  if (!FSubProvider) throw EIWZQJQGrid("SubGrid Provider not Assigned!");
}

TIWZQJQGridTransport TIWZQJQCustomGrid::GetTransport() {
  return GetJQGridOptions()->GetDataType() == gdtJson ? gtJSON : gtXML;
}

void TIWZQJQCustomGrid::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                   iw::THttpReply* AResponse) {
  CheckGridProvider();
  TIWZQJQGridOptions* options = GetJQGridOptions();
  const std::string order = rtl::LowerCase(AParams->GetValues("sord"));
  // The sort and the page the browser shows now: a render of the grid keeps
  // them. The page is read as the providers read it (a page before the first
  // or none is the first); a provider that answers another page stores that.
  ApplyPostedValue([&] {
    options->SetBrowserSort(AParams->GetValues("sidx"), order == "desc" ? gsoDesc : gsoAsc);
    options->SetPage(std::max(1, rtl::StrToIntDef(rtl::Trim(AParams->GetValues("page")), 1)));
  });
  if (FOnSort) {
    std::string sort = rtl::Trim(options->GetSortName());
    if (!sort.empty()) sort += " " + order;
    if (!FSortItems) FSortItems = std::make_unique<TIWZQJQGridSortItems>();
    if (sort != FSortItems->GetAsString()) {
      FSortItems->SetAsString(sort);
      FOnSort(this, FSortItems.get());
    }
  }
  // A request of the active toolbar search is always a search: the
  // provider reads the toolbar's fields (or its "filters") itself.
  bool search = AParams->GetValues("_search") == "true";
  if (!search) {
    const int field = AParams->IndexOfName("searchField");
    search = field >= 0 && AParams->GetValueFromIndex(field).empty();
  }
  if (!search && HasJQGridToolbarSearch() && PeekJQGridToolbarSearch()->GetActive())
    search = AParams->IndexOf("filters") < 0;
  FProvider->DispatchAction(this, GetTransport(), search ? gaSearch : gaGet, AParams, ARequest, AResponse);
}

namespace {
/// Edits change the data: only a post of the page (its token checked by the
/// data-URL service) may make them, never a link or a GET.
void RequirePost(iw::THttpRequest* ARequest) {
  if (ARequest && ARequest->GetMethod() != "POST") throw EIWZQJQGrid("A grid change must be posted!");
}

/// Runs an edit and answers its failure itself: a refusal (the developer's
/// own message, a value the column cannot read) is the user's to mend, so it
/// answers 422 with its text for the grid's error dialog; any other failure
/// answers 500 with a generic text, its detail (SQL, a path) going to the log.
/// The data-URL service's own answers (an abort, a refused page) stay its own.
template <class TEdit>
void AnswerEditFailure(iw::THttpReply* AResponse, TEdit AEdit) {
  try {
    AEdit();
  } catch (const rtl::EAbort&) {
    throw;
  } catch (const EIWZQJQueryRefused&) {
    throw;
  } catch (const EIWZQJQueryNotFound&) {
    throw;
  } catch (const std::exception& e) {
    if (!AResponse) throw;
    const bool refused = iw::IWIsVisitorMessage(e);
    std::string text = iw::IWVisitorErrorText(e, "grid edit");
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\n') c = ' ';
    AResponse->ResetReplyType();
    AResponse->SetCode(refused ? 422 : 500);
    AResponse->SetCodeText(refused ? "Unprocessable Content" : "Internal Server Error");
    AResponse->SetHeader("X-Content-Type-Options", "nosniff");
    AResponse->SetContentType("text/plain; charset=utf-8");
    AResponse->WriteString(text);
  }
}
}  // namespace

void TIWZQJQCustomGrid::EditUrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                       iw::THttpReply* AResponse) {
  RequirePost(ARequest);
  CheckGridProvider();
  const std::string oper = AParams->GetValues("oper");
  const std::string lower = rtl::LowerCase(oper);
  TIWZQJQGridAction action;
  if (lower == "edit")
    action = gaEdit;
  else if (lower == "add")
    action = gaAdd;
  else if (lower == "del")
    action = gaDelete;
  else
    throw EIWZQJQGrid(rtl::Format("Operation \"%s\" not supported in EditUrl response!", {oper}));
  AnswerEditFailure(AResponse,
                    [&] { FProvider->DispatchAction(this, GetTransport(), action, AParams, ARequest, AResponse); });
}

void TIWZQJQCustomGrid::CellUrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                       iw::THttpReply* AResponse) {
  RequirePost(ARequest);
  CheckGridProvider();
  const std::string oper = AParams->GetValues("oper");
  if (rtl::LowerCase(oper) != "edit")
    throw EIWZQJQGrid(rtl::Format("Operation \"%s\" not supported in CellUrl response!", {oper}));
  AnswerEditFailure(AResponse,
                    [&] { FProvider->DispatchAction(this, GetTransport(), gaCellEdit, AParams, ARequest, AResponse); });
}

void TIWZQJQCustomGrid::ExportUrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                         iw::THttpReply* AResponse) {
  CheckGridProvider();
  const std::string oper = AParams->GetValues("oper");
  if (oper.rfind("Excel&Filename", 0) != 0)
    throw EIWZQJQGrid(rtl::Format("Operation \"%s\" not supported in ExportUrl response!", {oper}));
  FProvider->DispatchAction(this, GetTransport(), gaExportExcel, AParams, ARequest, AResponse);
}

void TIWZQJQCustomGrid::SubGridUrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                          iw::THttpReply* AResponse) {
  CheckSubGridProvider();
  FSubProvider->DispatchAction(this, GetTransport(), gaSubGet, AParams, ARequest, AResponse);
}

// ---------------------------------------------------------------------------
// The spreadsheet export from the server
// ---------------------------------------------------------------------------

std::string TIWZQJQGridOptions::jsExportToExcel(const std::string& AExcelFilename, bool AExportHiddenCols) {
  TIWZQJQCustomGrid* grid = GetGrid();
  const std::string s = S();
  ISuperObject args = SO("{}");
  args->PutS("url", grid->GetServerExportUrl());
  args->PutS("tag", "Excel&Filename=" + AExcelFilename);
  // The browser's request repeats the switch; only the server's own counts.
  FHiddenColsExportable = AExportHiddenCols;
  return TZQScriptWriter(s)
             .Code(".jqGrid(\"setGridParam\",{postData:{\"exportHiddenCols\": ")
             .Bool(AExportHiddenCols)
             .Code("}});" + s + ".excelExport(")
             .Json(args, TZQJsonDialect::Setter)
             .Code(")")
             .Take();
}

void TIWZQJQGridOptions::ExportToExcel(const std::string& AExcelFilename, bool AExportHiddenCols) {
  ZQSendStatements(this, jsExportToExcel(AExcelFilename, AExportHiddenCols));
}

}  // namespace zq

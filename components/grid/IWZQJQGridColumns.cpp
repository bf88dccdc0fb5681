/*
 * Implements the grid's columns, the list that holds them, their search settings and the cache of
 * pictures shown in cells. A column enters the list's position and name tables when it is
 * constructed, keeps them current through SetName and SetPosition, and leaves them before it is
 * destroyed. When the column is written for the browser, GetJSonEx and the static value functions
 * add what the stored options alone don't hold: formatter functions, key handling and server
 * addresses. Those addresses lead back to SelectDataUrlHandler, which answers with the select list
 * built by the developer's event.
 */
#include "components/grid/IWZQJQGridColumns.h"

#include <fstream>
#include <functional>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridProvider.h"

#include <algorithm>

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/StringList.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace zq {


const TZQStringArray& IWZQJQGridSearchOptNames() {
  static const TZQStringArray names = {"eq", "ne", "lt", "le", "gt", "ge", "bw",
                                       "bn", "in", "ni", "ew", "en", "cn", "nc"};
  return names;
}

const std::vector<std::string>& ZQGridReservedNames() {
  static const std::vector<std::string> names = [] {
    // The sort below lets names be listed here in any order; ZQGridIsReservedName searches by
    // halves and would miss entries in an unsorted list.
    std::vector<std::string> n = {"oper", "id", "_search", "nd", "rows", "page", "sidx", "sord"};
    std::sort(n.begin(), n.end());
    return n;
  }();
  return names;
}

bool ZQGridIsReservedName(const std::string& AName) {
  const auto& names = ZQGridReservedNames();
  // The comparison is exact, so "page" is reserved and "Page" is not.
  return std::binary_search(names.begin(), names.end(), AName);
}

// Gives the address of a picture file kept for AKey, writing a new file only when the bytes differ
// from those of the last call. Repeated requests for an unchanged picture thus get the same
// address.
std::string TZQGridPictureFiles::Url(iw::TIWApplication* ASession, const std::string& AKey, const std::string& ABytes,
                                     const std::string& AExt) {
  // A one-time file would be gone when the preview asks for the picture the
  // cell showed.
  const std::size_t hash = std::hash<std::string>{}(ABytes);
  // Creates an empty entry for a new key, so the code below treats a first picture and a changed
  // one alike.
  TFile& known = FFiles[AKey];
  if (!known.Url.empty() && known.Hash == hash) return known.Url;
  if (!known.FileName.empty()) iw::TIWAppCache::DeleteCachedFile(known.FileName);
  // The entry is emptied before the new file is written. If writing raises, the next call starts
  // afresh instead of returning the address of the file just deleted.
  known = TFile();
  // The extension may come with or without its dot: "png" and ".png" both give ".png", and an
  // empty one gives ".tmp".
  const std::string ext = AExt.empty() ? ".tmp" : AExt[0] == '.' ? AExt : "." + AExt;
  const std::string fileName = ASession->GetUserCacheDir() + ZQNewGUIDHTMLMapID() + ext;
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  file.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  // Closing comes before the test because buffered bytes may reach the disk only now; a failure at
  // this point also sets the stream's error state.
  file.close();
  if (!file) throw rtl::EFCreateError("Cannot create file \"" + fileName + "\"");
  known.Url = iw::TIWAppCache::AddFileToCache(ASession, fileName, "", iw::TCacheType::ctSession);
  known.FileName = fileName;
  known.Hash = hash;
  return known.Url;
}


// ===========================================================================
// Search operators
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridSearchOperator, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_SEARCH_OPERATOR); }

void TIWZQJQGridSearchOperator::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_SEARCH_OPERATOR);
}

RTL_DEFINE_CLASS(TIWZQJQGridSearchOperators, "IWZQJQGrid") {}

TIWZQJQGridSearchOperators::TIWZQJQGridSearchOperators(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridSearchOperator::StaticClass()) {}

// An empty list yields no value at all, not an empty array. Otherwise each operator is reduced to
// the text of its operation, so the result is a flat array of strings and not of objects.
ISuperObject TIWZQJQGridSearchOperators::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) {
  if (GetCount() == 0) return {};
  ISuperObject result(new TSuperObject(stArray));
  for (int i = 0; i < GetCount(); ++i)
    result->AsArray()->Add(ISuperObject(new TSuperObject(GetItem(i)->GetEnumAsString(gsopOperation))));
  return result;
}

// ===========================================================================
// Column search options and rules
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColSearchOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL_SEARCH_OPTIONS); }

TIWZQJQGridColSearchOptions::TIWZQJQGridColSearchOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQGridColSearchOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL_SEARCH_OPTIONS);
}

TIWZQJQGridCol* TIWZQJQGridColSearchOptions::GetCol() const { return dynamic_cast<TIWZQJQGridCol*>(GetOwner()); }

ISuperObject TIWZQJQGridColSearchOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                    TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (result && result->GetDataType() == stObject) {
    if (ISuperObject ops = result->GetO("searchoperators")) {
      // The operators are stored as the option "searchoperators", but jqGrid reads them as "sopt".
      // The local reference keeps the array alive while the old name is deleted.
      result->PutO("sopt", ops);
      result->Delete("searchoperators");
    }
  }
  return result;
}

// Supplies a server address for the search list when the column is a select with a handler and the
// developer gave neither an address nor a fixed value. At design time it still returns true but
// writes nothing, since no address can be served then.
bool TIWZQJQGridColSearchOptions::DataUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGridColSearchOptions*>(AOptions);
  TIWZQJQGridCol* col = o->GetCol();
  if (!col || !o->GetDataUrl().empty() || !o->GetValue().empty() || col->GetSType() != cstSelect ||
      !col->GetOnGetSearchSelectData().Assigned())
    return false;
  if (!o->IsDesigning()) AJson->PutS("dataUrl", col->GetServerSearchDataUrl());
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQGridColSearchRules, "IWZQJQGrid") {
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL_SEARCH_RULES);
  for (const char* bound : {"MinValue", "MaxValue"})
    c.Redeclare(bound).Stored(&TIWZQJQGridColSearchRules::IsBoundStored);
}

void TIWZQJQGridColSearchRules::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL_SEARCH_RULES);
}

// Bounds count as stored only while the rules ask for an integer; without that a set MinValue or
// MaxValue is not saved.
bool TIWZQJQGridColSearchRules::IsBoundStored(int AIndex) {
  return GetInteger_() && IsIntegerStored(AIndex);
}

// ===========================================================================
// TIWZQJQGridCol
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridCol, "IWZQJQGrid") {
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL);
  // The position is published by hand because it is not an option value: it is worked out from the
  // column's place in the model's FPosList.
  c.Prop("Position", [](TIWZQJQGridCol* o) { return o->GetPosition(); },
         [](TIWZQJQGridCol* o, int v) { o->SetPosition(v); })
      .Stored([](TIWZQJQGridCol* o) { return o->IsPositionStored(); });
  // Server events: never in the browser's literal.
  using T = TIWZQJQGridCol;
  c.Prop("OnGetEditSelectData", &T::GetOnGetEditSelectData, &T::SetOnGetEditSelectData).Attribute(zqpaServerOnly);
  c.Prop("OnGetSearchSelectData", &T::GetOnGetSearchSelectData, &T::SetOnGetSearchSelectData)
      .Attribute(zqpaServerOnly);
  c.Prop("OnGetImage", &T::GetOnGetImage, &T::SetOnGetImage).Attribute(zqpaServerOnly);
  c.Prop("OnGetImageEx", &T::GetOnGetImageEx, &T::SetOnGetImageEx).Attribute(zqpaServerOnly);
  c.Prop("OnGetLink", &T::GetOnGetLink, &T::SetOnGetLink).Attribute(zqpaServerOnly);
  c.Prop("OnUpdateControl", &T::GetOnUpdateControl, &T::SetOnUpdateControl).Attribute(zqpaServerOnly);
  c.Prop("OnUpdateCellControl", &T::GetOnUpdateCellControl, &T::SetOnUpdateCellControl).Attribute(zqpaServerOnly);
}

TIWZQJQGridCol::TIWZQJQGridCol(rtl::TCollection* Collection) : TIWZQJSon(Collection) {}

// Enters the column into its model: first a place in the display order, then default options, then
// a free name. A column without a model gets only its load position.
void TIWZQJQGridCol::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  FLoadPosition = GetIndex();
  TIWZQJQGridColModel* model = GetColModel();
  if (!model) return;
  auto& pos = model->FPosList;
  // A column starts at the display place equal to its index: inserted at index 1 into the order A,
  // B it gives A, new, B. The clamp keeps the iterator inside the list.
  pos.insert(pos.begin() + std::clamp(FLoadPosition, 0, static_cast<int>(pos.size())), this);
  // The edit and search options exist from the start.
  GetEditOptions();
  // Leaves out the less-than and greater-than operators, so a column offers those only once they
  // are set.
  GetSearchOptions()->SetSOpt({gsoEqual, gsoNotEqual, gsoBeginWith, gsoDoesntBegin, gsoIsIn, gsoIsNotIn,
                               gsoEndsWith, gsoDoesntEndsWith, gsoContains, gsoDoesntContain});
  // Takes the first free name counting up from the index. At index 2 with "col2" and "col3" in
  // use, the column becomes "col4"; a name in use would make SetName raise.
  for (int n = GetIndex();; ++n) {
    const std::string name = "col" + std::to_string(n);
    if (!model->GetItemByName(name)) {
      SetName(name);
      break;
    }
  }
}

// The model's tables and the registered server addresses refer to this object, so both are
// released before the base class starts to take it apart. FMapID is filled only once an address
// has been asked for.
void TIWZQJQGridCol::BeforeDestruction() {
  if (TIWZQJQGridColModel* model = GetColModel()) model->Forget(this);
  if (!FMapID.empty()) DelZQJQMapEvents(FMapID);
  TIWZQJSon::BeforeDestruction();
}

void TIWZQJQGridCol::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL);
}

TIWZQJQGridColModel* TIWZQJQGridCol::GetColModel() const { return dynamic_cast<TIWZQJQGridColModel*>(GetCollection()); }

void TIWZQJQGridCol::SetName(const std::string& AValue) {
  if (AValue.empty()) throw EIWZQJQGrid("Column name cannot be left empty!");
  // "id" names a column of the table as often as not: such a column shows
  // its values; in the requests the row id stands in its place (the
  // providers read it so), so its value is never posted as a field.
  if (ZQGridIsReservedName(AValue) && AValue != "id")
    throw EIWZQJQGrid(rtl::Format("\"%s\" is a reserved word and cannot be a column name!", {AValue}));
  const std::string old = GetName();
  if (old == AValue) return;
  // Comes before the name is stored because it raises on a duplicate; the column then keeps its
  // old name and index.
  if (TIWZQJQGridColModel* model = GetColModel()) model->Rename(this, old, AValue);
  SetStringValue(gcName, AValue);
  // Each rename also resets the index to the new name, so an index that differs from the name has
  // to be set after the name.
  SetStringValue(gcIdx, AValue);
  ZQGridFormatColumnRenamed(this);
}

// Keeps at most one key column in the model. Setting one clears the flag on the others by writing
// their option directly, without going through this setter again.
void TIWZQJQGridCol::SetKey(bool AValue) {
  if (AValue == GetKey()) return;
  if (AValue)
    if (TIWZQJQGridColModel* model = GetColModel())
      for (int i = 0; i < model->GetCount(); ++i)
        if (TIWZQJQGridCol* col = model->GetItem(i); col != this && col->GetKey()) col->SetBooleanValue(gcKey, false);
  SetBooleanValue(gcKey, AValue);
}

TIWZQJQGridColFormatOptionsClass TIWZQJQGridCol::GetFormatterOptionsClass(TIWZQJQGridColFormatter AFormatter) {
  return ZQGridFormatOptionsClass(AFormatter);
}

std::string TIWZQJQGridCol::UnformatFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* col = static_cast<TIWZQJQGridCol*>(AOptions);
  ABefore = false;
  return ZQGridUnformatScript(col->GetFormatter(), col->GetFormatOptions(), ZQGridFormatterEnvOf(col));
}

// Each formatter has its own class of format options, so the options object of the old formatter
// is freed and the class for the new one is set before the formatter changes. Whatever was set in
// the old options is lost: choose the formatter first, its options afterwards.
void TIWZQJQGridCol::SetFormatter(TIWZQJQGridColFormatter AValue) {
  if (AValue == GetFormatter()) return;
  if (auto* member = dynamic_cast<TZQJSonObjMember*>(GetClassData()->GetMember(gcFormatOptions))) {
    TIWZQJSonInstObjItem* item = GetInstList()->AddObj(member);
    item->FreeObj();
    item->SetObjClass(GetFormatterOptionsClass(AValue));
  }
  SetEnumerValue(gcFormatter, static_cast<rtl::Byte>(AValue));
}

std::string TIWZQJQGridCol::GetMappingName() {
  std::string provider = GetProviderName();
  return provider.empty() ? GetName() : provider;
}

// Falls back from the SQL field name to the mapping name, which itself falls back to the column
// name. With no SQL field name, provider name "cust_no" and prefix "c" the result is "c.cust_no".
std::string TIWZQJQGridCol::GetSQLName() {
  std::string name = GetSQLFieldName();
  if (name.empty()) name = GetMappingName();
  const std::string prefix = GetSQLPrefix();
  return prefix.empty() ? name : prefix + "." + name;
}

std::string TIWZQJQGridCol::GetDisplayName() const {
  std::string name = const_cast<TIWZQJQGridCol*>(this)->GetName();
  return name.empty() ? TIWZQJSon::GetDisplayName() : name;
}

// The place in the display order, which may differ from the index in the collection; -1 without a
// model or once the model has forgotten the column.
int TIWZQJQGridCol::GetPosition() const {
  TIWZQJQGridColModel* model = GetColModel();
  if (!model) return -1;
  const auto& pos = model->FPosList;
  auto it = std::find(pos.begin(), pos.end(), this);
  return it == pos.end() ? -1 : static_cast<int>(it - pos.begin());
}

void TIWZQJQGridCol::SetPosition(int AValue) {
  TIWZQJQGridColModel* model = GetColModel();
  if (!model || AValue == GetPosition()) return;
  IIWZQJSContainer* container = GetZQJSContainer();
  if (container && container->GetIsLoading()) {
    // While the container loads, the value is only remembered and the display order stays as it
    // is, because the columns it refers to may not all exist yet.
    FLoadPosition = AValue;
    return;
  }
  // The target counts in the list without this column. Moving A to 2 in A, B, C first leaves B, C
  // and then inserts at the end, giving B, C, A.
  auto& pos = model->FPosList;
  pos.erase(pos.begin() + GetPosition());
  pos.insert(pos.begin() + std::clamp(AValue, 0, static_cast<int>(pos.size())), this);
  if (container) container->DesignTimeRefresh();
}

// The counterpart of the search options' address for "surl". It depends on the edit type being a
// select, yet on the handler for search data, and that handler also answers the request.
bool TIWZQJQGridCol::SUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* col = static_cast<TIWZQJQGridCol*>(AOptions);
  if (!col->GetSUrl().empty() || col->GetEditType() != gcetSelect || !col->FOnGetSearchSelectData.Assigned())
    return false;
  if (!col->IsDesigning()) AJson->PutS("surl", col->GetServerDataUrl());
  return true;
}

bool TIWZQJQGridCol::SummaryTypeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQGridCol*>(AOptions)->GetSummaryType() != gcstCustom) return false;
  // A custom summary is written as an empty function in raw code, not as a quoted string, so the
  // browser receives a function for it.
  AJson->PutO("summaryType", ISuperObject(new TSuperObject("function(){}", true)));
  return true;
}

bool TIWZQJQGridCol::FormatterValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* col = static_cast<TIWZQJQGridCol*>(AOptions);
  bool handled = false;
  const std::string fn =
      ZQGridFormatterFunction(col->GetFormatter(), col->GetFormatOptions(), ZQGridFormatterEnvOf(col), handled);
  // The function and the handled flag are separate results: a formatter may count as handled
  // without giving a function, and then nothing is written here.
  if (!fn.empty()) AJson->PutO("formatter", ISuperObject(new TSuperObject(fn, true)));
  return handled;
}

bool TIWZQJQGridCol::UnformatValue(TIWZQJSon* AOptions, const ISuperObject&) {
  // A formatter's own "unformat" is written without a script of the
  // developer's too: the function object is made for it.
  auto* col = static_cast<TIWZQJQGridCol*>(AOptions);
  // The getter is called for its side effect only, creating the event object. Returning false
  // leaves the writing of the member to the usual path.
  if (!ZQGridUnformatScript(col->GetFormatter(), col->GetFormatOptions(), ZQGridFormatterEnvOf(col)).empty())
    col->GetOnUnformat();
  return false;
}

// Gives an editable column a keydown event that passes keys to the grid, provided cell editing and
// inline editing are both on. It changes the edit options themselves, so it has to run before they
// are written.
void TIWZQJQGridCol::AddInlineKeysEvent() {
  TIWZQJQGridColModel* model = GetColModel();
  TIWZQJQGridOptions* options = model ? model->GetGridOptions() : nullptr;
  IIWZQJSContainer* grid = GetZQJSContainer();
  if (!options || !grid || IsDesigning() || !GetEditable() || !options->GetCellEdit() || !options->GetInlineEditing())
    return;
  TIWZQJQGridColEditOptions* edit = GetEditOptions();
  // A custom editor with a control of its own gets no key event from here.
  if (GetEditType() == gcetCustom && edit->GetControl()) return;
  // Data "[]" marks the event as the grid's own: added once.
  TIWZQJQGridColDataEventList* events = edit->GetDataEvents();
  for (int i = 0; i < events->GetCount(); ++i)
    if (events->GetItem(i)->GetEventType() == "keydown" && events->GetItem(i)->GetData() == "[]") return;
  TIWZQJQGridColDataEvent* keys = events->Add();
  keys->SetEventType("keydown");
  keys->SetData("[]");
  // Builds the call of handleKeys on the grid's element with the browser's event and the edited
  // element as arguments; the function returns its result, so the grid decides whether the key
  // goes on.
  const std::string handle = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(grid)).Method("handleKeys", {TZQValue::Code("e"), TZQValue::Code("this")});
  });
  keys->GetFn()->SetScript("function(e){ return " + handle + " }");
}

ISuperObject TIWZQJQGridCol::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                       bool AOnlyCount) {
  AddInlineKeysEvent();
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  const TIWZQJQGridColFormatter f = GetFormatter();
  // Time and date-time columns use jqGrid's "date" formatter. This follows the base call so that
  // it replaces whatever was written there under that name.
  if (result && result->GetDataType() == stObject && (f == gcfTime || f == gcfDateTime))
    result->PutS("formatter", "date");
  return result;
}

void TIWZQJQGridCol::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomGrid>(this, AMembers, AScript);
}

void TIWZQJQGridCol::SetEditType(TIWZQJQGridColEditType AValue) {
  SetEnumerValue(gcEditType, static_cast<rtl::Byte>(AValue));
  // The rest matters only when a change to a select is to be sent to the browser in an Ajax
  // response.
  IIWZQJSContainer* c = GetZQJSContainer();
  if (AValue != gcetSelect || !c || !c->GetGenerateAjaxResponse(GetClassData()->GetMember(gcEditType))) return;
  // The browser gets the select-data addresses the columns write for
  // themselves (their values stay empty on the server).
  TIWZQJQGridColEditOptions* edit = GetEditOptions();
  if (edit->GetDataUrl().empty()) edit->AddMemberToAjaxResponse(edit->GetClassData()->GetMember(gceoDataUrl));
  if (GetSUrl().empty()) AddMemberToAjaxResponse(GetClassData()->GetMember(gcSUrl));
}

void TIWZQJQGridCol::SetSType(TIWZQJQGridColSearchType AValue) {
  SetEnumerValue(gcSType, static_cast<rtl::Byte>(AValue));
  IIWZQJSContainer* c = GetZQJSContainer();
  if (!c || !c->GetGenerateAjaxResponse(GetClassData()->GetMember(gcSType))) return;
  TIWZQJQGridColSearchOptions* search = GetSearchOptions();
  // Queued for any search type, not just for a select; DataUrlValue decides at writing time
  // whether there is an address to give.
  if (search->GetDataUrl().empty()) search->AddMemberToAjaxResponse(search->GetClassData()->GetMember(gcsoDataUrl));
}

// --- server events ------------------------------------------------------------------------

bool TIWZQJQGridCol::DoGetImage(const std::string& ARowId, const std::string& ACellValue, std::string& AImgUrl,
                                TIWZQJQGridColImageProps& AImageProps) {
  if (!FOnGetImage.Assigned() && !FOnGetImageEx.Assigned()) {
    // Without a handler the grid's provider may know the picture.
    auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(GetImplComponent());
    TIWZQJQGridCustomProvider* provider = grid ? grid->GetJQGridProvider() : nullptr;
    if (!provider) return false;
    TIWZQJQProviderGetImageData data;
    data.Name = GetName();
    data.ID = ARowId;
    data.CellValue = ACellValue;
    return provider->DoGetImageProps(grid, &data, AImgUrl, AImageProps.Title, AImageProps.AltTitle);
  }
  rtl::TObject* grid = GetImplComponent();
  std::unique_ptr<vcl::TPicture> picture;
  std::string url;
  // The cell value is the default title, set before the call so that the handler can replace it.
  AImageProps.Title = ACellValue;
  if (FOnGetImageEx.Assigned()) {
    if (!AImageProps.Style) AImageProps.Style = std::make_shared<TIWZQStyle>();
    FOnGetImageEx(grid, this, ARowId, ACellValue, picture, url, AImageProps);
  } else {
    FOnGetImage(grid, this, ARowId, ACellValue, picture, url, AImageProps.Title, AImageProps.AltTitle);
  }
  if (!url.empty()) {
    // One leading slash is dropped before the link is built, so "/img/a.png" and "img/a.png" are
    // passed on alike.
    if (url[0] == '/') url.erase(0, 1);
    url = ZQGetLink("", url, false, true, true, true);
  } else if (picture && picture->GetGraphic() && !picture->GetGraphic()->GetEmpty()) {
    // Served from the session's cache under the picture's own extension
    // (which gives the browser its type), as often as the cell and its
    // preview ask.
    iw::TIWApplication* session = Session();
    if (!session) throw EIWZQJQGrid("No session to show a picture for!");
    rtl::TMemoryStream bytes;
    picture->SaveToStream(bytes);
    // The row id is enough as a key because the picture cache belongs to this column. A row whose
    // picture stays the same keeps its address.
    url = FPictures.Url(session, ARowId, bytes.DataString(), picture->GetGraphic()->DefaultExtension());
  }
  AImgUrl = url;
  return true;
}

bool TIWZQJQGridCol::DoGetLink(const std::string& ARowId, const std::string& ACellValue, std::string& AUrl) {
  if (!FOnGetLink.Assigned()) return false;
  FOnGetLink(GetImplComponent(), this, ARowId, ACellValue, AUrl);
  return true;
}

bool TIWZQJQGridCol::DoUpdateControl(const std::string& ARowId, const std::string& ACellValue) {
  if (!FOnUpdateControl.Assigned()) return false;
  FOnUpdateControl(GetImplComponent(), this, ARowId, ACellValue);
  return true;
}

bool TIWZQJQGridCol::DoUpdateCellControl(vcl::TControl* AControl, int ARowIdx, const std::string& ARowId,
                                         const std::string& ACellValue, bool& AResizeCell) {
  // Cleared first, so the caller also gets a definite answer when there is no handler.
  AResizeCell = false;
  if (!FOnUpdateCellControl.Assigned()) return false;
  FOnUpdateCellControl(GetImplComponent(), this, AControl, ARowIdx, ARowId, ACellValue, AResizeCell);
  return true;
}

// --- server data addresses ----------------------------------------------------------------

iw::TIWApplication* TIWZQJQGridCol::Session() {
  IIWZQJSContainer* c = GetZQJSContainer();
  auto* session = c ? dynamic_cast<iw::TIWApplication*>(c->GetIWApplication()) : nullptr;
  return session ? session : iw::gGetWebApplicationThreadVar();
}

// One id serves all three server addresses of the column, which lets BeforeDestruction remove them
// with a single call.
std::string TIWZQJQGridCol::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// Registers the address on first use and then returns it from the caller's cache, so each action
// is registered once per column. At design time the result is empty and nothing is registered.
std::string TIWZQJQGridCol::ServerUrl(std::string& ACache, const char* AAction) {
  if (IsDesigning()) return {};
  if (ACache.empty()) {
    iw::TIWApplication* session = Session();
    ACache = AddZQJQMapEvent(GetMapID(), AAction, session ? session->GetAppID() : std::string(),
                             TIWZQJQMapEvent(this, &TIWZQJQGridCol::SelectDataUrlHandler), mrtError,
                             GetImplComponent(), maReadOnly);
  }
  return ACache;
}

std::string TIWZQJQGridCol::GetServerEditDataUrl() { return ServerUrl(FEditDataUrl, "EditSelData"); }

std::string TIWZQJQGridCol::GetServerSearchDataUrl() { return ServerUrl(FSearchDataUrl, "SearchSelData"); }

std::string TIWZQJQGridCol::GetServerDataUrl() { return ServerUrl(FDataUrl, "SelData"); }

void TIWZQJQGridCol::SelectDataUrlHandler(const std::string& AAction, rtl::TStrings*, iw::THttpRequest*,
                                          iw::THttpReply* AReply) {
  // Stays unassigned for an unknown action, and the request then ends without any text being
  // written.
  TIWZQJQGridColGetSelectDataEvent handler;
  if (AAction == "EditSelData")
    handler = FOnGetEditSelectData;
  else if (AAction == "SearchSelData" || AAction == "SelData")
    handler = FOnGetSearchSelectData;
  if (!handler.Assigned()) return;
  rtl::TStringList data;
  handler(GetImplComponent(), this, &data);
  // The lists come from the application's data: names and values are text.
  std::string html = "<select>";
  // Each line of the list is a name and value pair: "1=Open" becomes an option that posts 1 and
  // shows Open. The two parts are escaped differently because one stands inside an attribute and
  // the other in the element's text.
  for (int i = 0; i < data.GetCount(); ++i)
    html += "<option value=\"" + rtl::HTMLEscapeAttribute(data.GetNames(i)) + "\">" +
            rtl::HTMLEscapeText(data.GetValueFromIndex(i)) + "</option>";
  html += "</select>";
  AReply->SetContentType("text/html; charset=utf-8");
  AReply->WriteString(html);
}

// ===========================================================================
// TIWZQJQGridColModel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColModel, "IWZQJQGrid") {}

TIWZQJQGridColModel::TIWZQJQGridColModel(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridCol::StaticClass()) {}

// Lets a derived model hold its own class of columns.
TIWZQJQGridColModel::TIWZQJQGridColModel(rtl::TPersistent* AOwner, const std::string& APropName,
                                         const rtl::TClassInfo* AColClass)
    : TIWZQJSonList(AOwner, APropName, AColClass) {}

// The columns must go while FPosList and FNames still exist, because each one calls Forget on its
// way out. Left to the base destructor, that would come after both members are destroyed.
TIWZQJQGridColModel::~TIWZQJQGridColModel() { Clear(); }

TIWZQJQGridCol* TIWZQJQGridColModel::GetItemByName(const std::string& AName) const {
  auto it = FNames.find(AName);
  return it == FNames.end() ? nullptr : it->second;
}

// Searches by index name, which need not be unique or equal to the column name; the first match in
// collection order wins.
TIWZQJQGridCol* TIWZQJQGridColModel::GetItemByIndex(const std::string& AIndex) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetIdx() == AIndex) return GetItem(i);
  return nullptr;
}

// Checks for a clash before touching the map, so a refused name leaves it as it was. The old entry
// is removed only if it belongs to this column, since a new column arrives with a name it never
// registered.
void TIWZQJQGridColModel::Rename(TIWZQJQGridCol* ACol, const std::string& AOld, const std::string& ANew) {
  auto it = FNames.find(ANew);
  if (it != FNames.end() && it->second != ACol)
    throw EIWZQJQGrid(rtl::Format("A column named \"%s\" exists already!", {ANew}));
  if (auto old = FNames.find(AOld); old != FNames.end() && old->second == ACol) FNames.erase(old);
  FNames[ANew] = ACol;
}

// Removes by pointer and not by name, so it also works for a column that never got a name, and
// calling it again does no harm.
void TIWZQJQGridColModel::Forget(TIWZQJQGridCol* ACol) {
  std::erase(FPosList, ACol);
  std::erase_if(FNames, [ACol](const auto& e) { return e.second == ACol; });
}

bool TIWZQJQGridColModel::GetHasFrozenCols() const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetFrozen()) return true;
  return false;
}

bool TIWZQJQGridColModel::GetHasDifferentPositions() const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetPosition() != i) return true;
  return false;
}

// Lists the columns in display order as the browser numbers them, with the grid's own leading
// columns first. With two of those and A, B, C shown as C, A, B, the indexes 2, 0, 1 are shifted
// by two and the result is "[0,1,4,2,3]".
std::string TIWZQJQGridColModel::GetPosJSon(int ASystemColCount) const {
  std::string out = "[";
  auto add = [&out](int n) {
    // The text already holds the opening bracket, so a length above 1 means that a number came
    // before.
    if (out.size() > 1) out += ",";
    out += std::to_string(n);
  };
  for (int i = 0; i < ASystemColCount; ++i) add(i);
  for (TIWZQJQGridCol* col : FPosList) add(ASystemColCount + col->GetIndex());
  return out + "]";
}

}  // namespace zq

/*
 * Renders a query builder driven by the EasyQuery scripts and answers the requests its page sends
 * back. The option objects become JSON literals that WriteWidgetScript puts into the
 * EQ.client.init and EQ.view.init calls, and the client literal carries the action URLs, by
 * default built on the one GetServerUrl registers for the session. ServerUrlHandler receives those
 * requests, chooses a method by ActionName and writes its JSON value as the reply. Models are read
 * below the web content folder, saved queries from the session's folder and then the program's,
 * and SQL text comes from an HTTP service through BuildSQLQuery. Option objects reach the builder
 * through their owners, so they depend on being owned by one.
 */
#include "components/grid/IWZQJQSQLBuilder.h"

#include <filesystem>
#include <regex>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/StringList.h"
#include "platform/db/DB.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace {

ISuperObject NewObject() { return ISuperObject(new TSuperObject(stObject)); }

// The lines of a text, each ended with the string list's CR LF (a file's
// text as the builder reads and writes it; "" stays "").
std::string CrLfLines(std::string_view AText) {
  rtl::TStringList lines;
  lines.SetText(AText);
  return lines.GetText();
}

// A file's text: its byte-order mark honoured, the lines ended with CR LF.
std::string ReadTextFile(const std::string& APath) {
  rtl::TStringList lines;
  lines.LoadFromFile(APath);
  return lines.GetText();
}

// JSON text parsed leniently; none for an empty text.
ISuperObject ParseFileText(const std::string& AText) {
  if (AText.empty()) return {};
  return SO(AText);
}

}  // namespace

// ===========================================================================
// The panels
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderClientEntitiesPanelShowAttributes, "IWZQJQSQLBuilder") {
  ZQ_OPTION_PUBLISH(c, ZQ_SQLB_SHOWATTRS);
}
// The list ZQ_SQLB_SHOWATTRS feeds both the published properties above and the members here, so an
// option added to the list appears in both places. The other option classes below follow the same
// pattern, each with its own list.
void TIWZQJQSQLBuilderClientEntitiesPanelShowAttributes::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_SHOWATTRS);
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderPanel, "IWZQJQSQLBuilder") {}

TIWZQJQCustomSQLBuilder* TIWZQJQSQLBuilderPanel::GetSQLBuilder() const { return OwnerOf<TIWZQJQCustomSQLBuilder>(); }

// WriteWidgetScript assigns this expression to the script variable inst and runs the panel's
// setters on it, so it has to be script code that yields the panel's element, not a bare id.
std::string TIWZQJQSQLBuilderPanel::GetWidgetElement() { return PanelSelector(); }

// A panel has no script of its own to update: its changes go to the builder that owns it, whose
// WriteWidgetScript knows how to write the setters of a TIWZQJQSQLBuilderPanel.
void TIWZQJQSQLBuilderPanel::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomSQLBuilder>(this, AMembers, AScript);
}

namespace {
// The panels don't store where they are on the page; that is kept in the builder's view options.
// Gives null for a panel without an owning builder, and the PanelSelector methods turn that into
// an empty string.
TIWZQJQSQLBuilderViewOptions* ViewOf(const TIWZQJQSQLBuilderPanel* APanel) {
  TIWZQJQCustomSQLBuilder* b = APanel->GetSQLBuilder();
  return b ? b->GetSQLBuilderOptions()->GetView() : nullptr;
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderClientEntitiesPanel, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_ENTITIES); }
void TIWZQJQSQLBuilderClientEntitiesPanel::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_ENTITIES);
}
std::string TIWZQJQSQLBuilderClientEntitiesPanel::PanelSelector() {
  auto* v = ViewOf(this);
  return v ? v->GetEntitiesPanelJQSel() : std::string();
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderClientColumnsPanel, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_COLUMNS); }
void TIWZQJQSQLBuilderClientColumnsPanel::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_COLUMNS);
}
std::string TIWZQJQSQLBuilderClientColumnsPanel::PanelSelector() {
  auto* v = ViewOf(this);
  return v ? v->GetColumnsPanelJQSel() : std::string();
}

// The query arrives as JSON text and is parsed first, so the script gets an object literal as its
// argument and not a quoted string.
std::string TIWZQJQSQLBuilderClientColumnsPanel::jsSetQuery(const std::string& AQueryJson) {
  return jsCall("setQuery", {TZQValue::Json(SONil2Null(SO(AQueryJson)))});
}

// Each id is itself JSON text, so a string id has to come with its quotes. Exactly one id is
// passed as the bare value, while two or more go as an array; an empty vector gives an empty
// array. For example, the ids "A" and "B" with index 2 produce the arguments ["A","B"] and 2, and
// "A" alone produces "A" and 2.
std::string TIWZQJQSQLBuilderClientColumnsPanel::jsAddNewColumn(const std::vector<std::string>& AAttrIds, int AIndex) {
  ISuperObject ids;
  if (AAttrIds.size() == 1) {
    ids = SONil2Null(SO(AAttrIds.front()));
  } else {
    ids = ISuperObject(new TSuperObject(stArray));
    for (const std::string& id : AAttrIds) ids->AsArray()->Add(SONil2Null(SO(id)));
  }
  return jsCall("addNewColumn", {TZQValue::Json(ids), TZQValue::Int(AIndex)});
}

std::string TIWZQJQSQLBuilderClientColumnsPanel::jsAddColumn(const std::string& AColumnJson, int) {
  return jsCall("addColumn", {TZQValue::Json(SONil2Null(SO(AColumnJson)))});
}

std::string TIWZQJQSQLBuilderClientColumnsPanel::jsRemoveColumn(const std::string& AColumnJson) {
  return jsCall("removeColumn", {TZQValue::Json(SONil2Null(SO(AColumnJson)))});
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderClientQueryPanel, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_QUERY); }
void TIWZQJQSQLBuilderClientQueryPanel::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_QUERY);
}
std::string TIWZQJQSQLBuilderClientQueryPanel::PanelSelector() {
  auto* v = ViewOf(this);
  return v ? v->GetQueryPanelJQSel() : std::string();
}

// ===========================================================================
// The client and the view
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderClientOptionsActionsUrl, "IWZQJQSQLBuilder") {
  ZQ_OPTION_PUBLISH(c, ZQ_SQLB_ACTIONSURL);
}
void TIWZQJQSQLBuilderClientOptionsActionsUrl::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_ACTIONSURL);
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderClientOptions, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_CLIENT); }

TIWZQJQSQLBuilderClientOptions::TIWZQJQSQLBuilderClientOptions(rtl::TPersistent* AOwner,
                                                               const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQSQLBuilderClientOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_CLIENT);
}

namespace {
// The three panel ids of the view, each only when it names a place.
void PutPanelIds(TIWZQJQSQLBuilderViewOptions* AView, const ISuperObject& AJson) {
  // Both callers may have no view at hand, as when the options are not owned by a builder; the
  // literal then stays as it is.
  if (!AView) return;
  const std::pair<const char*, TIWZQJQSQLBuilderPlace> ids[] = {
      {"columnsPanelId", sqplColumnsPanel}, {"queryPanelId", sqplQueryPanel}, {"entitiesPanelId", sqplEntitiesPanel}};
  // A place without a name adds no key, so the literal holds no empty ids. This also lets
  // EntitiesPanelValue tell by IsEmpty whether there is anything to write.
  for (const auto& [name, place] : ids)
    if (std::string id = AView->GetPlaceHTMLName(place); !id.empty()) AJson->AsObject()->PutS(name, id);
}
}  // namespace

// Writes the entitiesPanel member: the panel's own options joined with the ids of the three
// panels. The ids are put last, so they replace a member of the same name already in the literal.
// If neither the options nor the view supply anything, the member is left out altogether.
bool TIWZQJQSQLBuilderClientOptions::EntitiesPanelValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSQLBuilderClientOptions*>(AOptions);
  TIWZQJQSQLBuilderClientEntitiesPanel* panel = o->GetEntitiesPanel();
  ISuperObject literal = panel->GetJSon();
  // GetJSon may give nothing or something other than an object; the ids still need an object to go
  // into.
  if (!literal || !literal->AsObject()) literal = NewObject();
  auto* b = o->OwnerOf<TIWZQJQCustomSQLBuilder>();
  PutPanelIds(b ? b->GetSQLBuilderOptions()->GetView() : nullptr, literal);
  if (!literal->AsObject()->IsEmpty()) AJson->AsObject()->PutO("entitiesPanel", literal);
  return true;
}

// Builds the argument of EQ.client.init: the plain options, then the model link, the panel ids and
// the six action URLs. Without an owning builder only the plain options are returned, since the
// rest is taken from it.
ISuperObject TIWZQJQSQLBuilderClientOptions::GetClientLiteral() {
  auto* b = OwnerOf<TIWZQJQCustomSQLBuilder>();
  ISuperObject literal = GetJSon();
  if (!literal || !literal->AsObject()) literal = NewObject();
  if (!b) return literal;
  // JSONFileNameURL throws when the data model has no JSON file name, so rendering the widget
  // requires that name to be set. The link given here is also a form of model name that
  // ReadModelFile accepts, as it cuts the URL base off again.
  literal->AsObject()->PutS("modelName", b->GetSQLBuilderDataModel()->JSONFileNameURL());
  PutPanelIds(b->GetSQLBuilderOptions()->GetView(), literal);
  TIWZQJQSQLBuilderClientOptionsActionsUrl* custom = GetCustomActionsUrl();
  // The first call registers the URL for the session. Without a session the result is empty, and
  // an action URL then consists of its query part alone, such as "?ActionName=LoadModel".
  const std::string url = b->GetServerUrl();
  // The order of this table must match the order of the string members in ZQ_SQLB_ACTIONSURL,
  // because the loop below reads the custom URL by the same index. The second column holds the
  // action names ServerUrlHandler compares with.
  const std::pair<const char*, const char*> actions[] = {
      {"loadModelUrl", "LoadModel"}, {"buildQueryUrl", "BuildQuery"}, {"executeQueryUrl", "ExecuteQuery"},
      {"loadQueryUrl", "LoadQuery"}, {"saveQueryUrl", "SaveQuery"},   {"listRequestUrl", "ListRequest"}};
  for (int i = 0; i < 6; ++i) {
    // A URL set by the program wins and is used unchanged, with no ActionName added. An empty one
    // falls back to the builder's own URL: for index 1 that is the URL followed by
    // "?ActionName=BuildQuery".
    const std::string own = custom->GetStringValue(i);
    literal->AsObject()->PutS(actions[i].first,
                              own.empty() ? url + "?ActionName=" + actions[i].second : own);
  }
  return literal;
}

std::string TIWZQJQSQLBuilderClientOptions::jsInit(const ISuperObject& ALiteral) {
  return TZQScriptWriter("EQ.client.init(")
      .Json(SONil2Null(ALiteral), TZQJsonDialect::OptionLiteral)
      .Code(");")
      .Take();
}

// Sends the initialisation statement for a literal the caller supplies, so members that
// GetClientLiteral would add, such as modelName and the action URLs, are present only if the
// caller put them there.
void TIWZQJQSQLBuilderClientOptions::Init(const ISuperObject& ALiteral) { ZQSendStatements(this, jsInit(ALiteral)); }

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderViewOptions, "IWZQJQSQLBuilder") {
  ZQ_OPTION_PUBLISH(c, ZQ_SQLB_VIEW);
  using T = TIWZQJQSQLBuilderViewOptions;
// Publishes the control of one place: ZQ_SQLB_PUBLISH_PLACE(SqlPanel) makes a property
// SqlPanelCtrl over GetSqlPanelCtrl and SetSqlPanelCtrl. The control itself is a server object;
// what the page gets is the HTML name that GetPlaceHTMLName derives from it.
#define ZQ_SQLB_PUBLISH_PLACE(Name)                                                            \
  c.Prop(#Name "Ctrl", [](T* v) { return v->Get##Name##Ctrl(); },                             \
         [](T* v, vcl::TControl* a) { v->Set##Name##Ctrl(a); })                               \
      .Attribute(zqpaServerOnly);
  ZQ_SQLB_PUBLISH_PLACE(ResultPanel)
  ZQ_SQLB_PUBLISH_PLACE(SqlPanel)
  ZQ_SQLB_PUBLISH_PLACE(ClearQueryButton)
  ZQ_SQLB_PUBLISH_PLACE(LoadTempQueryButton)
  ZQ_SQLB_PUBLISH_PLACE(SaveTempQueryButton)
  ZQ_SQLB_PUBLISH_PLACE(ExecuteQueryButton)
  ZQ_SQLB_PUBLISH_PLACE(ExportButtons)
  ZQ_SQLB_PUBLISH_PLACE(ColumnsPanel)
  ZQ_SQLB_PUBLISH_PLACE(QueryPanel)
  ZQ_SQLB_PUBLISH_PLACE(EntitiesPanel)
#undef ZQ_SQLB_PUBLISH_PLACE
}

// APlace serves both as the place and as an index into the member list, so the ten places must
// have the same numbers in TIWZQJQSQLBuilderPlace as their members have in ZQ_SQLB_VIEW. A change
// of order in one of them would write a name under the wrong key.
template <int APlace>
bool TIWZQJQSQLBuilderViewOptions::PlaceValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* v = static_cast<TIWZQJQSQLBuilderViewOptions*>(AOptions);
  const std::string name = v->GetPlaceHTMLName(static_cast<TIWZQJQSQLBuilderPlace>(APlace));
  if (!name.empty()) AJson->AsObject()->PutS(v->GetMemberList()->GetItem(APlace)->GetName(), name);
  return true;
}

void TIWZQJQSQLBuilderViewOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_VIEW);
}

// The controls live in FCtrls, outside the member list, so they are cleared separately. If one
// stayed, it would go on overriding the id text of its place after a reset.
void TIWZQJQSQLBuilderViewOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  for (vcl::TControl*& c : FCtrls) c = nullptr;
}

// A control assigned to the place takes precedence over the id text. With a control in the SQL
// panel's place, for instance, the text of sqvoSqlPanelId isn't read at all; it counts again once
// the control is cleared.
std::string TIWZQJQSQLBuilderViewOptions::GetPlaceHTMLName(TIWZQJQSQLBuilderPlace APlace) {
  if (vcl::TControl* c = FCtrls[APlace]) return ZQGetCtrlHTMLName(c);
  // The id members of the ten places, in place order.
  static constexpr int kIdMember[PlaceCount] = {
      sqvoResultPanelId,         sqvoSqlPanelId,       sqvoClearQueryButtonId, sqvoLoadTempQueryButtonId,
      sqvoSaveTempQueryButtonId, sqvoExecuteQueryButtonId, sqvoExportButtonsId, sqvoColumnsPanelId,
      sqvoQueryPanelId,          sqvoEntitiesPanelId};
  // The id members are not numbered like the places, hence the table: GetStringValue needs a
  // member's index, while APlace is only a position from 0 to PlaceCount - 1. A new place needs
  // its entry at the same position here.
  return GetStringValue(kIdMember[APlace]);
}

std::string TIWZQJQSQLBuilderViewOptions::GetPlaceJQSel(TIWZQJQSQLBuilderPlace APlace) {
  return TZQPart::Id(GetPlaceHTMLName(APlace)).Code();
}

// Called from Notification when a component is removed, so that a place does not keep a pointer to
// it. The comparison is made on TComponent pointers, and AControl need not be a control: another
// kind of component just matches nothing and gives false.
bool TIWZQJQSQLBuilderViewOptions::ClearControl(rtl::TComponent* AControl) {
  for (vcl::TControl*& c : FCtrls)
    if (c && static_cast<rtl::TComponent*>(c) == AControl) {
      c = nullptr;
      return true;
    }
  return false;
}

std::string TIWZQJQSQLBuilderViewOptions::jsInit(const ISuperObject& ALiteral) {
  return TZQScriptWriter("EQ.view.init(").Json(SONil2Null(ALiteral), TZQJsonDialect::OptionLiteral).Code(");").Take();
}

void TIWZQJQSQLBuilderViewOptions::Init(const ISuperObject& ALiteral) { ZQSendStatements(this, jsInit(ALiteral)); }

// ===========================================================================
// Operators
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderDefaultEditor, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_EDITOR); }
void TIWZQJQSQLBuilderDefaultEditor::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_EDITOR);
}

// Chooses the key by the number of items. None writes no member, one writes value with the item's
// text, and more write values with the whole list: a single item 5 becomes value: {text: "5"},
// while two items go out as the list's own JSON under values.
bool TIWZQJQSQLBuilderDefaultEditor::ValueValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJSonDynObjList* list = static_cast<TIWZQJQSQLBuilderDefaultEditor*>(AOptions)->GetValue();
  if (list->GetCount() == 0) return true;
  if (list->GetCount() == 1) {
    ISuperObject value = NewObject();
    value->AsObject()->PutS("text", rtl::VarToStr(list->GetItem(0)->GetValue()));
    AJson->AsObject()->PutO("value", value);
  } else {
    AJson->AsObject()->PutO("values", list->GetJSon());
  }
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderOperator, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_OPERATOR); }
void TIWZQJQSQLBuilderOperator::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_OPERATOR);
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderOperators, "IWZQJQSQLBuilder") {}
TIWZQJQSQLBuilderOperators::TIWZQJQSQLBuilderOperators(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSQLBuilderOperator::StaticClass()) {}

// Climbs from owner to owner until a builder is met, so it works at whatever depth the list is
// nested. Null means that the chain ended without one.
TIWZQJQCustomSQLBuilder* TIWZQJQSQLBuilderOperators::GetSQLBuilder() const {
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* b = dynamic_cast<TIWZQJQCustomSQLBuilder*>(o)) return b;
  return nullptr;
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderDSOptions, "IWZQJQSQLBuilder") {
  ZQ_OPTION_PUBLISH(c, ZQ_SQLB_DSOPTIONS);
  using T = TIWZQJQSQLBuilderDSOptions;
  // DataSource and DataSet are two ways to set the same thing: GetDataSet reads through
  // FDataSource, and SetDataSet creates a data source of its own. The one assigned last therefore
  // counts, as each setter first drops what the other left.
  c.Prop("DataSource", [](T* o) { return o->GetDataSource(); }, [](T* o, db::TDataSource* v) { o->SetDataSource(v); })
      .Attribute(zqpaServerOnly);
  c.Prop("DataSet", [](T* o) { return o->GetDataSet(); }, [](T* o, db::TDataSet* v) { o->SetDataSet(v); })
      .Attribute(zqpaServerOnly);
}

TIWZQJQSQLBuilderDSOptions::~TIWZQJQSQLBuilderDSOptions() { DropDataSource(); }

void TIWZQJQSQLBuilderDSOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_DSOPTIONS);
}

TIWZQJQSQLBuilderOptions* TIWZQJQSQLBuilderDSOptions::GetSQLBuilderOptions() const {
  return OwnerOf<TIWZQJQSQLBuilderOptions>();
}

db::TDataSet* TIWZQJQSQLBuilderDSOptions::GetDataSet() const {
  return FDataSource ? FDataSource->GetDataSet() : nullptr;
}

// Lets go of the current data source in the way its ownership asks for. One owned by the builder
// is freed; one belonging to somebody else only loses the notification that SetDataSource asked
// for. Without a builder neither can be decided, and only the fields are cleared.
void TIWZQJQSQLBuilderDSOptions::DropDataSource() {
  FOwnDataSet = nullptr;
  // Both fields are emptied before Free is called. Freeing a component owned by the builder sends
  // the builder a removal notice, and ComponentRemoved then finds no data source and returns at
  // once, so nothing is freed a second time.
  db::TDataSource* current = std::exchange(FDataSource, nullptr);
  if (!current) return;
  auto* b = OwnerOf<TIWZQJQCustomSQLBuilder>();
  if (b && current->GetOwner() == b)
    current->Free();
  else if (b)
    current->RemoveFreeNotification(b);
}

// Assigning the same source again has to stop here, since DropDataSource would free a source owned
// by the builder and the field would then take the dead pointer.
void TIWZQJQSQLBuilderDSOptions::SetDataSource(db::TDataSource* AValue) {
  if (AValue == FDataSource) return;
  DropDataSource();
  FDataSource = AValue;
  auto* b = OwnerOf<TIWZQJQCustomSQLBuilder>();
  // An owner hears of the removal of its components anyway, so only a source with another owner
  // needs the explicit request. DropDataSource makes the same distinction when it withdraws it.
  if (AValue && b && AValue->GetOwner() != b) AValue->FreeNotification(b);
}

void TIWZQJQSQLBuilderDSOptions::SetDataSet(db::TDataSet* AValue) {
  // Also covers null when no data set is present. A data source that already leads to this data
  // set is kept, even if it was assigned from outside.
  if (AValue == GetDataSet()) return;
  DropDataSource();
  auto* b = OwnerOf<TIWZQJQCustomSQLBuilder>();
  if (!AValue || !b) return;
  // Making the builder the owner is what marks the data source as ours: DropDataSource frees it by
  // that test. FOwnDataSet remembers the data set behind it, and stays null while the source comes
  // from outside.
  FDataSource = rtl::Create<db::TDataSource>(b);
  FDataSource->SetDataSet(AValue);
  FOwnDataSet = AValue;
  // Our own data source does not follow a freed data set: we do.
  AValue->FreeNotification(b);
}

// Answers whether the component was the data source, or the data set behind the builder's own one;
// Notification stops searching on true. The data source is tested first and merely forgotten,
// because it is already on its way out and must not be freed again from here.
bool TIWZQJQSQLBuilderDSOptions::ComponentRemoved(rtl::TComponent* AComponent) {
  if (!FDataSource || !AComponent) return false;
  if (AComponent == FDataSource) {
    FDataSource = nullptr;
    FOwnDataSet = nullptr;
    return true;
  }
  // The data set of our own data source goes: so does that data source.
  if (AComponent != FOwnDataSet) return false;
  DropDataSource();
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderOptions, "IWZQJQSQLBuilder") { ZQ_OPTION_PUBLISH(c, ZQ_SQLB_OPTIONS); }
void TIWZQJQSQLBuilderOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SQLB_OPTIONS);
}
TIWZQJQCustomSQLBuilder* TIWZQJQSQLBuilderOptions::GetSQLBuilder() const { return OwnerOf<TIWZQJQCustomSQLBuilder>(); }

// ===========================================================================
// The data model and the service settings
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSQLBuilderDataModel, "IWZQJQSQLBuilder") {
  using T = TIWZQJQSQLBuilderDataModel;
  c.Prop("XMLFileName", &T::GetXMLFileName, &T::SetXMLFileName);
  c.Prop("JSONFileName", &T::GetJSONFileName, &T::SetJSONFileName);
}

rtl::TPersistent* TIWZQJQSQLBuilderDataModel::GetOwner() const { return FOwner; }

namespace {
// Shared guard of the two link getters: an unset file name raises the caller's message instead of
// producing a link to nothing.
std::string ModelLink(const std::string& AFileName, const char* AMissing) {
  if (AFileName.empty()) throw rtl::Exception(AMissing);
  return ZQGetLink("", AFileName, false, false, true, true);
}
}  // namespace

std::string TIWZQJQSQLBuilderDataModel::XMLFileNameURL() const {
  return ModelLink(FXMLFileName, "The XML of DataModel is not specified!");
}

std::string TIWZQJQSQLBuilderDataModel::JSONFileNameURL() const {
  return ModelLink(FJSONFileName, "The JSON of DataModel is not specified!");
}

// Goes by the file name, not by the link, and reads through the owner's ReadModelFile, so the same
// rules on folder and extension apply and a missing name or file raises an exception.
std::string TIWZQJQSQLBuilderDataModel::GetXMLDataContent() const { return FOwner->ReadModelFile(FXMLFileName); }

// Copies the file names only and leaves FOwner alone, so the copy goes on resolving its files
// through its own builder. A source of another class, or null, is passed to the base class.
void TIWZQJQSQLBuilderDataModel::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQSQLBuilderDataModel*>(Source)) {
    FXMLFileName = s->FXMLFileName;
    FJSONFileName = s->FJSONFileName;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQSQLQueryBuilderService, "IWZQJQSQLBuilder") {
  using T = TIWZQJQSQLQueryBuilderService;
  c.Prop("ServiceHost", &T::GetServiceHost, &T::SetServiceHost);
  c.Prop("APIKey", &T::GetAPIKey, &T::SetAPIKey);
  c.Prop("UseService", &T::GetUseService, &T::SetUseService);
  c.Prop("SQLQueryBuilderServiceUrl", &T::GetSQLQueryBuilderServiceUrl, &T::SetSQLQueryBuilderServiceUrl);
  c.Prop("DataModelsGETServiceUrl", &T::GetDataModelsGETServiceUrl, &T::SetDataModelsGETServiceUrl);
  c.Prop("ConnectTimeout", &T::GetConnectTimeout, &T::SetConnectTimeout);
  c.Prop("ReadTimeout", &T::GetReadTimeout, &T::SetReadTimeout);
  c.Prop("DataModelsADDServiceUrl", &T::GetDataModelsADDServiceUrl, &T::SetDataModelsADDServiceUrl);
}

rtl::TPersistent* TIWZQJQSQLQueryBuilderService::GetOwner() const { return FOwner; }

// Adds a slash only if there is none at the end: "h" becomes "h/" and "h/" stays. An empty text
// becomes "/", which is why BuildSQLQuery checks the host for emptiness itself. Leading slashes
// are not touched, so service paths are best stored without one, like the defaults in ResetProps.
std::string TIWZQJQSQLQueryBuilderService::IncludeTrailingDelimiter(const std::string& AText) {
  return !AText.empty() && AText.back() == '/' ? AText : AText + "/";
}

std::string TIWZQJQSQLQueryBuilderService::GetBuildSQLQueryUrl() const {
  return IncludeTrailingDelimiter(FServiceHost) + FSQLQueryBuilderServiceUrl;
}

// Ends with a slash however the path was set, because BuildSQLQuery appends the encoded model name
// directly to it.
std::string TIWZQJQSQLQueryBuilderService::GetDataModelsGETUrl() const {
  return IncludeTrailingDelimiter(FServiceHost) + IncludeTrailingDelimiter(FDataModelsGETServiceUrl);
}

std::string TIWZQJQSQLQueryBuilderService::GetDataModelsADDUrl() const {
  return IncludeTrailingDelimiter(FServiceHost) + IncludeTrailingDelimiter(FDataModelsADDServiceUrl);
}

void TIWZQJQSQLQueryBuilderService::ResetProps() {
  FServiceHost.clear();
  FSQLQueryBuilderServiceUrl = "api/v1/SqlQueryBuilder";
  FDataModelsGETServiceUrl = "api/v1/DataModels/";
  FDataModelsADDServiceUrl = "api/v1/DataModels/Add";
  FConnectTimeout = 30000;
  FReadTimeout = 10000;
}

// Field by field, so a new setting has to be added here as well or it will be lost on assignment.
// The owner is not copied.
void TIWZQJQSQLQueryBuilderService::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQSQLQueryBuilderService*>(Source)) {
    FServiceHost = s->FServiceHost;
    FAPIKey = s->FAPIKey;
    FUseService = s->FUseService;
    FSQLQueryBuilderServiceUrl = s->FSQLQueryBuilderServiceUrl;
    FDataModelsGETServiceUrl = s->FDataModelsGETServiceUrl;
    FDataModelsADDServiceUrl = s->FDataModelsADDServiceUrl;
    FConnectTimeout = s->FConnectTimeout;
    FReadTimeout = s->FReadTimeout;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// ===========================================================================
// The component
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSQLBuilder, "IWZQJQSQLBuilder") {}

RTL_DEFINE_CLASS(TIWZQJQSQLBuilder, "IWZQJQSQLBuilder") {
  using T = TIWZQJQCustomSQLBuilder;
  c.Prop("SQLBuilderOptions", &T::GetSQLBuilderOptions, &T::SetSQLBuilderOptions);
  c.Prop("SQLQueryBuilderService", &T::GetSQLQueryBuilderService, &T::SetSQLQueryBuilderService);
  c.Prop("SQLBuilderDataModel", &T::GetSQLBuilderDataModel, &T::SetSQLBuilderDataModel);
}

// The map event goes first, so that a request can't be led to a builder that is being taken apart.
// An empty FMapID means that nothing was registered. The options follow while this object is still
// a complete builder, since their data source options look for their owning builder when they drop
// the source.
TIWZQJQCustomSQLBuilder::~TIWZQJQCustomSQLBuilder() {
  if (!FMapID.empty()) DelZQJQMapEvents(FMapID);
  FOptions.Free();
  delete FService;
  delete FDataModel;
}

// Created on first use and owned by the builder until its destructor. The data model below works
// likewise, so code that may run before either is touched should call the getters and not read the
// fields.
TIWZQJQSQLQueryBuilderService* TIWZQJQCustomSQLBuilder::GetSQLQueryBuilderService() {
  if (!FService) FService = new TIWZQJQSQLQueryBuilderService(this);
  return FService;
}

TIWZQJQSQLBuilderDataModel* TIWZQJQCustomSQLBuilder::GetSQLBuilderDataModel() {
  if (!FDataModel) FDataModel = new TIWZQJQSQLBuilderDataModel(this);
  return FDataModel;
}

void TIWZQJQCustomSQLBuilder::ResetJSonProps() {
  TIWZQJQComponent::ResetJSonProps();
  GetSQLBuilderOptions()->ResetProps();
  GetSQLQueryBuilderService()->ResetProps();
  GetSQLBuilderDataModel()->ResetProps();
}

// The id is made once and then kept: the URL is registered under it and the destructor removes the
// registration by it, so a change in between would leave the old entry behind.
const std::string& TIWZQJQCustomSQLBuilder::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomSQLBuilder::GetServerUrl() {
  // Registered once and remembered. The empty result of a call without a session is not stored, so
  // a later call within a session still registers.
  if (!FServerUrl.empty()) return FServerUrl;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session (the designer's page) nothing is registered: a URL
  // that every session could reach would save any visitor's queries.
  if (!session) return {};
  // SaveQuery writes: every action asks for the page's request token.
  FServerUrl = AddZQJQMapEvent(GetMapID(), "EasyQuery", session->GetAppID(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomSQLBuilder::ServerUrlHandler), mrtError, this,
                               maChangesState);
  return FServerUrl;
}

// Keeps the options free of pointers to removed components. During the builder's own destruction
// the options may already be gone, so it returns early then. Peek is used as it may answer null,
// in which case there are no references to clear.
void TIWZQJQCustomSQLBuilder::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying()) return;
  TIWZQJQSQLBuilderOptions* o = FOptions.Peek();
  if (!o) return;
  if (o->GetSourceOptions()->ComponentRemoved(AComponent)) return;
  o->GetView()->ClearControl(AComponent);
}

// --- scripts -------------------------------------------------------------------------

std::string TIWZQJQCustomSQLBuilder::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJQComponent::GetRenderScript() + ZQLinesText(TZQBreaks::AfterEach, lines);
}

// Has two modes. With AChanged null, as GetRenderScript calls it, it writes the whole start-up
// script; with a list of changes it writes only the setters of the panel they belong to, for a
// page where the widget already runs.
void TIWZQJQCustomSQLBuilder::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // The list's setter tells whose options changed. If it's missing, or its object is not a
    // panel, nothing is written, so changes to the client or view options produce no script here.
    auto* panel = dynamic_cast<TIWZQJQSQLBuilderPanel*>(AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr);
    if (!panel) return;
    // The setters are written into a text first, so that the variable inst is declared only if
    // there is at least one setter to use it.
    const std::string setters = TZQWidgetOps::Text([&](TZQWidgetOps& p) {
      ZQOptionSetters(p, TZQPart::Expr("inst"), panel->GetWidgetName(), panel, AChanged);
    });
    // One line: the panel's variable and its setters run together.
    if (!setters.empty()) ops.Splice(TZQScriptWriter("var inst=").Code(panel->GetWidgetElement()).Code(";").Code(setters).Take());
    return;
  }
  TIWZQJQSQLBuilderOptions* o = GetSQLBuilderOptions();
  {
    // The initialisation is a named function because it is either called directly or handed over
    // as a callback further down. The inner braces end the life of init, which closes the
    // function's block before the page-ready code starts.
    auto init = ops.Block("function initsqlbuilder(){", "}");
    // The client comes before the view, and its literal is built by GetClientLiteral, not by
    // GetJSon alone: the latter lacks the model link and the action URLs.
    ops.Splice(o->GetClient()->jsInit(o->GetClient()->GetClientLiteral()));
    ops.Splice(o->GetView()->jsInit(o->GetView()->GetJSon()));
  }
  // Once the page is ready, as ZQReadyScript writes it.
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
  // An address for the Google loader changes the path to the start. Without it initsqlbuilder runs
  // as soon as the page is ready; with it the page first fetches the loader, then the corechart
  // package, and only the callback of that starts the widget. The view must not be initialised
  // earlier if it is to find the charts loaded.
  if (const std::string api = o->GetView()->GetGoogleJsAPI(); api.empty()) {
    ops.Raw("initsqlbuilder();");
  } else {
    ops.Splice(TZQScriptWriter("$.getScript(").Str(api).Code(",function(){").Take());
    ops.Raw("  google.load(\"visualization\", \"1.0\", {packages:[\"corechart\"], \"callback\" : initsqlbuilder});");
    ops.Raw("});");
  }
  ops.Raw("});");
}

iw::TIWHTMLTagPtr TIWZQJQCustomSQLBuilder::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  // The style links keep their backslash; the browser asks for the
  // slash form, which the web files folder serves.
  ZQAddLinkFile(AContext, ZQCssUrlBase, "easyquery\\easyquery.css", IsDesigning());
  ZQAddLinkFile(AContext, ZQCssUrlBase, "easyquery\\eqview.css", IsDesigning());
  return tag;
}

void TIWZQJQCustomSQLBuilder::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // The files are listed in this order, eq.all before eq.view, in both the full and the minified
  // form. The IndexOf test keeps a file from being listed twice, for example when a second builder
  // adds to the same list.
  for (const std::string& f : {std::string(debug ? "easyquery/eq.all.js" : "easyquery/eq.all.min.js"),
                               std::string(debug ? "easyquery/eq.view.js" : "easyquery/eq.view.min.js")})
    if (AList->IndexOf(f) < 0) AList->Add(f);
}

namespace {
// A null argument leaves the parentheses empty: buildQuery without one gives
// "EQ.view.buildQuery();", whereas loadModel gets an object literal between them. ClientCall does
// the same for EQ.client.
std::string ViewCall(std::string_view AMethod, const ISuperObject& AArg) {
  TZQScriptWriter w("EQ.view.");
  w.Code(AMethod).Code("(");
  if (AArg) w.Json(AArg, TZQJsonDialect::Setter);
  return w.Code(");").Take();
}
std::string ClientCall(std::string_view AMethod, const ISuperObject& AArg) {
  TZQScriptWriter w("EQ.client.");
  w.Code(AMethod).Code("(");
  if (AArg) w.Json(AArg, TZQJsonDialect::Setter);
  return w.Code(");").Take();
}
ISuperObject OneMember(const char* AName, const std::string& AValue) {
  ISuperObject o = NewObject();
  o->AsObject()->PutS(AName, AValue);
  return o;
}
}  // namespace

// The js methods return the statement as text for use in a script of the caller's; their namesakes
// without the prefix add that text to the current response. Names are checked while the text is
// built, so a bad one raises before anything is added.
std::string TIWZQJQCustomSQLBuilder::jsLoadModel(const std::string& AModelName) {
  if (AModelName.empty()) throw rtl::Exception("Invalid model name!");
  return ViewCall("loadModel", OneMember("modelName", AModelName));
}
void TIWZQJQCustomSQLBuilder::LoadModel(const std::string& AModelName) {
  AddJavaScriptToResponse(jsLoadModel(AModelName), false, false);
}

std::string TIWZQJQCustomSQLBuilder::jsLoadQuery(const std::string& AFileName) {
  if (AFileName.empty()) throw rtl::Exception("Invalid file name!");
  return ViewCall("loadQuery", OneMember("queryName", AFileName));
}
void TIWZQJQCustomSQLBuilder::LoadQuery(const std::string& AFileName) {
  AddJavaScriptToResponse(jsLoadQuery(AFileName), false, false);
}

std::string TIWZQJQCustomSQLBuilder::jsClearQuery() { return ClientCall("clearQuery", {}); }
void TIWZQJQCustomSQLBuilder::ClearQuery() { AddJavaScriptToResponse(jsClearQuery(), false, false); }

std::string TIWZQJQCustomSQLBuilder::jsSaveQuery(const std::string& AQuery, const std::string& AFileName) {
  if (AQuery.empty()) throw rtl::Exception("Invalid query!");
  if (AFileName.empty()) throw rtl::Exception("Invalid file name!");
  ISuperObject arg = OneMember("query", AQuery);
  arg->AsObject()->PutS("queryName", AFileName);
  return ClientCall("saveQuery", arg);
}
void TIWZQJQCustomSQLBuilder::SaveQuery(const std::string& AQuery, const std::string& AFileName) {
  AddJavaScriptToResponse(jsSaveQuery(AQuery, AFileName), false, false);
}

std::string TIWZQJQCustomSQLBuilder::jsBuildQuery() { return ViewCall("buildQuery", {}); }
void TIWZQJQCustomSQLBuilder::BuildQuery() { AddJavaScriptToResponse(jsBuildQuery(), false, false); }

std::string TIWZQJQCustomSQLBuilder::jsBuildAndExecute() { return ViewCall("buildAndExecute", {}); }
void TIWZQJQCustomSQLBuilder::BuildAndExecute() { AddJavaScriptToResponse(jsBuildAndExecute(), false, false); }

// --- files ---------------------------------------------------------------------------

std::string TIWZQJQCustomSQLBuilder::ReadModelFile(const std::string& AName) const {
  if (AName.empty()) throw rtl::Exception("Empty file name!");
  std::string name = AName;
  // Without a server controller the files are looked for below the current directory, and no URL
  // base is cut off.
  const std::string content = iw::GServerController ? iw::GServerController->GetContentPath() : std::string("./");
  // A link as the pages write it: the server's URL base first, then the
  // path below the web files folder.
  if (iw::GServerController) {
    const std::string& base = iw::GServerController->GetURLBase();
    // The slash after the base belongs to the test, but is not erased. With the base "/app", the
    // name "/app/files/Sales" becomes "/files/Sales", while "/apples/Sales" is left whole, as
    // "/app" is only the start of a longer word there.
    if (!base.empty() && name.rfind(base + "/", 0) == 0) name.erase(0, base.size());
  }
  // The leading slash has to go so that the name is a path relative to the content folder.
  // "/files/Sales" turns into "files/Sales", and the next line completes it to "files/Sales.json".
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  if (rtl::ExtractFileExt(name).empty()) name += ".json";
  const std::string ext = rtl::LowerCase(rtl::ExtractFileExt(name));
  std::string path;
  // The name can come from a request, so two conditions hold before the disk is touched: the
  // extension is .json or .xml in either case, and the joined path lies inside the content folder.
  // Failing either gives the same message, and path is filled in only by the join.
  if ((ext != ".json" && ext != ".xml") || !rtl::TryJoinPathInside(content, name, path))
    throw EIWZQJQuery("Invalid model name!");
  if (!std::filesystem::is_regular_file(path)) throw EIWZQJQuery("File not found: \"" + name + "\"!");
  return ReadTextFile(path);
}

namespace {
/// A query's file name: letters, digits, "-" and "_", with ".json" (added
/// when missing); EIWZQJQuery "Invalid query name!" for any other name.
std::string QueryFileName(const std::string& AName) {
  static const std::regex kName("[A-Za-z0-9_-]+(\\.json)?");
  // regex_match requires the whole name to fit, so a slash, a blank or a second dot is refused, as
  // is the empty name. "sales-2" gives "sales-2.json" and "sales.json" stays; "sales.JSON" is
  // refused, because the pattern is case-sensitive.
  if (!std::regex_match(AName, kName)) throw EIWZQJQuery("Invalid query name!");
  return rtl::ExtractFileExt(AName).empty() ? AName + ".json" : AName;
}
}  // namespace

// The place SaveJSonToFile writes to and LoadQueryValue looks in first. It only forms the path:
// the file, and even the queries folder, may not exist yet.
std::string TIWZQJQCustomSQLBuilder::QueryFilePath(const std::string& AName) {
  const std::string name = QueryFileName(AName);
  // What a visitor saves is the visitor's own: it lives in the session's
  // folder, which no other session reads, and goes with the session.
  const std::string folder = ZQGetUserCacheDir(false);
  if (folder.empty()) throw EIWZQJQuery("No session to keep the query for!");
  return rtl::JoinPathInside(folder + "queries/", name);
}

// Queries supplied with the program, shared by the sessions. LoadQueryValue reads from here,
// whereas SaveJSonToFile writes only to the path from QueryFilePath, so saving under the same name
// hides a supplied query for that session without changing it.
std::string TIWZQJQCustomSQLBuilder::ProgramQueryFilePath(const std::string& AName) {
  const std::string name = QueryFileName(AName);
  const std::string folder =
      iw::GServerController ? iw::GServerController->GetQueryFolder() : std::string("queries/");
  return rtl::JoinPathInside(folder, name);
}

void TIWZQJQCustomSQLBuilder::SaveJSonToFile(const std::string& AText, const std::string& AFileName) {
  if (AFileName.empty()) throw rtl::Exception("Invalid query file name!");
  const std::string path = QueryFilePath(AFileName);
  const std::string text = CrLfLines(AText);
  // The size is counted in bytes after the line ends were normalised, as the file will hold it.
  // With a limit of 10, a line of 8 characters plus CR LF just fits and one of 9 is refused. A
  // limit of 0 or less switches the check off.
  if (FMaxQuerySize > 0 && static_cast<std::int64_t>(text.size()) > FMaxQuerySize)
    throw EIWZQJQuery("The query is too large to be saved!");
  std::error_code ec;
  // The first save of a session finds no queries folder, so it is created here. Passing ec stops a
  // failure from throwing at this point; the write that follows has to cope with whatever folder
  // there is.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  iw::TIWDiskQuota::WriteCountedFile(nullptr, path, text);
}

// --- the data URL ----------------------------------------------------------------------

ISuperObject TIWZQJQCustomSQLBuilder::LoadModelValue(rtl::TStrings* AParams) {
  // A missing modelType counts as "file". Another type yields no value and no exception, so the
  // caller has to be ready for a null result.
  const std::string type = AParams->GetValues("modelType");
  if (!type.empty() && !rtl::SameText(type, "file")) return {};
  const std::string name = AParams->GetValues("modelName");
  if (name.empty()) throw rtl::Exception("Invalid model name!");
  return ParseFileText(ReadModelFile(name));
}

// Serves both BuildQuery and ExecuteQuery. An empty statement, for example because the service is
// switched off, is reported as an error member in a normal reply; a missing query or a failing
// service raises an exception instead.
ISuperObject TIWZQJQCustomSQLBuilder::BuildQueryValue(rtl::TStrings* AParams, bool AExecute) {
  const std::string query = AParams->GetValues("queryJson");
  if (query.empty()) throw rtl::Exception("The query is empty!");
  const std::string sql = BuildSQLQuery(query);
  ISuperObject value = NewObject();
  if (sql.empty()) {
    value->AsObject()->PutS("error", "No statement received");
  } else {
    // The widget shows the statement as markup: the SQL is text in it.
    value->AsObject()->PutS("statement",
                            rtl::StringReplace(rtl::HTMLEscapeText(sql), "\\r\\n", "</br>", {rtl::rfReplaceAll}));
    // The two members differ in how they show line breaks. BuildSQLQuery marks a break by the four
    // characters \r\n, so "SELECT a\r\nFROM b" gets a break tag in statement and becomes "SELECT a
    // FROM b" in raw_sql. For statement the escaping has to come before the replacement, or the
    // inserted tag would be escaped too.
    value->AsObject()->PutS("raw_sql", rtl::StringReplace(sql, "\\r\\n", " ", {rtl::rfReplaceAll}));
  }
  if (AExecute) value->AsObject()->PutO("resultSet", NewObject());
  return value;
}

ISuperObject TIWZQJQCustomSQLBuilder::LoadQueryValue(rtl::TStrings* AParams) {
  const std::string name = AParams->GetValues("queryName");
  if (name.empty()) throw rtl::Exception("Invalid query name!");
  // The session's own query, else the program's query of that name.
  std::string path = QueryFilePath(name);
  // QueryFilePath has run by now and raises for a bad name or a missing session folder, so the
  // fallback is reached only when the session exists but has no such file.
  if (!std::filesystem::is_regular_file(path)) path = ProgramQueryFilePath(name);
  if (!std::filesystem::is_regular_file(path)) throw EIWZQJQuery("File not found: \"" + name + "\"!");
  return ParseFileText(ReadTextFile(path));
}

// Succeeds or throws: SaveJSonToFile raises when the name is refused or the text is too large, so
// the OK answer is built only after the file was written.
ISuperObject TIWZQJQCustomSQLBuilder::SaveQueryValue(rtl::TStrings* AParams) {
  const std::string name = AParams->GetValues("queryName");
  if (name.empty()) throw rtl::Exception("Invalid query name!");
  SaveJSonToFile(AParams->GetValues("queryJson"), name);
  return OneMember("result", "OK");
}

void TIWZQJQCustomSQLBuilder::ServerUrlHandler(const std::string&, rtl::TStrings* AParams,
                                               iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {
  // The action travels in the URL's query, the parameters in the post.
  std::string action = AParams ? AParams->GetValues("ActionName") : std::string();
  // The posted parameters are asked first and the URL's query only if they name no action. This
  // matches the default URLs from GetClientLiteral, which carry ActionName in their query.
  if (action.empty() && ARequest) action = ARequest->GetQueryFields().Values("ActionName");
  using TAction = ISuperObject (TIWZQJQCustomSQLBuilder::*)(rtl::TStrings*);
  // handler stays null for the two building actions, since BuildQueryValue takes an extra argument
  // and doesn't fit the TAction type; execute then tells ExecuteQuery from BuildQuery. The
  // comparisons ignore case.
  TAction handler = nullptr;
  bool execute = false;
  if (rtl::SameText(action, "LoadModel")) handler = &TIWZQJQCustomSQLBuilder::LoadModelValue;
  else if (rtl::SameText(action, "LoadQuery")) handler = &TIWZQJQCustomSQLBuilder::LoadQueryValue;
  else if (rtl::SameText(action, "SaveQuery")) handler = &TIWZQJQCustomSQLBuilder::SaveQueryValue;
  else if (rtl::SameText(action, "ListRequest")) return;
  else if (rtl::SameText(action, "ExecuteQuery")) execute = true;
  else if (!rtl::SameText(action, "BuildQuery")) {
    if (AResponse) {
      AResponse->SetContentType("application/json");
      AResponse->WriteString("{\"error\": \"Invalid EasyQuery Action Name!\"}");
    }
    return;
  }
  // The Value methods read from params without a test, so a call without parameters gets an empty
  // list; they then fail with their own messages about missing values.
  rtl::TStringList none;
  rtl::TStrings* params = AParams ? AParams : &none;
  // A failure leaves the reply to the data-URL service's error form alone.
  ISuperObject value = handler ? (this->*handler)(params) : BuildQueryValue(params, execute);
  // LoadModelValue and ParseFileText can both hand back no value, for a foreign model type or an
  // empty file, and value is dereferenced below.
  CheckNilSO(value);
  if (AResponse) {
    AResponse->SetContentType("application/json");
    AResponse->WriteString(value->AsJSon(false, true, true));
  }
}

// --- the service ---------------------------------------------------------------------

std::string TIWZQJQCustomSQLBuilder::BuildSQLQuery(const std::string& AQueryJson) {
  TIWZQJQSQLQueryBuilderService* s = GetSQLQueryBuilderService();
  // With the service switched off nothing is sent, and the settings checked below, host and model
  // file, need not be filled in.
  if (!s->GetUseService()) return {};
  net::TIdHTTP http;
  http.SetConnectTimeout(s->GetConnectTimeout());
  http.SetReadTimeout(s->GetReadTimeout());
  http.Request().SetUserAgent(ZQSQLBuilderUserAgent);
  if (!s->GetAPIKey().empty()) http.Request().CustomHeaders().SetValue("SQB-Key", s->GetAPIKey());

  // The service knows a model by its bare file name, which is cut from the link. The folder goes
  // before the extension, so that a dot in a folder name does no harm: "/files/v1.2/Sales.xml"
  // becomes "Sales.xml" and then "Sales". This line also raises if no XML file is set.
  std::string modelName = GetSQLBuilderDataModel()->XMLFileNameURL();
  if (std::size_t slash = modelName.rfind('/'); slash != std::string::npos) modelName.erase(0, slash + 1);
  if (std::size_t dot = modelName.rfind('.'); dot != std::string::npos) modelName.erase(dot);

  // Checked explicitly, because IncludeTrailingDelimiter would turn an empty host into "/" and the
  // requests would go out to a path without a host.
  if (s->GetServiceHost().empty()) throw rtl::Exception("Invalid DataModels service url!");
  http.Request().SetContentType("application/json");
  try {
    // Only success or failure matters here; the model returned is not used. The name is encoded
    // because it becomes part of the URL's path.
    http.Get(s->GetDataModelsGETUrl() + iw::HTTPEncode(modelName));
  } catch (const net::EIdHTTPProtocolException& e) {
    // Only 404 means that the model is unknown. Other protocol errors are passed on, since
    // uploading the model would not cure them, and connection failures are not caught here at all.
    if (e.GetErrorCode() != 404) throw;
    // The service does not know the model yet: it gets the XML form.
    http.Request().SetContentType("application/x-www-form-urlencoded");
    http.Request().SetAccept("application/json");
    // The model is read from disk only in this case, so a missing XML file goes unnoticed as long
    // as the service already knows the model.
    rtl::TStringStream xml(GetSQLBuilderDataModel()->GetXMLDataContent());
    http.Put(s->GetDataModelsADDUrl(), xml);
  }

  ISuperObject body = NewObject();
  body->AsObject()->PutS("modelName", modelName);
  // The query is parsed and put in as a nested value. Added as text it would arrive as one quoted
  // string.
  body->AsObject()->PutO("query", SONil2Null(SO(AQueryJson)));
  // The headers stay on the request object between calls, and the upload above may have left the
  // form type there, so the type is set again for the JSON body.
  http.Request().SetContentType("application/json");
  http.Request().SetAccept("application/json");
  rtl::TStringStream request(body->AsJSon(false, true, true));
  ISuperObject reply = SO(http.Post(s->GetBuildSQLQueryUrl(), request));
  // A reply that is not an object, or has no sql member, counts as no statement; BuildQueryValue
  // reports it to the page as an error member.
  if (!reply || !reply->AsObject()) return {};
  ISuperObject sql = reply->AsObject()->GetO("sql");
  if (!sql) return {};
  // The statement's line breaks as the "\r\n" escape the widgets' answer
  // turns into breaks; every other character stays as the service sent it
  // (a JSON escape of "/" or of a letter outside ASCII would show as such).
  rtl::TStringList lines;
  // A string is taken unquoted, anything else in its JSON form. SetText splits at the line breaks,
  // so a break at the very end adds no empty line.
  lines.SetText(sql->IsType(stString) ? sql->AsString() : sql->AsJSon(false, false, true));
  std::string text;
  // The escape goes between lines, not after the last one: the two lines "SELECT a" and "FROM b"
  // become the single text "SELECT a\r\nFROM b", in which the break is four visible characters.
  // BuildQueryValue searches for exactly this sequence, so both have to change together.
  for (int i = 0; i < lines.GetCount(); ++i) text.append(i ? "\\r\\n" : "").append(lines.Get(i));
  return text;
}

}  // namespace zq

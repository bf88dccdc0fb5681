// The SQL builder: a non-visual component that brings the EasyQuery widgets
// into a page (an entities panel, a columns panel, a query panel, and
// optional result and SQL panels and buttons, each placed on an element or a
// control the developer names). It writes the widgets' option literals and
// their start-up script, answers the widgets' actions on one data URL (load
// a data model, build or "execute" a query, load and save a query), and
// asks an outside query-building service for the SQL of a query. The SQL is
// shown, never run.
//
// Files: data models are read from the web files folder only (".json" for
// the widgets, ".xml" for the service). A query the browser saves lives in
// the session's own folder ("queries/" in its cache folder: no other visitor
// reads it, and it goes with the session) under a plain name the request
// gives ("TempQuery", letters, digits, "-" and "_", ".json" added), written
// within the session's disk and file quotas. Loading a name the session has
// not saved reads the program's query of that name from the server's query
// folder (TIWServerControllerBase::GetQueryFolder, outside the web files),
// which visitors never write.
//
// The service gets the developer's APIKey in the "SQB-Key" header of every
// request: over plain http that key travels in clear, so a ServiceHost that
// is not on the same machine should be an https address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace db {
class TDataSet;
class TDataSource;
}  // namespace db

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomSQLBuilder;
class TIWZQJQSQLBuilderOptions;

RTL_ENUM(TIWZQJQSQLBuilderOperatorValueKind, sqlovkScalar, sqlovkAttribute, sqlovkList)
RTL_ENUM(TIWZQJQSQLBuilderOperatorResType, sqlortString, sqlortUnknown)
RTL_ENUM(TIWZQJQSQLBuilderOperatorDefaultEditorType, sqlodetEDIT, sqlodetCUSTOMLIST, sqlodetDATETIME,
         sqlodetSQLLIST)

/// The user agent of every request to the query-building service.
inline constexpr const char* ZQSQLBuilderUserAgent = "Vornik 2.8.0.181: IWZQJQSQLBuilder component";

// ---------------------------------------------------------------------------
// The panels of the client
// ---------------------------------------------------------------------------

#define ZQ_SQLB_SHOWATTRS(X)                                                                       \
  X(sqsaUsedInConditions, UsedInConditions, Boolean, Auto, "usedInConditions", ZQDef(true))       \
  X(sqsaUsedInColumns, UsedInColumns, Boolean, Auto, "usedInColumns", ZQDef(true))                \
  X(sqsaUsedInSorting, UsedInSorting, Boolean, Auto, "usedInSorting", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderShowAttributesMember, ZQ_SQLB_SHOWATTRS)

/// Which attributes the entities panel lists.
class TIWZQJQSQLBuilderClientEntitiesPanelShowAttributes : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderClientEntitiesPanelShowAttributes, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_SHOWATTRS)
};

/// A panel widget of the client ("EntitiesPanel", "ColumnsPanel",
/// "QueryPanel") on the element its place in the view options names. A
/// change during a callback sets the option in the browser:
/// "var inst=<selector>;inst.<Panel>("option","<name>",<value>);".
class TIWZQJQSQLBuilderPanel : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderPanel, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  /// The builder writes the change (TIWZQJQCustomSQLBuilder::WriteWidgetScript).
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  std::string GetWidgetElement() override;
  /// The component that owns the panel (null for a free object).
  TIWZQJQCustomSQLBuilder* GetSQLBuilder() const;

 protected:
  /// The selector of the panel's place.
  virtual std::string PanelSelector() { return {}; }
};

#define ZQ_SQLB_ENTITIES(X)                                                                                       \
  X(sqepShowToolbar, ShowToolbar, Boolean, Auto, "showToolbar", ZQDef(true))                                      \
  X(sqepShowAddColumnButton, ShowAddColumnButton, Boolean, Auto, "showAddColumnButton", ZQDef(true))              \
  X(sqepShowAddConditionButton, ShowAddConditionButton, Boolean, Auto, "showAddConditionButton", ZQDef(true))     \
  X(sqepShowCheckboxes, ShowCheckboxes, Boolean, Auto, "showCheckboxes", ZQDef(true))                             \
  X(sqepClickableAttributes, ClickableAttributes, Integer, Auto, "clickableAttributes", ZQDef(0))                 \
  X(sqepDraggableAttributes, DraggableAttributes, Boolean, Auto, "draggableAttributes", ZQDef(true))              \
  X(sqepShowAttributes, ShowAttributes, Obj(TIWZQJQSQLBuilderClientEntitiesPanelShowAttributes), Auto,            \
    "showAttributes", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderEntitiesPanelMember, ZQ_SQLB_ENTITIES)

/// The entities panel: the tables and fields of the data model.
class TIWZQJQSQLBuilderClientEntitiesPanel : public TIWZQJQSQLBuilderPanel {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderClientEntitiesPanel, TIWZQJQSQLBuilderPanel)

 public:
  using TIWZQJQSQLBuilderPanel::TIWZQJQSQLBuilderPanel;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "EntitiesPanel"; }
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_ENTITIES)

 protected:
  std::string PanelSelector() override;
};

#define ZQ_SQLB_COLUMNS(X)                                                                                     \
  X(sqcpShowAddRow, ShowAddRow, Boolean, Auto, "showAddRow", ZQDef(true))                                      \
  X(sqcpShowHeader, ShowHeader, Boolean, Auto, "showHeader", ZQDef(true))                                      \
  X(sqcpShowColumnCaptions, ShowColumnCaptions, Boolean, Auto, "showColumnCaptions", ZQDef(true))              \
  X(sqcpAllowAggrColumns, AllowAggrColumns, Boolean, Auto, "allowAggrColumns", ZQDef(true))                    \
  X(sqcpAllowSorting, AllowSorting, Boolean, Auto, "allowSorting", ZQDef(true))                                \
  X(sqcpAttrElementFormat, AttrElementFormat, String, Auto, "attrElementFormat", ZQDef("{entity} {attr}"))     \
  X(sqcpAlwaysShowButtons, AlwaysShowButtons, Boolean, Auto, "alwaysShowButtons", ZQDef(false))                \
  X(sqcpAccentActiveColumn, AccentActiveColumn, Boolean, Auto, "accentActiveColumn", ZQDef(true))              \
  X(sqcpAdjustEntitiesMenuHeight, AdjustEntitiesMenuHeight, Boolean, Auto, "adjustEntitiesMenuHeight",         \
    ZQDef(true))                                                                                               \
  X(sqcpIsSubQuery, IsSubQuery, Boolean, Auto, "isSubQuery", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderColumnsPanelMember, ZQ_SQLB_COLUMNS)

/// The columns panel: the result columns of the query.
class TIWZQJQSQLBuilderClientColumnsPanel : public TIWZQJQSQLBuilderPanel {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderClientColumnsPanel, TIWZQJQSQLBuilderPanel)

 public:
  using TIWZQJQSQLBuilderPanel::TIWZQJQSQLBuilderPanel;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "ColumnsPanel"; }
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_COLUMNS)

  std::string jsSetQuery(const std::string& AQueryJson);
  void SetQuery(const std::string& AQueryJson) { Send(jsSetQuery(AQueryJson)); }
  std::string jsClearColumns(bool ARefresh) { return jsCall("clearColumns", {TZQValue::Bool(ARefresh)}); }
  void ClearColumns(bool ARefresh) { Send(jsClearColumns(ARefresh)); }
  /// One id is written as that id (parsed as JSON), several as an array.
  std::string jsAddNewColumn(const std::vector<std::string>& AAttrIds, int AIndex);
  void AddNewColumn(const std::vector<std::string>& AAttrIds, int AIndex) { Send(jsAddNewColumn(AAttrIds, AIndex)); }
  /// The index is not part of the script.
  std::string jsAddColumn(const std::string& AColumnJson, int AIndex);
  void AddColumn(const std::string& AColumnJson, int AIndex) { Send(jsAddColumn(AColumnJson, AIndex)); }
  std::string jsRemoveColumn(const std::string& AColumnJson);
  void RemoveColumn(const std::string& AColumnJson) { Send(jsRemoveColumn(AColumnJson)); }
  /// The id in single quotes, escaped as a single-quoted literal.
  std::string jsRemoveColumnByAttrId(const std::string& AAttrId) {
    return jsCall("removeColumnByAttrId", {TZQValue::Str(AAttrId, '\'')});
  }
  void RemoveColumnByAttrId(const std::string& AAttrId) { Send(jsRemoveColumnByAttrId(AAttrId)); }

 protected:
  std::string PanelSelector() override;
};

#define ZQ_SQLB_QUERY(X)                                                                                          \
  X(sqqpListRequestHandler, OnListRequestHandler, Func(TIWZQJSonFunc), Auto, "listRequestHandler", ZQDef().Args("")) \
  X(sqqpShowRootRow, ShowRootRow, Boolean, Auto, "showRootRow", ZQDef(true))                                      \
  X(sqqpShowAddRow, ShowAddRow, Boolean, Auto, "showAddRow", ZQDef(true))                                         \
  X(sqqpShowCheckboxes, ShowCheckboxes, Boolean, Auto, "showCheckboxes", ZQDef(false))                            \
  X(sqqpShowPoweredBy, ShowPoweredBy, Boolean, Auto, "showPoweredBy", ZQDef(true))                                \
  X(sqqpAlwaysShowButtonsInPredicates, AlwaysShowButtonsInPredicates, Boolean, Auto,                             \
    "alwaysShowButtonsInPredicates", ZQDef(false))                                                                \
  X(sqqpAlwaysShowButtonsInConditions, AlwaysShowButtonsInConditions, Boolean, Auto,                             \
    "alwaysShowButtonsInConditions", ZQDef(false))                                                                \
  X(sqqpShowConjunctions, ShowConjunctions, Boolean, Auto, "showConjunctions", ZQDef(true))                       \
  X(sqqpAccentActiveCondition, AccentActiveCondition, Boolean, Auto, "accentActiveCondition", ZQDef(true))        \
  X(sqqpActivateRootOnStart, ActivateRootOnStart, Boolean, Auto, "activateRootOnStart", ZQDef(true))              \
  X(sqqpDateFormatValue, DateFormatValue, String, Auto, "dateFormatValue", ZQDef("mm/dd/yy"))                     \
  X(sqqpDateFormatDisplay, DateFormatDisplay, String, Auto, "dateFormatDisplay", ZQDef("d MM, yy"))               \
  X(sqqpAttrElementFormat, AttrElementFormat, String, Auto, "attrElementFormat", ZQDef("{entity} {attr}"))
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderQueryPanelMember, ZQ_SQLB_QUERY)

/// The query panel: the conditions of the query.
class TIWZQJQSQLBuilderClientQueryPanel : public TIWZQJQSQLBuilderPanel {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderClientQueryPanel, TIWZQJQSQLBuilderPanel)

 public:
  using TIWZQJQSQLBuilderPanel::TIWZQJQSQLBuilderPanel;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "QueryPanel"; }
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_QUERY)

  std::string jsClearConditions() { return jsCall("clearConditions"); }
  void ClearConditions() { Send(jsClearConditions()); }
  std::string jsClearQuery() { return jsCall("clearQuery"); }
  void ClearQuery() { Send(jsClearQuery()); }
  std::string jsEditConditionValue() { return jsCall("editConditionValue"); }
  void EditConditionValue() { Send(jsEditConditionValue()); }
  /// Both ids in single quotes, escaped as single-quoted literals.
  std::string jsAddNewCondition(const std::string& AAttrId, const std::string& AOperatorId) {
    return jsCall("addNewCondition", {TZQValue::Str(AAttrId, '\''), TZQValue::Str(AOperatorId, '\'')});
  }
  void AddNewCondition(const std::string& AAttrId, const std::string& AOperatorId) {
    Send(jsAddNewCondition(AAttrId, AOperatorId));
  }

 protected:
  std::string PanelSelector() override;
};

// ---------------------------------------------------------------------------
// The client and the view
// ---------------------------------------------------------------------------

#define ZQ_SQLB_ACTIONSURL(X)                                                        \
  X(sqauLoadModelUrl, LoadModelUrl, String, Auto, "loadModelUrl", ZQDef(""))         \
  X(sqauBuildQueryUrl, BuildQueryUrl, String, Auto, "buildQueryUrl", ZQDef(""))      \
  X(sqauExecuteQueryUrl, ExecuteQueryUrl, String, Auto, "executeQueryUrl", ZQDef("")) \
  X(sqauLoadQueryUrl, LoadQueryUrl, String, Auto, "loadQueryUrl", ZQDef(""))         \
  X(sqauSaveQueryUrl, SaveQueryUrl, String, Auto, "saveQueryUrl", ZQDef(""))         \
  X(sqauListRequestUrl, ListRequestUrl, String, Auto, "listRequestUrl", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderActionsUrlMember, ZQ_SQLB_ACTIONSURL)

/// Addresses that replace the component's own URL of an action.
class TIWZQJQSQLBuilderClientOptionsActionsUrl : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderClientOptionsActionsUrl, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_ACTIONSURL)
};

#define ZQ_SQLB_CLIENT(X)                                                                                     \
  X(sqcoCustomActionsUrl, CustomActionsUrl, Obj(TIWZQJQSQLBuilderClientOptionsActionsUrl), Auto,              \
    "customActionUrl", ZQDef().ServerOnly())                                                                  \
  X(sqcoListRequestHandler, ListRequestHandler, Func(TIWZQJSonFunc), Auto, "listRequestHandler",              \
    ZQDef().Args("params, onResult"))                                                                         \
  X(sqcoEntitiesPanel, EntitiesPanel, Obj(TIWZQJQSQLBuilderClientEntitiesPanel), Auto, "entitiesPanel",       \
    ZQDef().Value(&TIWZQJQSQLBuilderClientOptions::EntitiesPanelValue))                                       \
  X(sqcoColumnsPanel, ColumnsPanel, Obj(TIWZQJQSQLBuilderClientColumnsPanel), Auto, "columnsPanel", ZQDef())  \
  X(sqcoQueryPanel, QueryPanel, Obj(TIWZQJQSQLBuilderClientQueryPanel), Auto, "queryPanel", ZQDef())          \
  X(sqcoDefaultQueryName, DefaultQueryName, String, Auto, "defaultQueryName", ZQDef("TempQuery.json"))
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderClientMember, ZQ_SQLB_CLIENT)

/// The options of the EasyQuery client object (EQ.client).
class TIWZQJQSQLBuilderClientOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderClientOptions, TIWZQJSon)

 public:
  TIWZQJQSQLBuilderClientOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_CLIENT)
  /// The entities panel's literal with the three panel ids added.
  static bool EntitiesPanelValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The client literal as the page gets it: the written members, then
  /// "modelName", the panel ids and the six action URLs.
  ISuperObject GetClientLiteral();
  /// "EQ.client.init(<literal>);" (null for none).
  std::string jsInit(const ISuperObject& ALiteral);
  void Init(const ISuperObject& ALiteral);
};

#define ZQ_SQLB_VIEW(X)                                                                                             \
  X(sqvoResultPanelId, ResultPanelId, String, Auto, "resultPanelId",                                                \
    ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<0>))                                                  \
  X(sqvoSqlPanelId, SqlPanelId, String, Auto, "sqlPanelId", ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<1>)) \
  X(sqvoClearQueryButtonId, ClearQueryButtonId, String, Auto, "clearQueryButtonId",                                 \
    ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<2>))                                                  \
  X(sqvoLoadTempQueryButtonId, LoadTempQueryButtonId, String, Auto, "loadQueryButtonId",                            \
    ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<3>))                                                  \
  X(sqvoSaveTempQueryButtonId, SaveTempQueryButtonId, String, Auto, "saveQueryButtonId",                            \
    ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<4>))                                                  \
  X(sqvoExecuteQueryButtonId, ExecuteQueryButtonId, String, Auto, "executeQueryButtonId",                           \
    ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<5>))                                                  \
  X(sqvoExportButtonsId, ExportButtonsId, String, Auto, "exportButtonsId",                                          \
    ZQDef("").Value(&TIWZQJQSQLBuilderViewOptions::PlaceValue<6>))                                                  \
  X(sqvoRebuildQueryOnChange, RebuildQueryOnChange, Boolean, Auto, "rebuildQueryOnChange", ZQDef(true))             \
  X(sqvoColumnsPanelId, ColumnsPanelId, String, Auto, "columnsPanelId", ZQDef("").ServerOnly())                     \
  X(sqvoQueryPanelId, QueryPanelId, String, Auto, "queryPanelId", ZQDef("").ServerOnly())                           \
  X(sqvoEntitiesPanelId, EntitiesPanelId, String, Auto, "entitiesPanelId", ZQDef("").ServerOnly())                  \
  X(sqvoBuildQuerySuccess, OnBuildQuerySuccess, Func(TIWZQJSonFunc), Auto, "buildQuerySuccess", ZQDef().Args("obj")) \
  X(sqvoBuildQueryBeforeSend, OnBuildQueryBeforeSend, Func(TIWZQJSonFunc), Auto, "buildQueryBeforeSend",            \
    ZQDef().Args(""))                                                                                               \
  X(sqvoBuildAndExecuteSuccess, OnBuildAndExecuteSuccess, Func(TIWZQJSonFunc), Auto, "buildAndExecuteSuccess",      \
    ZQDef().Args("obj"))                                                                                            \
  X(sqvoBuildAndExecuteBeforeSend, OnBuildAndExecuteBeforeSend, Func(TIWZQJSonFunc), Auto,                          \
    "buildAndExecuteBeforeSend", ZQDef().Args(""))                                                                  \
  X(sqvoLoadModelSuccess, OnLoadModelSuccess, Func(TIWZQJSonFunc), Auto, "loadModelSuccess", ZQDef().Args("modelObj")) \
  X(sqvoLoadModelBeforeSend, OnLoadModelBeforeSend, Func(TIWZQJSonFunc), Auto, "loadModelBeforeSend",               \
    ZQDef().Args(""))                                                                                               \
  X(sqvoLoadQuerySuccess, OnLoadQuerySuccess, Func(TIWZQJSonFunc), Auto, "loadQuerySuccess", ZQDef().Args("query")) \
  X(sqvoLoadQueryBeforeSend, OnLoadQueryBeforeSend, Func(TIWZQJSonFunc), Auto, "loadQueryBeforeSend",               \
    ZQDef().Args(""))                                                                                               \
  X(sqvoSaveQuerySuccess, OnSaveQuerySuccess, Func(TIWZQJSonFunc), Auto, "saveQuerySuccess", ZQDef().Args(""))      \
  X(sqvoSaveQueryBeforeSend, OnSaveQueryBeforeSend, Func(TIWZQJSonFunc), Auto, "saveQueryBeforeSend",               \
    ZQDef().Args(""))                                                                                               \
  X(sqvoError, OnError, Func(TIWZQJSonFunc), Auto, "errorHandler",                                                  \
    ZQDef().Args("statusCode, errorMessage, operation"))                                                            \
  X(sqvoTempQueryFilePath, TempQueryFilePath, String, Auto, "tempQueryFileName", ZQDef(""))                         \
  X(sqvoGoogleJsAPI, GoogleJsAPI, String, Auto, "GoogleJsAPI",                                                      \
    ZQDef(TIWZQJQSQLBuilderViewOptions::DefaultGoogleJsAPI()).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderViewMember, ZQ_SQLB_VIEW)

/// The ten places of the widgets, in the order of their control references.
RTL_ENUM(TIWZQJQSQLBuilderPlace, sqplResultPanel, sqplSqlPanel, sqplClearQueryButton, sqplLoadTempQueryButton,
         sqplSaveTempQueryButton, sqplExecuteQueryButton, sqplExportButtons, sqplColumnsPanel, sqplQueryPanel,
         sqplEntitiesPanel)

/// The options of the EasyQuery view object (EQ.view), and where the
/// widgets live: each place is the control its reference names (its HTML
/// name) or else the id text of its member.
class TIWZQJQSQLBuilderViewOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderViewOptions, TIWZQJSon)

 public:
  static constexpr int PlaceCount = 10;
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_VIEW)
  /// Google's loader script, fetched by the browser before the widgets start.
  static std::string DefaultGoogleJsAPI() { return "https://www.google.com/jsapi"; }
  /// A place's member written as the control's HTML name or the id text.
  template <int APlace>
  static bool PlaceValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

  vcl::TControl* GetPlaceCtrl(TIWZQJQSQLBuilderPlace APlace) const { return FCtrls[APlace]; }
  void SetPlaceCtrl(TIWZQJQSQLBuilderPlace APlace, vcl::TControl* AValue) { FCtrls[APlace] = AValue; }
  /// The HTML name of a place: its control's, else its id text ("" for none).
  std::string GetPlaceHTMLName(TIWZQJQSQLBuilderPlace APlace);
  /// The jQuery selector of that name.
  std::string GetPlaceJQSel(TIWZQJQSQLBuilderPlace APlace);
  /// Clears the first reference to `AControl`; answers whether one was.
  bool ClearControl(rtl::TComponent* AControl);

#define ZQ_SQLB_PLACE_ACCESSORS(Name)                                                                  \
  vcl::TControl* Get##Name##Ctrl() const { return FCtrls[sqpl##Name]; }                                \
  void Set##Name##Ctrl(vcl::TControl* AValue) { FCtrls[sqpl##Name] = AValue; }                         \
  std::string Get##Name##HTMLName() { return GetPlaceHTMLName(sqpl##Name); }                           \
  std::string Get##Name##JQSel() { return GetPlaceJQSel(sqpl##Name); }
  ZQ_SQLB_PLACE_ACCESSORS(ResultPanel)
  ZQ_SQLB_PLACE_ACCESSORS(SqlPanel)
  ZQ_SQLB_PLACE_ACCESSORS(ClearQueryButton)
  ZQ_SQLB_PLACE_ACCESSORS(LoadTempQueryButton)
  ZQ_SQLB_PLACE_ACCESSORS(SaveTempQueryButton)
  ZQ_SQLB_PLACE_ACCESSORS(ExecuteQueryButton)
  ZQ_SQLB_PLACE_ACCESSORS(ExportButtons)
  ZQ_SQLB_PLACE_ACCESSORS(ColumnsPanel)
  ZQ_SQLB_PLACE_ACCESSORS(QueryPanel)
  ZQ_SQLB_PLACE_ACCESSORS(EntitiesPanel)
#undef ZQ_SQLB_PLACE_ACCESSORS

  /// "EQ.view.init(<literal>);".
  std::string jsInit(const ISuperObject& ALiteral);
  void Init(const ISuperObject& ALiteral);

 private:
  vcl::TControl* FCtrls[PlaceCount] = {};
};

// ---------------------------------------------------------------------------
// Operators ("DSOptions")
// ---------------------------------------------------------------------------

#define ZQ_SQLB_EDITOR(X)                                                                                     \
  X(sqdeName, Name, String, Auto, "id", ZQDef(""))                                                            \
  X(sqdeResType, ResType, Enum(TIWZQJQSQLBuilderOperatorResType), Auto, "restype",                            \
    ZQDef(sqlortString).Names({"String", "Unknown"}))                                                         \
  X(sqdeType, Type_, Enum(TIWZQJQSQLBuilderOperatorDefaultEditorType), Auto, "type",                          \
    ZQDef(sqlodetEDIT).Names({"EDIT", "CUSTOMLIST", "DATETIME", "SQLLIST"}))                                  \
  X(sqdeValue, Value, DynObjList, Auto, "value", ZQDef().Value(&TIWZQJQSQLBuilderDefaultEditor::ValueValue))
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderDefaultEditorMember, ZQ_SQLB_EDITOR)

/// The editor of an operator's value.
class TIWZQJQSQLBuilderDefaultEditor : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderDefaultEditor, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_EDITOR)
  /// One item: "value":{"text":<its value>}; otherwise "values":{<items>}.
  static bool ValueValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

#define ZQ_SQLB_OPERATOR(X)                                                                                \
  X(sqopName, Name, String, Auto, "id", ZQDef(""))                                                         \
  X(sqopCaption, Caption, String, Auto, "caption", ZQDef(""))                                              \
  X(sqopDisplayFormat, DisplayFormat, String, Auto, "displayFormat", ZQDef(""))                            \
  X(sqopParamCount, ParamCount, Integer, Auto, "paramCount", ZQDef(0))                                     \
  X(sqopValueKind, ValueKind, Enum(TIWZQJQSQLBuilderOperatorValueKind), Auto, "valueKind",                 \
    ZQDef(sqlovkScalar).Names({"Scalar", "Attribute", "List"}))                                            \
  X(sqopExprType, ExprType, String, Auto, "exprType", ZQDef("Unknown"))                                    \
  X(sqopDefaultEditor, DefaultEditor, Obj(TIWZQJQSQLBuilderDefaultEditor), Auto, "defaultEditor", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderOperatorMember, ZQ_SQLB_OPERATOR)

/// One operator of the data model's conditions.
class TIWZQJQSQLBuilderOperator : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderOperator, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_OPERATOR)
};

/// The operators, in order.
class TIWZQJQSQLBuilderOperators : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderOperators, TIWZQJSonList)

 public:
  TIWZQJQSQLBuilderOperators(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQSQLBuilderOperator* Add() { return static_cast<TIWZQJQSQLBuilderOperator*>(TIWZQJSonList::Add()); }
  TIWZQJQSQLBuilderOperator* GetItem(std::int16_t AIndex) const {
    return static_cast<TIWZQJQSQLBuilderOperator*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQJQCustomSQLBuilder* GetSQLBuilder() const;
};

#define ZQ_SQLB_DSOPTIONS(X) \
  X(sqdsOperators, Operators, ObjList(TIWZQJQSQLBuilderOperators), Auto, "operators", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderDSOptionsMember, ZQ_SQLB_DSOPTIONS)

/// The operators and the data source of the builder. Nothing of the
/// component writes this object into the page.
class TIWZQJQSQLBuilderDSOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderDSOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQSQLBuilderDSOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_DSOPTIONS)
  TIWZQJQSQLBuilderOptions* GetSQLBuilderOptions() const;
  db::TDataSource* GetDataSource() const { return FDataSource; }
  /// Stores the data source; one owned by another component tells the
  /// builder when it goes.
  void SetDataSource(db::TDataSource* AValue);
  /// The data source's data set (null without one).
  db::TDataSet* GetDataSet() const;
  /// A different data set: a new data source owned by the builder on it.
  void SetDataSet(db::TDataSet* AValue);
  /// Forgets a data source or data set that goes away; answers whether it
  /// was one of them.
  bool ComponentRemoved(rtl::TComponent* AComponent);

 private:
  void DropDataSource();
  db::TDataSource* FDataSource = nullptr;
  db::TDataSet* FOwnDataSet = nullptr;  // the data set of a data source of our own
};

#define ZQ_SQLB_OPTIONS(X)                                                                                 \
  X(sqboClient, Client, Obj(TIWZQJQSQLBuilderClientOptions), Auto, "client", ZQDef().ServerOnly())         \
  X(sqboView, View, Obj(TIWZQJQSQLBuilderViewOptions), Auto, "view", ZQDef().ServerOnly())                 \
  X(sqboDSOptions, SourceOptions, Obj(TIWZQJQSQLBuilderDSOptions), Hidden, "DSOptions", ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQSQLBuilderOptionsMember, ZQ_SQLB_OPTIONS)

/// The builder's options: the client, the view and the operators.
class TIWZQJQSQLBuilderOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SQLB_OPTIONS)
  void SetSourceOptions(TIWZQJQSQLBuilderDSOptions* AValue) { GetSourceOptions()->Assign(AValue); }
  TIWZQJQCustomSQLBuilder* GetSQLBuilder() const;
};

// ---------------------------------------------------------------------------
// The data model, the service settings and the component
// ---------------------------------------------------------------------------

/// The data model's files in the web files folder: the XML form uploaded to
/// the service and the JSON form the widgets load.
class TIWZQJQSQLBuilderDataModel : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilderDataModel, rtl::TPersistent)

 public:
  explicit TIWZQJQSQLBuilderDataModel(TIWZQJQCustomSQLBuilder* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomSQLBuilder* GetSQLBuilder() const { return FOwner; }
  const std::string& GetXMLFileName() const { return FXMLFileName; }
  void SetXMLFileName(const std::string& AValue) { FXMLFileName = AValue; }
  const std::string& GetJSONFileName() const { return FJSONFileName; }
  void SetJSONFileName(const std::string& AValue) { FJSONFileName = AValue; }
  /// The link of the XML file as pages use it; "The XML of DataModel is not
  /// specified!" without one.
  std::string XMLFileNameURL() const;
  /// The link of the JSON file; "The JSON of DataModel is not specified!".
  std::string JSONFileNameURL() const;
  /// The XML file's text (read as the model files are).
  std::string GetXMLDataContent() const;
  void ResetProps() {}
  void Assign(rtl::TPersistent* Source) override;

 private:
  TIWZQJQCustomSQLBuilder* FOwner;
  std::string FXMLFileName, FJSONFileName;
};

/// Where the query-building service is and how long a request may take.
/// No address is built in: the developer names the service.
class TIWZQJQSQLQueryBuilderService : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQSQLQueryBuilderService, rtl::TPersistent)

 public:
  explicit TIWZQJQSQLQueryBuilderService(TIWZQJQCustomSQLBuilder* AOwner) : FOwner(AOwner) { ResetProps(); }
  rtl::TPersistent* GetOwner() const override;
  const std::string& GetServiceHost() const { return FServiceHost; }
  void SetServiceHost(const std::string& AValue) { FServiceHost = AValue; }
  /// Sent as "SQB-Key" with every request; never logged.
  const std::string& GetAPIKey() const { return FAPIKey; }
  void SetAPIKey(const std::string& AValue) { FAPIKey = AValue; }
  bool GetUseService() const { return FUseService; }
  void SetUseService(bool AValue) { FUseService = AValue; }
  const std::string& GetSQLQueryBuilderServiceUrl() const { return FSQLQueryBuilderServiceUrl; }
  void SetSQLQueryBuilderServiceUrl(const std::string& AValue) { FSQLQueryBuilderServiceUrl = AValue; }
  const std::string& GetDataModelsGETServiceUrl() const { return FDataModelsGETServiceUrl; }
  void SetDataModelsGETServiceUrl(const std::string& AValue) { FDataModelsGETServiceUrl = AValue; }
  const std::string& GetDataModelsADDServiceUrl() const { return FDataModelsADDServiceUrl; }
  void SetDataModelsADDServiceUrl(const std::string& AValue) { FDataModelsADDServiceUrl = AValue; }
  /// Milliseconds (default 30000).
  int GetConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(int AValue) { FConnectTimeout = AValue; }
  /// Milliseconds for each whole reply (default 10000).
  int GetReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int AValue) { FReadTimeout = AValue; }

  /// `AText` with a "/" at its end.
  static std::string IncludeTrailingDelimiter(const std::string& AText);
  std::string GetBuildSQLQueryUrl() const;
  std::string GetDataModelsGETUrl() const;
  std::string GetDataModelsADDUrl() const;
  /// Back to the defaults; APIKey and UseService stay.
  void ResetProps();
  void Assign(rtl::TPersistent* Source) override;

 private:
  TIWZQJQCustomSQLBuilder* FOwner;
  std::string FServiceHost, FAPIKey, FSQLQueryBuilderServiceUrl, FDataModelsGETServiceUrl, FDataModelsADDServiceUrl;
  bool FUseService = false;
  int FConnectTimeout = 30000;
  int FReadTimeout = 10000;
};

/// The builder's behaviour; TIWZQJQSQLBuilder publishes it.
class TIWZQJQCustomSQLBuilder : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSQLBuilder, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomSQLBuilder() override;

  TIWZQJQSQLBuilderOptions* GetSQLBuilderOptions() { return FOptions.Get(this, "SQLBuilderOptions"); }
  void SetSQLBuilderOptions(TIWZQJQSQLBuilderOptions* AValue) { GetSQLBuilderOptions()->Assign(AValue); }
  TIWZQJQSQLQueryBuilderService* GetSQLQueryBuilderService();
  void SetSQLQueryBuilderService(TIWZQJQSQLQueryBuilderService* AValue) { GetSQLQueryBuilderService()->Assign(AValue); }
  TIWZQJQSQLBuilderDataModel* GetSQLBuilderDataModel();
  void SetSQLBuilderDataModel(TIWZQJQSQLBuilderDataModel* AValue) { GetSQLBuilderDataModel()->Assign(AValue); }
  /// The largest query text SaveQuery writes, in bytes (default 256 KiB);
  /// a longer one is refused and nothing is written.
  std::int64_t GetMaxQuerySize() const { return FMaxQuerySize; }
  void SetMaxQuerySize(std::int64_t AValue) { FMaxQuerySize = AValue; }

  /// The id of the data URL (32 hexadecimal digits), made once.
  const std::string& GetMapID();
  /// The data URL ("EasyQuery"), registered with the session of its first
  /// use; "" while no session is bound (the designer's page).
  std::string GetServerUrl();

  // --- server-driven scripts ---------------------------------------------------
  std::string jsLoadModel(const std::string& AModelName);
  void LoadModel(const std::string& AModelName);
  std::string jsLoadQuery(const std::string& AFileName);
  void LoadQuery(const std::string& AFileName);
  std::string jsClearQuery();
  void ClearQuery();
  std::string jsSaveQuery(const std::string& AQuery, const std::string& AFileName);
  void SaveQuery(const std::string& AQuery, const std::string& AFileName);
  std::string jsBuildQuery();
  void BuildQuery();
  std::string jsBuildAndExecute();
  void BuildAndExecute();

  // --- the data URL ----------------------------------------------------------------
  /// Dispatches on "ActionName" (any case): LoadModel, BuildQuery,
  /// ExecuteQuery, LoadQuery, SaveQuery, ListRequest.
  void ServerUrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                        iw::THttpReply* AResponse);
  /// The SQL the service builds for a query (its line breaks as the "\r\n"
  /// escapes); "" when the service is not used or answers no "sql".
  std::string BuildSQLQuery(const std::string& AQueryJson);

  // --- files ---------------------------------------------------------------------------
  /// The text of a model file of the web files folder (a link or a path
  /// below it, ".json" added without extension; ".json" and ".xml" only).
  std::string ReadModelFile(const std::string& AName) const;
  /// The full path of a query the current session saves ("queries/" in its
  /// cache folder); EIWZQJQuery "Invalid query name!" for a name that is not
  /// a plain query name, and without a session.
  static std::string QueryFilePath(const std::string& AName);
  /// The full path of the program's query of that name in the server's
  /// query folder (read only); EIWZQJQuery as QueryFilePath.
  static std::string ProgramQueryFilePath(const std::string& AName);
  /// Writes a query's text as the session's query file (each line ended
  /// with CR LF) within the session's disk and file quotas.
  void SaveJSonToFile(const std::string& AText, const std::string& AFileName);

  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  bool GetGenerateIWCLScript() override { return true; }
  std::string GetRenderScript() override;
  /// The first render (`AChanged` null): the client's and the view's start
  /// in one function, called once the page is ready (after the chart
  /// library when the view names one); or a callback's changes of a panel,
  /// the panel's variable and its option setters in one line.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetDocumentationLink() override { return "http://devtools.korzh.com/easyquery/javascript/docs"; }
  void ResetJSonProps();

 private:
  ISuperObject LoadModelValue(rtl::TStrings* AParams);
  ISuperObject BuildQueryValue(rtl::TStrings* AParams, bool AExecute);
  ISuperObject LoadQueryValue(rtl::TStrings* AParams);
  ISuperObject SaveQueryValue(rtl::TStrings* AParams);

  TZQOptionSlot<TIWZQJQSQLBuilderOptions> FOptions;
  TIWZQJQSQLQueryBuilderService* FService = nullptr;
  TIWZQJQSQLBuilderDataModel* FDataModel = nullptr;
  std::string FMapID;
  std::string FServerUrl;
  std::int64_t FMaxQuerySize = 256 * 1024;
};

/// The published SQL builder.
class TIWZQJQSQLBuilder : public TIWZQJQCustomSQLBuilder {
  RTL_DECLARE_CLASS(TIWZQJQSQLBuilder, TIWZQJQCustomSQLBuilder)

 public:
  using TIWZQJQCustomSQLBuilder::TIWZQJQCustomSQLBuilder;
};

}  // namespace zq

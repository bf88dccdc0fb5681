// The grid's navigator: the row of buttons jqGrid's "navGrid" puts into the
// pager (add, edit, delete, view, refresh, search), the options of the five
// forms those buttons open (edit, add, delete, view and the search dialog),
// their icons and keys written as arrays, and the navigator's server-side
// actions (open a form, enable or disable a button).
#pragma once

#include <string>

#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridSearch.h"

namespace zq {

RTL_ENUM(TIWZQJQGridNavRefreshState, gnrsFirstPage, gnrsCurrent)
RTL_ENUM(TIWZQJQGridNavEditFormOptionsAddRow, gnefoFirst, gnefoLast)
RTL_ENUM(TIWZQJQGridNavCommonFormOptionsIconsPos, gncfoiLeft, gncfoiRight)
RTL_ENUM(TIWZQJQGridNavStandardButtons, gnsbAdd, gnsbEdit, gnsbDelete, gnsbView, gnsbRefresh, gnsbSearch)

class TIWZQJQGridNav;

/// An option object written as the array of all its values, in member
/// order, once one of them differs from its default; not at all before.
class TIWZQJQGridNavArrayOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridNavArrayOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool IsArray() const override { return true; }
  bool GetIsStored() override;
};

// ===========================================================================
// Icons and keys
// ===========================================================================

/// The members of TIWZQJQGridNavCommonFormOptionsIcons.
#define ZQ_GRID_NAV_ICONS(X)                                                                    \
  X(gnfiEnable, Enable, Boolean, Auto, "enable", ZQDef(true))                                   \
  X(gnfiPosition, Position, Enum(TIWZQJQGridNavCommonFormOptionsIconsPos), Auto, "position",   \
    ZQDef(gncfoiLeft).Names({"left", "right"}))                                                 \
  X(gnfiIcon, Icon, String, Auto, "icon", ZQDef(DefaultIcon()))
ZQ_OPTION_ENUM(TIWZQJQGridNavCommonFormOptionsIconsMember, ZQ_GRID_NAV_ICONS)

/// One form button's icon: [enable, position, icon class].
class TIWZQJQGridNavCommonFormOptionsIcons : public TIWZQJQGridNavArrayOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavCommonFormOptionsIcons, TIWZQJQGridNavArrayOptions)

 public:
  using TIWZQJQGridNavArrayOptions::TIWZQJQGridNavArrayOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_ICONS)

 protected:
  /// The icon class of this kind of button.
  virtual std::string DefaultIcon() const { return {}; }
};

#define ZQ_GRID_NAV_ICON_CLASS(Name, Icon)                                                      \
  class Name : public TIWZQJQGridNavCommonFormOptionsIcons {                                     \
    RTL_DECLARE_CLASS(Name, TIWZQJQGridNavCommonFormOptionsIcons)                               \
                                                                                                \
   public:                                                                                      \
    using TIWZQJQGridNavCommonFormOptionsIcons::TIWZQJQGridNavCommonFormOptionsIcons;           \
                                                                                                \
   protected:                                                                                   \
    std::string DefaultIcon() const override { return Icon; }                                   \
  };
/// The save button's icon ("ui-icon-disk").
ZQ_GRID_NAV_ICON_CLASS(TIWZQJQGridNavCommonFormOptionsIconsSave, "ui-icon-disk")
/// The close button's icon ("ui-icon-close").
ZQ_GRID_NAV_ICON_CLASS(TIWZQJQGridNavCommonFormOptionsIconsClose, "ui-icon-close")
/// The delete button's icon ("ui-icon-delete").
ZQ_GRID_NAV_ICON_CLASS(TIWZQJQGridNavCommonFormOptionsIconsDel, "ui-icon-delete")
/// The cancel button's icon ("ui-icon-cancel").
ZQ_GRID_NAV_ICON_CLASS(TIWZQJQGridNavCommonFormOptionsIconsCancel, "ui-icon-cancel")
#undef ZQ_GRID_NAV_ICON_CLASS

/// The members of TIWZQJQGridNavCommonFormOptionsNavKeys.
#define ZQ_GRID_NAV_NAV_KEYS(X)                                       \
  X(gnnkEnable, Enable, Boolean, Auto, "enable", ZQDef(false))        \
  X(gnnkRecordUp, RecordUp, Integer, Auto, "recordUp", ZQDef(38))     \
  X(gnnkRecordDown, RecordDown, Integer, Auto, "recordDown", ZQDef(40))
ZQ_OPTION_ENUM(TIWZQJQGridNavCommonFormOptionsNavKeysMember, ZQ_GRID_NAV_NAV_KEYS)

/// The keys that move a form to the previous and next record:
/// [enable, up key, down key].
class TIWZQJQGridNavCommonFormOptionsNavKeys : public TIWZQJQGridNavArrayOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavCommonFormOptionsNavKeys, TIWZQJQGridNavArrayOptions)

 public:
  using TIWZQJQGridNavArrayOptions::TIWZQJQGridNavArrayOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_NAV_KEYS)
};

/// The members of TIWZQJQGridNavCommonFormOptionsSaveKeys.
#define ZQ_GRID_NAV_SAVE_KEYS(X)                                \
  X(gnskEnable, Enable, Boolean, Auto, "Enable", ZQDef(false))  \
  X(gnskKey, Key, Integer, Auto, "Key", ZQDef(13))
ZQ_OPTION_ENUM(TIWZQJQGridNavCommonFormOptionsSaveKeysMember, ZQ_GRID_NAV_SAVE_KEYS)

/// The key that saves a form: [enable, key].
class TIWZQJQGridNavCommonFormOptionsSaveKeys : public TIWZQJQGridNavArrayOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavCommonFormOptionsSaveKeys, TIWZQJQGridNavArrayOptions)

 public:
  using TIWZQJQGridNavArrayOptions::TIWZQJQGridNavArrayOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_SAVE_KEYS)
};

/// The members of TIWZQJQGridNavEditFormOptionsMsg.
#define ZQ_GRID_NAV_EDIT_MSG(X)                                          \
  X(gnemRequired, Required, String, Auto, "required", ZQDef(""))         \
  X(gnemNumber, Number, String, Auto, "number", ZQDef(""))               \
  X(gnemMinValue, MinValue, String, Auto, "minValue", ZQDef(""))         \
  X(gnemMaxValue, MaxValue, String, Auto, "maxValue", ZQDef(""))         \
  X(gnemEMail, EMail, String, Auto, "email", ZQDef(""))                  \
  X(gnemInteger, Integer_, String, Auto, "integer", ZQDef(""))           \
  X(gnemDate, Date, String, Auto, "date", ZQDef(""))                     \
  X(gnemUrl, Url, String, Auto, "url", ZQDef(""))                        \
  X(gnemNoDefined, NoDefined, String, Auto, "nodefined", ZQDef(""))      \
  X(gnemNoValue, NoValue, String, Auto, "novalue", ZQDef(""))            \
  X(gnemCustomArray, CustomArray, String, Auto, "customarray", ZQDef("")) \
  X(gnemCustomfcheck, Customfcheck, String, Auto, "customfcheck", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridNavEditFormOptionsMsgMember, ZQ_GRID_NAV_EDIT_MSG)

/// The validation messages of the edit and add forms.
class TIWZQJQGridNavEditFormOptionsMsg : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridNavEditFormOptionsMsg, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_EDIT_MSG)
};

// ===========================================================================
// Forms
// ===========================================================================

/// The members the edit, add, delete and view forms share.
#define ZQ_GRID_NAV_COMMON_FORM(X)                                                                    \
  X(gncfTop, Top, Integer, Auto, "top", ZQDef(0))                                                     \
  X(gncfLeft, Left, Integer, Auto, "left", ZQDef(0))                                                  \
  X(gncfWidth, Width, Integer, Auto, "width", ZQDef(300))                                             \
  X(gncfHeight, Height, Integer, Auto, "height", ZQDef(0))                                            \
  X(gncfDataHeight, DataHeight, Integer, Auto, "dataheight", ZQDef(0))                                \
  X(gncfModal, Modal, Boolean, Auto, "modal", ZQDef(false))                                           \
  X(gncfDrag, Drag, Boolean, Auto, "drag", ZQDef(true))                                               \
  X(gncfResize, Resize, Boolean, Auto, "resize", ZQDef(true))                                         \
  X(gncfjqModal, jqModal, Boolean, Auto, "jqModal", ZQDef(true))                                      \
  X(gncfCloseOnEscape, CloseOnEscape, Boolean, Auto, "closeOnEscape", ZQDef(false))                   \
  X(gncfzIndex, zIndex, Integer, Auto, "zIndex", ZQDef(950))                                          \
  X(gncfOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose",                                       \
    ZQDef().Args("formid").FixedScript(&TIWZQJQGridNavCommonFormOptions::CloseFixed))                  \
  X(gncfOnBeforeShowForm, OnBeforeShowForm, Func(TIWZQJSonFunc), Auto, "beforeShowForm", ZQDef().Args("formid"))
ZQ_OPTION_ENUM(TIWZQJQGridNavCommonFormOptionsMember, ZQ_GRID_NAV_COMMON_FORM)

/// The base of the form options. On closing, the controls that edit
/// custom columns leave the form for the grid so that they outlive it.
class TIWZQJQGridNavCommonFormOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridNavCommonFormOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_COMMON_FORM)
  /// The row's hook of "onClose": the controls that edit custom columns
  /// leave the closing form.
  static std::string CloseFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The navigator the form belongs to (null outside one).
  TIWZQJQGridNav* GetGridNav() const;
};

/// The members the edit (and add) form adds.
#define ZQ_GRID_NAV_EDIT_FORM(X)                                                                                 \
  X(gnefUrl, Url, String, Auto, "url", ZQDef(""))                                                                \
  X(gnefMType, MType, Enum(TIWZQJQGridMType), Auto, "mtype", ZQDef(gmtPOST).Names({"GET", "POST"}))               \
  X(gnefEditData, EditData, SimpleArray, Auto, "editData", ZQDef().Quoted())                                     \
  X(gnefRecreateForm, RecreateForm, Boolean, Auto, "recreateForm", ZQDef(false))                                 \
  X(gnefAddedRow, AddedRow, Enum(TIWZQJQGridNavEditFormOptionsAddRow), Auto, "addedrow",                         \
    ZQDef(gnefoFirst).Names({"first", "last"}))                                                                  \
  X(gnefTopInfo, TopInfo, String, Auto, "topinfo", ZQDef(""))                                                    \
  X(gnefBottomInfo, BottomInfo, String, Auto, "bottominfo", ZQDef(""))                                           \
  X(gnefSaveIcon, SaveIcon, Obj(TIWZQJQGridNavCommonFormOptionsIconsSave), Auto, "saveicon", ZQDef())            \
  X(gnefCloseIcon, CloseIcon, Obj(TIWZQJQGridNavCommonFormOptionsIconsClose), Auto, "closeicon", ZQDef())        \
  X(gnefSaveKeys, SaveKeys, Obj(TIWZQJQGridNavCommonFormOptionsSaveKeys), Auto, "savekeys", ZQDef())             \
  X(gnefNavKeys, NavKeys, Obj(TIWZQJQGridNavCommonFormOptionsNavKeys), Auto, "navkeys", ZQDef())                 \
  X(gnefCheckOnSubmit, CheckOnSubmit, Boolean, Auto, "checkOnSubmit", ZQDef(false))                              \
  X(gnefCheckOnUpdate, CheckOnUpdate, Boolean, Auto, "checkOnUpdate", ZQDef(false))                              \
  X(gnefCloseAfterAdd, CloseAfterAdd, Boolean, Auto, "closeAfterAdd", ZQDef(false))                              \
  X(gnefClearAfterAdd, ClearAfterAdd, Boolean, Auto, "clearAfterAdd", ZQDef(true))                               \
  X(gnefCloseAfterEdit, CloseAfterEdit, Boolean, Auto, "closeAfterEdit", ZQDef(false))                           \
  X(gnefReloadAfterSubmit, ReloadAfterSubmit, Boolean, Auto, "reloadAfterSubmit", ZQDef(false))                  \
  X(gnefAjaxEditOptions, AjaxEditOptions, DynObjList, Auto, "ajaxEditOptions", ZQDef())                          \
  X(gnefViewPagerButtons, ViewPagerButtons, Boolean, Auto, "viewPagerButtons", ZQDef(true))                      \
  X(gnefAfterClickPgButtons, OnAfterClickPgButtons, Func(TIWZQJSonFunc), Auto, "afterclickPgButtons",            \
    ZQDef().Args("whichbutton, $form, rowid"))                                                                   \
  X(gnefAfterComplete, OnAfterComplete, Func(TIWZQJSonFunc), Auto, "afterComplete",                              \
    ZQDef().Args("response, postdata, $form, frmoper"))                                                          \
  X(gnefAfterShowForm, OnAfterShowForm, Func(TIWZQJSonFunc), Auto, "afterShowForm",                              \
    ZQDef().Args("$form, frmoper").FixedScript(&TIWZQJQGridNavEditFormOptions::AfterShowFixed))                  \
  X(gnefAfterSubmit, OnAfterSubmit, Func(TIWZQJSonFunc), Auto, "afterSubmit", ZQDef().Args("response, postdata, frmoper")) \
  X(gnefBeforeCheckValues, OnBeforeCheckValues, Func(TIWZQJSonFunc), Auto, "beforeCheckValues",                  \
    ZQDef().Args("posdata, $form, mode, frmoper"))                                                               \
  X(gnefBeforeInitData, OnBeforeInitData, Func(TIWZQJSonFunc), Auto, "beforeInitData", ZQDef().Args("$form, frmoper")) \
  X(gnefBeforeSubmit, OnBeforeSubmit, Func(TIWZQJSonFunc), Auto, "beforeSubmit", ZQDef().Args("postdata, $form, frmoper")) \
  X(gnefClickPgButtons, OnClickPgButtons, Func(TIWZQJSonFunc), Auto, "onclickPgButtons",                         \
    ZQDef().Args("whichbutton, $form, rowid"))                                                                   \
  X(gnefClickSubmit, OnClickSubmit, Func(TIWZQJSonFunc), Auto, "onclickSubmit", ZQDef().Args("params, posdata, frmoper")) \
  X(gnefInitializeForm, OnInitializeForm, Func(TIWZQJSonFunc), Auto, "onInitializeForm", ZQDef().Args("$form"))  \
  X(gnefErrorTextFormat, OnErrorTextFormat, Func(TIWZQJSonFunc), Auto, "errorTextFormat", ZQDef().Args("data, frmoper")) \
  X(gnefSerializeEditData, OnSerializeEditData, Func(TIWZQJSonFunc), Auto, "serializeEditData", ZQDef().Args("")) \
  X(gnefDataWidth, DataWidth, Integer, Auto, "datawidth", ZQDef(0))                                              \
  X(gnefAddCaption, AddCaption, String, Auto, "addCaption", ZQDef(""))                                           \
  X(gnefEditCaption, EditCaption, String, Auto, "editCaption", ZQDef(""))                                        \
  X(gnefBSubmit, BSubmit, String, Auto, "bSubmit", ZQDef(""))                                                    \
  X(gnefBCancel, BCancel, String, Auto, "bCancel", ZQDef(""))                                                    \
  X(gnefBClose, BClose, String, Auto, "bClose", ZQDef(""))                                                       \
  X(gnefSaveData, SaveData, String, Auto, "saveData", ZQDef(""))                                                 \
  X(gnefBYes, BYes, String, Auto, "bYes", ZQDef(""))                                                             \
  X(gnefBNo, BNo, String, Auto, "bNo", ZQDef(""))                                                                \
  X(gnefBExit, BExit, String, Auto, "bExit", ZQDef(""))                                                          \
  X(gnefMsg, Msg, Obj(TIWZQJQGridNavEditFormOptionsMsg), Auto, "msg", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJQGridNavEditFormOptionsMember, gncfOnBeforeShowForm + 1, ZQ_GRID_NAV_EDIT_FORM)

/// The edit form ("editGridRow" of a row). After the form is shown, the
/// controls that edit custom columns are attached.
class TIWZQJQGridNavEditFormOptions : public TIWZQJQGridNavCommonFormOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavEditFormOptions, TIWZQJQGridNavCommonFormOptions)

 public:
  using TIWZQJQGridNavCommonFormOptions::TIWZQJQGridNavCommonFormOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_EDIT_FORM)
  /// The row's hook of "afterShowForm": the controls that edit custom
  /// columns attached to the form just shown.
  static std::string AfterShowFixed(TIWZQJSon* AOptions, bool& ABefore);
};

/// The add form ("editGridRow" of "new"): the edit form's members.
class TIWZQJQGridNavAddFormOptions : public TIWZQJQGridNavEditFormOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavAddFormOptions, TIWZQJQGridNavEditFormOptions)

 public:
  using TIWZQJQGridNavEditFormOptions::TIWZQJQGridNavEditFormOptions;
};

/// The members the view form adds.
#define ZQ_GRID_NAV_VIEW_FORM(X)                                                                          \
  X(gnvfTopInfo, TopInfo, String, Auto, "topinfo", ZQDef(""))                                             \
  X(gnvfBottomInfo, BottomInfo, String, Auto, "bottominfo", ZQDef(""))                                    \
  X(gnvfCloseIcon, CloseIcon, Obj(TIWZQJQGridNavCommonFormOptionsIconsClose), Auto, "closeicon", ZQDef()) \
  X(gnvfNavKeys, NavKeys, Obj(TIWZQJQGridNavCommonFormOptionsNavKeys), Auto, "navkeys", ZQDef())          \
  X(gnvfLabelsWidth, LabelsWidth, String, Auto, "labelswidth", ZQDef("30%"))                              \
  X(gnvfViewPagerButtons, ViewPagerButtons, Boolean, Auto, "viewPagerButtons", ZQDef(true))               \
  X(gnvfRecreateForm, RecreateForm, Boolean, Auto, "recreateForm", ZQDef(false))                          \
  X(gnvfCaption, Caption, String, Auto, "caption", ZQDef(""))                                             \
  X(gnvfBClose, BClose, String, Auto, "bClose", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJQGridNavViewFormOptionsMember, gncfOnBeforeShowForm + 1, ZQ_GRID_NAV_VIEW_FORM)

/// The view form ("viewGridRow").
class TIWZQJQGridNavViewFormOptions : public TIWZQJQGridNavCommonFormOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavViewFormOptions, TIWZQJQGridNavCommonFormOptions)

 public:
  using TIWZQJQGridNavCommonFormOptions::TIWZQJQGridNavCommonFormOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_VIEW_FORM)
};

/// The members the delete confirmation adds.
#define ZQ_GRID_NAV_DEL_FORM(X)                                                                               \
  X(gndfUrl, Url, String, Auto, "url", ZQDef(""))                                                             \
  X(gndfMType, MType, Enum(TIWZQJQGridMType), Auto, "mtype", ZQDef(gmtPOST).Names({"GET", "POST"}))            \
  X(gndfDelData, DelData, JSon, Auto, "delData", ZQDef("[]"))                                                 \
  X(gndfDelIcon, DelIcon, Obj(TIWZQJQGridNavCommonFormOptionsIconsDel), Auto, "delicon", ZQDef())             \
  X(gndfCancelIcon, CancelIcon, Obj(TIWZQJQGridNavCommonFormOptionsIconsCancel), Auto, "cancelicon", ZQDef()) \
  X(gndfReloadAfterSubmit, ReloadAfterSubmit, Boolean, Auto, "reloadAfterSubmit", ZQDef(true))                \
  X(gndfAjaxDelOptions, AjaxDelOptions, DynObjList, Auto, "ajaxDelOptions", ZQDef())                          \
  X(gndfAfterComplete, OnAfterComplete, Func(TIWZQJSonFunc), Auto, "afterComplete",                           \
    ZQDef().Args("response, postdata, formid"))                                                               \
  X(gndfAfterShowForm, OnAfterShowForm, Func(TIWZQJSonFunc), Auto, "afterShowForm", ZQDef().Args("formid"))   \
  X(gndfAfterSubmit, OnAfterSubmit, Func(TIWZQJSonFunc), Auto, "afterSubmit", ZQDef().Args("response, postdata")) \
  X(gndfBeforeInitData, OnBeforeInitData, Func(TIWZQJSonFunc), Auto, "beforeInitData", ZQDef().Args("formid")) \
  X(gndfBeforeSubmit, OnBeforeSubmit, Func(TIWZQJSonFunc), Auto, "beforeSubmit", ZQDef().Args("postdata, formid")) \
  X(gndfClickSubmit, OnClickSubmit, Func(TIWZQJSonFunc), Auto, "onclickSubmit", ZQDef().Args("params, posdata")) \
  X(gndfErrorTextFormat, OnErrorTextFormat, Func(TIWZQJSonFunc), Auto, "errorTextFormat", ZQDef().Args(""))   \
  X(gndfSerializeEditData, OnSerializeEditData, Func(TIWZQJSonFunc), Auto, "serializeEditData", ZQDef().Args("")) \
  X(gndfCaption, Caption, String, Auto, "caption", ZQDef(""))                                                 \
  X(gndfMsg, Msg, String, Auto, "msg", ZQDef(""))                                                             \
  X(gndfBSubmit, BSubmit, String, Auto, "bSubmit", ZQDef(""))                                                 \
  X(gndfBCancel, BCancel, String, Auto, "bCancel", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJQGridNavDelFormOptionsMember, gncfOnBeforeShowForm + 1, ZQ_GRID_NAV_DEL_FORM)

/// The delete confirmation ("delGridRow").
class TIWZQJQGridNavDelFormOptions : public TIWZQJQGridNavCommonFormOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridNavDelFormOptions, TIWZQJQGridNavCommonFormOptions)

 public:
  using TIWZQJQGridNavCommonFormOptions::TIWZQJQGridNavCommonFormOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_DEL_FORM)
};

/// The members of TIWZQJQGridNavFormsOptions.
#define ZQ_GRID_NAV_FORMS(X)                                                                               \
  X(gnfoEdit, EditFormOptions, Obj(TIWZQJQGridNavEditFormOptions), Auto, "edit", ZQDef())                  \
  X(gnfoAdd, AddFormOptions, Obj(TIWZQJQGridNavAddFormOptions), Auto, "add", ZQDef())                      \
  X(gnfoDel, DelFormOptions, Obj(TIWZQJQGridNavDelFormOptions), Auto, "del", ZQDef())                      \
  X(gnfoView, ViewFormOptions, Obj(TIWZQJQGridNavViewFormOptions), Auto, "view", ZQDef())                  \
  X(gnfoSearch, SearchOptions, Obj(TIWZQJQGridNavSearchFormOptions), Auto, "searchoptions", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGridNavFormsOptionsMember, ZQ_GRID_NAV_FORMS)

/// The options of the five forms the navigator's buttons open. The edit
/// form's exist from the start, the others from their first use.
class TIWZQJQGridNavFormsOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridNavFormsOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_FORMS)
  /// The owning navigator (null outside one).
  TIWZQJQGridNav* GetGridNav() const;
};

// ===========================================================================
// Navigator
// ===========================================================================

/// The members of TIWZQJQGridNav.
#define ZQ_GRID_NAV(X)                                                                                        \
  X(gnAdd, Add, Boolean, Auto, "add", ZQDef(true))                                                            \
  X(gnAddIcon, AddIcon, String, Auto, "addicon", ZQDef("ui-icon-plus"))                                       \
  X(gnAddText, AddText, String, Auto, "addtext", ZQDef(""))                                                   \
  X(gnAddTitle, AddTitle, String, Auto, "addtitle", ZQDef("Add new row"))                                     \
  X(gnAlertCap, AlertCap, String, Auto, "alertcap", ZQDef("Warning"))                                         \
  X(gnAlertText, AlertText, String, Auto, "alerttext", ZQDef("Please, select row"))                           \
  X(gnCloneToTop, CloneToTop, Boolean, Auto, "cloneToTop", ZQDef(false))                                      \
  X(gnCloseOnEscape, CloseOnEscape, Boolean, Auto, "closeOnEscape", ZQDef(true))                              \
  X(gnDel, Del, Boolean, Auto, "del", ZQDef(true))                                                            \
  X(gnDelIcon, DelIcon, String, Auto, "delicon", ZQDef("ui-icon-trash"))                                      \
  X(gnDelText, DelText, String, Auto, "deltext", ZQDef(""))                                                   \
  X(gnDelTitle, DelTitle, String, Auto, "deltitle", ZQDef("Delete selected row"))                             \
  X(gnEdit, Edit, Boolean, Auto, "edit", ZQDef(true))                                                         \
  X(gnEditIcon, EditIcon, String, Auto, "editicon", ZQDef("ui-icon-pencil"))                                  \
  X(gnEditText, EditText, String, Auto, "edittext", ZQDef(""))                                                \
  X(gnEditTitle, EditTitle, String, Auto, "edittitle", ZQDef("Edit selected row"))                            \
  X(gnPosition, Position, Enum(TIWZQJQGridAlign), Auto, "position", ZQDef(gaLeft).Names({"left", "center", "right"})) \
  X(gnRefresh, Refresh, Boolean, Auto, "refresh", ZQDef(true))                                                \
  X(gnRefreshIcon, RefreshIcon, String, Auto, "refreshicon", ZQDef("ui-icon-refresh"))                        \
  X(gnRefreshText, RefreshText, String, Auto, "refreshtext", ZQDef(""))                                       \
  X(gnRefreshTitle, RefreshTitle, String, Auto, "refreshtitle", ZQDef("Reload Grid"))                         \
  X(gnRefreshState, RefreshState, Enum(TIWZQJQGridNavRefreshState), Auto, "refreshstate",                     \
    ZQDef(gnrsFirstPage).Names({"firstpage", "current"}))                                                     \
  X(gnAfterRefresh, OnAfterRefresh, Func(TIWZQJSonFunc), Auto, "afterRefresh", ZQDef().Args(""))              \
  X(gnBeforeRefresh, OnBeforeRefresh, Func(TIWZQJSonFunc), Auto, "beforeRefresh", ZQDef().Args(""))           \
  X(gnSearch, Search, Boolean, Auto, "search", ZQDef(true))                                                   \
  X(gnSearchIcon, SearchIcon, String, Auto, "searchicon", ZQDef("ui-icon-search"))                            \
  X(gnSearchText, SearchText, String, Auto, "searchtext", ZQDef(""))                                          \
  X(gnSearchTitle, SearchTitle, String, Auto, "searchtitle", ZQDef("Find records"))                           \
  X(gnView, View, Boolean, Auto, "view", ZQDef(false))                                                        \
  X(gnViewIcon, ViewIcon, String, Auto, "viewicon", ZQDef("ui-icon-document"))                                \
  X(gnViewText, ViewText, String, Auto, "viewtext", ZQDef(""))                                                \
  X(gnViewTitle, ViewTitle, String, Auto, "viewtitle", ZQDef("View selected row"))                            \
  X(gnAddFunc, OnAddFunc, Func(TIWZQJSonFunc), Auto, "addfunc", ZQDef().Args(""))                             \
  X(gnEditFunc, OnEditFunc, Func(TIWZQJSonFunc), Auto, "editfunc", ZQDef().Args("id"))                        \
  X(gnDelFunc, OnDelFunc, Func(TIWZQJSonFunc), Auto, "delfunc", ZQDef().Args("id"))                           \
  X(gnFormsOptions, FormsOptions, Obj(TIWZQJQGridNavFormsOptions), Auto, "FormsOptions", ZQDef().ServerOnly()) \
  X(gnAlertzIndex, AlertzIndex, Integer, Auto, "alertzIndex", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQGridNavMember, ZQ_GRID_NAV)

/// jqGrid's "navGrid" options, with the options of the forms its buttons
/// open. `Active` (on by default) decides whether the grid writes it.
class TIWZQJQGridNav : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridNav, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV)
  /// Whether the grid writes the navigator (never written itself).
  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  /// The owning grid (EInvalidCast outside one).
  TIWZQJQCustomGrid* GetGrid() const;
  /// Whether the grid shows the navigator: active, on a visible pager or
  /// cloned to the top pager.
  bool GetShown();
  /// The grid's "navGrid" call with the navigator's and the forms' options;
  /// empty while not shown.
  std::string GetRenderScript();

  /// Enables or disables a standard button (its element id is the button's
  /// prefix, "add_" to "search_", and the grid's table id).
  void SetEnableNavButton(TIWZQJQGridNavStandardButtons AButton, bool AEnabled);
  /// The same for any element of the pager (a custom button's id).
  void SetEnableNavButton(const std::string& AElementId, bool AEnabled);
  /// The script that greys (False) or restores (True) the element of that id.
  std::string jsSetEnableNavButton(const std::string& AElementId, bool AEnabled);
  /// The element id of a standard button.
  std::string GetNavButtonId(TIWZQJQGridNavStandardButtons AButton);

  /// Opens the add form; without options, with the add form's.
  void ShowAddDialog(const ISuperObject& AOptions = {});
  std::string jsShowAddDialog(const ISuperObject& AOptions = {});
  /// Opens the edit form on a row (a number or a text id); without options,
  /// with the edit form's.
  void ShowEditDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions = {});
  std::string jsShowEditDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions = {});
  /// Asks to delete a row; without options, with the delete form's.
  void ShowDeleteDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions = {});
  std::string jsShowDeleteDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions = {});
  /// Opens the search dialog; without options, with the search form's.
  void ShowSearchDialog(const ISuperObject& AOptions = {});
  std::string jsShowSearchDialog(const ISuperObject& AOptions = {});

 private:
  /// The grid's selector ("$()" without a grid).
  std::string GridSelector();
  /// The given options, else those of one of the forms, as compact JSON.
  std::string FormJSon(const ISuperObject& AOptions, TIWZQJSon* AForm);

  bool FActive = true;
};

}  // namespace zq

// How a grid column is edited in the browser: the column's edit options (the
// editing element, its select list, its start-up script, a custom editor built
// from elements or taken from a control of the form), edit rules and form
// options, and the small objects the edit options own: the editor's data
// events, the column's autocomplete and date-picker settings and the custom
// edit elements.
#pragma once

#include <memory>
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQPicture.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJQGridCol;
class TIWZQJQGridColEditOptions;
class TIWZQJQGridColEditOptionsCustomElem;
class TIWZQJQGridColEditOptionsCustomElemList;

// ===========================================================================
// Data events
// ===========================================================================

/// The members of TIWZQJQGridColDataEvent.
#define ZQ_GRID_COL_DATA_EVENT(X)                                       \
  X(gcdeEventType, EventType, String, Auto, "type", ZQDef(""))          \
  X(gcdeData, Data, JSon, Auto, "data", ZQDef("null"))                  \
  X(gcdeFn, Fn, Func(TIWZQJSonFunc), Auto, "fn", ZQDef().Args("e"))
ZQ_OPTION_ENUM(TIWZQJQGridColDataEventMember, ZQ_GRID_COL_DATA_EVENT)

/// One DOM event bound on the column's editing element.
class TIWZQJQGridColDataEvent : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColDataEvent, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL_DATA_EVENT)
};

/// The editing element's events, written as an array of objects.
class TIWZQJQGridColDataEventList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridColDataEventList, TIWZQJSonList)
 public:
  TIWZQJQGridColDataEventList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGridColDataEvent* Add() { return static_cast<TIWZQJQGridColDataEvent*>(TIWZQJSonList::Add()); }
  TIWZQJQGridColDataEvent* Insert(int AIndex) {
    return static_cast<TIWZQJQGridColDataEvent*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQGridColDataEvent* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridColDataEvent*>(TIWZQJSonList::GetItem(AIndex));
  }
};

// ===========================================================================
// The editor's autocomplete and date picker
// ===========================================================================

class TIWZQJQGridColAutoCompleteOptions;

/// A column editor's autocomplete list for a typed text: `AJSon` (null on
/// entry) becomes the answer (null on return: an empty array).
using TIWZQJQGridGetAutoCompleteDataEvent = rtl::TDelegate<void(
    TIWZQJQGridColAutoCompleteOptions* Sender, TIWZQJQGridCol* AColumn, const std::string& ATerm, ISuperObject& AJSon)>;
/// The same as lines of text.
using TIWZQJQGridGetAutoCompleteDataExEvent = rtl::TDelegate<void(
    TIWZQJQGridColAutoCompleteOptions* Sender, TIWZQJQGridCol* AColumn, const std::string& ATerm, rtl::TStrings* AData)>;

/// The component (the grid) whose events answer its columns' autocomplete lists.
class IIWZQJQGridAutoCompleteSource {
 public:
  virtual ~IIWZQJQGridAutoCompleteSource() = default;
  virtual TIWZQJQGridGetAutoCompleteDataEvent GetOnGetAutoCompleteData() const = 0;
  virtual TIWZQJQGridGetAutoCompleteDataExEvent GetOnGetAutoCompleteDataEx() const = 0;
};

/// A column editor's autocomplete: the autocomplete's options, off until
/// `Disabled` is cleared; its list requests are answered by the grid's
/// OnGetAutoCompleteData / OnGetAutoCompleteDataEx.
class TIWZQJQGridColAutoCompleteOptions : public TIWZQJQAutoCompleteOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColAutoCompleteOptions, TIWZQJQAutoCompleteOptions)
 public:
  TIWZQJQGridColAutoCompleteOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  /// Hooks of the "open" and "close" rows: they mark the input with
  /// "ispopupopened" (after the developer's script) while the autocomplete is on.
  static std::string OpenedFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ClosedFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The "term" to the grid's events: OnGetAutoCompleteData answers JSON
  /// ("[]" when it leaves the result unset), OnGetAutoCompleteDataEx a JSON
  /// array of its strings; nothing without either.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AResponse) override;
  TIWZQJQGridColEditOptions* GetEditOptions() const;
  bool IsDisabledStored() { return !GetDisabled(); }

 private:
  static std::string PopupMarkScript(TIWZQJSon* AOptions, bool AOpen, bool& ABefore);
};

/// A column editor's date picker: the date picker's options, off until
/// `Disabled` is cleared.
class TIWZQJQGridColDatePickerOptions : public TIWZQJQDatePickerOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColDatePickerOptions, TIWZQJQDatePickerOptions)
 public:
  TIWZQJQGridColDatePickerOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  bool IsDisabledStored() { return !GetDisabled(); }
};

// ===========================================================================
// Custom edit elements
// ===========================================================================

/// The kind of input of a custom edit element.
RTL_ENUM(TIWZQJQGridColEditOptionsCustomElemTypes, jqgceocetButton, jqgceocetCheckbox, jqgceocetFile,
         jqgceocetHidden, jqgceocetImage, jqgceocetPassword, jqgceocetRadio, jqgceocetReset, jqgceocetSubmit,
         jqgceocetText)

/// The settings every element kind has.
class TIWZQJQGridColEditOptionsCustomElemOptionsBase : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsBase, rtl::TPersistent)
 public:
  explicit TIWZQJQGridColEditOptionsCustomElemOptionsBase(TIWZQJQGridColEditOptionsCustomElem* AElement);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQGridColEditOptionsCustomElem* GetCustomElement() const { return FElement; }
  /// The column whose edit options hold the element (null outside one).
  TIWZQJQGridCol* GetColumn() const;
  /// Raises EIWZQJQGrid when another element of the list is primary too.
  void CheckElements();

  const std::string& GetCss() const { return FCss; }
  void SetCss(const std::string& AValue) { FCss = AValue; }
  /// A JSON object of CSS properties.
  const std::string& GetStyle() const { return FStyle; }
  void SetStyle(const std::string& AValue) { FStyle = AValue; }
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }
  const std::string& GetValue_() const { return FValue; }
  void SetValue_(const std::string& AValue) { FValue = AValue; }
  bool GetPrimaryElement() const { return FPrimaryElement; }
  /// True: no other element of the list may be primary (the value stays as
  /// it was when one is).
  void SetPrimaryElement(bool AValue);

 protected:
  TIWZQJQGridColEditOptionsCustomElem* FElement;
  std::string FCss;
  std::string FStyle;
  bool FDisabled = false;
  bool FReadOnly = false;
  std::string FValue;
  bool FPrimaryElement = false;
};
using TIWZQJQGridColEditOptionsCustomElemOptionsClass = const rtl::TClassInfo*;

#define ZQ_GRID_CUSTOM_ELEM_PLAIN_OPTIONS(X) X(Button) X(Hidden) X(Password) X(Reset) X(Submit)
#define ZQ_GRID_CUSTOM_ELEM_DECLARE_PLAIN(K)                                                            \
  class TIWZQJQGridColEditOptionsCustomElemOptions##K : public TIWZQJQGridColEditOptionsCustomElemOptionsBase { \
    RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptions##K,                                    \
                      TIWZQJQGridColEditOptionsCustomElemOptionsBase)                                   \
   public:                                                                                              \
    using TIWZQJQGridColEditOptionsCustomElemOptionsBase::TIWZQJQGridColEditOptionsCustomElemOptionsBase; \
  };
ZQ_GRID_CUSTOM_ELEM_PLAIN_OPTIONS(ZQ_GRID_CUSTOM_ELEM_DECLARE_PLAIN)
#undef ZQ_GRID_CUSTOM_ELEM_DECLARE_PLAIN

/// A check box or radio element: checked at first or not, and its change.
class TIWZQJQGridColEditOptionsCustomElemOptionsCheckable : public TIWZQJQGridColEditOptionsCustomElemOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsCheckable,
                    TIWZQJQGridColEditOptionsCustomElemOptionsBase)
 public:
  using TIWZQJQGridColEditOptionsCustomElemOptionsBase::TIWZQJQGridColEditOptionsCustomElemOptionsBase;
  ~TIWZQJQGridColEditOptionsCustomElemOptionsCheckable() override;
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool AValue) { FChecked = AValue; }
  /// Made on first read, owned by the element as "OnChange".
  TIWZQFunc* GetOnChange();
  void SetOnChange(TIWZQFunc* AValue) { GetOnChange()->Assign(AValue); }
  TIWZQFunc* OnChangeIfAny() const { return FOnChange.get(); }

 private:
  bool FChecked = false;
  std::unique_ptr<TIWZQFunc> FOnChange;
};

class TIWZQJQGridColEditOptionsCustomElemOptionsCheckBox : public TIWZQJQGridColEditOptionsCustomElemOptionsCheckable {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsCheckBox,
                    TIWZQJQGridColEditOptionsCustomElemOptionsCheckable)
 public:
  using TIWZQJQGridColEditOptionsCustomElemOptionsCheckable::TIWZQJQGridColEditOptionsCustomElemOptionsCheckable;
};

class TIWZQJQGridColEditOptionsCustomElemOptionsRadio : public TIWZQJQGridColEditOptionsCustomElemOptionsCheckable {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsRadio,
                    TIWZQJQGridColEditOptionsCustomElemOptionsCheckable)
 public:
  using TIWZQJQGridColEditOptionsCustomElemOptionsCheckable::TIWZQJQGridColEditOptionsCustomElemOptionsCheckable;
};

/// A file element; `Accept` is kept with the form, not written.
class TIWZQJQGridColEditOptionsCustomElemOptionsFile : public TIWZQJQGridColEditOptionsCustomElemOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsFile, TIWZQJQGridColEditOptionsCustomElemOptionsBase)
 public:
  using TIWZQJQGridColEditOptionsCustomElemOptionsBase::TIWZQJQGridColEditOptionsCustomElemOptionsBase;
  const std::string& GetAccept() const { return FAccept; }
  void SetAccept(const std::string& AValue) { FAccept = AValue; }

 private:
  std::string FAccept;
};

/// An image element: its alternative text and picture.
class TIWZQJQGridColEditOptionsCustomElemOptionsImage : public TIWZQJQGridColEditOptionsCustomElemOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsImage, TIWZQJQGridColEditOptionsCustomElemOptionsBase)
 public:
  using TIWZQJQGridColEditOptionsCustomElemOptionsBase::TIWZQJQGridColEditOptionsCustomElemOptionsBase;
  ~TIWZQJQGridColEditOptionsCustomElemOptionsImage() override;
  const std::string& GetAlt() const { return FAlt; }
  void SetAlt(const std::string& AValue) { FAlt = AValue; }
  /// Made on first read: owned by the column, named "<column name>_CustomImage<element index>".
  TIWZQPicture* GetImage();
  void SetImage(TIWZQPicture* AValue) { GetImage()->Assign(AValue); }
  TIWZQPicture* ImageIfAny() const { return FImage.get(); }
  /// The element's src: "" without a picture, the picture's URL without a
  /// graphic, else the graphic's cache URL.
  std::string GetImageUrl();

 private:
  std::string FAlt;
  std::unique_ptr<TIWZQPicture> FImage;
};

/// A text element: a border and white background at first; an autocomplete
/// or a date picker (one excludes the other); its change and key events.
class TIWZQJQGridColEditOptionsCustomElemOptionsText : public TIWZQJQGridColEditOptionsCustomElemOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsText, TIWZQJQGridColEditOptionsCustomElemOptionsBase)
 public:
  explicit TIWZQJQGridColEditOptionsCustomElemOptionsText(TIWZQJQGridColEditOptionsCustomElem* AElement);
  ~TIWZQJQGridColEditOptionsCustomElemOptionsText() override;
  static constexpr const char* kInitialStyle = "{\"border\":\"1px solid #ccc\",\"background\":\"#FFFFFF\"}";
  bool GetIsAutocomplete() const { return FIsAutocomplete; }
  void SetIsAutocomplete(bool AValue);
  bool GetIsDatepicker() const { return FIsDatepicker; }
  void SetIsDatepicker(bool AValue);
  TIWZQFunc* GetOnChange();
  void SetOnChange(TIWZQFunc* AValue) { GetOnChange()->Assign(AValue); }
  TIWZQFunc* OnChangeIfAny() const { return FOnChange.get(); }
  TIWZQFunc* GetOnKeydown();
  void SetOnKeydown(TIWZQFunc* AValue) { GetOnKeydown()->Assign(AValue); }
  TIWZQFunc* OnKeydownIfAny() const { return FOnKeydown.get(); }

 private:
  bool FIsAutocomplete = false;
  bool FIsDatepicker = false;
  std::unique_ptr<TIWZQFunc> FOnChange;
  std::unique_ptr<TIWZQFunc> FOnKeydown;
};

/// The options class of an element kind.
TIWZQJQGridColEditOptionsCustomElemOptionsClass ZQCustomElemOptionsClass(TIWZQJQGridColEditOptionsCustomElemTypes AType);

/// One input of a custom column editor.
class TIWZQJQGridColEditOptionsCustomElem : public TZQCollectionItem,
                                            public TZQItemFuncAdapter<TIWZQJQGridColEditOptionsCustomElem> {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElem, TZQCollectionItem)
 public:
  explicit TIWZQJQGridColEditOptionsCustomElem(rtl::TCollection* Collection);
  ~TIWZQJQGridColEditOptionsCustomElem() override;
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQGridColEditOptionsCustomElemList* GetList() const;

  /// "<column index>_CustomElemItem<element index>".
  std::string GetInternalName() const;
  /// The name attribute: the internal name unless set.
  std::string GetName() const { return FName.empty() ? GetInternalName() : FName; }
  void SetName(const std::string& AValue) { FName = AValue == GetInternalName() ? std::string() : AValue; }
  bool IsNameStored() const { return !FName.empty(); }
  TIWZQJQGridColEditOptionsCustomElemTypes GetElemType() const { return FElemType; }
  /// Another kind replaces the options with a new object of its class.
  void SetElemType(TIWZQJQGridColEditOptionsCustomElemTypes AValue);
  TIWZQJQGridColEditOptionsCustomElemOptionsBase* GetElemOptions() const { return FElemOptions.get(); }
  /// Copies an options object of the same class; another class is refused.
  void SetElemOptions(TIWZQJQGridColEditOptionsCustomElemOptionsBase* AValue);
  TIWZQFunc* GetOnClick();
  void SetOnClick(TIWZQFunc* AValue) { GetOnClick()->Assign(AValue); }
  TIWZQFunc* OnClickIfAny() const { return FOnClick.get(); }

  /// The element's jQuery chain (the `(<input>)` with its attributes).
  std::string GetJQueryChain();

 private:
  std::string FName;
  TIWZQJQGridColEditOptionsCustomElemTypes FElemType = jqgceocetButton;
  std::unique_ptr<TIWZQJQGridColEditOptionsCustomElemOptionsBase> FElemOptions;
  std::unique_ptr<TIWZQFunc> FOnClick;
};

/// The elements of a custom column editor.
class TIWZQJQGridColEditOptionsCustomElemList : public TZQCollection, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptionsCustomElemList, TZQCollection)
 public:
  TIWZQJQGridColEditOptionsCustomElemList(TIWZQJQGridColEditOptions* AEditOptions, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQGridColEditOptions* GetColEditOptions() const { return FEditOptions; }
  TIWZQJQGridColEditOptionsCustomElem* Add() {
    return static_cast<TIWZQJQGridColEditOptionsCustomElem*>(TZQCollection::Add());
  }
  TIWZQJQGridColEditOptionsCustomElem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridColEditOptionsCustomElem*>(TZQCollection::GetItem(AIndex));
  }
  /// The last element marked primary, else the first, else null.
  TIWZQJQGridColEditOptionsCustomElem* GetPrimaryElement() const;

  // IIWZQFuncAdapter: the edit options' container and component, no index.
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  std::string GetPropName() override { return FPropName; }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  TIWZQJQGridColEditOptions* FEditOptions;
  std::string FPropName;
};

// ===========================================================================
// The tree grid's icons
// ===========================================================================

/// The members of TIWZQJQGridOptionsTreeIcons.
#define ZQ_GRID_TREE_ICONS(X)                                                   \
  X(gtiPlus, Plus, String, Auto, "plus", ZQDef("ui-icon-triangle-1-e"))        \
  X(gtiMinus, Minus, String, Auto, "minus", ZQDef("ui-icon-triangle-1-s"))     \
  X(gtiLeaf, Leaf, String, Auto, "leaf", ZQDef("ui-icon-radio-off"))
ZQ_OPTION_ENUM(TIWZQJQGridOptionsTreeIconsMember, ZQ_GRID_TREE_ICONS)

/// The icon classes of a tree grid's collapsed, expanded and leaf nodes ("treeIcons").
class TIWZQJQGridOptionsTreeIcons : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridOptionsTreeIcons, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_TREE_ICONS)
};

// ===========================================================================
// Edit options, edit rules, form options
// ===========================================================================

/// The members of TIWZQJQGridColEditOptions.
#define ZQ_GRID_COL_EDIT_OPTIONS(X)                                                                              \
  X(gceoValue, Value, String, Auto, "value", ZQDef(""))                                                          \
  X(gceoDataUrl, DataUrl, String, Auto, "dataUrl", ZQDef("").Value(&TIWZQJQGridColEditOptions::DataUrlValue))    \
  X(gceoBuildSelect, OnBuildSelect, Func(TIWZQJSonFunc), Auto, "buildSelect", ZQDef().Args(""))                  \
  X(gceoDataInit, OnDataInit, Func(TIWZQJSonFunc), Auto, "dataInit",                                             \
    ZQDef().Args("obj").FixedScript(&TIWZQJQGridColEditOptions::DataInitFixed))                                  \
  X(gceoDataEvents, DataEvents, ObjList(TIWZQJQGridColDataEventList), Auto, "dataEvents", ZQDef())               \
  X(gceoDefaultValue, DefaultValue, Variant, Auto, "defaultValue", ZQDef(rtl::Variant()))                        \
  X(gceoNullIfEmpty, NullIfEmpty, Boolean, Auto, "NullIfEmpty", ZQDef(false))                                    \
  X(gceoOtherOptions, OtherOptions, JSon, Auto, "otheroptions",                                                  \
    ZQDef("null").Value(&TIWZQJQGridColEditOptions::OtherOptionsValue))                                          \
  X(gceoDatePickerOptions, DatePickerOptions, Obj(TIWZQJQGridColDatePickerOptions), Auto, "DatePickerOptions",   \
    ZQDef().Value(&TIWZQJQGridColEditOptions::EditorPluginValue))                                                \
  X(gceoAutoCompleteOptions, AutoCompleteOptions, Obj(TIWZQJQGridColAutoCompleteOptions), Auto,                  \
    "AutoCompleteOptions", ZQDef().Value(&TIWZQJQGridColEditOptions::EditorPluginValue))                         \
  X(gceoCustomElement, OnCustomElement, Func(TIWZQJSonFunc), Auto, "custom_element",                             \
    ZQDef().Args("value, options").FixedScript(&TIWZQJQGridColEditOptions::CustomElementFixed))                  \
  X(gceoCustomValue, OnCustomValueElement, Func(TIWZQJSonFunc), Auto, "custom_value",                            \
    ZQDef().Args("elem, operation, value").FixedScript(&TIWZQJQGridColEditOptions::CustomValueFixed))            \
  X(gceoSize, Size, Integer, Auto, "size", ZQDef(0))                                                             \
  X(gceoControlPosition, ControlPosition, Enum(TIWZQJQPositionOptionsPos), Auto, "Position",                     \
    ZQDef(jqpoCenterCenter).Names(ZQPositionArray()).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridColEditOptionsMember, ZQ_GRID_COL_EDIT_OPTIONS)

/// The column's editing element and its settings ("editoptions").
class TIWZQJQGridColEditOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditOptions, TIWZQJSon)
 public:
  TIWZQJQGridColEditOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridColEditOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL_EDIT_OPTIONS)

  /// The owning column (null outside one).
  TIWZQJQGridCol* GetCol() const;
  /// Made on first read; assigning copies the elements.
  TIWZQJQGridColEditOptionsCustomElemList* GetCustomElements();
  void SetCustomElements(TIWZQJQGridColEditOptionsCustomElemList* AValue);
  TIWZQJQGridColEditOptionsCustomElemList* CustomElementsIfAny() const { return FCustomElements.get(); }
  /// The control of the form that edits the column's cells (cleared when it
  /// is freed). A control makes the column's edit type custom; in the
  /// designer one without automatic value access raises a note (the
  /// assignment stays).
  vcl::TControl* GetControl() const;
  void SetControl(vcl::TControl* AValue);
  /// Where the control sits in its cell.
  vcl::TAlign GetControlAlign() const { return FControlAlign; }
  void SetControlAlign(vcl::TAlign AValue) { FControlAlign = AValue; }

  // The rows' hooks. "OtherOptions" merged into the object; "dataUrl" as the
  // column's server list when the column fills its select list on the
  // server; the autocomplete and date picker only for a custom editor (the
  // elements and the alignment are the server's, never written); the
  // start-up ("dataInit"), custom element and custom value scripts.
  static bool OtherOptionsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool DataUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool EditorPluginValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string DataInitFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CustomElementFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CustomValueFixed(TIWZQJSon* AOptions, bool& ABefore);

  /// The date-picker start of an element or editor "obj": "var dtOpts = ...;",
  /// the regional extension and `<alias>(<target>).datepicker(dtOpts);`.
  std::string DatePickerInitScript(const std::string& ATarget);
  /// `<alias>(<target>).autocomplete(<options>);`.
  std::string AutoCompleteInitScript(const std::string& ATarget);

 private:
  std::string DataInitScript();
  std::string CustomElementScript();
  std::string CustomValueScript();
  std::unique_ptr<TIWZQJQGridColEditOptionsCustomElemList> FCustomElements;
  TIWZQComponentRef FControl;
  vcl::TAlign FControlAlign = vcl::alNone;
};

/// The element by which the grid moves a control of the form that edits a
/// column's cells: the control's script name, except for a drop-down, which
/// moves whole (its own element holds its select and the widget drawn
/// beside the select, which would otherwise stay behind).
std::string ZQGridEditControlId(vcl::TControl* AControl);

/// The members of TIWZQJQGridColEditRules.
#define ZQ_GRID_COL_EDIT_RULES(X)                                                                       \
  X(gcerEditHidden, EditHidden, Boolean, Auto, "edithidden", ZQDef(false))                               \
  X(gcerRequired, Required, Boolean, Auto, "required", ZQDef(false))                                     \
  X(gcerNumber, Number, Boolean, Auto, "number", ZQDef(false))                                           \
  X(gcerInteger, Integer_, Boolean, Auto, "integer", ZQDef(false))                                       \
  X(gcerMinValue, MinValue, Integer, Auto, "minValue", ZQDef(0))                                         \
  X(gcerMaxValue, MaxValue, Integer, Auto, "maxValue", ZQDef(0))                                         \
  X(gcerEMail, EMail, Boolean, Auto, "email", ZQDef(false))                                              \
  X(gcerUrl, Url, Boolean, Auto, "url", ZQDef(false))                                                    \
  X(gcerDate, Date, Boolean, Auto, "date", ZQDef(false))                                                 \
  X(gcerTime, Time, Boolean, Auto, "time", ZQDef(false))                                                 \
  X(gcerCustom, Custom, Boolean, Auto, "custom", ZQDef(false))                                           \
  X(gcerCustomFunc, OnCustom_Func, Func(TIWZQJSonFunc), Auto, "custom_func", ZQDef().Args("grid,value,name,valref"))
ZQ_OPTION_ENUM(TIWZQJQGridColEditRulesMember, ZQ_GRID_COL_EDIT_RULES)

/// The checks made before an edited value is sent ("editrules"); the bounds
/// are kept (and written) only while "integer" is on.
class TIWZQJQGridColEditRules : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColEditRules, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL_EDIT_RULES)
  bool IsBoundStored(int AIndex);
};

/// The members of TIWZQJQGridColFormOptions.
#define ZQ_GRID_COL_FORM_OPTIONS(X)                                  \
  X(gcfoElmPrefix, ElmPrefix, String, Auto, "elmprefix", ZQDef("")) \
  X(gcfoElmSuffix, ElmSuffix, String, Auto, "elmsuffix", ZQDef("")) \
  X(gcfoLabel, Label_, String, Auto, "label", ZQDef(""))            \
  X(gcfoRowPos, RowPos, Integer, Auto, "rowpos", ZQDef(0))          \
  X(gcfoColPos, ColPos, Integer, Auto, "colpos", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQGridColFormOptionsMember, ZQ_GRID_COL_FORM_OPTIONS)

/// The column's place in the edit form ("formoptions").
class TIWZQJQGridColFormOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL_FORM_OPTIONS)
};

}  // namespace zq

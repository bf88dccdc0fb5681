// The searchable drop-down on the select2 plugin ("dropdown/jquery.dropdown.js"):
// a SELECT made into a widget with a search box, single or multiple choice and
// option groups, or, for free tags, HTML labels and remote data, a hidden
// INPUT the widget fills. The options object is the plugin's option literal,
// adapted by a few writing rules (message functions, the width, the static
// data from the items) and fixed event scripts (the posted selection).
//
// The widget lives on "<name>_JQ" inside the control's DIV; the browser posts
// the selection in "<name>_JQ_INDEX" (a value, or the values joined by ","),
// and with form validation the outcome in "<name>_JQ_ISVALID". Run-time
// changes during a callback (selected index, value, enabled state) become
// response scripts; the actions (select by value, open, close, enable) come
// as js<Action> / <Action> pairs. The control is also a grid cell editor.
#pragma once

#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "components/inputs/IWZQJQChoiceGroups.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomDropDown;
class TIWZQJQDropDownOptions;

/// What the widget is made on: a SELECT of the items, or a hidden INPUT fed
/// by the "data" option, the remote URL or free tags.
RTL_ENUM(TIWZQJQDropDownAttachTo, jqddatSelect, jqddatInput)

// ===========================================================================
// Remote data request and static data
// ===========================================================================

/// The members of TIWZQJQDropDownAjaxOptions. `Use` is the server's switch
/// of the data URL.
#define ZQ_DROPDOWN_AJAX_OPTIONS(X)                                                                                  \
  X(ddaTransport, Transport, Func(TIWZQJSonFunc), Auto, "transport", ZQDef().Args(""))                               \
  X(ddaUrl, Url, String, Auto, "url", ZQDef(""))                                                                     \
  X(ddaDataType, DataType, Enum(TIWZQJQAjaxDataType), Auto, "dataType",                                              \
    ZQDef(ajdtAutomatic).Names(ZQAjaxDataTypeNames()))                                                               \
  X(ddaQuietMillis, QuietMillis, Integer, Auto, "quietMillis", ZQDef(0))                                             \
  X(ddaQueryParams, QueryParams, JSon, Auto, "data",                                                                 \
    ZQDef("null").Value(&TIWZQJQDropDownAjaxOptions::QueryParamsValue))                                              \
  X(ddaResults, Results, Func(TIWZQJSonFunc), Auto, "results",                                                       \
    ZQDef().Args("data, page").Value(&TIWZQJQDropDownAjaxOptions::ResultsValue))                                     \
  X(ddaUse, Use, Boolean, Setter, "use", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDropDownAjaxOptionsMember, ZQ_DROPDOWN_AJAX_OPTIONS)

/// The widget's remote data request ("ajax").
class TIWZQJQDropDownAjaxOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropDownAjaxOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// With `Use` on a hidden input: the request function of term and page,
  /// and the reader of both reply shapes.
  static bool QueryParamsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool ResultsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  ZQ_OPTION_ACCESSORS(ZQ_DROPDOWN_AJAX_OPTIONS)
  /// Switches the data URL: registered (outside the designer) while on.
  void SetUse(bool AValue);
  /// The owning options object (null when owned by something else).
  TIWZQJQDropDownOptions* GetDropDownOptions() const;
};

/// The members of TIWZQJQDropDownOptionsData.
#define ZQ_DROPDOWN_DATA_OPTIONS(X)                                                                                  \
  X(dddData, Data, JSon, Auto, "data", ZQDef("null"))                                                                \
  X(dddOnDataText, OnDataText, Func(TIWZQJSonFunc), Auto, "onDataText",                                              \
    ZQDef().Args("obj").Value(&TIWZQJQDropDownOptionsData::OnDataTextValue))
ZQ_OPTION_ENUM(TIWZQJQDropDownOptionsDataMember, ZQ_DROPDOWN_DATA_OPTIONS)

/// The widget's static data ("data"): the choices with the function that
/// reads an entry's text.
class TIWZQJQDropDownOptionsData : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropDownOptionsData, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// Without a script of its own: the function that answers the entry itself.
  static bool OnDataTextValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// {results: data, text: onDataText} with both, else the one there is.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_DROPDOWN_DATA_OPTIONS)
};

// ===========================================================================
// Items and groups
// ===========================================================================

class TIWZQJQDropDownItems;
class TIWZQJQDropDownGroups;

/// One choice: an OPTION of the SELECT, or an entry of the static data.
class TIWZQJQDropDownItem : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQDropDownItem, TZQIndexedCollectionItem)

 public:
  /// Starts enabled, in no group, with a generated value that is not in the
  /// value index (only `SetValue` enters a value there).
  explicit TIWZQJQDropDownItem(rtl::TCollection* ACollection);
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  /// The drop-down's JQ name, "_" and the item's index: the OPTION's class.
  std::string GetUniqueName() const;
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetValue() const { return FValue; }
  /// A different value is stored and re-keyed in the value index.
  void SetValue(const std::string& AValue);
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValue) { FGroupIndex = AValue; }
  TIWZQJQDropDownItems* GetDropDownItems() const;

 private:
  std::string FCaption;
  std::string FValue;
  bool FDisabled = false;
  int FGroupIndex = -1;
};

/// The choices of a drop-down, with an index of their values.
class TIWZQJQDropDownItems : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQDropDownItems, TZQIndexedCollection)

 public:
  explicit TIWZQJQDropDownItems(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQDropDownItem* Add() { return static_cast<TIWZQJQDropDownItem*>(rtl::TCollection::Add()); }
  /// A new item with its texts; the value goes through its setter.
  TIWZQJQDropDownItem* AddOption(const std::string& ACaption, const std::string& AValue, bool ADisabled = false,
                                 int AGroupIndex = -1);
  TIWZQJQDropDownItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQDropDownItem*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The item whose indexed value is `AValue` (exact case), or null.
  TIWZQJQDropDownItem* GetItemByValue(const std::string& AValue);
  TIWZQJQDropDownItem* GetItemsByValue(const std::string& AValue) { return GetItemByValue(AValue); }
  /// The drop-down up the owner chain (null when none).
  TIWZQJQCustomDropDown* GetDropDown() const;

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return true; }

 private:
  rtl::TPersistent* FOwner;
};

/// A heading (OPTGROUP) over the items whose GroupIndex is its position.
class TIWZQJQDropDownGroup : public TZQChoiceGroup {
  RTL_DECLARE_CLASS(TIWZQJQDropDownGroup, TZQChoiceGroup)

 public:
  using TZQChoiceGroup::TZQChoiceGroup;
  TIWZQJQDropDownGroups* GetDropDownGroups() const;
};

/// The groups of a drop-down.
class TIWZQJQDropDownGroups : public TZQChoiceGroups {
  RTL_DECLARE_CLASS(TIWZQJQDropDownGroups, TZQChoiceGroups)

 public:
  explicit TIWZQJQDropDownGroups(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQDropDownGroup* Add() { return static_cast<TIWZQJQDropDownGroup*>(rtl::TCollection::Add()); }
  TIWZQJQDropDownGroup* AddGroup(const std::string& ALabel, const std::string& AName);
  TIWZQJQDropDownGroup* GetItem(int AIndex) const {
    return static_cast<TIWZQJQDropDownGroup*>(rtl::TCollection::GetItem(AIndex));
  }
  TIWZQJQCustomDropDown* GetDropDown() const;

 private:
  rtl::TPersistent* FOwner;
};

// ===========================================================================
// The options
// ===========================================================================

/// A server list for a typed term and page: `AJSon` (null on entry) becomes
/// the answer, `AIsMore` tells whether later pages have more. `Sender` is the
/// options object.
using TIWZQJQDropDownGetDataEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, int APage,
                                                        ISuperObject& AJSon, bool& AIsMore)>;
/// The same as lines, each answered as a string.
using TIWZQJQDropDownGetDataExEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, int APage,
                                                          rtl::TStrings* AData, bool& AIsMore)>;

/// The members of TIWZQJQDropDownOptions, in the plugin's terms. The five
/// bound events (change, open, opening, focus, blur) and the server's own
/// settings are never written into the literal.
#define ZQ_DROPDOWN_OPTIONS(X)                                                                                       \
  X(ddoWidth, Width, String, Auto, "width", ZQDef("copy").Value(&TIWZQJQDropDownOptions::WidthValue))                \
  X(ddoMinimumInputLength, MinimumInputLength, Integer, Auto, "minimumInputLength", ZQDef(0))                        \
  X(ddoMinimumResultsForSearch, MinimumResultsForSearch, Integer, Auto, "minimumResultsForSearch", ZQDef(0))         \
  X(ddoMaximumSelectionSize, MaximumSelectionSize, Integer, Auto, "maximumSelectionSize", ZQDef(0))                  \
  X(ddoPlaceholder, Placeholder, String, Auto, "placeholder", ZQDef(""))                                             \
  X(ddoSeparator, Separator, String, Auto, "separator", ZQDef(","))                                                  \
  X(ddoAllowClear, AllowClear, Boolean, Auto, "allowClear", ZQDef(false))                                            \
  X(ddoMultiple, Multiple, Boolean, Auto, "multiple", ZQDef(false))                                                  \
  X(ddoCloseOnSelect, CloseOnSelect, Boolean, Auto, "closeOnSelect",                                                 \
    ZQDef(true).Value(&TIWZQJQDropDownOptions::CloseOnSelectValue))                                                  \
  X(ddoOpenOnEnter, OpenOnEnter, Boolean, Auto, "openOnEnter", ZQDef(true))                                          \
  X(ddoId, Id, Func(TIWZQJSonFunc), Auto, "id", ZQDef().Args("object").Value(&TIWZQJQDropDownOptions::IdValue))      \
  X(ddoMatcher, Matcher, Func(TIWZQJSonFunc), Auto, "matcher",                                                       \
    ZQDef().Args("term, text, option").FixedScript(&TIWZQJQDropDownOptions::MatcherFixedScript))                     \
  X(ddoFormatSelection, FormatSelection, Func(TIWZQJSonFunc), Auto, "formatSelection",                               \
    ZQDef().Args("object, container").Value(&TIWZQJQDropDownOptions::FormatSelectionValue))                          \
  X(ddoFormatResult, FormatResult, Func(TIWZQJSonFunc), Auto, "formatResult",                                        \
    ZQDef().Args("object, container, query, escapeMarkup").Value(&TIWZQJQDropDownOptions::FormatResultValue))        \
  X(ddoFormatResultCssClass, FormatResultCssClass, Func(TIWZQJSonFunc), Auto, "formatResultCssClass",                \
    ZQDef().Args("object"))                                                                                          \
  X(ddoFormatNoMatches, FormatNoMatches, Func(TIWZQJSonFunc), Auto, "formatNoMatches",                               \
    ZQDef().Args("term").Value(&TIWZQJQDropDownOptions::FormatNoMatchesValue))                                       \
  X(ddoFormatSearching, FormatSearching, Func(TIWZQJSonFunc), Auto, "formatSearching",                               \
    ZQDef().Args("").Value(&TIWZQJQDropDownOptions::FormatSearchingValue))                                           \
  X(ddoFormatInputTooShort, FormatInputTooShort, Func(TIWZQJSonFunc), Auto, "formatInputTooShort",                   \
    ZQDef().Args("term, minLength").Value(&TIWZQJQDropDownOptions::FormatInputTooShortValue))                        \
  X(ddoFormatSelectionTooBig, FormatSelectionTooBig, Func(TIWZQJSonFunc), Auto, "formatSelectionTooBig",             \
    ZQDef().Args("maxSize").Value(&TIWZQJQDropDownOptions::FormatSelectionTooBigValue))                              \
  X(ddoCreateSearchChoice, CreateSearchChoice, Func(TIWZQJSonFunc), Auto, "createSearchChoice",                      \
    ZQDef().Args("term"))                                                                                            \
  X(ddoInitSelection, OnInitSelection, Func(TIWZQJSonFunc), Auto, "initSelection",                                   \
    ZQDef().Args("element, callback").FixedScript(&TIWZQJQDropDownOptions::InitSelectionFixedScript))                \
  X(ddoTokenizer, OnTokenizer, Func(TIWZQJSonFunc), Auto, "tokenizer",                                               \
    ZQDef().Args("input, selection, selectCallback, opts").Value(&TIWZQJQDropDownOptions::TokenizerValue))           \
  X(ddoTokenSeparators, TokenSeparators, SimpleArray, Auto, "tokenSeparators", ZQDef().Quoted())                     \
  X(ddoQuery, Query, Func(TIWZQJSonFunc), Auto, "query", ZQDef().Args("options"))                                    \
  X(ddoAjax, Ajax, Obj(TIWZQJQDropDownAjaxOptions), Auto, "ajax", ZQDef())                                           \
  X(ddoData, Data, Obj(TIWZQJQDropDownOptionsData), Auto, "data", ZQDef().Value(&TIWZQJQDropDownOptions::DataValue)) \
  X(ddoTags, Tags, JSon, Auto, "tags", ZQDef("null"))                                                                \
  X(ddoContainerCss, ContainerCss, JSon, Auto, "containerCss", ZQDef("null"))                                        \
  X(ddoContainerCssClass, ContainerCssClass, String, Auto, "containerCssClass", ZQDef(""))                           \
  X(ddoDropDownCss, DropDownCss, JSon, Auto, "dropdownCss",                                                          \
    ZQDef("null").Value(&TIWZQJQDropDownOptions::DropDownCssValue))                                                  \
  X(ddoDropDownCssClass, DropDownCssClass, String, Auto, "dropdownCssClass", ZQDef(""))                              \
  X(ddoEscapeMarkup, EscapeMarkup, Func(TIWZQJSonFunc), Auto, "escapeMarkup",                                        \
    ZQDef().Args("markup").FixedScript(&TIWZQJQDropDownOptions::MarkupAsTextFixedScript))                            \
  X(ddoChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                                        \
    ZQDef().Args("e").FixedScript(&TIWZQJQDropDownOptions::ChangeFixedScript).ServerOnly())                          \
  X(ddoOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "open",                                                              \
    ZQDef().Args("e").FixedScript(&TIWZQJQDropDownOptions::OpenFixedScript).ServerOnly())                            \
  X(ddoAttachTo, AttachTo, Enum(TIWZQJQDropDownAttachTo), Auto, "attachTo",                                          \
    ZQDef(jqddatSelect).Names({"select", "input"}).ServerOnly())                                                     \
  X(ddoSortable, Sortable, Boolean, Auto, "sortable", ZQDef(false).ServerOnly())                                     \
  X(ddoInfiniteScroll, InfiniteScroll, Boolean, Auto, "InfiniteScroll", ZQDef(false).ServerOnly())                   \
  X(ddoNoMatchesMsg, NoMatchesMsg, String, Auto, "NoMatchesMsg", ZQDef("No matches").ServerOnly().Unchangeable())    \
  X(ddoSearchingMsg, SearchingMsg, String, Auto, "SearchingMsg", ZQDef("Searching").ServerOnly().Unchangeable())     \
  X(ddoInputTooShortMsg, InputTooShortMsg, String, Auto, "InputTooShortMsg",                                         \
    ZQDef("Please enter %d more characters").ServerOnly().Unchangeable())                                            \
  X(ddoSelectionTooBigMsg, SelectionTooBigMsg, String, Auto, "SelectionTooBigMsg",                                   \
    ZQDef("You can only select %d item%s").ServerOnly().Unchangeable())                                              \
  X(ddoCaseSensitive, CaseSensitive, Boolean, Auto, "CaseSensitive", ZQDef(false).ServerOnly().Unchangeable())       \
  X(ddoPopupHeight, PopupHeight, Integer, Auto, "popupHeight", ZQDef(0).Owner())                                     \
  X(ddoSortResults, OnSortResults, Func(TIWZQJSonFunc), Auto, "sortResults",                                         \
    ZQDef().Args("results, container, query"))                                                                       \
  X(ddoMaximumInputLength, MaximumInputLength, Integer, Auto, "maximumInputLength", ZQDef(0))                        \
  X(ddoSelectOnBlur, SelectOnBlur, Boolean, Auto, "selectOnBlur", ZQDef(false))                                      \
  X(ddoLoadMorePadding, LoadMorePadding, Integer, Auto, "loadMorePadding", ZQDef(0))                                 \
  X(ddoOpening, OnOpening, Func(TIWZQJSonFunc), Auto, "opening", ZQDef().Args("").ServerOnly())                      \
  X(ddoFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "focus", ZQDef().Args("e").ServerOnly())                           \
  X(ddoBlur, OnBlur, Func(TIWZQJSonFunc), Auto, "blur", ZQDef().Args("e").ServerOnly())                              \
  X(ddoAcceptHTML, AcceptHTML, Boolean, Setter, "acceptHTML", ZQDef(false).ServerOnly())                             \
  X(ddoReadOnlyPreselected, ReadOnlyPreselected, Boolean, Auto, "ReadOnlyPreselected", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDropDownOptionsMember, ZQ_DROPDOWN_OPTIONS)

/// The select2 option literal of a drop-down, its actions and its server
/// data events.
class TIWZQJQDropDownOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropDownOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQDropDownOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DROPDOWN_OPTIONS)

  // --- rows of the literal (hooks of the member table) --------------------------------
  /// A whole number as the width: "copy", and the number as the list's width
  /// (merged into the developer's dropdownCss).
  static bool WidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool DropDownCssValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Only a multiple choice may keep its list open.
  static bool CloseOnSelectValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// On a SELECT only a multiple choice keeps its tokenizer.
  static bool TokenizerValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The messages: the texts go in as string literals, joined to the
  /// expressions of their placeholders.
  static bool FormatNoMatchesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FormatInputTooShortValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FormatSelectionTooBigValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FormatSearchingValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// On a hidden input: the entries' value, the items as data (HTML labels),
  /// and the functions that show a label as text unless it is HTML.
  static bool IdValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool DataValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FormatResultValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FormatSelectionValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The text escape (markup as it is with AcceptHTML), the posted choice on
  /// change and open, the case-sensitive match, the initial selection of a
  /// hidden input.
  static std::string MarkupAsTextFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string OpenFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string MatcherFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string InitSelectionFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// True also puts the widget on a hidden input (HTML labels need the data).
  void SetAcceptHTML(bool AValue);

  /// The owning drop-down (null when owned by something else).
  TIWZQJQCustomDropDown* GetDropDown() const;
  /// ".select2": the method prefix of the actions.
  static std::string GetJsPrefix() { return ".select2"; }
  /// The id of the data URL, made on first use and kept.
  const std::string& GetMapID();
  /// The literal the widget is made with: the members that a SELECT takes
  /// from its markup ("ajax", "data", "multiple") left out there.
  ISuperObject GetWidgetJSon();

  // --- server data events ------------------------------------------------------------
  const TIWZQJQDropDownGetDataEvent& GetOnGetDropDownData() const { return FOnGetDropDownData; }
  void SetOnGetDropDownData(const TIWZQJQDropDownGetDataEvent& AValue);
  const TIWZQJQDropDownGetDataExEvent& GetOnGetDropDownDataEx() const { return FOnGetDropDownDataEx; }
  void SetOnGetDropDownDataEx(const TIWZQJQDropDownGetDataExEvent& AValue);
  /// The data URL's handler: "term" and "page" to the first assigned event,
  /// its answer as JSON (with infinite scroll {"values":..,"more":..}).
  virtual void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                          iw::THttpReply* AResponse);

  // --- actions (js<Action> answers the script, <Action> queues it) ---------------------
  std::string jsSelectByValue(const ISuperObject& AValue);
  void SelectByValue(const ISuperObject& AValue) { ZQSendStatements(this, jsSelectByValue(AValue)); }
  /// The value as a string literal.
  std::string jsSelectByValue(const std::string& AValue);
  void SelectByValue(const std::string& AValue) { ZQSendStatements(this, jsSelectByValue(AValue)); }
  std::string jsSelectByValues(const std::vector<std::string>& AValues);
  void SelectByValues(const std::vector<std::string>& AValues) { ZQSendStatements(this, jsSelectByValues(AValues)); }
  /// The values split at the first character of `Separator` ("," when empty).
  std::string jsSelectByValues(const std::string& AValues);
  void SelectByValues(const std::string& AValues) { ZQSendStatements(this, jsSelectByValues(AValues)); }
  /// Clears the widget, then selects the selected values and `AValue`.
  void AddSelectByValue(const std::string& AValue);
  /// `("data",<value>)`: sets the selected objects; the hidden input stays.
  std::string jsSelectByData(const ISuperObject& AValue);
  void SelectByData(const ISuperObject& AValue) { ZQSendStatements(this, jsSelectByData(AValue)); }
  std::string jsOpen() { return Action("open"); }
  void Open() { ZQSendStatements(this, jsOpen()); }
  std::string jsClose() { return Action("close"); }
  void Close() { ZQSendStatements(this, jsClose()); }
  std::string jsEnable() { return Action("enable", {TZQValue::Bool(true)}); }
  void Enable() { ZQSendStatements(this, jsEnable()); }
  std::string jsDisable() { return Action("enable", {TZQValue::Bool(false)}); }
  void Disable() { ZQSendStatements(this, jsDisable()); }
  std::string jsOnSortStart() { return Action("onSortStart"); }
  void OnSortStart() { ZQSendStatements(this, jsOnSortStart()); }
  std::string jsOnSortEnd() { return Action("onSortEnd"); }
  void OnSortEnd() { ZQSendStatements(this, jsOnSortEnd()); }
  /// Empties the widget and its hidden input; the control forgets its
  /// selection and its value.
  std::string jsClearSelection();
  void ClearSelection();
  /// The widget's value: `<element>.select2("val");`.
  std::string jsGetValue() { return Action("val"); }

  /// "<alias>("input[name=<value input>]").val(<expression>);", and the
  /// changed mark when `AChanged`.
  std::string jsUpdateHidden(const std::string& AValue, bool AChanged);
  /// jsSelectByValues with Multiple, else jsSelectByValue (both texts).
  std::string GetSetValueJS(const std::string& AValues);
  /// `E.select2("val",<json>);` and the hidden input's update with the same
  /// expression (a JSON text, or a script variable).
  std::string jsSelectByJsonText(const std::string& AJson);

 private:
  std::string Element() const;
  /// The widget's method as a statement: `<element>.select2("<method>"[,<args>]);`.
  std::string Action(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {}) const;
  /// A message function of the literal unless the member has a script of its
  /// own or the message is the plugin's (`ADefault`).
  bool MessageFunction(const ISuperObject& AJson, int AMember, const char* AName, const std::string& AMessage,
                       const char* ADefault, const char* AParams,
                       const std::vector<std::pair<std::string, std::string>>& APlaceholders);
  /// Whether the developer gave the function member a script.
  bool HasOwnScript(int AIndex);
  bool HasServerEvent() const { return FOnGetDropDownData || FOnGetDropDownDataEx; }
  /// Rule 10: the items (under their groups) as the static data.
  ISuperObject ItemsData();

  std::string FMapID;
  TIWZQJQDropDownGetDataEvent FOnGetDropDownData;
  TIWZQJQDropDownGetDataExEvent FOnGetDropDownDataEx;
};

/// The drop-down's link: its value to a field, and, with a list data source
/// and list fields, its choices from the list data set, filtered by the typed
/// term and read page by page.
class TIWZQDropDownDataLink : public TIWZQLookupFieldDataLink {
  RTL_DECLARE_CLASS(TIWZQDropDownDataLink, TIWZQLookupFieldDataLink)

 public:
  explicit TIWZQDropDownDataLink(rtl::TPersistent* AOwner);
  /// A list source with a fetch count turns the infinite scroll on.
  void SetListDataSource(db::TDataSource* AValue);
  /// Records per page; 0: no paging.
  int GetListFetchCount() const { return FListFetchCount; }
  void SetListFetchCount(int AValue);
  TIWZQJQDataSetGotoMethod GetListGotoMethod() const { return FListGotoMethod; }
  void SetListGotoMethod(TIWZQJQDataSetGotoMethod AValue) { FListGotoMethod = AValue; }
  /// The list field whose text the drop-down shows for its value.
  const std::string& GetListLookupResultFieldName() const { return FListLookupResultFieldName; }
  void SetListLookupResultFieldName(const std::string& AValue) { FListLookupResultFieldName = AValue; }

  /// With a list source and list fields the drop-down asks this link for its
  /// choices (on a hidden input, 100 ms after the last key).
  void ListValuesChanged() override;
  /// One page of the list for a typed term: the list data set filtered
  /// (OnFilterDataSet, else the lookup filter), one object per record with
  /// "value" (the select field's text, else the record text) and "label"
  /// (the record text HTML-escaped, each match of the term in bold);
  /// `AIsMore` when paged and records remain. Nothing without an active list
  /// data set and list fields.
  void GetDrowDownData(rtl::TObject* Sender, const std::string& ATerm, int APage, ISuperObject& AJSon,
                       bool& AIsMore);
  /// The result field's text of the list record whose select field is
  /// `AValue` ("" when none).
  std::string ListLookup(const std::string& AValue);
  TIWZQJQCustomDropDown* GetDropDown() const;

 private:
  /// Moves the list to record `AFirst` by the goto method; false when the
  /// page cannot be reached.
  bool GotoPage(db::TDataSet* ADataSet, int AFirst);

  int FListFetchCount = 0;
  TIWZQJQDataSetGotoMethod FListGotoMethod = dsgtRowNo;
  std::string FListLookupResultFieldName;
};

/// The form validation of a drop-down: messages sit at the visible widget,
/// its container is marked, and a single choice is "required" when its
/// value is not empty.
class TIWZQJQDropDownValidateOptions : public TIWZQJQValidateOptions {
  RTL_DECLARE_CLASS(TIWZQJQDropDownValidateOptions, TIWZQJQValidateOptions)

 public:
  /// Validates the hidden SELECT or INPUT too (`Ignore` empty).
  TIWZQJQDropDownValidateOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  ISuperObject GetJSon() override;
  void OnRuleGetJSonEx(TIWZQJQValidateOptionsRulesValidator ARule, const ISuperObject& AJSon,
                       bool& AHandled) override;
  TIWZQJQCustomDropDown* GetDropDown() const;
  /// The hooks of the inherited "highlight" and "unhighlight" rows: the
  /// marks go on the visible widget.
  static std::string HighlightFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string UnhighlightFixed(TIWZQJSon* AOptions, bool& ABefore);
};

// ===========================================================================
// The drop-down
// ===========================================================================

/// The drop-down's behaviour; TIWZQJQDropDown publishes it.
class TIWZQJQCustomDropDown : public TIWZQJQContainer,
                              public IIWZQJQValidate,
                              public IIWZQJQDropDownInterface,
                              public IIWZQJQGridControl,
                              public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomDropDown, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomDropDown(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDropDown() override;

  // --- owned objects (created on first read; setters copy) ----------------------------
  TIWZQJQDropDownOptions* GetJQDropDownOptions() { return FOptions.Get(this, "JQDropDownOptions"); }
  void SetJQDropDownOptions(TIWZQJQDropDownOptions* AValue) { GetJQDropDownOptions()->Assign(AValue); }
  TIWZQJQDropDownValidateOptions* GetJQValidateOptions() { return FValidateOptions.Get(this, "JQValidateOptions"); }
  void SetJQValidateOptions(TIWZQJQDropDownValidateOptions* AValue) { GetJQValidateOptions()->Assign(AValue); }
  TIWZQJQDropDownItems* GetItems();
  void SetItems(TIWZQJQDropDownItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQDropDownGroups* GetGroups();
  void SetGroups(TIWZQJQDropDownGroups* AValue) { GetGroups()->Assign(AValue); }
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  bool HasGroups() const { return FGroups && FGroups->GetCount() > 0; }
  /// Whether the validation is on (false while its object does not exist).
  bool ValidateEnabled() const;

  // --- selection ----------------------------------------------------------------------
  int GetSelectedIndex() const { return FSelectedIndex; }
  /// A different index (negative: -1) is stored and, during a callback,
  /// the widget follows.
  void SetSelectedIndex(int AValue);
  /// The values joined by "," (multiple), the selected item's value, or the
  /// last value set or posted.
  std::string GetVal();
  void SetVal(const std::string& AValue);
  /// What the widget shows: the values (multiple), the selected item's
  /// caption, the lookup's text, else the value.
  std::string GetText();
  int GetSelectedCount() const { return FSelectedList ? FSelectedList->GetCount() : 0; }
  /// The entry at `AIndex` of the sorted selected values ("" out of range).
  std::string GetSelectedValues(int AIndex) const;
  /// The item of a selected value (null when it is no item).
  TIWZQJQDropDownItem* GetSelectedItems(int AIndex);
  bool GetIsSelected(const std::string& AValue) const;
  TZQStringList* GetSelectedList();
  /// Forgets the selection and the value (the widget is not told).
  void ForgetSelection();

  // --- server data events (on the options) --------------------------------------------
  const TIWZQJQDropDownGetDataEvent& GetOnGetDropDownData() { return GetJQDropDownOptions()->GetOnGetDropDownData(); }
  void SetOnGetDropDownData(const TIWZQJQDropDownGetDataEvent& AValue) {
    GetJQDropDownOptions()->SetOnGetDropDownData(AValue);
  }
  const TIWZQJQDropDownGetDataExEvent& GetOnGetDropDownDataEx() {
    return GetJQDropDownOptions()->GetOnGetDropDownDataEx();
  }
  void SetOnGetDropDownDataEx(const TIWZQJQDropDownGetDataExEvent& AValue) {
    GetJQDropDownOptions()->SetOnGetDropDownDataEx(AValue);
  }

  TIWZQDropDownDataLink* GetDropDownDataLink();
  /// The link's OnFilterDataSet (none without a link).
  TIWZQLookupFilterEvent GetOnDataLinkFilterDataSet() const;
  void SetOnDataLinkFilterDataSet(const TIWZQLookupFilterEvent& AValue);

  // --- names --------------------------------------------------------------------------
  /// The value input: JQ name + "_INDEX".
  std::string ValueInputName() { return GetJQHTMLName() + "_INDEX"; }
  /// The id the validation holder had as a form: JQ name + "_FORM".
  std::string GetFormID() { return GetJQHTMLName() + "_FORM"; }
  /// The element select2 creates: "s2id_" + JQ name.
  std::string GetHTMLContainerName() override { return "s2id_" + GetJQHTMLName(); }
  std::string InputHTMLName() override { return GetJQHTMLName(); }

  // --- grid cell editor ---------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& AValue) override;
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool ACancel, const std::string& AValue) override;
  std::string jsAfterAttach() override { return {}; }

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  void SetEnabled(bool AValue) override;
  /// Not `disabled`: the widget's enable or disable is the one place of the state.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  void SetFocus() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The start-up statements, or during a callback the rows changed since
  /// the last answer (selected index, value, enabled state), each once.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// "SelectedIndex", "Val" and "Enabled": the script of that row.
  std::string ResponseEvent(rtl::TObject* ASender, const std::string& AKey) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void ResetJSonProps() override;
  std::string GetDocumentationLink() override { return "http://select2.github.io/select2/"; }
  const rtl::TClassInfo* GetDataLinkClass() override { return TIWZQDropDownDataLink::StaticClass(); }
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;

  /// The plugin below the script folder (".min" without debug).
  static std::string DropDownJSFile();
  /// Our helpers (one name, debug or not).
  static std::string DropDownHelperJSFile() { return "dropdown/jquery.dropdown.helper.js"; }
  /// The plugin's style sheet below the style folder (".min" without debug).
  static std::string DropDownCSSFile();

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  /// The rows of the change set: what a callback sends of the control.
  enum TRow { drSelectedIndex, drVal, drEnabled };
  /// Marks a row changed (during a callback only): one answer item for all.
  void RowChanged(TRow ARow);
  void WriteRow(TZQWidgetOps& AOps, int ARow);
  /// A part of the select2 instance: `<element>.data("select2").<member>`.
  TZQPart Select2Part(std::string_view AMember);
  /// The validation's lines: the validator made on the form, or this
  /// control's rules added to the one the form has.
  void WriteValidateScript(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQDropDownOptions> FOptions;
  TZQOptionSlot<TIWZQJQDropDownValidateOptions> FValidateOptions;
  std::unique_ptr<TIWZQJQDropDownItems> FItems;
  std::unique_ptr<TIWZQJQDropDownGroups> FGroups;
  std::unique_ptr<TZQStringList> FSelectedList;
  int FSelectedIndex = -1;
  std::string FVal;
  TZQChangeSet FChanges;
};

/// The published drop-down.
class TIWZQJQDropDown : public TIWZQJQCustomDropDown {
  RTL_DECLARE_CLASS(TIWZQJQDropDown, TIWZQJQCustomDropDown)

 public:
  using TIWZQJQCustomDropDown::TIWZQJQCustomDropDown;
};

}  // namespace zq

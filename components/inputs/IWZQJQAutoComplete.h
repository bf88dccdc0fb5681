// The autocomplete: a text input with a suggestion list on the jQuery UI
// "autocomplete" widget. Suggestions come from a fixed list in the options,
// from a browser function (OnSource), or from the server: assigning
// OnGetAutoCompleteData or OnGetAutoCompleteDataEx registers the options'
// data URL ("GetSource"), which the widget asks with the typed text ("term")
// and whose answer the event fills. A lookup link (TIWZQAutoCompleteDataLink)
// answers from a list data set itself: it filters the list by the typed
// text (through the core's lookup filter, so a term is only ever compared)
// and marks the matches in bold inside the HTML-escaped record text; the
// widget shows such labels as HTML ("AutoComplete/jquery.ui.autocomplete.html.js").
//
// The markup is a FORM (unless a parent renders without form tags) holding a
// LABEL ("<name>_LBL", the caption) and the INPUT ("<name>_JQ"), whose text
// is posted back under its own name. Like the other inputs it has a field
// link for its text, a mask, a watermark, a clear button and the form
// validation, and serves the grid as a cell editor.
#pragma once

#include <string>

#include "components/inputs/IWZQJQInputDecorations.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQValidateOptions;
class TIWZQJQCustomAutoComplete;

/// The HTML-label script of the widget (one name, debug or not).
std::string jqAutoCompleteHtmlFileName();

/// A server list: `AJSon` (null on entry) becomes the widget's answer (null
/// on return: an empty array). `Sender` is the options object.
using TIWZQJQAutoCompleteGetDataEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, ISuperObject& AJSon)>;
/// A server list as lines, each answered as a string.
using TIWZQJQAutoCompleteGetDataExEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, rtl::TStrings* AData)>;

/// The members of TIWZQJQAutoCompleteOptionsPos.
#define ZQ_AUTOCOMPLETE_POS_OPTIONS(X)                       \
  X(acpMy, My, String, Auto, "my", ZQDef("left top"))        \
  X(acpAt, At, String, Auto, "at", ZQDef("left bottom"))     \
  X(acpCollision, Collision, String, Auto, "collision", ZQDef("none"))
ZQ_OPTION_ENUM(TIWZQJQAutoCompleteOptionsPosMember, ZQ_AUTOCOMPLETE_POS_OPTIONS)

/// Where the suggestion list opens.
class TIWZQJQAutoCompleteOptionsPos : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQAutoCompleteOptionsPos, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_AUTOCOMPLETE_POS_OPTIONS)
};

/// The members of TIWZQJQAutoCompleteOptions. "source" is written by the
/// class: OnSource over the data URL over Source.
#define ZQ_AUTOCOMPLETE_OPTIONS(X)                                                                   \
  X(acDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                   \
  X(acAppendTo, AppendTo, String, Auto, "appendTo", ZQDef("body"))                                   \
  X(acAutoFocus, AutoFocus, Boolean, Auto, "autoFocus", ZQDef(false))                                \
  X(acDelay, Delay, Integer, Auto, "delay", ZQDef(300))                                              \
  X(acMinLength, MinLength, Integer, Auto, "minLength", ZQDef(1))                                    \
  X(acPosition, Position, Obj(TIWZQJQAutoCompleteOptionsPos), Auto, "position", ZQDef())             \
  X(acSource, Source, JSon, Auto, "source", ZQDef("null"))                                           \
  X(acSourceRemote, SourceRemote, Boolean, Setter, "sourceremote",                                   \
    ZQDef(false).Value(&TIWZQJQAutoCompleteOptions::SourceRemoteValue))                              \
  X(acOnSource, OnSource, Func(TIWZQJSonFunc), Auto, "onsource",                                     \
    ZQDef().Args("request, response").Value(&TIWZQJQAutoCompleteOptions::OnSourceValue))             \
  X(acCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))              \
  X(acSearch, OnSearch, Func(TIWZQJSonFunc), Auto, "search",                                         \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQAutoCompleteOptions::TypedTextFixedScript))        \
  X(acOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "open",                                               \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQAutoCompleteOptions::OpenFixedScript))             \
  X(acFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "focus", ZQDef().Args("event, ui"))                 \
  X(acSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "select",                                         \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQAutoCompleteOptions::TypedTextFixedScript))        \
  X(acClose, OnClose, Func(TIWZQJSonFunc), Auto, "close", ZQDef().Args("event, ui"))                 \
  X(acChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                         \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQAutoCompleteOptions::TypedTextFixedScript))        \
  X(acHtml, Html, Boolean, Auto, "html", ZQDef(false))                                               \
  X(acPopupWidth, PopupWidth, Integer, Auto, "PopupWidth", ZQDef(0).ServerOnly())                    \
  X(acPopupHeight, PopupHeight, Integer, Auto, "PopupHeight", ZQDef(400).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQAutoCompleteOptionsMember, ZQ_AUTOCOMPLETE_OPTIONS)

/// The widget's options, the two server events and the data URL they use.
class TIWZQJQAutoCompleteOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQAutoCompleteOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  /// Takes the data URL away.
  ~TIWZQJQAutoCompleteOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_AUTOCOMPLETE_OPTIONS)

  std::string GetWidgetName() const override { return "autocomplete"; }
  /// ".autocomplete".
  static std::string GetJsPrefix() { return ".autocomplete"; }
  TIWZQJQCustomAutoComplete* GetAutoComplete() const;
  /// Hooks of the table's rows: the data URL as the source while the source
  /// is remote; the own source function in its place; the typed text posted
  /// before a search, change or select handler; the open handler styling the
  /// suggestion list.
  static bool SourceRemoteValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool OnSourceValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string TypedTextFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string OpenFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  /// Registers the data URL (true, outside the designer) or takes it away.
  void SetSourceRemote(bool AValue);
  /// The data URL ("" while none is registered).
  const std::string& GetUrl() const { return FUrl; }
  /// The id of the data URL, made on first use and kept.
  const std::string& GetMapID();
  /// The style of the suggestion list: {"overflow-y":"auto",...}.
  std::string PopupStyle();

  const TIWZQJQAutoCompleteGetDataEvent& GetOnGetAutoCompleteData() const { return FOnGetAutoCompleteData; }
  void SetOnGetAutoCompleteData(const TIWZQJQAutoCompleteGetDataEvent& AValue);
  const TIWZQJQAutoCompleteGetDataExEvent& GetOnGetAutoCompleteDataEx() const { return FOnGetAutoCompleteDataEx; }
  void SetOnGetAutoCompleteDataEx(const TIWZQJQAutoCompleteGetDataExEvent& AValue);

  /// The data URL's handler: the "term" parameter to the first assigned
  /// event, its answer as JSON; a failure answers ["ERROR: <message>"].
  virtual void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                          iw::THttpReply* AResponse);

  // Widget methods (the script, and the same queued on the control).
  std::string jsClose() { return jsCall("close"); }
  void Close() { Call("close"); }
  /// "<input>.autocomplete("search",<text>)": the text as a string literal.
  std::string jsSearch(const std::string& AText);
  std::string jsSearch() { return jsCall("search"); }
  void Search(const std::string& AText);
  void Search() { Call("search"); }

 private:
  bool HasServerEvent() const { return FOnGetAutoCompleteData || FOnGetAutoCompleteDataEx; }
  std::string FMapID;
  std::string FUrl;
  TIWZQJQAutoCompleteGetDataEvent FOnGetAutoCompleteData;
  TIWZQJQAutoCompleteGetDataExEvent FOnGetAutoCompleteDataEx;
};

/// The autocomplete's link: its text to a field, and its list to a list
/// data set filtered by the typed text.
class TIWZQAutoCompleteDataLink : public TIWZQLookupFieldDataLink {
  RTL_DECLARE_CLASS(TIWZQAutoCompleteDataLink, TIWZQLookupFieldDataLink)

 public:
  using TIWZQLookupFieldDataLink::TIWZQLookupFieldDataLink;
  /// With a list source and list fields the control's list comes from here:
  /// labels as HTML, and this link answers the control's server list.
  void ListValuesChanged() override;
  /// The list for a typed term: the list data set filtered (OnFilterDataSet,
  /// else the lookup filter of the first list field), one entry per record
  /// with "label" (the record text, HTML-escaped, each match of the term in
  /// bold) and "value" (the select field's text, else the plain record
  /// text). Nothing without an active list data set and list fields.
  void GetAutoCompleteData(rtl::TObject* Sender, const std::string& ATerm, ISuperObject& AJSon);
  TIWZQJQCustomAutoComplete* GetAutoComplete() const;
};

/// The autocomplete's behaviour; TIWZQJQAutoComplete publishes it.
class TIWZQJQCustomAutoComplete : public TIWZQJQContainer, public IIWZQJQGridControl, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomAutoComplete, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomAutoComplete(rtl::TComponent* AOwner);
  ~TIWZQJQCustomAutoComplete() override;

  // --- option objects (created on first read; setters copy) ---------------------------
  TIWZQJQAutoCompleteOptions* GetJQAutoCompleteOptions() { return FOptions.Get(this, "JQAutoCompleteOptions"); }
  void SetJQAutoCompleteOptions(TIWZQJQAutoCompleteOptions* AValue) { GetJQAutoCompleteOptions()->Assign(AValue); }
  TIWZQJQValidateOptions* GetValidateOptions();
  void SetValidateOptions(TIWZQJQValidateOptions* AValue);
  TIWZQJQInputMaskOptions* GetMaskOptions() { return FMaskOptions.Get(this, "MaskOptions"); }
  void SetMaskOptions(TIWZQJQInputMaskOptions* AValue) { GetMaskOptions()->Assign(AValue); }
  TIWZQJQInputWatermarkOptions* GetWatermarkOptions();
  void SetWatermarkOptions(TIWZQJQInputWatermarkOptions* AValue) { GetWatermarkOptions()->Assign(AValue); }
  TIWZQJQClearButtonOptions* GetClearButton() { return FClearButton.Get(this, "ClearButton"); }
  void SetClearButton(TIWZQJQClearButtonOptions* AValue) { GetClearButton()->Assign(AValue); }
  bool ValidateEnabled() const;
  bool MaskShown() const;
  bool WatermarkShown() const;
  bool ClearButtonShown() const;

  // --- properties ---------------------------------------------------------------------
  const std::string& GetText() const { return FText; }
  /// A new text; during a callback the INPUT follows.
  void SetText(const std::string& AValue);
  const std::string& GetCaption() const { return FCaption; }
  /// During a callback the LABEL follows (also with the same text).
  void SetCaption(const std::string& AValue);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  const std::string& GetContainerCss() const { return FContainerCss; }
  void SetContainerCss(const std::string& AValue) { FContainerCss = AValue; }
  TIWZQCharCase GetCharCase() const { return FCharCase; }
  void SetCharCase(TIWZQCharCase AValue);
  /// Not the options' "disabled".
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the one method's script carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  const TIWZQJQAutoCompleteGetDataEvent& GetOnGetAutoCompleteData() {
    return GetJQAutoCompleteOptions()->GetOnGetAutoCompleteData();
  }
  void SetOnGetAutoCompleteData(const TIWZQJQAutoCompleteGetDataEvent& AValue) {
    GetJQAutoCompleteOptions()->SetOnGetAutoCompleteData(AValue);
  }
  const TIWZQJQAutoCompleteGetDataExEvent& GetOnGetAutoCompleteDataEx() {
    return GetJQAutoCompleteOptions()->GetOnGetAutoCompleteDataEx();
  }
  void SetOnGetAutoCompleteDataEx(const TIWZQJQAutoCompleteGetDataExEvent& AValue) {
    GetJQAutoCompleteOptions()->SetOnGetAutoCompleteDataEx(AValue);
  }
  /// The link's OnFilterDataSet (none without a link).
  TIWZQLookupFilterEvent GetOnDataLinkFilterDataSet() const;
  void SetOnDataLinkFilterDataSet(const TIWZQLookupFilterEvent& AValue);
  TIWZQAutoCompleteDataLink* GetAutoCompleteDataLink();

  // --- scripts --------------------------------------------------------------------------
  std::string ResponseEvent(rtl::TObject* ASender, const std::string& AKey) override;
  /// The class list of the INPUT: the plain input class, then Css.
  std::string InputClassList() const;
  std::string CheckCharCase(const std::string& AText) const { return ZQCharCaseText(FCharCase, AText); }
  void DoStartEditing();

  // --- interfaces ---------------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& /*AValue*/) override { return GetDefaultCustomValueScript(); }
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  void SetCss(const std::string& AValue) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  std::string GetAfterResizeScript() override;
  std::string GetDocumentationLink() override { return "http://api.jqueryui.com/autocomplete/"; }
  void ResetJSonProps() override;
  void Dispose() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  const rtl::TClassInfo* GetDataLinkClass() override { return TIWZQAutoCompleteDataLink::StaticClass(); }
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;

 private:
  /// What the control shows outside its options, changed in a callback.
  enum TBrowserChange { bcText, bcCaption, bcEnabled, bcReadOnly };
  /// Queues the change for the callback's answer (nothing outside a callback).
  void ChangeInBrowser(TBrowserChange AChange);
  /// The script of the changes queued in this callback.
  void WriteBrowserChanges(TZQWidgetOps& AOps);
  /// Stores a text; `AEcho` sends it to the INPUT during a callback.
  void StoreText(const std::string& AValue, bool AEcho);

  std::string FCaption;
  std::string FText;
  bool FReadOnly = false;
  char FHotKey = 0;
  std::string FContainerCss;
  TIWZQCharCase FCharCase = zqccNormal;
  TZQOptionSlot<TIWZQJQAutoCompleteOptions> FOptions;
  TZQOptionSlot<TIWZQJQValidateOptions> FValidateOptions;
  TZQOptionSlot<TIWZQJQInputMaskOptions> FMaskOptions;
  std::unique_ptr<TIWZQJQInputWatermarkOptions> FWatermarkOptions;
  TZQOptionSlot<TIWZQJQClearButtonOptions> FClearButton;
  bool FStartEditingRegistered = false;
  /// The changes of TBrowserChange queued in a callback.
  TZQChangeSet FChanges;
};

/// The published autocomplete.
class TIWZQJQAutoComplete : public TIWZQJQCustomAutoComplete {
  RTL_DECLARE_CLASS(TIWZQJQAutoComplete, TIWZQJQCustomAutoComplete)

 public:
  using TIWZQJQCustomAutoComplete::TIWZQJQCustomAutoComplete;
};

}  // namespace zq

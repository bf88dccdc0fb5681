/*
 * Builds a text input with a jQuery UI suggestion list, whose entries come from a browser-side
 * function or from a server request. The options object registers a request address when the
 * source is remote, and `UrlHandler` answers each request through one of two events. A data link
 * can fill the simpler event itself, filtering its list data set by the typed term and returning
 * label and value pairs. The control renders the label and input, collects property changes made
 * on the server, and writes them out as script in the next response. Text posted by the browser is
 * stored without being sent back, then passed to the linked field.
 */
#include "components/inputs/IWZQJQAutoComplete.h"

#include <functional>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/db/DB.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {
// The key of the map event. Registration and both removals must pass the same key together with
// the same map id, or the entry would not be found again.
const char* const kGetSource = "GetSource";
}  // namespace

std::string jqAutoCompleteHtmlFileName() { return "AutoComplete/jquery.ui.autocomplete.html.js"; }

// ===========================================================================
// TIWZQJQAutoCompleteOptionsPos
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQAutoCompleteOptionsPos, "IWZQJQAutoComplete") { ZQ_OPTION_PUBLISH(c, ZQ_AUTOCOMPLETE_POS_OPTIONS); }

void TIWZQJQAutoCompleteOptionsPos::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_AUTOCOMPLETE_POS_OPTIONS);
}

// ===========================================================================
// TIWZQJQAutoCompleteOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQAutoCompleteOptions, "IWZQJQAutoComplete") { ZQ_OPTION_PUBLISH(c, ZQ_AUTOCOMPLETE_OPTIONS); }

void TIWZQJQAutoCompleteOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_AUTOCOMPLETE_OPTIONS);
}

// `FUrl` is filled only when a map event is registered and emptied when it is removed, so a
// non-empty value here means this object still has an entry. That entry holds a handler bound to
// this object and must not outlive it.
TIWZQJQAutoCompleteOptions::~TIWZQJQAutoCompleteOptions() {
  if (!FUrl.empty()) DelZQJQMapEvent(FMapID, kGetSource);
}

TIWZQJQCustomAutoComplete* TIWZQJQAutoCompleteOptions::GetAutoComplete() const {
  return OwnerOf<TIWZQJQCustomAutoComplete>();
}

// The id is made on first use and then kept, so that switching the remote source off and on again
// addresses the same entry.
const std::string& TIWZQJQAutoCompleteOptions::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// Adds the address under "source", where the widget expects to find its data. At design time
// `SetSourceRemote` leaves the address empty, because nothing is registered there.
bool TIWZQJQAutoCompleteOptions::SourceRemoteValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQAutoCompleteOptions*>(AOptions);
  if (o->GetSourceRemote()) AJson->AsObject()->PutS("source", o->FUrl);
  return true;
}

// The browser-side alternative to the address: the script function itself goes under the same
// "source" key. A function with nothing but blanks in its script is left out, so that it does not
// take the place of a real source.
bool TIWZQJQAutoCompleteOptions::OnSourceValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQAutoCompleteOptions*>(AOptions);
  TIWZQJSonFunc* f = o->GetOnSource();
  if (o->IsFuncStored(acOnSource) && !rtl::Trim(f->GetScriptToExecute()).empty())
    AJson->AsObject()->PutO("source", f->GetJSon());
  return true;
}

// Builds the popup's style as an object literal for jQuery's `css`. A width or height of 0 means
// not set. Width 200 with height 0 gives "overflow-y" auto, "width" 200px and "overflow-x" auto,
// with no "max-height"; with width 0 the horizontal overflow is hidden instead.
std::string TIWZQJQAutoCompleteOptions::PopupStyle() {
  ISuperObject style(new TSuperObject(stObject));
  style->PutS("overflow-y", "auto");
  if (const int w = GetPopupWidth(); w != 0) {
    style->PutS("width", std::to_string(w) + "px");
    style->PutS("overflow-x", "auto");
  } else {
    style->PutS("overflow-x", "hidden");
  }
  if (const int h = GetPopupHeight(); h != 0) style->PutS("max-height", std::to_string(h) + "px");
  return style->AsJSon(false, true, true);
}

// Registers the input as changed in the browser, under the same name that `SetValueByName`
// compares with. Options that belong to no control yield an empty script.
std::string TIWZQJQAutoCompleteOptions::TypedTextFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  // The typed text goes with the event.
  TIWZQJQCustomAutoComplete* control = static_cast<TIWZQJQAutoCompleteOptions*>(AOptions)->GetAutoComplete();
  return control ? TZQScriptWriter("AddChangedControl(").Str(control->GetJQHTMLName()).Code(");").Take() : std::string();
}

// The popup is an element of its own, outside the input, so it is fetched through the widget and
// styled each time the list opens. With a visible clear button it is also widened by 15 pixels: a
// list of 200 becomes 215. `ABefore` is false here, the opposite of `TypedTextFixedScript`.
std::string TIWZQJQAutoCompleteOptions::OpenFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQAutoCompleteOptions*>(AOptions);
  TIWZQJQCustomAutoComplete* control = o->GetAutoComplete();
  TZQScriptWriter js("var $pop = ");
  js.Code(ZQJQuery).Code("(this).autocomplete(\"widget\");$pop.css(").Code(o->PopupStyle()).Code(");");
  // The clear button takes room beside the suggestions.
  if (control && control->ClearButtonShown())
    js.Code("if ($(this).data(\"button\").isVisible()) {")
        .Break()
        .Code("  $pop.width( $pop.width() + 15 )")
        .Break()
        .Code("}")
        .Break();
  return js.Take();
}

// Keeps the option and the registered address in step: outside design time, switching on registers
// `UrlHandler` and switching off removes it. An unchanged value returns at once, so a second
// registration is not made.
void TIWZQJQAutoCompleteOptions::SetSourceRemote(bool AValue) {
  if (AValue == GetSourceRemote()) return;
  // Clearing the address after the removal also tells the destructor that there is nothing left to
  // delete.
  if (GetSourceRemote() && !IsDesigning()) {
    DelZQJQMapEvent(GetMapID(), kGetSource);
    FUrl.clear();
  }
  if (AValue) {
    if (IsDesigning()) {
      FUrl.clear();
    } else {
      // Without a current web application the entry is registered with an empty session id.
      iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
      // A read of the list: the session that made the control alone may ask.
      FUrl = AddZQJQMapEvent(GetMapID(), kGetSource, session ? session->GetAppID() : std::string(),
                             TIWZQJQMapEvent(this, &TIWZQJQAutoCompleteOptions::UrlHandler), mrtError, nullptr,
                             maReadOnly);
    }
  }
  // Stored last, because the code above reads the old state through `GetSourceRemote`. Stored
  // first, switching off would look as if it had been off already and the map event would stay
  // registered.
  SetBooleanValue(acSourceRemote, AValue);
}

// `HasServerEvent` is asked once with the old handler and once with the new one. Replacing a
// handler therefore drops the registration and makes a fresh one, while clearing it leaves the
// source off unless the test still holds. Where the test is false both times, a remote source that
// was set by hand is left alone.
void TIWZQJQAutoCompleteOptions::SetOnGetAutoCompleteData(const TIWZQJQAutoCompleteGetDataEvent& AValue) {
  if (AValue == FOnGetAutoCompleteData) return;
  if (HasServerEvent()) SetSourceRemote(false);
  FOnGetAutoCompleteData = AValue;
  if (HasServerEvent()) SetSourceRemote(true);
}

// Follows the same off, store, on sequence as `SetOnGetAutoCompleteData`; the two must stay alike,
// since they share one registration.
void TIWZQJQAutoCompleteOptions::SetOnGetAutoCompleteDataEx(const TIWZQJQAutoCompleteGetDataExEvent& AValue) {
  if (AValue == FOnGetAutoCompleteDataEx) return;
  if (HasServerEvent()) SetSourceRemote(false);
  FOnGetAutoCompleteDataEx = AValue;
  if (HasServerEvent()) SetSourceRemote(true);
}

// Answers the widget's request, which carries the typed text in the "term" parameter; missing
// parameters count as an empty term. The JSON event takes precedence, and the line-based event is
// used only when the first is unset. At most one of the two functions is filled before the reply
// is written. Both capture `term` by reference, so they may run only during this call.
void TIWZQJQAutoCompleteOptions::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                            iw::THttpReply* AResponse) {
  const std::string term = AParams ? AParams->GetValues("term") : std::string();
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQAutoCompleteGetDataEvent e = FOnGetAutoCompleteData)
    json = [this, e, &term](ISuperObject& AValue) { e(this, term, AValue); };
  else if (TIWZQJQAutoCompleteGetDataExEvent ex = FOnGetAutoCompleteDataEx)
    lines = [this, ex, &term](rtl::TStrings* AData) { ex(this, term, AData); };
  ZQWriteDataReply(AResponse, json, lines, "autocomplete list");
}

// Returns the bare call without a closing semicolon, so that it can also be used inside a larger
// expression; `Search` adds the semicolon.
std::string TIWZQJQAutoCompleteOptions::jsSearch(const std::string& AText) {
  return TZQScriptWriter(GetWidgetElement() + GetJsPrefix() + "(\"search\",").Str(AText).Code(")").Take();
}

// Opens the list for the given text from the server. Without a container to carry the script the
// call does nothing.
void TIWZQJQAutoCompleteOptions::Search(const std::string& AText) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsSearch(AText) + ";", true, true);
}

// ===========================================================================
// TIWZQAutoCompleteDataLink
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQAutoCompleteDataLink, "IWZQJQAutoComplete") { c.Constructor<rtl::TObject, rtl::TPersistent*>(); }

TIWZQJQCustomAutoComplete* TIWZQAutoCompleteDataLink::GetAutoComplete() const {
  return dynamic_cast<TIWZQJQCustomAutoComplete*>(GetOwnerObject());
}

// Once the link has both a list source and field names, it makes itself the control's data event.
// HTML labels are switched on because `GetAutoCompleteData` returns labels with the matching part
// marked up, which would otherwise show as plain tags. While the settings are incomplete the
// control is left as it is.
void TIWZQAutoCompleteDataLink::ListValuesChanged() {
  TIWZQLookupFieldDataLink::ListValuesChanged();
  TIWZQJQCustomAutoComplete* control = GetAutoComplete();
  if (!control || !GetListDataSource() || GetListFieldNames().empty()) return;
  control->GetJQAutoCompleteOptions()->SetHtml(true);
  control->SetOnGetAutoCompleteData(
      TIWZQJQAutoCompleteGetDataEvent(this, &TIWZQAutoCompleteDataLink::GetAutoCompleteData));
}

// Filters the list by the term and turns each remaining record into one suggestion. With no data
// set, no field names or an inactive data set it returns early and leaves `AJSon` as it was passed
// in.
void TIWZQAutoCompleteDataLink::GetAutoCompleteData(rtl::TObject*, const std::string& ATerm, ISuperObject& AJSon) {
  db::TDataSet* ds = GetListDataSet();
  if (!ds || GetListFieldNames().empty() || !ds->GetActive()) return;
  ds->DisableControls();
  // Re-enables the controls on every way out, including an exception from the filter or a field
  // lookup; otherwise the controls bound to the data set would stay frozen.
  struct TEnable {
    db::TDataSet* DataSet;
    ~TEnable() { DataSet->EnableControls(); }
  } enable{ds};
  // A term that the filter refuses (">=" with no number) raises before the
  // filter changes.
  FilterListDataSet(ATerm);
  // Created after the filter has been applied, so a refused term leaves the caller's value
  // untouched.
  AJSon = ISuperObject(new TSuperObject(stArray));
  // Only the first of the list field names supplies the visible text.
  db::TField* label = ds->FieldByName(GetListFieldNamesList()->GetStrings(0));
  db::TField* value = GetListSelectFieldName().empty() ? nullptr : ds->FieldByName(GetListSelectFieldName());
  // The marking follows the filter's own case rule, so that what is highlighted agrees with what
  // was matched.
  const bool ignoreCase = ds->GetFilterOptions().Contains(db::foCaseInsensitive);
  // With the term "an", a list field "Anna" and a select field "17", a case-insensitive filter
  // gives an item whose label is "Anna" with its match marked and whose value is "17". The loop
  // leaves the data set at its end.
  for (ds->First(); !ds->GetEof(); ds->Next()) {
    const std::string text = label->GetEditText();
    ISuperObject item(new TSuperObject(stObject));
    item->PutS("label", ZQMarkTermHTML(text, ATerm, ignoreCase));
    // The input gets the select field's text, else the record's own text
    // (never the marked label).
    item->PutS("value", value ? value->GetEditText() : text);
    AJSon->AsArray()->Add(item);
  }
}

// ===========================================================================
// TIWZQJQCustomAutoComplete
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomAutoComplete, "IWZQJQAutoComplete") {}

RTL_DEFINE_CLASS(TIWZQJQAutoComplete, "IWZQJQAutoComplete") {
  using T = TIWZQJQAutoComplete;
  c.Prop("ContainerCss", &T::GetContainerCss, &T::SetContainerCss).Default(std::string());
  c.Prop("Enabled", [](T* a) { return a->GetEnabled(); }, [](T* a, bool v) { a->SetEnabled(v); }).Default(true);
  c.Prop("DataLink", &T::GetAutoCompleteDataLink,
         [](T* a, TIWZQAutoCompleteDataLink* v) { a->GetAutoCompleteDataLink()->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("JQAutoCompleteOptions", &T::GetJQAutoCompleteOptions, &T::SetJQAutoCompleteOptions);
  c.Prop("OnGetAutoCompleteData", &T::GetOnGetAutoCompleteData, &T::SetOnGetAutoCompleteData);
  c.Prop("OnGetAutoCompleteDataEx", &T::GetOnGetAutoCompleteDataEx, &T::SetOnGetAutoCompleteDataEx);
  c.Prop("Css", [](T* a) { return a->GetCss(); }, [](T* a, std::string v) { a->SetCss(v); });
  // The constructor sets this same class, so the property is stored only when it has been changed
  // from it.
  c.Redeclare("Css").Stored([](T* a) { return a->GetCss() != IWZQJQControlCss; });
  c.Prop("OnDataLinkFilterDataSet", &T::GetOnDataLinkFilterDataSet, &T::SetOnDataLinkFilterDataSet);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("CharCase", &T::GetCharCase, &T::SetCharCase).Default(zqccNormal);
  c.Prop("ValidateOptions", &T::GetValidateOptions, &T::SetValidateOptions);
  c.Prop("MaskOptions", &T::GetMaskOptions, &T::SetMaskOptions);
  c.Prop("WatermarkOptions", &T::GetWatermarkOptions, &T::SetWatermarkOptions);
  c.Prop("ClearButton", &T::GetClearButton, &T::SetClearButton);
}

// The base class's `SetCss` is named explicitly, since a virtual call in a constructor would not
// reach a derived override anyway. The class set here is the one that the published `Css` property
// treats as its default.
TIWZQJQCustomAutoComplete::TIWZQJQCustomAutoComplete(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 121, 21);
  SetClip(false);
  TIWZQJQContainer::SetCss(IWZQJQControlCss);
}

// The option objects were created for this control, so they are released while the control's other
// members and its base part still exist.
TIWZQJQCustomAutoComplete::~TIWZQJQCustomAutoComplete() {
  FOptions.Free();
  FValidateOptions.Free();
  FMaskOptions.Free();
  FWatermarkOptions.reset();
  FClearButton.Free();
}

TIWZQJQValidateOptions* TIWZQJQCustomAutoComplete::GetValidateOptions() {
  return FValidateOptions.Get(this, "ValidateOptions");
}
void TIWZQJQCustomAutoComplete::SetValidateOptions(TIWZQJQValidateOptions* AValue) {
  GetValidateOptions()->Assign(AValue);
}

// Created on first request. Code that only wants to know whether a watermark is in use tests the
// pointer instead, so that rendering does not create options nobody set.
TIWZQJQInputWatermarkOptions* TIWZQJQCustomAutoComplete::GetWatermarkOptions() {
  if (!FWatermarkOptions) FWatermarkOptions = std::make_unique<TIWZQJQInputWatermarkOptions>(this);
  return FWatermarkOptions.get();
}

// Looks at the options without creating them; options that were never touched count as off.
bool TIWZQJQCustomAutoComplete::ValidateEnabled() const {
  return FValidateOptions.Has() && FValidateOptions.Peek()->GetEnable();
}
// Needs both flags: enabled options that are not active load their script file in `GetScriptLinks`
// but are not applied when the widget is created.
bool TIWZQJQCustomAutoComplete::MaskShown() const {
  return FMaskOptions.Has() && FMaskOptions.Peek()->GetEnable() && FMaskOptions.Peek()->GetActive();
}
bool TIWZQJQCustomAutoComplete::WatermarkShown() const {
  return FWatermarkOptions && FWatermarkOptions->GetEnable() && FWatermarkOptions->GetActive();
}
bool TIWZQJQCustomAutoComplete::ClearButtonShown() const {
  return FClearButton.Has() && FClearButton.Peek()->GetShowButton();
}

// Does not return null: a missing link or one of another type raises the cast error. Callers can
// therefore use the result unchecked, but must test `GetHasDataLink` first where having no link is
// normal.
TIWZQAutoCompleteDataLink* TIWZQJQCustomAutoComplete::GetAutoCompleteDataLink() {
  auto* link = dynamic_cast<TIWZQAutoCompleteDataLink*>(GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

// Without a link the answer is an empty event, so that reading the property does not run into the
// typecast. The cast removes const because the link getter is not a const method.
TIWZQLookupFilterEvent TIWZQJQCustomAutoComplete::GetOnDataLinkFilterDataSet() const {
  return GetHasDataLink() ? const_cast<TIWZQJQCustomAutoComplete*>(this)->GetAutoCompleteDataLink()->GetOnFilterDataSet()
                          : TIWZQLookupFilterEvent();
}

void TIWZQJQCustomAutoComplete::SetOnDataLinkFilterDataSet(const TIWZQLookupFilterEvent& AValue) {
  GetAutoCompleteDataLink()->SetOnFilterDataSet(AValue);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TIWZQJQCustomAutoComplete::StoreText(const std::string& AValue, bool AEcho) {
  // An equal text ends here, with no refresh and no recorded change. `AEcho` is true for values
  // set on the server and false for text the browser posted; echoing the latter could overwrite
  // what the user has typed since.
  if (AValue == FText) return;
  FText = AValue;
  DesignTimeRefresh();
  if (AEcho) ChangeInBrowser(bcText);
}

void TIWZQJQCustomAutoComplete::SetText(const std::string& AValue) { StoreText(AValue, true); }

void TIWZQJQCustomAutoComplete::SetCaption(const std::string& AValue) {
  if (AValue != FCaption) {
    FCaption = AValue;
    DesignTimeRefresh();
  }
  // Recorded even for an equal caption, unlike the text, which is compared first.
  ChangeInBrowser(bcCaption);
}

void TIWZQJQCustomAutoComplete::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  ChangeInBrowser(bcReadOnly);
}

void TIWZQJQCustomAutoComplete::SetCharCase(TIWZQCharCase AValue) {
  FCharCase = AValue;
  DesignTimeRefresh();
}

// The widget's disabled option is the single source of this state; as long as no options exist the
// control counts as enabled.
bool TIWZQJQCustomAutoComplete::GetEnabled() const { return !FOptions.Has() || !FOptions.Peek()->GetDisabled(); }

// On a new control, passing false differs from the default true, so the options are created with
// disabled set and the change is recorded. Passing true to the same control returns at once.
void TIWZQJQCustomAutoComplete::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQAutoCompleteOptions()->SetDisabled(!AValue);
  ChangeInBrowser(bcEnabled);
}

// The common enabled handling is taken out because `WriteBrowserChanges` writes this state itself,
// together with the clear button.
iw::TIWAsyncCommonProperties TIWZQJQCustomAutoComplete::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomAutoComplete::ChangeInBrowser(TBrowserChange AChange) {
  ZQMarkChange(this, this, FChanges, AChange);
}

// Turns the recorded changes into script. Values are read now and not when the change was
// recorded, so a text set to "a" and then "b" goes out as "b".
void TIWZQJQCustomAutoComplete::WriteBrowserChanges(TZQWidgetOps& AOps) {
  const TZQPart self = TZQPart::Element(this);
  // One text, each change's statements after the other with its last value.
  std::string text;
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    switch (m.Row) {
      case bcText:
        text += TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(self).Method("val", {TZQValue::Str(FText)}); });
        break;
      case bcCaption:
        text += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
          ops.At(TZQPart::Id(GetHTMLName() + "_LBL")).Method("text", {TZQValue::Str(FCaption)});
        });
        break;
      // Enabling removes the attribute, since in HTML its mere presence disables an input,
      // whatever its value. The clear button follows: shown for an enabled control, hidden for a
      // disabled one.
      case bcEnabled:
        text += ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
          if (GetEnabled()) ops.At(self).Method("removeAttr", {TZQValue::Str("disabled")});
          else ops.At(self).Attr("disabled", TZQValue::Str("true"));
          if (ClearButtonShown())
            ops.Splice(GetEnabled() ? FClearButton.Peek()->jsShowClearButton(true) : FClearButton.Peek()->jsHideButton());
        });
        break;
      case bcReadOnly:
        text += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
          ops.At(TZQPart::Id(GetJQHTMLName())).Attr("readonly", TZQValue::Bool(FReadOnly));
        });
        break;
    }
  }
  if (!text.empty()) AOps.Splice(std::move(text));
}

void TIWZQJQCustomAutoComplete::SetCss(const std::string& AValue) { TIWZQJQContainer::SetCss(AValue); }

// Works on a copy, so the stored `Css` does not gain the extra class. Rendering and the later
// class update both use this list and so agree.
std::string TIWZQJQCustomAutoComplete::InputClassList() const {
  std::string list = GetCss();
  ZQAddCssClass(VornikInputCssClass, list, true);
  return list;
}

std::string TIWZQJQCustomAutoComplete::ResponseEvent(rtl::TObject* ASender, const std::string& AKey) {
  // The class goes to the INPUT, as a string literal.
  if (rtl::SameText(AKey, "Css"))
    return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Attr("class", TZQValue::Str(InputClassList())); });
  return TIWZQJQContainer::ResponseEvent(ASender, AKey);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomAutoComplete::RenderCSSClass(iw::TIWCompContext&) {
  // `ContainerCss` is for the surrounding element, while `Css` goes to the input through
  // `InputClassList`. During a callback no container class is given.
  if (ZQIsCallBack()) return {};
  return FContainerCss;
}

// Builds a nameless root holding the label and the input, inside a DIV when no parent form tag is
// found. The ids matter to other methods: the "_LBL" id is the target of caption changes, and the
// input's id doubles as the name under which its text is posted.
iw::TIWHTMLTagPtr TIWZQJQCustomAutoComplete::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTag* parent = result.get();
  if (!ZQGetParentNoFormTag(this)) {
    // A DIV, not a FORM: the field sits inside the page's form, where the
    // browser drops a nested FORM's start tag but lets its end tag close the
    // page's form, leaving every later control outside it.
    parent = result->AddTag("div");
    parent->AddStringParam("class", IWZQJQNoBorderCss + " " + IWZQJQElementSizeFixFormCss);
  }
  iw::TIWHTMLTag* label = parent->AddTag("label");
  label->AddStringParam("id", GetHTMLName() + "_LBL");
  label->AddStringParam("for", GetJQHTMLName());
  label->AddText(FCaption);
  iw::TIWHTMLTag* input = parent->AddTag("input");
  if (FHotKey != 0) input->AddStringParam("accesskey", std::string(1, FHotKey));
  input->AddStringParam("class", InputClassList());
  input->AddStringParam("id", GetJQHTMLName());
  input->AddStringParam("name", GetJQHTMLName());
  iw::TCssDeclarationList style;
  style.Set("padding", "0px");
  const bool design = IsDesigning();
  // At design time the size is fixed and 2 pixels smaller each way, so the default 121 by 21 gives
  // 119px by 19px. At run time the input fills its container.
  style.Set("width", design ? std::to_string(GetWidth() - 2) + "px" : std::string("100%"));
  style.Set("height", design ? std::to_string(GetHeight() - 2) + "px" : std::string("100%"));
  // The style changes only how the text looks; the value posted keeps the case that was typed.
  // That is why `DataLinkUpdateData` converts it before writing to the field.
  if (FCharCase == zqccLowerCase) style.Set("text-transform", "lowercase");
  if (FCharCase == zqccUpperCase) style.Set("text-transform", "uppercase");
  if (IsStyleStored() && GetStyle()->GetCount() > 0) style.Merge(GetStyle()->GetRawStyle());
  if (const std::string text = style.Text(); !text.empty()) input->AddStringParam("style", text);
  input->AddStringParam("value", FText);
  // A tab index of -1 takes the input out of the Tab order but still lets it be focused by a
  // click.
  if (!GetTabStop()) {
    input->AddStringParam("tabindex", "-1");
  } else if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) {
    input->AddStringParam("tabindex", tabIndex);
  }
  if (FReadOnly) input->AddBoolParam("readonly", true);
  RenderStyleToTag(input);
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomAutoComplete::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  // The registered function captures this control, so the flag records that `Dispose` has to take
  // it back.
  if (ZQStartsEditingOnKey(this)) {
    ZQRegisterStartEditing(this, [this] { DoStartEditing(); });
    FStartEditingRegistered = true;
  }
  return result;
}

void TIWZQJQCustomAutoComplete::DoStartEditing() { ZQStartEditing(this, GetEnabled()); }

// Unregisters before the base class tears down, while the control can still be identified.
// Clearing the flag keeps a second call from unregistering again.
void TIWZQJQCustomAutoComplete::Dispose() {
  if (FStartEditingRegistered) ZQUnregisterStartEditing(this);
  FStartEditingRegistered = false;
  TIWZQJQContainer::Dispose();
}

void TIWZQJQCustomAutoComplete::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(jqAutoCompleteHtmlFileName());
  // The mask and watermark files depend on Enable alone, not on Active, so that a decoration
  // switched on later by script finds its code loaded.
  if (FMaskOptions.Has() && FMaskOptions.Peek()->GetEnable()) AList->Add(IWZQJQJSFileMask());
  if (FWatermarkOptions && FWatermarkOptions->GetEnable()) AList->Add(IWZQJQJSFileWaterMark());
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
  if (ClearButtonShown()) AList->Add(TIWZQJQClearButtonOptions::GetJSFile());
}

// Serves both the first creation and later updates. A null `AChanged` asks for the full script,
// and an empty list means that the control's own changes are to be written. The decorations at the
// end are attached only after the creating statement, because they work on the input it has set
// up.
void TIWZQJQCustomAutoComplete::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  // A full script already carries the current values, so changes recorded earlier are dropped
  // instead of being sent a second time.
  if (!AChanged) FChanges.Clear();
  // The change set alone (no option changed): the control's own changes.
  const bool alone = AChanged && AChanged->GetCount() == 0;
  const std::string sel = GetIDJQuery();
  // The function adds the disabled attribute to the creating statement. A false result means
  // nothing was created, so only updates and decoration switches follow.
  if (!WriteOptionsOrCreate(ops, TZQPart::Expr(sel), GetJQAutoCompleteOptions(), AChanged,
                            [&](TZQWidgetOps::TStatement& create) {
                              if (!GetEnabled()) create.Attr("disabled", TZQValue::Str("true"));
                            })) {
    if (alone) WriteBrowserChanges(ops);
    ZQWriteDecorationSwitches(ops, FMaskOptions.Peek(), FWatermarkOptions.get());
    return;
  }
  if (ValidateEnabled()) ZQAddValidateScript(*AScript, FValidateOptions.Peek(), sel, JSonIdent());
  if (MaskShown()) AScript->Add(FMaskOptions.Peek()->GetScript(sel));
  if (WatermarkShown()) AScript->Add(FWatermarkOptions->GetScript(sel));
  if (ClearButtonShown()) AScript->Add(FClearButton.Peek()->GetScript());
}

// With left and top anchors alone the control neither moves nor stretches when its parent is
// resized, so the clear button needs no new position.
std::string TIWZQJQCustomAutoComplete::GetAfterResizeScript() {
  if (!ClearButtonShown() || GetAnchors() == vcl::TAnchors{vcl::akLeft, vcl::akTop}) return {};
  return FClearButton.Peek()->jsAdjustPosition();
}

void TIWZQJQCustomAutoComplete::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQAutoCompleteOptions* o = GetJQAutoCompleteOptions();
  o->SetOnGetAutoCompleteData(nullptr);
  o->SetOnGetAutoCompleteDataEx(nullptr);
  // Needed after both events are cleared, because a remote source may also have been set directly,
  // without any event.
  o->SetSourceRemote(false);
}

// ---------------------------------------------------------------------------
// Posted text and the data link
// ---------------------------------------------------------------------------

void TIWZQJQCustomAutoComplete::GetInputControlNames(rtl::TStrings* AList) {
  // Lists the posted names this control accepts. With validation on, an input named "X" also
  // brings "X_ISVALID", the companion value that `SetValueByName` handles first.
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(GetJQHTMLName());
  if (ValidateEnabled()) AList->Add(GetJQHTMLName() + "_ISVALID");
}

// A posted validity value is consumed before the name check and does not touch the text. For the
// input's own name the text is stored first and the link updated afterwards, since
// `DataLinkUpdateData` reads `FText`.
void TIWZQJQCustomAutoComplete::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (ValidateEnabled() && ZQTakePostedValidity(FValidateOptions.Peek(), GetJQHTMLName(), AName, AValue)) return;
  if (AName != GetJQHTMLName()) return;
  // The browser shows this text already.
  StoreText(AValue, false);
  if (GetHasDataLink()) GetAutoCompleteDataLink()->Update();
}

namespace {
// Describes how the shared link helpers show a field in this control. A modifiable field shows its
// edit text, such as 1234.5, and a read-only one its formatted display text, such as 1,234.50; no
// field gives an empty text. Going through `SetText` means that a changed value is also sent to
// the browser.
TZQLinkedInput AutoCompleteLinkedInput(TIWZQJQCustomAutoComplete* AControl) {
  return ZQReadOnlyLinkedInput(AControl, [AControl](db::TField* AField) {
    AControl->SetText(AField ? AControl->CheckCharCase(AControl->GetAutoCompleteDataLink()->GetCanModify()
                                                           ? AField->GetEditText()
                                                           : AField->GetDisplayText())
                             : std::string());
  });
}
}  // namespace

void TIWZQJQCustomAutoComplete::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  ZQLinkedInputActiveChange(AutoCompleteLinkedInput(this), GetAutoCompleteDataLink());
}

void TIWZQJQCustomAutoComplete::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(AutoCompleteLinkedInput(this), GetAutoCompleteDataLink());
}

void TIWZQJQCustomAutoComplete::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  ZQLinkedInputDataChange(AutoCompleteLinkedInput(this), GetAutoCompleteDataLink());
}

// Writes the stored text to the linked field after applying `CharCase`, so the field receives the
// case the user saw on screen.
void TIWZQJQCustomAutoComplete::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  ZQWriteLinkedText(GetAutoCompleteDataLink(), CheckCharCase(FText), this);
}

}  // namespace zq

/*
 * Draws a list box of options and option groups as a select element and starts the multiselect
 * plugin on it, with the option table turned into the plugin's JSON. Each option carries its
 * item's index, and that index is the key of the round trip: the browser gathers moved indexes in
 * a hidden input, and the posted text comes back to SetValue, which sets or clears the items'
 * Selected. Items, groups, icons, pictures and custom texts are made on first access, so code that
 * only wants to look tests the field or an "IfAny" getter. A search can be answered by the server
 * through a registered address, which lives as long as a data event is assigned.
 */
#include "components/inputs/IWZQJQMultiSelect.h"

#include <functional>
#include <string>
#include <vector>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

// The event name under which the search address is registered. Registering and removing both use
// it together with the map ID, so the two calls have to name the same event.
const char* const kGetSource = "GetSource";

// With stem "a/b" and extension ".css" this gives "a/b.css" in JavaScript debug mode and
// "a/b.min.css" otherwise. AExt brings its own dot.
std::string MinOrPlain(const std::string& AStem, const std::string& AExt) {
  return AStem + (ZQJavascriptDebug() ? AExt : ".min" + AExt);
}

/// The multi-select at or above `AOwner` in the owner chain (null when none).
TIWZQJQCustomMultiSelect* MultiSelectAbove(rtl::TPersistent* AOwner) {
  // The walk starts at AOwner itself, so a collection owned directly by the control is resolved on
  // the first step, and one owned by an item goes on upwards.
  for (rtl::TPersistent* o = AOwner; o; o = o->GetOwner())
    if (auto* m = dynamic_cast<TIWZQJQCustomMultiSelect*>(o)) return m;
  return nullptr;
}

/// The picture's address ("" without a picture or without an address).
std::string SrcOf(TIWZQPictureEx* APicture) { return APicture ? APicture->GetSrc() : std::string(); }

/// "background: url("…") 0 0 no-repeat;": the picture's address as a CSS string.
std::string BackgroundOf(const std::string& ASrc) { return "background: " + rtl::CSSUrl(ASrc) + " 0 0 no-repeat;"; }

/// An event's handler as the literal writes it: a function value.
std::string Handler(TIWZQJSonFunc* AFunc) {
  ISuperObject f = AFunc->GetJSon();
  // The empty function keeps the generated bind call valid JavaScript when there is no handler to
  // write.
  return f ? f->AsJSon(false, true, false) : std::string("function(){}");
}

/// Every index of a posted list ("2,5,") that names an item.
std::vector<int> PostedIndexes(const std::string& AList, int ACount) {
  rtl::TStringList parts;
  parts.SetDelimiter(',');
  parts.SetQuoteChar('"');
  ZQReadPostedList(AList, parts);
  std::vector<int> indexes;
  for (int i = 0; i < parts.GetCount(); ++i) {
    int index = -1;
    // The text comes from the browser, so a part is kept only if it is a number inside the list.
    // With ACount 4, "2,5," yields just 2: 5 is past the end, and an empty part is no number. This
    // check is what lets SetValue index FItems without another test.
    if (rtl::TryStrToInt(parts.Get(i), index) && index >= 0 && index < ACount) indexes.push_back(index);
  }
  return indexes;
}

// Looked up by the locale's ordinal, so the order has to follow the enumeration: a locale inserted
// there needs its text at the same place here.
const TZQStringArray& LocaleTexts() {
  static const TZQStringArray texts = {"auto", "fr", "en", "pt", "de", "es", "nl", "ru", "sv"};
  return texts;
}

}  // namespace

std::string ZQMultiSelectLocaleText(TIWZQJQMultiSelectOptionsLocale ALocale) { return LocaleTexts().at(ALocale); }

// For the text "fr" the result is "jqMultiSelect/locales/jquery.uix.multiselect_fr.js". The
// callers here leave out jqmsolAuto, which stands for no file.
std::string ZQMultiSelectLocaleFile(TIWZQJQMultiSelectOptionsLocale ALocale) {
  return "jqMultiSelect/locales/jquery.uix.multiselect_" + ZQMultiSelectLocaleText(ALocale) + ".js";
}

// ===========================================================================
// Move effect
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMoveEffectOptions, "IWZQJQMultiSelect") { c.Redeclare("Enable").Default(true); }

// Enable is switched on after the base set-up, so the base cannot overrule it. It has to match the
// default of true declared for the property: a value equal to its default is not stored, and a
// different start value would come back wrong after loading.
void TIWZQJQMoveEffectOptions::AfterConstruction() {
  TIWZQJQEffects::AfterConstruction();
  SetEnable(true);
}

// The base reset runs first and may change Enable, so the class's own default is put back
// afterwards.
void TIWZQJQMoveEffectOptions::ResetProps() {
  TIWZQJQEffects::ResetProps();
  SetEnable(true);
}

// Writes the effect as up to three flat members of the widget's own options, not as a nested
// object. When the effect is disabled nothing is written and the plugin keeps its own behaviour.
void TIWZQJQMoveEffectOptions::WriteMoveEffect(TSuperTableString* AOut) {
  if (!GetEnable()) return;
  if (GetEffect() != jqeNone) AOut->PutS("moveEffect", IWZQJQEffects().at(GetEffect()));
  if (IsObjStored(efOptions)) {
    ISuperObject options = GetEffectOptions()->GetJSon();
    // An options object without members is left out, so the plugin never receives an empty
    // "moveEffectOptions".
    if (options && options->AsObject() && !options->AsObject()->IsEmpty()) AOut->PutO("moveEffectOptions", options);
  }
  // A speed of 300 is written; 500 is left out, as are zero and negative speeds.
  if (GetSpeed() != 500 && GetSpeed() > 0) AOut->PutI("moveEffectSpeed", GetSpeed());
}

// ===========================================================================
// Widget options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMultiSelectOptions, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelectOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_MULTISELECT_OPTIONS);
  // Has a getter alone and is not stored: the version belongs to the code, not to a saved form.
  c.Prop("PluginVersion", [](T*) { return T::GetPluginVersion(); })
      .Stored(false)
      .Attribute(zqpaServerOnly);
}

// The registered address holds a pointer to this object, so it has to be removed before the object
// goes; otherwise a late search request would call into freed memory. A filled FUrl shows that a
// registration was really made, which is not the case at design time.
TIWZQJQMultiSelectOptions::~TIWZQJQMultiSelectOptions() {
  if (FRemoteSource && !FMapID.empty() && !FUrl.empty()) DelZQJQMapEvent(FMapID, kGetSource);
}

void TIWZQJQMultiSelectOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MULTISELECT_OPTIONS);
}

TIWZQJQCustomMultiSelect* TIWZQJQMultiSelectOptions::GetMultiSelect() const {
  return OwnerOf<TIWZQJQCustomMultiSelect>();
}

// Completes what the option table writes with the members that need more than one row: a search
// field that is either a boolean or a word, the flattened move effect and the name of the custom
// texts. A base result that is no object is returned untouched.
ISuperObject TIWZQJQMultiSelectOptions::GetJSon() {
  ISuperObject json = TIWZQJQWidgetOptions::GetJSon();
  TSuperTableString* out = json ? json->AsObject() : nullptr;
  if (!out) return json;
  // The toggle state stays as the base left it, while the two other states are written as a plain
  // true or false.
  if (GetSearchField() != jqmsosfToggle) out->PutB("searchField", GetSearchField() == jqmsosfTrue);
  if (IsObjStored(msoMoveEffectOptions)) GetMoveEffectOptions()->WriteMoveEffect(out);
  // The name has to be the one CustomTextsLine stores the texts under, or the plugin would look
  // for a locale the page doesn't have.
  if (TIWZQJQCustomMultiSelect* m = GetMultiSelect(); m && m->WritesCustomTexts())
    out->PutS("locale", m->CustomLocaleName());
  return json;
}

// Builds the part of the change handler that stands before the user's script, so the hidden input
// is already up to date when that script runs. ZQMultiSelectUpdate, written by GetRenderScript,
// records the moves, and AddChangedControl then marks the input as changed. Without an owning
// control there is no input to fill and the script is empty.
std::string TIWZQJQMultiSelectOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomMultiSelect* m = static_cast<TIWZQJQMultiSelectOptions*>(AOptions)->GetMultiSelect();
  if (!m) return {};
  const std::string input = m->DataInputName();
  TIWZQJScript js;
  js.Add(TZQScriptWriter("var $input = ").Code(TZQPart::Select("input[name=" + input + "]").Code()).Code(";").Take());
  js.Add("ZQMultiSelectUpdate($input,ui);");
  js.Add(TZQScriptWriter("AddChangedControl(").Str(input).Code(");").Take());
  return js.GetText();
}

// Stands after the user's script, so a user renderer that returns its own element ends the
// function before this default is reached. The default makes a div for the option and copies the
// style that AddOptionTag put on it, because the widget shows this element in place of the option.
std::string TIWZQJQMultiSelectOptions::RendererFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  if (!static_cast<TIWZQJQMultiSelectOptions*>(AOptions)->GetMultiSelect()) return {};
  TIWZQJScript js;
  js.Add("var $el = $(\"<div></div>\");");
  js.Add(" if (op.attr(\"style\")) $el.attr(\"style\",op.attr(\"style\"));");
  js.Add(" if (op.attr(\"multilinecap\")) {");
  js.Add("   $el.html(op.attr(\"multilinecap\"));");
  js.Add(" }else{");
  js.Add("   $el.text(op.text());");
  js.Add(" }");
  js.Add("return $el;");
  return js.GetText();
}

// Gives a script just when the search goes to the server and the user wrote no search script; in
// other cases the plugin's own search is left alone.
std::string TIWZQJQMultiSelectOptions::SearchFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQMultiSelectOptions*>(AOptions);
  return o->GetMultiSelect() && o->UsesRemoteSearchScript() ? o->RemoteSearchScript() : std::string();
}

// --- remote search ----------------------------------------------------------------

const std::string& TIWZQJQMultiSelectOptions::GetMapID() {
  // Made on first need and kept when the remote source is switched off, so a later registration
  // uses the same ID again.
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// The old registration is dropped before the event changes and a new one is made afterwards. The
// step in between matters: SetRemoteSource ignores an unchanged value, so without switching off
// first, exchanging one handler for another would not renew the registration. Clearing the last
// handler leaves the source off.
void TIWZQJQMultiSelectOptions::SetOnGetMultiSelectData(const TIWZQJQMultiSelectGetDataEvent& AValue) {
  if (AValue == FOnGetMultiSelectData) return;
  if (HasDataHandler()) SetRemoteSource(false);
  FOnGetMultiSelectData = AValue;
  if (HasDataHandler()) SetRemoteSource(true);
}

// Shares the single registration with OnGetMultiSelectData and follows the same off and on order.
// If both events are set, UrlHandler answers from the other one.
void TIWZQJQMultiSelectOptions::SetOnGetMultiSelectDataEx(const TIWZQJQMultiSelectGetDataExEvent& AValue) {
  if (AValue == FOnGetMultiSelectDataEx) return;
  if (HasDataHandler()) SetRemoteSource(false);
  FOnGetMultiSelectDataEx = AValue;
  if (HasDataHandler()) SetRemoteSource(true);
}

// Keeps the flag, the address and the registration in step. The test for an unchanged value
// prevents a second registration. At design time the flag is still kept, but no address is made,
// so there is nothing to remove either.
void TIWZQJQMultiSelectOptions::SetRemoteSource(bool AValue) {
  if (AValue == FRemoteSource) return;
  if (!AValue) {
    if (!IsDesigning() && !FMapID.empty()) DelZQJQMapEvent(FMapID, kGetSource);
    FUrl.clear();
  } else if (IsDesigning()) {
    FUrl.clear();
  } else {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    // A read of matching options: the session that made the control alone may ask.
    FUrl = AddZQJQMapEvent(GetMapID(), kGetSource, session ? session->GetAppID() : std::string(),
                           TIWZQJQMapEvent(this, &TIWZQJQMultiSelectOptions::UrlHandler), mrtError, nullptr,
                           maReadOnly);
  }
  // Set last: if the registration throws, the flag still tells the old state and the call can be
  // repeated.
  FRemoteSource = AValue;
}

// An empty address, as at design time, counts as no remote search. A user's search script takes
// over completely, since both would otherwise change the options for the same search.
bool TIWZQJQMultiSelectOptions::UsesRemoteSearchScript() {
  return FRemoteSource && !FUrl.empty() && !GetOnMultiSelectSearch()->GetHasUserScript();
}

// Builds the browser side of the remote search. It clears the candidates, asks the server with the
// typed term, appends an option for each entry of the answer and refreshes the widget. The
// parameter name "term" is the one UrlHandler reads, and each entry is expected to have a "value"
// and a "text".
std::string TIWZQJQMultiSelectOptions::RemoteSearchScript() {
  TIWZQJQCustomMultiSelect* m = GetMultiSelect();
  const std::string select = m ? m->GetJQHTMLName() : std::string();
  const std::string& jq = ZQJQuery;
  // Finds the select by its ID, because inside the ajax callbacks "this" no longer means the
  // select element.
  auto element = [&select] { return TZQPart::Id(select).Code(); };
  TIWZQJScript js;
  // Selected options stay, so a new search doesn't lose what the user has already picked; the rest
  // make room for the answer. The refresh makes the widget show the shortened list at once.
  js.Add(TZQPart::Of("this").Code() + ".find(\"option:not(:selected)\").remove().end().multiselect(\"refresh\");");
  // The term needs at least one character and may hold Latin letters, digits and white space. "new
  // york 2" is sent to the server, while "c++" or an empty text goes to the else branch, which
  // cancels the event's default action.
  js.Add("if (/^[0-9a-z\\s]+$/i.test(ui.text)) {");
  js.Add("  " + jq + ".ajax({");
  js.Add(TZQScriptWriter("    url:").Str(FUrl).Code(",").Take());
  js.Add("    data:{\"term\":ui.text},");
  js.Add("    success: function(data){");
  js.Add("    " + jq + ".each(data, function() {");
  js.Add("       var $op = " + TZQPart::Of("\"<option/>\"").Code());
  js.Add("         .val(this[\"value\"])");
  js.Add("         .text(this[\"text\"]);");
  js.Add("       " + element() + ".append($op)");
  js.Add("     });");
  // Refreshed once after the loop, not per option: the widget doesn't notice options added to the
  // select behind it.
  js.Add("    " + element() + ".multiselect(\"refresh\");");
  js.Add("   }");
  js.Add(" });");
  js.Add("} else {");
  js.Add(" evt.preventDefault();");
  js.Add("}");
  return js.GetText();
}

// Answers the request that RemoteSearchScript sends. It picks one of the two data events, wraps it
// in a function that fills a JSON value and leaves running it and writing the reply to
// ZQWriteDataReply. Missing parameters count as an empty term.
void TIWZQJQMultiSelectOptions::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                           iw::THttpReply* AResponse) {
  const std::string term = AParams ? AParams->GetValues("term") : std::string();
  std::function<void(ISuperObject&)> json;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQMultiSelectGetDataEvent e = FOnGetMultiSelectData) {
    // The event is captured by value and the term by reference, so the function may be used during
    // this call but must not be kept beyond it.
    json = [this, e, &term](ISuperObject& AValue) { e(this, term, AValue); };
  } else if (TIWZQJQMultiSelectGetDataExEvent ex = FOnGetMultiSelectDataEx) {
    json = [this, ex, &term](ISuperObject& AValue) {
      rtl::TStringList lines;
      ex(this, term, &lines);
      // The array is made even if the handler adds no lines, so an empty result is an empty array
      // and not a null value.
      AValue = ISuperObject(new TSuperObject(stArray));
      for (int i = 0; i < lines.GetCount(); ++i) AValue->AsArray()->Add(ISuperObject(new TSuperObject(lines.Get(i))));
    };
  }
  // With neither event set the reply is left as it came.
  if (!json) return;
  // The error answer is an array too.
  AResponse->SetContentType("application/json");
  ZQWriteDataReply(AResponse, json, nullptr, "multi-select search");
}

// ===========================================================================
// Custom texts
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMultiSelectCustomLocalOpts, "IWZQJQMultiSelect") {
  ZQ_OPTION_PUBLISH(c, ZQ_MULTISELECT_LOCAL_OPTIONS);
}

void TIWZQJQMultiSelectCustomLocalOpts::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MULTISELECT_LOCAL_OPTIONS);
}

// Two ways to supply texts: a script file named by FileName, or the Strings written into the page.
// A file name takes precedence, as WritesCustomTexts and GetScriptLinks show.
RTL_DEFINE_CLASS(TIWZQJQMultiSelectCustomLocal, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelectCustomLocal;
  c.Prop("FileName", &T::GetFileName, &T::SetFileName).Default(std::string());
  c.Prop("Strings", &T::GetStrings, &T::SetStrings);
}

TIWZQJQMultiSelectCustomLocal::~TIWZQJQMultiSelectCustomLocal() { FStrings.Free(); }

rtl::TPersistent* TIWZQJQMultiSelectCustomLocal::GetOwner() const { return FOwner; }

void TIWZQJQMultiSelectCustomLocal::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMultiSelectCustomLocal*>(Source)) {
    FFileName = src->FFileName;
    GetStrings()->Assign(src->GetStrings());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// ===========================================================================
// Item icon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMultiSelectIcon, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelectIcon;
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(std::string());
  // Stored through PictureIfAny, because asking GetPicture would create the picture and so make
  // every icon look as if it had one.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* i) { return i->PictureIfAny() != nullptr; });
}

TIWZQJQMultiSelectIcon::~TIWZQJQMultiSelectIcon() { FPicture.reset(); }

rtl::TPersistent* TIWZQJQMultiSelectIcon::GetOwner() const { return FOwner; }

// The source's picture is copied if it exists, so copying a plain icon doesn't create an empty
// picture here.
void TIWZQJQMultiSelectIcon::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMultiSelectIcon*>(Source)) {
    FIcon = src->FIcon;
    if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// An unchanged class name returns early and spares the designer a redraw. The icon may stand
// without an item, or its item without a control; then the value is just stored.
void TIWZQJQMultiSelectIcon::SetIcon(const std::string& AValue) {
  if (AValue == FIcon) return;
  FIcon = AValue;
  if (TIWZQJQCustomMultiSelect* m = FOwner ? FOwner->GetMultiSelect() : nullptr) m->DesignTimeRefresh();
}

// Makes the picture on first access, named after the item: "X_2_IMG" for the item with the unique
// name "X_2". The name is fixed at that moment and doesn't follow a later move of the item. It
// takes the control's current image list; later changes reach it through SetImages.
TIWZQPictureEx* TIWZQJQMultiSelectIcon::GetPicture() {
  if (!FPicture) {
    FPicture = std::make_unique<TIWZQPictureEx>(FOwner ? static_cast<rtl::TPersistent*>(FOwner) : this,
                                                (FOwner ? FOwner->GetUniqueName() : std::string()) + "_IMG");
    if (TIWZQJQCustomMultiSelect* m = FOwner ? FOwner->GetMultiSelect() : nullptr) FPicture->SetImages(m->GetImages());
  }
  return FPicture.get();
}

void TIWZQJQMultiSelectIcon::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

// The picture is reset in place, not released, so a pointer handed out by GetPicture stays valid.
void TIWZQJQMultiSelectIcon::ResetProps() {
  FIcon.clear();
  if (FPicture) FPicture->ResetProps();
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMultiSelectItem, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelectItem;
  c.Prop("UniqueName", [](T* i) { return i->GetUniqueName(); }).Stored(false);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected).Default(false);
  // With -1 the item belongs to no group. That matters once the control has groups, because then
  // GetHtmlTag writes an item under the group its index names.
  c.Prop("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex).Default(-1);
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Stored([](T* i) { return i->IconIfAny() != nullptr; });
  // The default -1 means no height of its own; AddOptionTag writes a height from 0 upwards.
  c.Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight).Default(-1);
  c.Prop("MultiLine", &T::GetMultiLine, &T::SetMultiLine).Default(false);
  c.Prop("Style", &T::GetStyle, &T::SetStyle)
      .Stored([](T* i) { return i->StyleIfAny() && i->StyleIfAny()->GetCount() > 0; });
}

TIWZQJQMultiSelectItem::TIWZQJQMultiSelectItem(rtl::TCollection* ACollection) : TZQGroupedChoiceItem(ACollection) {}

// The icon points back to this item as its owner, so it is released first, while the item is still
// whole.
TIWZQJQMultiSelectItem::~TIWZQJQMultiSelectItem() {
  FIcon.reset();
  FStyle.reset();
}

// Null for an item outside a TIWZQJQMultiSelectItems collection or without a control above it, so
// callers have to test the result.
TIWZQJQCustomMultiSelect* TIWZQJQMultiSelectItem::GetMultiSelect() const {
  auto* items = dynamic_cast<TIWZQJQMultiSelectItems*>(GetCollection());
  return items ? MultiSelectAbove(items->GetOwner()) : nullptr;
}

// Builds the name from the position: under a control named X the third item is "X_2", and the
// first item of a collection owned by that item is "X_2_0". The name serves as the CSS class of
// the item's picture, so it has to be unique on the page. It changes when the item moves.
std::string TIWZQJQMultiSelectItem::GetUniqueName() const {
  auto* items = dynamic_cast<TIWZQJQMultiSelectItems*>(GetCollection());
  std::string stem;
  if (auto* parent = items ? dynamic_cast<TIWZQJQMultiSelectItem*>(items->GetOwner()) : nullptr)
    stem = parent->GetUniqueName();
  else if (TIWZQJQCustomMultiSelect* m = GetMultiSelect())
    stem = m->GetJQHTMLName();
  return stem + "_" + std::to_string(GetIndex());
}

TIWZQJQMultiSelectIcon* TIWZQJQMultiSelectItem::GetIcon() {
  if (!FIcon) FIcon = std::make_unique<TIWZQJQMultiSelectIcon>(this);
  return FIcon.get();
}

TIWZQStyle* TIWZQJQMultiSelectItem::GetStyle() {
  if (!FStyle) FStyle = std::make_unique<TIWZQStyle>();
  return FStyle.get();
}

void TIWZQJQMultiSelectItem::SetStyle(TIWZQStyle* AValue) { GetStyle()->Assign(AValue); }

RTL_DEFINE_CLASS(TIWZQJQMultiSelectItems, "IWZQJQMultiSelect") {}

TIWZQJQMultiSelectItems::TIWZQJQMultiSelectItems(rtl::TPersistent* AOwner)
    : TZQIndexedCollection(TIWZQJQMultiSelectItem::StaticClass(), 1), FOwner(AOwner) {}

// The item is added first and filled afterwards, so its setters already run inside the collection.
// The collection owns the returned item.
TIWZQJQMultiSelectItem* TIWZQJQMultiSelectItems::AddOption(const std::string& ACaption, const std::string& AValue,
                                                           bool ADisabled, bool ASelected) {
  TIWZQJQMultiSelectItem* item = Add();
  item->SetCaption(ACaption);
  item->SetValue(AValue);
  item->SetDisabled(ADisabled);
  item->SetSelected(ASelected);
  return item;
}

// The static cast holds because the constructor hands the collection TIWZQJQMultiSelectItem as its
// item class.
TIWZQJQMultiSelectItem* TIWZQJQMultiSelectItems::GetItemByValue(const std::string& AValue) {
  return static_cast<TIWZQJQMultiSelectItem*>(GetOrderedItem(0, rtl::Variant(AValue)));
}

// ===========================================================================
// Groups
// ===========================================================================

namespace {
/// The render names of a group's three pictures, after its unique name.
const char* const kGroupPictureSuffix[3] = {"_GROUP_IMG", "_COLLAPSE_IMG", "_EXPAND_IMG"};
}  // namespace

// The three kinds are numbered throughout: 0 for the group itself, 1 for collapse, 2 for expand.
// The icon and picture arrays, the two suffix tables and AddGroupIcons rely on this order.
RTL_DEFINE_CLASS(TIWZQJQMultiSelectGroupIcons, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelectGroupIcons;
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(std::string());
  c.Prop("CollapseIcon", &T::GetCollapseIcon, &T::SetCollapseIcon).Default(std::string());
  c.Prop("ExpandIcon", &T::GetExpandIcon, &T::SetExpandIcon).Default(std::string());
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* i) { return i->PictureIfAny(0) != nullptr; });
  c.Prop("CollapsePicture", &T::GetCollapsePicture, &T::SetCollapsePicture)
      .Stored([](T* i) { return i->PictureIfAny(1) != nullptr; });
  c.Prop("ExpandPicture", &T::GetExpandPicture, &T::SetExpandPicture)
      .Stored([](T* i) { return i->PictureIfAny(2) != nullptr; });
}

TIWZQJQMultiSelectGroupIcons::~TIWZQJQMultiSelectGroupIcons() {
  for (auto& p : FPicture) p.reset();
}

rtl::TPersistent* TIWZQJQMultiSelectGroupIcons::GetOwner() const { return FOwner; }

// Class names are always copied, pictures just where the source has one, so that no empty pictures
// arise from an assignment.
void TIWZQJQMultiSelectGroupIcons::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMultiSelectGroupIcons*>(Source)) {
    for (int k = 0; k < 3; ++k) {
      FIcon[k] = src->FIcon[k];
      if (src->FPicture[k]) Picture(k)->Assign(src->FPicture[k].get());
    }
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// AKind indexes the array unchecked and has to be 0, 1 or 2.
void TIWZQJQMultiSelectGroupIcons::SetClass(int AKind, const std::string& AValue) {
  if (AValue == FIcon[AKind]) return;
  FIcon[AKind] = AValue;
  if (TIWZQJQCustomMultiSelect* m = FOwner ? FOwner->GetMultiSelect() : nullptr) m->DesignTimeRefresh();
}

// Makes the picture of one kind on first access, with the suffix of that kind in its name: the
// collapse picture of group 1 under a control named X becomes "X_GROUP_1_COLLAPSE_IMG". As with an
// item's icon, the image list is the one the control has at that moment.
TIWZQPictureEx* TIWZQJQMultiSelectGroupIcons::Picture(int AKind) {
  if (!FPicture[AKind]) {
    FPicture[AKind] = std::make_unique<TIWZQPictureEx>(
        FOwner ? static_cast<rtl::TPersistent*>(FOwner) : this,
        (FOwner ? FOwner->GetUniqueName() : std::string()) + kGroupPictureSuffix[AKind]);
    if (TIWZQJQCustomMultiSelect* m = FOwner ? FOwner->GetMultiSelect() : nullptr)
      FPicture[AKind]->SetImages(m->GetImages());
  }
  return FPicture[AKind].get();
}

void TIWZQJQMultiSelectGroupIcons::SetPicture(TIWZQPictureEx* AValue) { Picture(0)->Assign(AValue); }
void TIWZQJQMultiSelectGroupIcons::SetCollapsePicture(TIWZQPictureEx* AValue) { Picture(1)->Assign(AValue); }
void TIWZQJQMultiSelectGroupIcons::SetExpandPicture(TIWZQPictureEx* AValue) { Picture(2)->Assign(AValue); }

void TIWZQJQMultiSelectGroupIcons::ResetProps() {
  for (int k = 0; k < 3; ++k) {
    FIcon[k].clear();
    if (FPicture[k]) FPicture[k]->ResetProps();
  }
}

RTL_DEFINE_CLASS(TIWZQJQMultiSelectGroup, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelectGroup;
  c.Prop("UniqueName", [](T* g) { return g->GetUniqueName(); }).Stored(false);
  c.Prop("Label_", &T::GetLabel_, &T::SetLabel_).Default(std::string());
  c.Prop("Name", &T::GetName, &T::SetName);
  c.Prop("Icons", &T::GetIcons, &T::SetIcons).Stored([](T* g) { return g->IconsIfAny() != nullptr; });
}

TIWZQJQMultiSelectGroup::~TIWZQJQMultiSelectGroup() { FIcons.reset(); }

void TIWZQJQMultiSelectGroup::Assign(rtl::TPersistent* Source) {
  TZQChoiceGroup::Assign(Source);
  // The source's field is tested instead of calling its GetIcons, which would create icons in the
  // source and mark them for storing.
  if (auto* src = dynamic_cast<TIWZQJQMultiSelectGroup*>(Source); src && src->FIcons) GetIcons()->Assign(src->FIcons.get());
}

TIWZQJQCustomMultiSelect* TIWZQJQMultiSelectGroup::GetMultiSelect() const {
  auto* groups = dynamic_cast<TIWZQJQMultiSelectGroups*>(GetCollection());
  return groups ? groups->GetMultiSelect() : nullptr;
}

// For the second group of a control named X this gives "X_GROUP_1". The middle part keeps group
// names apart from item names such as "X_1".
std::string TIWZQJQMultiSelectGroup::GetUniqueName() const {
  TIWZQJQCustomMultiSelect* m = GetMultiSelect();
  return (m ? m->GetJQHTMLName() : std::string()) + "_GROUP_" + std::to_string(GetIndex());
}

TIWZQJQMultiSelectGroupIcons* TIWZQJQMultiSelectGroup::GetIcons() {
  if (!FIcons) FIcons = std::make_unique<TIWZQJQMultiSelectGroupIcons>(this);
  return FIcons.get();
}

RTL_DEFINE_CLASS(TIWZQJQMultiSelectGroups, "IWZQJQMultiSelect") {}

TIWZQJQMultiSelectGroups::TIWZQJQMultiSelectGroups(TIWZQJQCustomMultiSelect* AOwner)
    : TZQChoiceGroups(TIWZQJQMultiSelectGroup::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQMultiSelectGroups::GetOwner() const { return FOwner; }

// ===========================================================================
// The multi-select
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMultiSelect, "IWZQJQMultiSelect") {}

RTL_DEFINE_CLASS(TIWZQJQMultiSelect, "IWZQJQMultiSelect") {
  using T = TIWZQJQMultiSelect;
  c.Prop("JQMultiSelectOptions", &T::GetJQMultiSelectOptions, &T::SetJQMultiSelectOptions);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("Groups", &T::GetGroups, &T::SetGroups).Stored(&T::HasGroups);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Stored(false);
  c.Prop("JQCustomLocal", &T::GetJQCustomLocal, &T::SetJQCustomLocal)
      .Stored([](T* m) { return m->CustomLocalIfAny() != nullptr; });
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  // The declared default of false agrees with the SetClip(false) in the control's constructor;
  // change one and the other has to follow.
  c.Prop("ClipRegion", [](T* m) { return m->GetClip(); }, [](T* m, bool v) { m->SetClip(v); }).Default(false);
}

// Gives a new control a size of 200 by 100 and keeps the position the base chose.
TIWZQJQCustomMultiSelect::TIWZQJQCustomMultiSelect(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 200, 100);
  SetClip(false);
}

// Items and groups go first, so the closing SetImages(nullptr) has no pictures left to update and
// mainly withdraws this control from the image list's notifications. Without that the list would
// later notify a destroyed control.
TIWZQJQCustomMultiSelect::~TIWZQJQCustomMultiSelect() {
  FItems.reset();
  FGroups.reset();
  FCustomLocal.reset();
  FOptions.Free();
  SetImages(nullptr);
}

TIWZQJQMultiSelectItems* TIWZQJQCustomMultiSelect::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQMultiSelectItems>(this);
  return FItems.get();
}

TIWZQJQMultiSelectGroups* TIWZQJQCustomMultiSelect::GetGroups() {
  if (!FGroups) FGroups = std::make_unique<TIWZQJQMultiSelectGroups>(this);
  return FGroups.get();
}

// A mere read creates the object, and from then on the property counts as stored. Code that wants
// to know whether there are custom texts therefore looks at FCustomLocal.
TIWZQJQMultiSelectCustomLocal* TIWZQJQCustomMultiSelect::GetJQCustomLocal() {
  if (!FCustomLocal) FCustomLocal = std::make_unique<TIWZQJQMultiSelectCustomLocal>(this);
  return FCustomLocal.get();
}

// True when the texts have to be written into the page itself. With a file name they come from
// that script, which GetScriptLinks adds to the page.
bool TIWZQJQCustomMultiSelect::WritesCustomTexts() const {
  return FCustomLocal && FCustomLocal->GetUseCustomLocal() && FCustomLocal->GetFileName().empty();
}

// The control doesn't own the image list. It asks to be told when the list is freed, and
// Notification then clears the pointer. The loops hand the new list to pictures that already exist
// and create none; a picture made later fetches the list itself.
void TIWZQJQCustomMultiSelect::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = AValue;
  if (FImages) FImages->FreeNotification(this);
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (TIWZQJQMultiSelectIcon* icon = FItems->GetItem(i)->IconIfAny(); icon && icon->PictureIfAny())
      icon->PictureIfAny()->SetImages(FImages);
  for (int g = 0; FGroups && g < FGroups->GetCount(); ++g)
    if (TIWZQJQMultiSelectGroupIcons* icons = FGroups->GetItem(g)->IconsIfAny())
      for (int k = 0; k < 3; ++k)
        if (TIWZQPictureEx* p = icons->PictureIfAny(k)) p->SetImages(FImages);
  Invalidate();
}

// Takes the list out of use when its component is freed, so neither the control nor its pictures
// keep a pointer to it.
void TIWZQJQCustomMultiSelect::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation == rtl::opRemove && AComponent == FImages) SetImages(nullptr);
}

// Returns the selected indexes as text, "0" and "3" if the first and fourth items are selected.
// The list is rebuilt when marked out of date, as SetValue does after a post; otherwise the kept
// list is returned. The control owns it.
TZQStringList* TIWZQJQCustomMultiSelect::GetSelectedItems() {
  if (!FSelectedItems) FSelectedItems = std::make_unique<TZQStringList>();
  if (FSelectedItemsOutOfDate) {
    FSelectedItems->Clear();
    for (int i = 0; FItems && i < FItems->GetCount(); ++i)
      if (FItems->GetItem(i)->GetSelected()) FSelectedItems->Add(std::to_string(i));
    FSelectedItemsOutOfDate = false;
  }
  return FSelectedItems.get();
}

void TIWZQJQCustomMultiSelect::SetSelectedItems(rtl::TStrings* AValue) { GetSelectedItems()->Assign(AValue); }

std::string TIWZQJQCustomMultiSelect::MultiSelectCSSFile() {
  return MinOrPlain("jqMultiSelect/jquery.uix.multiselect", ".css");
}

// Items, groups and the selection are emptied in place, so pointers to these lists stay valid. The
// custom texts are released instead, and a pointer to them doesn't survive the reset.
void TIWZQJQCustomMultiSelect::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  if (FItems) FItems->Clear();
  if (FGroups) FGroups->Clear();
  if (FSelectedItems) FSelectedItems->Clear();
  // The reset reads every property: custom texts made by it would be sent.
  FCustomLocal.reset();
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomMultiSelect::jsRefresh() { return ZQWidgetCallText(GetIDJQuery(), "multiselect", "refresh"); }

// The actions come in pairs: the "js" function returns the call as text for use in other scripts,
// and its partner adds the same text to the response.
void TIWZQJQCustomMultiSelect::Refresh() { AddJavaScriptToResponse(jsRefresh(), true, true); }

// Writes the two switches just when they differ from the plugin's behaviour: searching "ab"
// without events passes the text and "silent" as true, and "toggleInput" appears when it is to be
// false.
std::string TIWZQJQCustomMultiSelect::jsSearch(const std::string& AText, bool ATriggerEvents, bool AToggleInput) {
  ISuperObject args(new TSuperObject(stObject));
  args->AsObject()->PutS("text", AText);
  if (!ATriggerEvents) args->AsObject()->PutB("silent", true);
  if (!AToggleInput) args->AsObject()->PutB("toggleInput", false);
  return ZQWidgetCallText(GetIDJQuery(), "multiselect", "search",
                          {TZQValue::Code(args->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))});
}

void TIWZQJQCustomMultiSelect::Search(const std::string& AText, bool ATriggerEvents, bool AToggleInput) {
  AddJavaScriptToResponse(jsSearch(AText, ATriggerEvents, AToggleInput), true, true);
}

std::string TIWZQJQCustomMultiSelect::jsSetLocale(TIWZQJQMultiSelectOptionsLocale ALocale) {
  const std::string call =
      ZQWidgetCallText(GetIDJQuery(), "multiselect", "locale", {TZQValue::Str(ZQMultiSelectLocaleText(ALocale))});
  // The automatic locale has no file to fetch, so the call can run at once.
  if (ALocale == jqmsolAuto) return call;
  // The locale is set inside the load callback, because the plugin can't switch to texts that
  // haven't arrived yet.
  return TZQScriptWriter("ZQLoadFile(")
      .Str(ZQJsUrlBase + ZQMultiSelectLocaleFile(ALocale))
      .Code(",function(){ " + call + " })")
      .Take();
}

void TIWZQJQCustomMultiSelect::SetLocale(TIWZQJQMultiSelectOptionsLocale ALocale) {
  AddJavaScriptToResponse(jsSetLocale(ALocale), true, true);
}

// Puts the texts into the plugin's table of languages under CustomLocaleName, the key the "locale"
// option and jsSetCustomLocale refer to. GetJQCustomLocal creates the texts if there are none, so
// the render asks WritesCustomTexts before calling this.
std::string TIWZQJQCustomMultiSelect::CustomTextsLine() {
  TIWZQJQMultiSelectCustomLocalOpts* texts = GetJQCustomLocal()->GetStrings();
  return TZQScriptWriter(ZQJQuery)
      .Code(".uix.multiselect.i18n[")
      .Str(CustomLocaleName())
      .Code("] = ")
      .Json(texts->GetJSonEx(true, true, nullptr, false), TZQJsonDialect::Setter)
      .Code(";")
      .Take();
}

// The texts have to be in the table before the locale call names them, hence this order.
std::string TIWZQJQCustomMultiSelect::jsSetCustomLocale() {
  return CustomTextsLine() + ZQWidgetCallText(GetIDJQuery(), "multiselect", "locale", {TZQValue::Str(CustomLocaleName())});
}

void TIWZQJQCustomMultiSelect::SetCustomLocale() { AddJavaScriptToResponse(jsSetCustomLocale(), true, true); }

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

int TIWZQJQCustomMultiSelect::SelectHeight() {
  // At a height of 100 the select gets 98 pixels without a header text and 75 with one. The 25 is
  // the same header height RenderStyle takes off the element; the two have to change together.
  return GetHeight() - (GetJQMultiSelectOptions()->GetHeaderText().empty() ? 2 : 25);
}

iw::TIWHTMLTagPtr TIWZQJQCustomMultiSelect::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, MultiSelectCSSFile(), IsDesigning());
  return tag;
}

std::string TIWZQJQCustomMultiSelect::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  if (GetJQMultiSelectOptions()->GetHeaderText().empty()) return style;
  // The header takes 25 pixels of the control's height.
  iw::TCssDeclarationList list(ZQInsertSemiColon(style));
  list.Set("height", std::to_string(GetHeight() - 25) + "px");
  return list.Text();
}

// Writes one option with its style, state and icon. The attributes beyond plain HTML are messages
// to the scripts: the item index for the change handler and the icon class for the plugin.
void TIWZQJQCustomMultiSelect::AddOptionTag(iw::TIWHTMLTag* AParent, TIWZQJQMultiSelectItem* AItem,
                                            iw::TIWCompContext& AContext, iw::TIWHTMLTag* ADesignStyles) {
  iw::TIWHTMLTag* option = AParent->AddTag("option");
  std::string style = AItem->StyleIfAny() ? AItem->StyleIfAny()->GetRawStyle() : std::string();
  // The height is appended after the item's own style, so it wins over an ordinary height set
  // there. ZQInsertSemiColon keeps the two parts from running together. An ItemHeight of 30 adds
  // "height:30px;display:table-cell;vertical-align:middle;".
  if (AItem->GetItemHeight() >= 0)
    style = ZQInsertSemiColon(rtl::Trim(style)) +
            rtl::Format("height:%dpx;display:table-cell;vertical-align:middle;", {AItem->GetItemHeight()});
  if (!style.empty()) option->AddStringParam("style", style);
  // This index comes back in the post and is used as the position in the items, so the order of
  // the items has to be the same at render and at post.
  option->AddIntegerParam("itemindex", AItem->GetIndex());
  if (AItem->GetSelected()) option->AddStringParam("selected", "selected");
  option->AddStringParam("value", AItem->GetValue());
  if (AItem->GetDisabled()) option->AddStringParam("disabled", "disabled");
  if (AItem->GetMultiLine()) option->AddStringParam("multilinecap", AItem->GetCaption());
  option->AddText(AItem->GetCaption());
  TIWZQJQMultiSelectIcon* icon = AItem->IconIfAny();
  if (!icon) return;
  // A picture with an address takes precedence over the icon class. It is shown through a CSS rule
  // for a class named after the item, and the option then names that class as its icon.
  if (const std::string src = SrcOf(icon->PictureIfAny()); !src.empty()) {
    // The rule is left open here: the designer branch adds an offset before closing it, the page
    // branch just closes it.
    const std::string rule = "body ." + AItem->GetUniqueName() + "{" + BackgroundOf(src);
    if (ADesignStyles)
      ADesignStyles->AddTag("style")->AddRawText(rule + "top:1em;margin-top:-12px;}");
    else
      ZQAddStyle(AContext, rule + "}");
    option->AddStringParam("data-option-icon", AItem->GetUniqueName());
  } else if (!icon->GetIcon().empty()) {
    option->AddStringParam("data-option-icon", icon->GetIcon());
  }
}

void TIWZQJQCustomMultiSelect::AddGroupIcons(iw::TIWHTMLTag* AGroup, TIWZQJQMultiSelectGroup* AGroupItem,
                                             iw::TIWCompContext& AContext) {
  TIWZQJQMultiSelectGroupIcons* icons = AGroupItem->IconsIfAny();
  // A group without icons gets no icon attributes, so the plugin decides on its own what to show.
  if (!icons) return;
  // Each picture draws through a class of its own: the group's name, then
  // "_COLLAPSE" and "_EXPAND" for the buttons' pictures.
  static const char* const kClassSuffix[3] = {"", "_COLLAPSE", "_EXPAND"};
  // Gives the class name for one kind. If the picture has an address, a rule is added to the page
  // and its class returned, for example "X_GROUP_1_COLLAPSE"; otherwise the icon class set on the
  // group is used.
  auto value = [&](int AKind) {
    if (const std::string src = SrcOf(icons->PictureIfAny(AKind)); !src.empty()) {
      const std::string cls = AGroupItem->GetUniqueName() + kClassSuffix[AKind];
      ZQAddStyle(AContext, "." + cls + "{ " + BackgroundOf(src) + " }");
      return cls;
    }
    return icons->ClassOf(AKind);
  };
  // Groups that can't collapse have one fixed icon; collapsible ones need one for each state of
  // their button instead.
  if (!GetJQMultiSelectOptions()->GetCollapsableGroups()) {
    AGroup->AddStringParam("data-group-icon", value(0));
    return;
  }
  AGroup->AddStringParam("data-collapse-icon", value(1));
  AGroup->AddStringParam("data-expand-icon", value(2));
}

// Builds the select inside a nameless tag, which at design time also holds the style sheet link
// and the icon styles. Without groups the options stand directly in the select, with groups they
// are spread over optgroup tags.
iw::TIWHTMLTagPtr TIWZQJQCustomMultiSelect::GetHtmlTag(iw::TIWCompContext& AContext) {
  const bool design = IsDesigning();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (design)
    ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, MultiSelectCSSFile(), true, true, true, true));
  iw::TIWHTMLTag* select = result->AddTag("select");
  select->AddStringParam("id", GetJQHTMLName());
  select->AddStringParam("multiple", "multiple");
  select->AddStringParam("style",
                         rtl::Format("z-index:%d;width:%dpx;height:%dpx;", {GetZIndex(), GetWidth(), SelectHeight()}));
  if (const std::string tabindex = ZQTabIndexAttr(this); !tabindex.empty()) select->AddStringParam("tabindex", tabindex);
  // Leaves before GetItems and GetGroups are called, which would create empty collections just by
  // rendering.
  if (!HasItems() && !HasGroups()) return result;
  iw::TIWHTMLTag* designStyles = design ? result.get() : nullptr;
  TIWZQJQMultiSelectItems* items = GetItems();
  if (!HasGroups()) {
    // The designer draws the first item as a sample, not the whole list.
    const int count = design ? 1 : items->GetCount();
    for (int i = 0; i < count; ++i) AddOptionTag(select, items->GetItem(i), AContext, designStyles);
    return result;
  }
  TIWZQJQMultiSelectGroups* groups = GetGroups();
  const int groupCount = design ? 1 : groups->GetCount();
  for (int g = 0; g < groupCount; ++g) {
    iw::TIWHTMLTag* optgroup = select->AddTag("optgroup");
    optgroup->AddStringParam("label", groups->GetItem(g)->GetLabel_());
    AddGroupIcons(optgroup, groups->GetItem(g), AContext);
    for (int i = 0; i < items->GetCount(); ++i) {
      if (design && i > 0) break;
      // The item list is walked once per group, so items keep their order inside each group. An
      // item whose GroupIndex names no group, such as -1, matches in no pass and is not written.
      if (items->GetItem(i)->GetGroupIndex() == g) AddOptionTag(optgroup, items->GetItem(i), AContext, designStyles);
    }
  }
  return result;
}

// The plugin's script comes first, because the language scripts extend an object it creates. A
// custom file replaces the locale's file, so the two are not loaded together.
void TIWZQJQCustomMultiSelect::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(MinOrPlain("jqMultiSelect/jquery.uix.multiselect", ".js"));
  if (FCustomLocal && !FCustomLocal->GetFileName().empty()) {
    AList->Add(FCustomLocal->GetFileName());
    return;
  }
  if (const TIWZQJQMultiSelectOptionsLocale locale = GetJQMultiSelectOptions()->GetLocale(); locale != jqmsolAuto)
    AList->Add(ZQMultiSelectLocaleFile(locale));
}

// The browser function that keeps the net moves as JSON with the lists "sel" and "unsel". A moved
// index is first dropped from both lists and then added to one, so it can't stand in both. From
// sel "2,5," deselecting item 5 leads to sel "2," and unsel "5,". The text is built on the first
// call and shared afterwards, so a later change of ZQJQuery doesn't reach it.
const std::string& TIWZQJQCustomMultiSelect::UpdateFunction() {
  static const std::string text = [] {
    const std::string& jq = ZQJQuery;
    TIWZQJScript js;
    js.Add("function ZQMultiSelectUpdate(input,ui){");
    js.Add(" var objJSON = {}, sel = \"\", unsel = \"\";");
    js.Add(" if (input.val()) {");
    // Content that can't be parsed counts as no moves yet, so the handler doesn't stop with an
    // error.
    js.Add("  try { objJSON = JSON.parse(input.val()); } catch (e) { objJSON = {}; }");
    js.Add("  if (!objJSON || typeof objJSON !== \"object\") objJSON = {};");
    js.Add("  sel = String(objJSON.sel || \"\"); unsel = String(objJSON.unsel || \"\");");
    js.Add(" }");
    js.Add(" function drop(list, entry) {");
    // The comma put before both texts makes the search match whole numbers: "5," is not found in
    // "15,". It also shifts both by one, so the position found is right for the list without the
    // extra comma.
    js.Add("  var at = (\",\" + list).indexOf(\",\" + entry);");
    js.Add("  return at < 0 ? list : list.substring(0, at) + list.substring(at + entry.length);");
    js.Add(" }");
    js.Add(" " + jq + ".each(ui.optionElements, function() {");
    js.Add("  var index = " + TZQPart::Of("this").Code() + ".attr(\"itemindex\");");
    // Options added by RemoteSearchScript have no "itemindex", as there is no item on the server
    // behind them, and are not recorded.
    js.Add("  if (index === undefined || index === \"\") return;");
    js.Add("  var entry = index + \",\";");
    js.Add("  if (ui.selected) { unsel = drop(unsel, entry); sel = drop(sel, entry) + entry; }");
    js.Add("  else { sel = drop(sel, entry); unsel = drop(unsel, entry) + entry; }");
    js.Add(" });");
    js.Add(" objJSON.sel = sel; objJSON.unsel = unsel;");
    js.Add(" input.val(JSON.stringify(objJSON));");
    js.Add("}");
    return js.GetText();
  }();
  return text;
}

// The update function is part of the same script as the widget, so it is defined by the time the
// first change handler calls it.
std::string TIWZQJQCustomMultiSelect::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + UpdateFunction() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomMultiSelect::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMultiSelectOptions* o = GetJQMultiSelectOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart element = TZQPart::Id(GetJQHTMLName());
  // Null means the first render, a list means a callback with changed members. Handlers are bound
  // on the first render alone, since jQuery would run a handler bound twice two times.
  if (!AChanged) {
    // The change handler is bound before the widget is made: the page's
    // "multiselect" bridge knows this widget by it.
    if (TIWZQJSonFunc* search = o->GetOnMultiSelectSearch(); search->GetHasUserScript() || o->UsesRemoteSearchScript())
      ops.At(element).Method("bind", {TZQValue::Str("multiselectSearch"), TZQValue::Code(Handler(search))});
    ops.At(element).Method("bind", {TZQValue::Str("multiselectChange"), TZQValue::Code(Handler(o->GetOnMultiSelectChange()))});
    // The texts go in before the widget is made, because its options already name this locale.
    if (WritesCustomTexts()) ops.Splice(CustomTextsLine());
  }
  WriteOptionsOrCreate(ops, element, o, AChanged);
}

// Resizes the select under the widget and then refreshes, since the widget takes its size from the
// select and wouldn't follow by itself.
std::string TIWZQJQCustomMultiSelect::GetResizeScript() {
  return ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
    ops.Raw("this.SetRect(ARect);");
    ops.Splice(TZQScriptWriter(TZQPart::Of("this").Find("select").Code()).Code(".css({").Take());
    ops.Raw("width: ARect.Width,");
    ops.Raw("height: ARect.Height");
    ops.Raw("});");
    ops.Splice(TZQScriptWriter(jsRefresh()).Code(";").Take());
    ops.Raw("return true;");
  });
}

// ---------------------------------------------------------------------------
// Posted moves
// ---------------------------------------------------------------------------

void TIWZQJQCustomMultiSelect::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  ISuperObject posted = SO(AValue);
  TSuperTableString* moves = posted ? posted->AsObject() : nullptr;
  // A text that is no JSON object changes nothing, and the selection list stays as it was.
  if (!moves) return;
  // Without items the count is 0, so PostedIndexes returns empty lists and the loops below never
  // touch the null FItems.
  const int count = FItems ? FItems->GetCount() : 0;
  // Both lists are read before either is applied: a refused one changes nothing.
  const std::vector<int> selected = PostedIndexes(moves->GetS("sel"), count);
  const std::vector<int> unselected = PostedIndexes(moves->GetS("unsel"), count);
  // Posted sel "2," and unsel "5," select item 2 and clear item 5; items not named keep their
  // state. The unselected list is applied last and decides if an index is in both.
  ApplyPostedValue([&] {
    for (int i : selected) FItems->GetItem(i)->SetSelected(true);
    for (int i : unselected) FItems->GetItem(i)->SetSelected(false);
  });
  // The kept list no longer fits the items, so the next GetSelectedItems builds it anew.
  FSelectedItemsOutOfDate = true;
}

}  // namespace zq

/*
 * Renders a drop-down built on the select2 jQuery plugin, either as a select element filled with
 * option tags or as a hidden input whose entries arrive as JSON, and reads the posted choice back.
 * The options object turns its settings into the plugin's JSON, with hooks that replace or
 * complete single members, and builds the script statements for later actions. The control holds
 * the choice as an index, a list of values and a plain value; its setters mark rows as changed,
 * and those rows become script during a callback. A data link can supply the entries: the widget's
 * request reaches UrlHandler through a mapped URL, which calls the link's data event, which
 * filters and reads the list data set and answers with JSON. The events that supply such a list
 * have to be assigned through their setters, because these also register and remove the URL.
 */
#include "components/inputs/IWZQJQDropDown.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {
/// Shows `AText` as the widget's choice: in its chosen span only (the arrow
/// beside it is a span of the same link).
std::string ShowChosenText(const std::string& AJQName, const std::string& AText) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // For the name CITY the selector is "#s2id_CITY a": select2 names the container it builds
    // after the element's id with that prefix. The text method inserts AText as characters, so
    // markup in it is displayed rather than interpreted.
    ops.At(TZQPart::Select("#s2id_" + AJQName + " a").Find("span.select2-chosen")).Method("text", {TZQValue::Str(AText)});
  });
}


// Half of the key under which the data URL is registered; the other half is the map id of the
// options. Registration and removal must name the same pair, so SetUse and the destructor of the
// options share this constant.
const char* const kGetSource = "GetSource";

// With the stem "dropdown/jquery.dropdown" and ".js" this gives "dropdown/jquery.dropdown.js" when
// script debugging is on and "dropdown/jquery.dropdown.min.js" otherwise. AExt has to bring its
// own dot.
std::string MinOrPlain(const std::string& AStem, const std::string& AExt) {
  return AStem + (ZQJavascriptDebug() ? AExt : ".min" + AExt);
}

ISuperObject NewObject() { return ISuperObject(new TSuperObject(stObject)); }
ISuperObject NewArray() { return ISuperObject(new TSuperObject(stArray)); }
// Puts AText into the JSON as script instead of as a quoted string. Functions and bare parameter
// names such as term need this; as quoted text the plugin would receive a plain string.
ISuperObject RawScript(const std::string& AText) { return ISuperObject(new TSuperObject(AText, true)); }

/// Lines joined by the debug line break, the last one without it (or with it:
/// `ABreakAfterLast`).
std::string Lines(std::initializer_list<std::string> ALines, bool ABreakAfterLast = false) {
  TIWZQJScript lines;
  for (const std::string& line : ALines) lines.Add(line);
  return ZQLinesText(ABreakAfterLast ? TZQBreaks::AfterEach : TZQBreaks::Between, lines);
}

/// A message function's returned expression: the message as string literals
/// joined to the expressions that stand for its placeholders, so that a
/// quote or "</script>" in the message stays text.
std::string MessageExpression(const std::string& AMessage,
                              const std::vector<std::pair<std::string, std::string>>& APlaceholders) {
  // Plain characters gather in literal until a placeholder or the end closes it. "Type %d more"
  // with %d standing for n becomes "Type " + n + " more". A message that begins with a placeholder
  // gets an empty literal in front, which keeps each plus sign a string join and not a numeric
  // addition.
  std::string out;
  std::string literal;
  auto flush = [&] {
    out += rtl::JSStringLiteral(literal);
    literal.clear();
  };
  for (std::size_t i = 0; i < AMessage.size();) {
    bool matched = false;
    // The placeholders are tried in list order and the first match wins. A mark must not be empty:
    // it would match without moving i forward, and the outer loop would not end.
    for (const auto& [mark, expression] : APlaceholders) {
      if (AMessage.compare(i, mark.size(), mark) == 0) {
        flush();
        out += " + " + expression + " + ";
        i += mark.size();
        matched = true;
        break;
      }
    }
    if (!matched) literal += AMessage[i++];
  }
  flush();
  return out;
}

// Accepts one optional sign followed by at least one digit: "250" and "-5" pass, while "", "+",
// "50%" and "12px" do not. The width hooks use it to tell a pixel number from the plugin's own
// width keywords.
bool IsWholeNumber(const std::string& AText) {
  if (AText.empty()) return false;
  std::size_t i = AText[0] == '-' || AText[0] == '+' ? 1 : 0;
  if (i == AText.size()) return false;
  for (; i < AText.size(); ++i)
    if (AText[i] < '0' || AText[i] > '9') return false;
  return true;
}

/// The drop-down at or above `AOwner` in the owner chain (null when none).
TIWZQJQCustomDropDown* DropDownAbove(rtl::TPersistent* AOwner) {
  // The walk starts with AOwner itself and goes on upward, since a collection need not belong
  // directly to the control: GetUniqueName also deals with items owned by another item.
  for (rtl::TPersistent* o = AOwner; o; o = o->GetOwner())
    if (auto* d = dynamic_cast<TIWZQJQCustomDropDown*>(o)) return d;
  return nullptr;
}

}  // namespace

// ===========================================================================
// TIWZQJQDropDownAjaxOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDropDownAjaxOptions, "IWZQJQDropDown") { ZQ_OPTION_PUBLISH(c, ZQ_DROPDOWN_AJAX_OPTIONS); }

void TIWZQJQDropDownAjaxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DROPDOWN_AJAX_OPTIONS);
}

TIWZQJQDropDownOptions* TIWZQJQDropDownAjaxOptions::GetDropDownOptions() const {
  return OwnerOf<TIWZQJQDropDownOptions>();
}

namespace {
/// The ajax options of a drop-down whose data URL is on, on a hidden input.
TIWZQJQDropDownAjaxOptions* UsedOnInput(TIWZQJSon* AOptions) {
  // The cast is unchecked, so the hooks that call this must be bound to rows of the ajax options
  // class. The result is also null when no drop-down options own the object, which lets the
  // callers use one test for all the cases in which they have nothing to write.
  auto* a = static_cast<TIWZQJQDropDownAjaxOptions*>(AOptions);
  TIWZQJQDropDownOptions* o = a->GetDropDownOptions();
  return a->GetUse() && o && o->GetAttachTo() == jqddatInput ? a : nullptr;
}
}  // namespace

// Writes the function that builds the request parameters. It returns true once it has put "data"
// into the JSON itself, and false without touching the JSON when the URL is off or the widget sits
// on a select element.
bool TIWZQJQDropDownAjaxOptions::QueryParamsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQDropDownAjaxOptions* a = UsedOnInput(AOptions);
  if (!a) return false;
  // The widget sends the typed term and the page with every request.
  ISuperObject params = NewObject();
  // UrlHandler reads the request under these two names, so they must stay the same on both sides.
  // The values are the function's parameters, passed as script and not as text.
  params->AsObject()->PutO("term", RawScript("term"));
  params->AsObject()->PutO("page", RawScript("page"));
  // QueryParams is parsed as a JSON object, and text that is no object adds nothing. With
  // {"country":"DE"} a request carries term, page and country. These entries go in after the
  // built-in ones, so a parameter of the same name takes the place of term or page.
  if (ISuperObject extra = SO(a->GetQueryParams()); extra && extra->AsObject())
    for (const auto& e : *extra->AsObject()) params->AsObject()->PutO(e.Name, e.Ptr);
  AJson->AsObject()->PutO(
      "data", RawScript(Lines({"function (term, page) {", " return " + params->AsJSon(false, true, true) + ";", "}"}, true)));
  return true;
}

// Supplies a reader for both shapes that UrlHandler answers with: a bare array, or an object with
// "values" and "more" when infinite scroll is on. A bare array has no "more", so the function
// reports false and the widget requests no further page. A script of the developer's that is not
// blank is left in force.
bool TIWZQJQDropDownAjaxOptions::ResultsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQDropDownAjaxOptions* a = UsedOnInput(AOptions);
  if (!a) return false;
  // A bare list is read as it is: an array has a "values" method of its own.
  if (!a->IsFuncStored(ddaResults) || rtl::Trim(a->GetResults()->GetScript()).empty())
    AJson->AsObject()->PutO("results", RawScript(Lines({"function (data, page) {",
                                                        "  return { results: Array.isArray(data)?data:data.values, more: "
                                                        "data.more?data.more:false }",
                                                        "}"},
                                                       true)));
  return false;
}

// Switching on registers UrlHandler and stores the resulting URL; switching off takes the
// registration back and empties the URL. The early return keeps a repeated true from registering a
// second time.
void TIWZQJQDropDownAjaxOptions::SetUse(bool AValue) {
  if (AValue == GetUse()) return;
  TIWZQJQDropDownOptions* o = GetDropDownOptions();
  if (GetUse() && !IsDesigning()) {
    // GetMapID returns the same id as at registration, because the options keep it once it is
    // made. Without this removal the map would go on holding a handler for a list that has been
    // switched off.
    if (o) DelZQJQMapEvent(o->GetMapID(), kGetSource);
    SetUrl("");
    SetDataType(ajdtAutomatic);
  }
  if (AValue) {
    if (IsDesigning() || !o) {
      SetUrl("");
      SetDataType(ajdtAutomatic);
    } else {
      iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
      // A read of the list: the session that made the control alone may ask.
      SetUrl(AddZQJQMapEvent(o->GetMapID(), kGetSource, session ? session->GetAppID() : std::string(),
                             TIWZQJQMapEvent(o, &TIWZQJQDropDownOptions::UrlHandler), mrtError, nullptr, maReadOnly));
      SetDataType(ajdtJSON);
    }
  }
  // The flag is stored last because the branches above still ask GetUse for the old state.
  SetBooleanValue(ddaUse, AValue);
}

// ===========================================================================
// TIWZQJQDropDownOptionsData
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDropDownOptionsData, "IWZQJQDropDown") { ZQ_OPTION_PUBLISH(c, ZQ_DROPDOWN_DATA_OPTIONS); }

void TIWZQJQDropDownOptionsData::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DROPDOWN_DATA_OPTIONS);
}

// When the developer gave no script, a function that returns its argument is put in, so GetJSonEx
// finds an "onDataText" to pair with the data.
bool TIWZQJQDropDownOptionsData::OnDataTextValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* d = static_cast<TIWZQJQDropDownOptionsData*>(AOptions);
  if (!d->IsFuncStored(dddOnDataText) || rtl::Trim(d->GetOnDataText()->GetScript()).empty()) {
    AJson->AsObject()->PutO("onDataText", RawScript(Lines({"function(object){", "return object", "}"}, true)));
  }
  return false;
}

// Flattens the two members into the form select2 takes for local data. Data plus a text function
// becomes {results: data, text: function}; data alone is returned as the bare list; without data
// the result is the function, or null if that is absent too. A call that asks for the count gets
// the base result unchanged.
ISuperObject TIWZQJQDropDownOptionsData::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                   bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (AOnlyCount || !json || !json->AsObject()) return json;
  ISuperObject data = json->AsObject()->GetO("data");
  ISuperObject text = json->AsObject()->GetO("onDataText");
  if (data && text) {
    ISuperObject both = NewObject();
    both->AsObject()->PutO("results", data);
    both->AsObject()->PutO("text", text);
    return both;
  }
  if (data) return data;
  return text;
}

// ===========================================================================
// Items and groups
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDropDownItem, "IWZQJQDropDown") {
  using T = TIWZQJQDropDownItem;
  c.Prop("UniqueName", [](T* i) { return i->GetUniqueName(); }).Stored(false);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  // The value -1 matches no group. As soon as the control has groups, ItemsData and GetHtmlTag
  // collect the items group by group, so an item must carry the position of an existing group,
  // counted from 0, to be listed.
  c.Prop("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex).Default(-1);
}

// A new item starts with a generated id plus its index as its value, so options that are given
// only a caption still post different values. AddOption replaces that value with its own argument.
TIWZQJQDropDownItem::TIWZQJQDropDownItem(rtl::TCollection* ACollection)
    : TZQIndexedCollectionItem(ACollection), FValue(ZQGenAutoID() + "-" + std::to_string(GetIndex())) {}

void TIWZQJQDropDownItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQDropDownItem*>(Source)) {
    FCaption = src->FCaption;
    // The value goes through the setter and not straight into the field, because the setter also
    // updates the key by which the collection finds the item. The other three fields have no such
    // index.
    SetValue(src->FValue);
    FDisabled = src->FDisabled;
    FGroupIndex = src->FGroupIndex;
    return;
  }
  TZQIndexedCollectionItem::Assign(Source);
}

std::string TIWZQJQDropDownItem::GetDisplayName() const {
  return FCaption.empty() ? TZQIndexedCollectionItem::GetDisplayName() : FCaption;
}

TIWZQJQDropDownItems* TIWZQJQDropDownItem::GetDropDownItems() const {
  return dynamic_cast<TIWZQJQDropDownItems*>(GetCollection());
}

std::string TIWZQJQDropDownItem::GetUniqueName() const {
  TIWZQJQDropDownItems* items = GetDropDownItems();
  rtl::TPersistent* owner = items ? items->GetOwner() : nullptr;
  std::string stem;
  // Names are built along the ownership chain: item 2 of the control CITY is "CITY_2", and item 0
  // of a list owned by that item is "CITY_2_0". GetHtmlTag writes the name as the class of the
  // option, so it follows the item's current position and changes when items move.
  if (auto* parent = dynamic_cast<TIWZQJQDropDownItem*>(owner))
    stem = parent->GetUniqueName();
  else if (TIWZQJQCustomDropDown* d = items ? items->GetDropDown() : nullptr)
    stem = d->GetJQHTMLName();
  return stem + "_" + std::to_string(GetIndex());
}

void TIWZQJQDropDownItem::SetValue(const std::string& AValue) {
  if (AValue == FValue) return;
  FValue = AValue;
  // Key 0 of the collection mirrors the value and must be renewed with every change, or
  // GetItemByValue would go on finding the item under its former value. An item outside a
  // collection has no index to renew.
  if (GetCollection()) SetKey(0, rtl::Variant(AValue));
}

RTL_DEFINE_CLASS(TIWZQJQDropDownItems, "IWZQJQDropDown") {}

TIWZQJQDropDownItems::TIWZQJQDropDownItems(rtl::TPersistent* AOwner)
    : TZQIndexedCollection(TIWZQJQDropDownItem::StaticClass(), 1), FOwner(AOwner) {}

TIWZQJQDropDownItem* TIWZQJQDropDownItems::AddOption(const std::string& ACaption, const std::string& AValue,
                                                     bool ADisabled, int AGroupIndex) {
  TIWZQJQDropDownItem* item = Add();
  item->SetCaption(ACaption);
  item->SetValue(AValue);
  item->SetDisabled(ADisabled);
  item->SetGroupIndex(AGroupIndex);
  return item;
}

// The search runs over key 0, which SetValue maintains, so no loop over the items is needed.
// Callers have to expect null when no item has the value.
TIWZQJQDropDownItem* TIWZQJQDropDownItems::GetItemByValue(const std::string& AValue) {
  return static_cast<TIWZQJQDropDownItem*>(GetOrderedItem(0, rtl::Variant(AValue)));
}

TIWZQJQCustomDropDown* TIWZQJQDropDownItems::GetDropDown() const { return DropDownAbove(FOwner); }

RTL_DEFINE_CLASS(TIWZQJQDropDownGroup, "IWZQJQDropDown") {
  using T = TIWZQJQDropDownGroup;
  c.Prop("Label_", &T::GetLabel_, &T::SetLabel_).Default(std::string());
  c.Prop("Name", &T::GetName, &T::SetName);
}

TIWZQJQDropDownGroups* TIWZQJQDropDownGroup::GetDropDownGroups() const {
  return dynamic_cast<TIWZQJQDropDownGroups*>(GetCollection());
}

RTL_DEFINE_CLASS(TIWZQJQDropDownGroups, "IWZQJQDropDown") {}

TIWZQJQDropDownGroups::TIWZQJQDropDownGroups(rtl::TPersistent* AOwner)
    : TZQChoiceGroups(TIWZQJQDropDownGroup::StaticClass()), FOwner(AOwner) {}

TIWZQJQDropDownGroup* TIWZQJQDropDownGroups::AddGroup(const std::string& ALabel, const std::string& AName) {
  TIWZQJQDropDownGroup* group = Add();
  group->SetLabel_(ALabel);
  group->SetName(AName);
  return group;
}

TIWZQJQCustomDropDown* TIWZQJQDropDownGroups::GetDropDown() const { return DropDownAbove(FOwner); }

// ===========================================================================
// TIWZQJQDropDownOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDropDownOptions, "IWZQJQDropDown") { ZQ_OPTION_PUBLISH(c, ZQ_DROPDOWN_OPTIONS); }

TIWZQJQDropDownOptions::~TIWZQJQDropDownOptions() {
  // Removes the mapped URL, which would otherwise outlive the handler object it points to. FMapID
  // is read directly, since GetMapID would make up a new id for options that had none, and
  // IsObjStored is asked first so that ajax options that were not in use are not touched.
  if (IsObjStored(ddoAjax) && GetAjax()->GetUse() && !FMapID.empty()) DelZQJQMapEvent(FMapID, kGetSource);
}

void TIWZQJQDropDownOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DROPDOWN_OPTIONS);
}

TIWZQJQCustomDropDown* TIWZQJQDropDownOptions::GetDropDown() const { return OwnerOf<TIWZQJQCustomDropDown>(); }

// The id is made on first use and then kept for the life of the options, because registering and
// removing the data URL must name the same one.
const std::string& TIWZQJQDropDownOptions::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// HTML labels need the hidden input: the contents of option tags are plain text, and the data and
// format hooks that carry markup write nothing for a select element. Switching the setting off
// again leaves the attachment as it is.
void TIWZQJQDropDownOptions::SetAcceptHTML(bool AValue) {
  SetBooleanValue(ddoAcceptHTML, AValue);
  if (AValue) SetAttachTo(jqddatInput);
}

// Tells whether the developer supplied a script for the member; one made of blanks counts as none.
// The stored test comes first so that the function object is fetched only if it exists.
bool TIWZQJQDropDownOptions::HasOwnScript(int AIndex) {
  return IsFuncStored(AIndex) && !rtl::Trim(GetFuncValue(AIndex)->GetScript()).empty();
}

// Builds the local entry list for a widget on a hidden input. Without groups it is flat. With the
// group "Fruit" and the items Apple (index 0), Pear (0) and Stone (-1), it holds one group entry
// with the children Apple and Pear. A control without items gives an empty array, not null.
ISuperObject TIWZQJQDropDownOptions::ItemsData() {
  ISuperObject result = NewArray();
  TIWZQJQCustomDropDown* d = GetDropDown();
  if (!d || !d->HasItems()) return result;
  TIWZQJQDropDownItems* items = d->GetItems();
  // Label and text both carry the caption because the format functions treat them differently: the
  // result list prefers the label, which may hold markup, and the chosen entry prefers the text.
  // The value is what the function from IdValue picks up as the entry's id.
  auto itemJson = [](TIWZQJQDropDownItem* AItem) {
    ISuperObject o = NewObject();
    o->AsObject()->PutS("label", AItem->GetCaption());
    o->AsObject()->PutS("text", AItem->GetCaption());
    o->AsObject()->PutS("value", AItem->GetValue());
    return o;
  };
  if (!d->HasGroups()) {
    for (int i = 0; i < items->GetCount(); ++i) result->AsArray()->Add(itemJson(items->GetItem(i)));
    return result;
  }
  TIWZQJQDropDownGroups* groups = d->GetGroups();
  for (int g = 0; g < groups->GetCount(); ++g) {
    ISuperObject group = NewObject();
    // The function written by IdValue returns undefined for an entry with this flag, and select2
    // treats an entry without an id as a heading that cannot be chosen.
    group->AsObject()->PutB("isgroup", true);
    group->AsObject()->PutS("label", groups->GetItem(g)->GetLabel_());
    ISuperObject children = NewArray();
    for (int i = 0; i < items->GetCount(); ++i)
      if (items->GetItem(i)->GetGroupIndex() == g) children->AsArray()->Add(itemJson(items->GetItem(i)));
    group->AsObject()->PutO("children", children);
    result->AsArray()->Add(group);
  }
  return result;
}

bool TIWZQJQDropDownOptions::MessageFunction(const ISuperObject& AJson, int AMember, const char* AName,
                                             const std::string& AMessage, const char* ADefault, const char* AParams,
                                             const std::vector<std::pair<std::string, std::string>>& APlaceholders) {
  // A script of the developer's wins, and an unchanged default message is left to the plugin, so
  // both cases write nothing and return false. Otherwise "Nothing here" becomes function(){return
  // "Nothing here";} and the result is true.
  if (HasOwnScript(AMember) || AMessage == ADefault) return false;
  AJson->AsObject()->PutO(AName, RawScript(std::string("function(") + AParams + "){return " +
                                           MessageExpression(AMessage, APlaceholders) + ";}"));
  return true;
}

bool TIWZQJQDropDownOptions::FormatNoMatchesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  return o->MessageFunction(AJson, ddoFormatNoMatches, "formatNoMatches", o->GetNoMatchesMsg(), "No matches", "", {});
}

bool TIWZQJQDropDownOptions::FormatInputTooShortValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  // The placeholder stands for the characters still missing. With a minimum of 3 and one character
  // typed, the message "Type %d more" reads "Type 2 more".
  return o->MessageFunction(AJson, ddoFormatInputTooShort, "formatInputTooShort", o->GetInputTooShortMsg(),
                            "Please enter %d more characters", "input,min", {{"%d", "(min - input.length)"}});
}

bool TIWZQJQDropDownOptions::FormatSelectionTooBigValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  // The second placeholder is the plural ending: "Max %d item%s" reads "Max 1 item" for a limit of
  // 1 and "Max 3 items" for 3. The outer parentheses of its expression are needed, because the
  // joining plus signs bind tighter than the conditional operator.
  return o->MessageFunction(AJson, ddoFormatSelectionTooBig, "formatSelectionTooBig", o->GetSelectionTooBigMsg(),
                            "You can only select %d item%s", "limit",
                            {{"%d", "limit"}, {"%s", "((limit == 1) ? \"\" : \"s\")"}});
}

bool TIWZQJQDropDownOptions::FormatSearchingValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  return o->MessageFunction(AJson, ddoFormatSearching, "formatSearching", o->GetSearchingMsg(), "Searching", "", {});
}

bool TIWZQJQDropDownOptions::CloseOnSelectValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return !static_cast<TIWZQJQDropDownOptions*>(AOptions)->GetMultiple();
}

bool TIWZQJQDropDownOptions::TokenizerValue(TIWZQJSon* AOptions, const ISuperObject&) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  return o->GetAttachTo() != jqddatInput && !o->GetMultiple();
}

bool TIWZQJQDropDownOptions::WidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // For a numeric width such as "250" the plugin is told "copy", which takes the width of the
  // closed field from the inline style that GetHtmlTag writes. The number itself applies to the
  // opened list, through DropDownCssValue. Other texts are not handled here.
  if (!IsWholeNumber(static_cast<TIWZQJQDropDownOptions*>(AOptions)->GetWidth())) return false;
  AJson->AsObject()->PutS("width", "copy");
  return true;
}

bool TIWZQJQDropDownOptions::DropDownCssValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  if (!IsWholeNumber(o->GetWidth())) return false;
  ISuperObject css = NewObject();
  // The developer's own CSS entries are copied first, if the text parses as a JSON object. The
  // width follows below and so wins over one given there: the width "250" with {"color":"red"}
  // results in color red and width 250.
  if (const std::string text = o->GetDropDownCss(); text != "null")
    if (ISuperObject given = SO(text); given && given->AsObject())
      for (const auto& e : *given->AsObject()) css->AsObject()->PutO(e.Name, e.Ptr);
  // The conversion relies on the IsWholeNumber test at the top of the method; a width such as
  // "50%" does not get this far.
  css->AsObject()->PutI("width", rtl::StrToInt(o->GetWidth()));
  AJson->AsObject()->PutO("dropdownCss", css);
  return true;
}

// Tells select2 where an entry keeps its id, trying value, then id, then the entry itself. The
// last case serves plain strings, such as the lines UrlHandler sends for the extended event:
// "Berlin" is its own id.
bool TIWZQJQDropDownOptions::IdValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  // An entry of the data or the remote list has a value; a free tag the
  // plugin makes has an id.
  if (o->GetAttachTo() == jqddatInput && !o->HasOwnScript(ddoId))
    AJson->AsObject()->PutO("id", RawScript(Lines({"function (object) {", "  if (!object.isgroup) {",
                                                   "    return (typeof(object.value) != \"undefined\") ? object.value : "
                                                   "((typeof(object.id) != \"undefined\") ? object.id : object);",
                                                   "  } else { return undefined; }", "}"})));
  return false;
}

bool TIWZQJQDropDownOptions::DataValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  // Only a hidden input that accepts HTML gets its items as JSON here; a select element has them
  // as option tags. The member is written even when there are no items, as an empty array.
  if (o->GetAttachTo() != jqddatInput || !o->GetAcceptHTML()) return false;
  AJson->AsObject()->PutO("data", o->ItemsData());
  return true;
}

namespace {
// A label is text unless the developer declared the labels HTML, or they
// come from this control's data URL (the lookup escapes its records and
// marks the matches); the chosen entry shows its plain text.
const char* const kItemLabel = "item.label?item.label:(item.text?item.text:item)";
// The order is turned round against kItemLabel: text first, label second. An entry that is a plain
// string has neither member and stands for itself.
const char* const kItemText = "item.text?item.text:(item.label?item.label:item)";
}  // namespace

bool TIWZQJQDropDownOptions::FormatResultValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  if (o->GetAttachTo() != jqddatInput || o->HasOwnScript(ddoFormatResult)) return false;
  // Remote labels already contain the marks that the lookup puts around the typed term. Escaping
  // them once more would show those tags as characters in the list.
  const bool remote = o->IsObjStored(ddoAjax) && o->GetAjax()->GetUse();
  const std::string shown =
      o->GetAcceptHTML() || remote ? std::string(kItemLabel) : "escapeMarkup(String(" + std::string(kItemLabel) + "))";
  AJson->AsObject()->PutO("formatResult",
                          RawScript(Lines({"function (item,container,query,escapeMarkup){", "return " + shown + ";", "}"})));
  return false;
}

bool TIWZQJQDropDownOptions::FormatSelectionValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  if (o->GetAttachTo() != jqddatInput) return false;
  // Remote entries are not exempt from escaping here, unlike in FormatResultValue: this expression
  // takes the text of the entry, which the lookup sends unmarked and unescaped. Only labels
  // declared as HTML go through as they are.
  const std::string shown =
      o->GetAcceptHTML() ? std::string(kItemLabel) : "escapeMarkup(String(" + std::string(kItemText) + "))";
  AJson->AsObject()->PutO("formatSelection",
                          RawScript(Lines({"function (item,container,escapeMarkup){", "return " + shown + ";", "}"})));
  return false;
}

std::string TIWZQJQDropDownOptions::MarkupAsTextFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  // Labels declared as HTML pass unchanged. For the others the script below replaces the
  // ampersand, both angle brackets, both quote signs and the slash by numeric character
  // references; a less-than sign becomes reference number 60 and is displayed as that character.
  if (static_cast<TIWZQJQDropDownOptions*>(AOptions)->GetAcceptHTML()) return "return markup;";
  // A real escape of text: the label never becomes markup.
  return "return String(markup).replace(/[&<>\"'\\/]/g, function (c) { return \"&#\" + c.charCodeAt(0) + \";\"; });";
}

std::string TIWZQJQDropDownOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  TIWZQJQCustomDropDown* d = o->GetDropDown();
  ABefore = true;
  // Copies the new choice from the plugin's change event into the hidden input that is posted.
  // Validation and the move of the focus follow after it, so the value to be posted is in place
  // before either runs.
  std::string js = o->jsUpdateHidden("e.val", true);
  const TZQPart self = TZQPart::Of("this");
  if (d && d->ValidateEnabled()) {
    js += TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(self).Method("trigger", {TZQValue::Str("blur")}); });
    // The form's validator may be another control's (one per form): this
    // control's validity input follows too.
    js += d->GetJQValidateOptions()->ValFormAndUpdateHiddenInput(true);
  }
  // Puts the focus on the element around the select once a choice is made. This is limited to a
  // select element that takes part in the tab order; for a hidden input or a control without a tab
  // stop no focus call is added.
  if (d && o->GetAttachTo() == jqddatSelect && d->GetTabStop() && d->getTabOrder() >= 0)
    js += TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(self.Parent()).Method("focus"); });
  return js;
}

std::string TIWZQJQDropDownOptions::OpenFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  ABefore = true;
  // Reads the widget's present value at the moment the list opens and stores it in the posted
  // input, so the two agree even if no change event follows.
  return o->jsUpdateHidden(ZQWidgetCallText(o->Element(), "select2", "val"), true);
}

std::string TIWZQJQDropDownOptions::MatcherFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  ABefore = false;
  // Adds a case-sensitive substring test unless the developer wrote a matcher: the term "York"
  // finds "New York" and "york" does not. An empty script leaves the matching as it is.
  if (o->GetCaseSensitive() && !o->HasOwnScript(ddoMatcher)) return "return text.indexOf(term)>=0;";
  return {};
}

std::string TIWZQJQDropDownOptions::InitSelectionFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQDropDownOptions*>(AOptions);
  ABefore = true;
  // select2 calls this function to turn the starting value of a hidden input into entries. A
  // single "7" becomes {value: "7", label: "7"}; for a multiple choice "1,3" is split at the
  // separator into two such entries. No caption is known at this point, so WriteWidgetScript
  // afterwards puts the real text into the chosen span of a single choice.
  if (o->GetAttachTo() != jqddatInput || o->HasOwnScript(ddoInitSelection)) return {};
  if (o->GetMultiple())
    return Lines({"var data = [];",
                  TZQScriptWriter(ZQJQuery)
                      .Code("(element.val().split(")
                      .Str(o->GetSeparator())
                      .Code(")).each(function () {")
                      .Take(),
                  "  data.push({value: this.value ? this.value : this, label: this.label ? this.label : this});",
                  "});", "callback(data);"});
  return Lines({"var data =  {value: element.val(), label: element.val()};", "callback(data);"});
}

ISuperObject TIWZQJQDropDownOptions::GetWidgetJSon() {
  // select2 raises an error when it is attached to a select element and finds ajax, data or
  // multiple among its options, so they are taken out. GetHtmlTag expresses a multiple choice by
  // the attribute of the tag instead. Missing JSON is replaced by an empty object, since callers
  // use the result without a test.
  ISuperObject json = GetJSon();
  if (!json || !json->AsObject()) json = NewObject();
  if (GetAttachTo() == jqddatSelect) {
    json->AsObject()->Delete("ajax");
    json->AsObject()->Delete("data");
    json->AsObject()->Delete("multiple");
  }
  return json;
}

void TIWZQJQDropDownOptions::SetOnGetDropDownData(const TIWZQJQDropDownGetDataEvent& AValue) {
  // The URL exists as long as a handler does. HasServerEvent is asked before and after the
  // assignment because the answer may change in between: the old registration goes first, then the
  // event is swapped, then a new registration is made if a handler remains. An equal event returns
  // early and keeps the current URL.
  if (AValue == FOnGetDropDownData) return;
  if (HasServerEvent()) GetAjax()->SetUse(false);
  FOnGetDropDownData = AValue;
  if (HasServerEvent()) GetAjax()->SetUse(true);
}

void TIWZQJQDropDownOptions::SetOnGetDropDownDataEx(const TIWZQJQDropDownGetDataExEvent& AValue) {
  // Follows the same cycle as SetOnGetDropDownData. Both events may be assigned at once;
  // UrlHandler then calls the other one and this one stays silent.
  if (AValue == FOnGetDropDownDataEx) return;
  if (HasServerEvent()) GetAjax()->SetUse(false);
  FOnGetDropDownDataEx = AValue;
  if (HasServerEvent()) GetAjax()->SetUse(true);
}

void TIWZQJQDropDownOptions::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                        iw::THttpReply* AResponse) {
  const std::string term = AParams ? AParams->GetValues("term") : std::string();
  // A missing or unreadable page number counts as 0, which the data link takes as a request
  // without paging.
  int page = 0;
  if (AParams && !rtl::TryStrToInt(AParams->GetValues("page"), page)) page = 0;
  const bool infinite = GetInfiniteScroll();
  bool more = false;
  // Both answers are JSON; with infinite scroll the list goes with "more".
  auto shape = [infinite, &more](ISuperObject& AList) {
    // A handler that leaves the list null still produces an answer, namely an empty array.
    if (!AList) AList = NewArray();
    // With infinite scroll, the list ["a"] and more set to true, the reply is
    // {"values":["a"],"more":true}; without it the reply is just ["a"]. The flag is captured by
    // reference, so shape must run after the handler has set it.
    if (!infinite) return;
    ISuperObject wrapped = NewObject();
    wrapped->AsObject()->PutO("values", AList);
    wrapped->AsObject()->PutB("more", more);
    AList = wrapped;
  };
  std::function<void(ISuperObject&)> json;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQDropDownGetDataEvent e = FOnGetDropDownData) {
    // The lambda holds references to local variables of this method, so it may run only before the
    // method returns. The event itself is captured by value, and the plain event takes precedence
    // over the extended one.
    json = [this, e, &term, page, &more, &shape](ISuperObject& AValue) {
      e(this, term, page, AValue, more);
      shape(AValue);
    };
  } else if (TIWZQJQDropDownGetDataExEvent ex = FOnGetDropDownDataEx) {
    json = [this, ex, &term, page, &more, &shape](ISuperObject& AValue) {
      rtl::TStringList lines;
      ex(this, term, page, &lines, more);
      AValue = NewArray();
      // Each line becomes a JSON string, not an object. The functions from IdValue and the format
      // hooks accept such entries and use the string as id and as label.
      for (int i = 0; i < lines.GetCount(); ++i) AValue->AsArray()->Add(ISuperObject(new TSuperObject(lines.Get(i))));
      shape(AValue);
    };
  }
  // The event handler runs inside this call, when the reply asks for its JSON. With neither event
  // assigned nothing is written to the response.
  if (json) ZQWriteDataReply(AResponse, json, nullptr, "drop-down list");
}

// --- actions ------------------------------------------------------------------

std::string TIWZQJQDropDownOptions::Element() const {
  TIWZQJQCustomDropDown* d = GetDropDown();
  return TZQPart::Id(d ? d->GetJQHTMLName() : std::string()).Code();
}

// Builds one complete statement that calls the plugin on this control's element. The closing
// semicolon belongs to the contract: callers join statements by plain concatenation.
std::string TIWZQJQDropDownOptions::Action(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) const {
  return ZQWidgetCallText(Element(), "select2", AMethod, AArgs) + ";";
}

// AValue is a script expression and not text: "e.val" is evaluated in the page, and a constant has
// to arrive already quoted. With AChanged the value goes through StoreInput, as the change and
// open handlers need it; actions started by the server set it with a plain val call.
std::string TIWZQJQDropDownOptions::jsUpdateHidden(const std::string& AValue, bool AChanged) {
  TIWZQJQCustomDropDown* d = GetDropDown();
  const std::string input = d ? d->ValueInputName() : std::string("_INDEX");
  const TZQPart hidden = TZQPart::Select("input[name=" + input + "]");
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    if (AChanged)
      ops.StoreInput(hidden, input, TZQValue::Code(AValue));
    else
      ops.At(hidden).Method("val", {TZQValue::Code(AValue)});
  });
}

// Sets the widget and the posted input from the same expression. Both statements are needed,
// because setting the value of select2 by script does not fire the change event that would
// otherwise copy it. AJson may also name a script variable, as the grid editor does with "value".
std::string TIWZQJQDropDownOptions::jsSelectByJsonText(const std::string& AJson) {
  return Action("val", {TZQValue::Code(AJson)}) + jsUpdateHidden(AJson, false);
}

std::string TIWZQJQDropDownOptions::jsSelectByValue(const ISuperObject& AValue) {
  return jsSelectByJsonText(AValue ? AValue->AsJSon(false, true, true) : std::string("null"));
}

// Text is quoted into a script literal here, whereas the overload for JSON objects writes the
// object's own JSON. Passing raw text on to jsSelectByJsonText would make the page evaluate it as
// code.
std::string TIWZQJQDropDownOptions::jsSelectByValue(const std::string& AValue) {
  return jsSelectByJsonText(rtl::JSStringLiteral(AValue));
}

std::string TIWZQJQDropDownOptions::jsSelectByValues(const std::vector<std::string>& AValues) {
  ISuperObject list = NewArray();
  for (const std::string& v : AValues) list->AsArray()->Add(ISuperObject(new TSuperObject(v)));
  return jsSelectByJsonText(list->AsJSon(false, true, true));
}

std::string TIWZQJQDropDownOptions::jsSelectByValues(const std::string& AValues) {
  const std::string separator = GetSeparator();
  TZQStringList list;
  // Strict: a value with a blank ("New York") stays one value.
  list.SetStrictDelimiter(true);
  // Only the first character of the separator counts, and an empty separator falls back to the
  // comma. With ";" the text "New York;Paris" gives the two values "New York" and "Paris".
  list.SetDelimiter(separator.empty() ? ',' : separator[0]);
  list.SetDelimitedText(AValues);
  std::vector<std::string> values;
  for (int i = 0; i < list.GetCount(); ++i) values.push_back(list.Get(i));
  return jsSelectByValues(values);
}

void TIWZQJQDropDownOptions::AddSelectByValue(const std::string& AValue) {
  TIWZQJQCustomDropDown* d = GetDropDown();
  std::vector<std::string> values;
  if (d)
    for (int i = 0; i < d->GetSelectedCount(); ++i) values.push_back(d->GetSelectedValues(i));
  // The plugin's val call replaces the whole selection, so the values held on the server are sent
  // again together with the new one. The list on the server is not changed here; it follows when
  // the page posts its value.
  values.push_back(AValue);
  ZQSendStatements(this, jsClearSelection() + jsSelectByValues(values));
}

// Hands a complete entry to the widget, with label and value, instead of an id to look up. Unlike
// jsSelectByValue it does not write the posted input.
std::string TIWZQJQDropDownOptions::jsSelectByData(const ISuperObject& AValue) {
  return Action("data", {TZQValue::Code(AValue ? AValue->AsJSon(false, true, true) : std::string("null"))});
}

std::string TIWZQJQDropDownOptions::jsClearSelection() {
  return Action("val", {TZQValue::Str("")}) + jsUpdateHidden("\"\"", false);
}

void TIWZQJQDropDownOptions::ClearSelection() {
  if (!IsDesigning()) ZQSendStatements(this, jsClearSelection());
  // The value goes too: a single drop-down would otherwise still read, show
  // and write the value it had.
  if (TIWZQJQCustomDropDown* d = GetDropDown()) d->ForgetSelection();
}

std::string TIWZQJQDropDownOptions::GetSetValueJS(const std::string& AValues) {
  // Only a multiple choice treats the text as a list. For a single one "a,b" is one value, and the
  // separator in it has no special meaning.
  return GetMultiple() ? jsSelectByValues(AValues) : jsSelectByValue(AValues);
}

// ===========================================================================
// TIWZQDropDownDataLink
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQDropDownDataLink, "IWZQJQDropDown") {
  using T = TIWZQDropDownDataLink;
  c.Constructor<rtl::TObject, rtl::TPersistent*>();
  c.Prop("ListDataSource", &T::GetListDataSource, &T::SetListDataSource);
  c.Prop("ListFetchCount", &T::GetListFetchCount, &T::SetListFetchCount).Default(50);
  c.Prop("ListGotoMethod", &T::GetListGotoMethod, &T::SetListGotoMethod).Default(dsgtRowNo);
  c.Prop("ListLookupResultFieldName", &T::GetListLookupResultFieldName, &T::SetListLookupResultFieldName)
      .Default(std::string());
}

TIWZQDropDownDataLink::TIWZQDropDownDataLink(rtl::TPersistent* AOwner) : TIWZQLookupFieldDataLink(AOwner) {
  // Must agree with the default that the published property declares: a value equal to that
  // default is not stored, so it has to come back from this constructor. No list source exists
  // yet, so the setter does not reach for the drop-down options.
  SetListFetchCount(50);
}

TIWZQJQCustomDropDown* TIWZQDropDownDataLink::GetDropDown() const {
  return dynamic_cast<TIWZQJQCustomDropDown*>(GetOwnerObject());
}

void TIWZQDropDownDataLink::SetListDataSource(db::TDataSource* AValue) {
  if (AValue == GetListDataSource()) return;
  TIWZQLookupFieldDataLink::SetListDataSource(AValue);
  // Reading in pages needs infinite scroll on the widget, because UrlHandler sends the "more" flag
  // only then. With a fetch count of 0 the list is read as a whole and the setting stays as it
  // was.
  if (FListFetchCount != 0)
    if (TIWZQJQCustomDropDown* d = GetDropDown()) d->GetJQDropDownOptions()->SetInfiniteScroll(true);
}

void TIWZQDropDownDataLink::SetListFetchCount(int AValue) {
  // Limits the count to the range 0 to 65535: -5 becomes 0 and 70000 becomes 65535. A count of 0
  // means no paging, which is why infinite scroll below follows the test against 0. The comparison
  // comes after the limiting, so a value that is cut back to the present one changes nothing.
  AValue = std::clamp(AValue, 0, 65535);
  if (AValue == FListFetchCount) return;
  FListFetchCount = AValue;
  if (GetListDataSource())
    if (TIWZQJQCustomDropDown* d = GetDropDown()) d->GetJQDropDownOptions()->SetInfiniteScroll(AValue != 0);
}

void TIWZQDropDownDataLink::ListValuesChanged() {
  TIWZQLookupFieldDataLink::ListValuesChanged();
  TIWZQJQCustomDropDown* d = GetDropDown();
  // The widget is connected to the lookup only when a list source and its field names are both
  // present. Until then the options keep their settings, so the properties can be assigned in any
  // order.
  if (!d || !GetListDataSource() || GetListFieldNames().empty()) return;
  TIWZQJQDropDownOptions* o = d->GetJQDropDownOptions();
  // Assigning the event registers the data URL. The hidden input must go with it, since select2
  // takes no ajax options on a select element, and the quiet time makes the widget wait for a
  // pause of 100 ms in the typing before it sends a request.
  o->SetOnGetDropDownData(TIWZQJQDropDownGetDataEvent(this, &TIWZQDropDownDataLink::GetDrowDownData));
  o->SetAttachTo(jqddatInput);
  o->GetAjax()->SetQuietMillis(100);
}

bool TIWZQDropDownDataLink::GotoPage(db::TDataSet* ADataSet, int AFirst) {
  // AFirst is a record number counted from 1, and the result tells whether the page exists.
  // Positioning by row number reports success in each case, even if the data set refused the
  // number; the other way below checks where the cursor ended up.
  if (FListGotoMethod == dsgtRowNo) {
    // A record number the data set refuses leaves the cursor where it is.
    try {
      if (AFirst == 1) ADataSet->First();
      else ADataSet->SetRecNo(AFirst);
    } catch (const std::exception&) {
    }
    return true;
  }
  // Moves relative to the present record: from record 21 to a page starting at 51 it goes 30
  // forward and then compares the number reached. This needs a data set that reports a usable
  // record number; a number of 1 or less takes the path over the first record instead.
  if (ADataSet->GetRecNo() > 1) {
    ADataSet->MoveBy(AFirst - ADataSet->GetRecNo());
    return ADataSet->GetRecNo() == AFirst;
  }
  ADataSet->First();
  // MoveBy returns how many records it really moved. With 60 records and AFirst 101 it is asked
  // for 100 steps and manages fewer, so the answer is false and the page counts as absent.
  return ADataSet->MoveBy(AFirst - 1) == AFirst - 1;
}

void TIWZQDropDownDataLink::GetDrowDownData(rtl::TObject*, const std::string& ATerm, int APage, ISuperObject& AJSon,
                                            bool& AIsMore) {
  db::TDataSet* ds = GetListDataSet();
  // Without an open list data set and a field to show, AJSon stays as the caller passed it;
  // UrlHandler turns a null list into an empty array.
  if (!ds || GetListFieldNames().empty() || !ds->GetActive()) return;
  // The cursor is moved through the records below, and controls bound to the same data set would
  // otherwise follow it step by step. The small guard object switches them on again on each way
  // out, including the early return for an absent page and an exception from the filter.
  ds->DisableControls();
  struct TEnable {
    db::TDataSet* DataSet;
    ~TEnable() { DataSet->EnableControls(); }
  } enable{ds};
  // A term that the filter refuses (">=" with no number) raises before the
  // filter changes.
  FilterListDataSet(ATerm);
  // The array is made before the page is looked for, so that a page past the end still answers
  // with an empty list. The first of the list field names is the one shown.
  AJSon = NewArray();
  db::TField* display = ds->FieldByName(GetListFieldNamesList()->GetStrings(0));
  db::TField* value = GetListSelectFieldName().empty() ? nullptr : ds->FieldByName(GetListSelectFieldName());
  // Paging needs both a page number in the request and a fetch count other than 0; otherwise
  // everything that passes the filter goes into one answer.
  const bool paged = APage != 0 && FListFetchCount != 0;
  if (paged) {
    // Pages count from 1: page 3 with 50 records each starts at 2 * 50 + 1 = 101. A negative page
    // is raised to record 1. The product is calculated in 64 bits, since the page number comes
    // from the request and a large one would overflow an int before the range test could catch it.
    const long long first = std::max(1LL, (static_cast<long long>(APage) - 1) * FListFetchCount + 1);
    // A page beyond any data set answers nothing.
    if (first > std::numeric_limits<int>::max() || !GotoPage(ds, static_cast<int>(first))) return;
  } else {
    ds->First();
  }
  // The marks in the label must follow the same rule about letter case as the filter, or a record
  // could be found without its match being marked.
  const bool ignoreCase = ds->GetFilterOptions().Contains(db::foCaseInsensitive);
  for (int read = 0; !ds->GetEof() && (!paged || read < FListFetchCount); ++read) {
    const std::string text = display->GetText();
    ISuperObject item = NewObject();
    // The plain text is the value without a select field: a marked label
    // would otherwise become the value written into the field.
    item->AsObject()->PutS("value", value ? value->GetText() : text);
    item->AsObject()->PutS("label", ZQMarkTermHTML(text, ATerm, ignoreCase));
    item->AsObject()->PutS("text", text);
    AJSon->AsArray()->Add(item);
    ds->Next();
  }
  // Records left after a full page mean that another one can be fetched. With 120 records in pages
  // of 50, page 1 stops with records left and reports true, while page 3 reads the last 20,
  // reaches the end and reports false. An unpaged answer leaves the flag alone.
  if (paged) AIsMore = !ds->GetEof();
}

std::string TIWZQDropDownDataLink::ListLookup(const std::string& AValue) {
  db::TDataSet* ds = GetListDataSet();
  if (!ds) return {};
  // An empty value is looked up as null, so that a list record without a key can supply a text for
  // it. A result that is null or empty comes back as an empty string.
  rtl::Variant found = ds->Lookup(GetListSelectFieldName(), AValue.empty() ? rtl::Variant::Null() : rtl::Variant(AValue),
                                  FListLookupResultFieldName);
  return found.IsNull() || found.IsEmpty() ? std::string() : found.AsString();
}

// ===========================================================================
// TIWZQJQDropDownValidateOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDropDownValidateOptions, "IWZQJQDropDown") {}

TIWZQJQDropDownValidateOptions::TIWZQJQDropDownValidateOptions(rtl::TPersistent* AOwner,
                                                               const std::string& APropName)
    : TIWZQJQValidateOptions(AOwner, APropName) {}

void TIWZQJQDropDownValidateOptions::AfterConstruction() {
  TIWZQJQValidateOptions::AfterConstruction();
  // The marks go on the visible widget: the two handlers carry a fixed
  // script in this class's rows only.
  for (auto [row, hook] : {std::pair{vmHighlight, &HighlightFixed}, std::pair{vmUnhighlight, &UnhighlightFixed}}) {
    // The hook is bound to this one object's row, so other validation options keep their own
    // highlight handlers.
    ZQBindRowHook(this, row, hook);
    GetFuncValue(row);
  }
  SetIgnore("");
}

TIWZQJQCustomDropDown* TIWZQJQDropDownValidateOptions::GetDropDown() const { return OwnerOf<TIWZQJQCustomDropDown>(); }

std::string TIWZQJQDropDownValidateOptions::HighlightFixed(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  return "ZQHighlightDropDown(element, errorClass, true);";
}

std::string TIWZQJQDropDownValidateOptions::UnhighlightFixed(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  return "ZQHighlightDropDown(element, errorClass, false);";
}

// Completes the base JSON in two places. Error messages are positioned at the control's container
// unless the developer named another element. For a single choice the message is moved to the rule
// that OnRuleGetJSonEx writes: {"CITY":{"required":"Pick one"}} becomes
// {"CITY":{"zqjqdropdown":"Pick one"}}. Without an owning drop-down the JSON is returned as the
// base made it.
ISuperObject TIWZQJQDropDownValidateOptions::GetJSon() {
  ISuperObject json = TIWZQJQValidateOptions::GetJSon();
  if (!json || !json->AsObject()) return json;
  TIWZQJQCustomDropDown* d = GetDropDown();
  if (!d) return json;
  // The developer's own setting for the reference element has priority. The position object may be
  // missing when none of its members is set, so it is created before the entry goes in; the
  // reference is script, because it is an element expression.
  if (GetErrorElementPositionOpts()->GetOf_().empty()) {
    ISuperObject pos = json->AsObject()->GetO("errorElementPositionOpts");
    if (!pos || !pos->AsObject()) {
      pos = NewObject();
      json->AsObject()->PutO("errorElementPositionOpts", pos);
    }
    pos->AsObject()->PutO("of", RawScript(TZQPart::Id(d->GetHTMLContainerName()).Code()));
  }
  // A single choice checks "zqjqdropdown" in place of "required": its
  // message goes with it.
  if (!d->GetJQDropDownOptions()->GetMultiple())
    if (ISuperObject messages = json->AsObject()->GetO("messages"); messages && messages->AsObject())
      if (ISuperObject own = messages->AsObject()->GetO(d->InputHTMLName()); own && own->AsObject())
        if (ISuperObject required = own->AsObject()->Delete("required")) own->AsObject()->PutO("zqjqdropdown", required);
  return json;
}

void TIWZQJQDropDownValidateOptions::OnRuleGetJSonEx(TIWZQJQValidateOptionsRulesValidator ARule,
                                                     const ISuperObject& AJSon, bool& AHandled) {
  TIWZQJQCustomDropDown* d = GetDropDown();
  if (ARule != jqvorvRequired || !d || d->GetJQDropDownOptions()->GetMultiple()) return;
  // The rule name must be the same as the message key in GetJSon, or the validator would not find
  // the developer's message. AHandled reports that the rule is written, so it should not also
  // appear as "required". A multiple choice returns above and keeps the ordinary rule.
  AJSon->AsObject()->PutB("zqjqdropdown", true);
  AHandled = true;
}

// ===========================================================================
// TIWZQJQCustomDropDown
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDropDown, "IWZQJQDropDown") {}

RTL_DEFINE_CLASS(TIWZQJQDropDown, "IWZQJQDropDown") {
  using T = TIWZQJQDropDown;
  c.Prop("Enabled", [](T* d) { return d->GetEnabled(); }, [](T* d, bool v) { d->SetEnabled(v); }).Default(true);
  c.Prop("JQDropDownOptions", &T::GetJQDropDownOptions, &T::SetJQDropDownOptions);
  // GetGroups and GetItems create their collection when first called. The stored tests ask
  // HasGroups and HasItems instead, so empty collections are left out when the control is saved.
  c.Prop("Groups", &T::GetGroups, &T::SetGroups).Stored(&T::HasGroups);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("SelectedIndex", &T::GetSelectedIndex, &T::SetSelectedIndex).Default(-1);
  c.Prop("JQValidateOptions", &T::GetJQValidateOptions, &T::SetJQValidateOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  // The control keeps its own link object; assigning the property copies the settings into it and
  // does not take over the object passed in.
  c.Prop("DataLink", &T::GetDropDownDataLink, [](T* d, TIWZQDropDownDataLink* v) { d->GetDropDownDataLink()->Assign(v); })
      .Stored(&T::GetHasDataLink);
}

TIWZQJQCustomDropDown::TIWZQJQCustomDropDown(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 120, 25);
  SetClip(false);
}

TIWZQJQCustomDropDown::~TIWZQJQCustomDropDown() {
  FOptions.Free();
  FValidateOptions.Free();
}

// The collection comes into being on first use, here as in GetGroups and GetSelectedList. Code
// that only wants to look tests FItems or HasItems first, and FItems may be dereferenced only
// after such a test.
TIWZQJQDropDownItems* TIWZQJQCustomDropDown::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQDropDownItems>(this);
  return FItems.get();
}

TIWZQJQDropDownGroups* TIWZQJQCustomDropDown::GetGroups() {
  if (!FGroups) FGroups = std::make_unique<TIWZQJQDropDownGroups>(this);
  return FGroups.get();
}

TZQStringList* TIWZQJQCustomDropDown::GetSelectedList() {
  if (!FSelectedList) {
    FSelectedList = std::make_unique<TZQStringList>();
    // With the strict delimiter a value such as "New York" is not split at the blank. The list is
    // sorted, so values come out in sort order and not in the order of choosing: choosing 3 and
    // then 1 reads as "1,3".
    FSelectedList->SetStrictDelimiter(true);
    FSelectedList->SetDelimiter(',');
    FSelectedList->SetSorted(true);
  }
  return FSelectedList.get();
}

bool TIWZQJQCustomDropDown::ValidateEnabled() const {
  // Has and Peek look at the options without creating them, so asking whether validation is on
  // does not bring the object into existence. Code that calls Peek elsewhere relies on a test like
  // this one having passed.
  return FValidateOptions.Has() && FValidateOptions.Peek()->GetEnable();
}

std::string TIWZQJQCustomDropDown::DropDownJSFile() { return MinOrPlain("dropdown/jquery.dropdown", ".js"); }

std::string TIWZQJQCustomDropDown::DropDownCSSFile() { return MinOrPlain("dropdown/jquery.dropdown", ".css"); }

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

void TIWZQJQCustomDropDown::RowChanged(TRow ARow) {
  ZQMarkChange(this, this, FChanges, ARow);
}

void TIWZQJQCustomDropDown::SetSelectedIndex(int AValue) {
  // Negative numbers all become -1, meaning no choice, so they compare as equal. The upper end is
  // not tested here, since the items may be added later; GetVal, GetText and WriteRow compare the
  // index with the item count when they use it.
  if (AValue < 0) AValue = -1;
  if (AValue == FSelectedIndex) return;
  FSelectedIndex = AValue;
  RowChanged(drSelectedIndex);
}

std::string TIWZQJQCustomDropDown::GetVal() {
  // The holders of the choice are asked in a fixed order: the list for a multiple choice, then the
  // item at the index, then the plain value. With index 0, whose item has the value "1", the
  // result is "1" even if FVal holds something else.
  if (GetJQDropDownOptions()->GetMultiple()) return GetSelectedList()->GetDelimitedText();
  if (FSelectedIndex >= 0 && FItems && FSelectedIndex < FItems->GetCount())
    return FItems->GetItem(FSelectedIndex)->GetValue();
  return FVal;
}

void TIWZQJQCustomDropDown::SetVal(const std::string& AValue) {
  FVal = AValue;
  bool found = false;
  if (GetJQDropDownOptions()->GetMultiple()) {
    ZQSetDelimitedList(AValue, *GetSelectedList());
  } else if (HasItems()) {
    TIWZQJQDropDownItem* item = FItems->GetItemByValue(AValue);
    found = item != nullptr;
    // A value that belongs to no item resets the index to -1. This is necessary because GetVal
    // prefers a valid index and would otherwise go on returning the former item's value.
    SetSelectedIndex(item ? item->GetIndex() : -1);
  }
  // A value found among the items is reported by the index row, which SetSelectedIndex marks if
  // the index changed. The value row serves the rest: a multiple choice, a control without items,
  // and a value that no item has.
  if (!found) RowChanged(drVal);
}

std::string TIWZQJQCustomDropDown::GetText() {
  if (GetJQDropDownOptions()->GetMultiple()) return GetSelectedList()->GetDelimitedText();
  // Uses the same order as GetVal, with the caption in place of the value. A value outside the
  // items is translated through the lookup if the list is open and both the select field and the
  // result field are named; failing that, the value itself is the text.
  if (FSelectedIndex >= 0 && FItems && FSelectedIndex < FItems->GetCount())
    return FItems->GetItem(FSelectedIndex)->GetCaption();
  // A value of the lookup shows its record's text.
  if (GetHasDataLink()) {
    TIWZQDropDownDataLink* link = GetDropDownDataLink();
    db::TDataSet* list = link->GetListDataSet();
    if (list && list->GetActive() && !rtl::Trim(link->GetListSelectFieldName()).empty() &&
        !rtl::Trim(link->GetListLookupResultFieldName()).empty())
      return link->ListLookup(FVal);
  }
  return FVal;
}

std::string TIWZQJQCustomDropDown::GetSelectedValues(int AIndex) const {
  if (!FSelectedList || AIndex < 0 || AIndex >= FSelectedList->GetCount()) return {};
  return FSelectedList->Get(AIndex);
}

TIWZQJQDropDownItem* TIWZQJQCustomDropDown::GetSelectedItems(int AIndex) {
  const std::string value = GetSelectedValues(AIndex);
  // An index out of range yields an empty value and therefore null, just like a value that no item
  // has.
  return value.empty() ? nullptr : GetItems()->GetItemByValue(value);
}

bool TIWZQJQCustomDropDown::GetIsSelected(const std::string& AValue) const {
  return FSelectedList && FSelectedList->IndexOf(AValue) >= 0;
}

void TIWZQJQCustomDropDown::ForgetSelection() {
  // All three holders are emptied together, because GetVal and GetText fall through from one to
  // the next. No row is marked: ClearSelection has already sent the script, and a mark would
  // repeat it.
  FSelectedIndex = -1;
  if (FSelectedList) FSelectedList->Clear();
  FVal.clear();
}

void TIWZQJQCustomDropDown::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  RowChanged(drEnabled);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomDropDown::GetAsyncCommonPropertiesToRemove() {
  // The enabled state is taken out of the properties the base class sends, because WriteRow sends
  // it through the plugin's own enable and disable calls.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomDropDown::SetFocus() {
  TIWZQJQContainer::SetFocus();
  // select2 hides the original element, so focusing that one is not enough; the visible part of
  // the widget gets the focus. The statement is sent only while a callback response is being
  // generated.
  if (GetGenerateAjaxResponse(nullptr))
    ZQSendStatements(GetJQDropDownOptions(),
                     TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(Select2Part("selection")).Method("focus"); }));
}

TZQPart TIWZQJQCustomDropDown::Select2Part(std::string_view AMember) {
  // select2 keeps its object in the element's data under the key "select2", and the result
  // addresses a member of it such as "selection", "dropdown" or "container". The script must run
  // after the call that creates the widget, since before it there is no such object.
  return TZQPart::Expr(TZQScriptWriter(GetIDJQuery()).Code(".data(").Str("select2").Code(").").Code(AMember).Take());
}

// Writes the statements that bring one row of the page up to date. They come from the state the
// control has now and not from the moment of marking, so several changes within one request end in
// the latest value.
void TIWZQJQCustomDropDown::WriteRow(TZQWidgetOps& AOps, int ARow) {
  TIWZQJQDropDownOptions* o = GetJQDropDownOptions();
  switch (ARow) {
    case drEnabled:
      AOps.Splice(GetEnabled() ? o->jsEnable() : o->jsDisable());
      break;
    case drVal:
      // A multiple choice follows through the widget; a single value that is
      // no item is shown as it is.
      if (o->GetMultiple() || HasItems())
        AOps.Splice(o->jsSelectByValues(GetVal()));
      else
        AOps.Splice(ShowChosenText(GetJQHTMLName(), GetText()) + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                   ops.At(TZQPart::Id(GetJQHTMLName())).Method("val", {TZQValue::Str(GetVal())});
                 }));
      break;
    case drSelectedIndex:
      // The index is compared with the items at this point because they may have changed since it
      // was set. An index that no longer points to an item clears the choice in the page.
      if (FSelectedIndex >= 0 && FItems && FSelectedIndex < FItems->GetCount())
        AOps.Splice(o->jsSelectByValue(FItems->GetItem(FSelectedIndex)->GetValue()));
      else
        AOps.Splice(o->jsClearSelection());
      break;
  }
}

std::string TIWZQJQCustomDropDown::ResponseEvent(rtl::TObject* ASender, const std::string& AKey) {
  std::string result = TIWZQJQContainer::ResponseEvent(ASender, AKey);
  // Maps a property name, in any letter case, to its row. Other keys give -1 and add nothing to
  // what the base class returned.
  const int row = rtl::SameText(AKey, "Enabled")         ? drEnabled
                  : rtl::SameText(AKey, "Val")           ? drVal
                  : rtl::SameText(AKey, "SelectedIndex") ? drSelectedIndex
                                                         : -1;
  if (row >= 0) result += TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteRow(ops, row); });
  return result;
}

void TIWZQJQCustomDropDown::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  if (FItems) FItems->Clear();
  if (FGroups) FGroups->Clear();
  if (FSelectedList) FSelectedList->Clear();
  // The items are cleared before this call, so the empty value cannot match one of them, and
  // SetVal marks the value row for the page.
  SetVal("");
  // Set directly, because SetVal leaves the index alone for a multiple choice.
  FSelectedIndex = -1;
}

void TIWZQJQCustomDropDown::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // When the component used as error container is destroyed, the validation options must drop
  // their pointer to it. While the control itself is being destroyed the options may already be on
  // their way out, so nothing is done then.
  if (AOperation != rtl::opRemove || IsDestroying()) return;
  if (FValidateOptions.Has() && FValidateOptions.Peek()->GetErrorContainerControl() == AComponent)
    FValidateOptions.Peek()->SetErrorContainerControl(nullptr);
}

// ---------------------------------------------------------------------------
// Grid cell editor
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomDropDown::GetCustomValueScript(const std::string&) {
  TIWZQJScript s;
  // The text is the body of a function with the parameters operation and value, by which a grid
  // reads and fills a cell's editor. "get" returns the widget's value, and anything else selects
  // the one passed in.
  s.Add("if (operation==\"get\") {");
  s.Add("  return " + GetJQDropDownOptions()->jsGetValue());
  s.Add("}");
  s.Add("else {");
  s.Add("  " + GetJQDropDownOptions()->jsSelectByJsonText("value") + ";");
  s.Add("}");
  return s.GetText();
}

std::string TIWZQJQCustomDropDown::jsBeforeDetach(bool ACancel, const std::string& AValue) {
  // When the editor element is being put in place, the page's variable value is selected in it,
  // unless the edit is being cancelled.
  if (AValue == "custom_element") return ACancel ? std::string() : GetJQDropDownOptions()->jsSelectByJsonText("value");
  // Leaving a cell (saved, given up, rows reloaded) or a form: its list
  // closes first, or it would stay open over the page (Enter both opens the
  // list and saves the cell).
  return GetJQDropDownOptions()->jsClose();
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomDropDown::RenderHTML(iw::TIWCompContext& AContext) {
  // A single choice without a placeholder shows its first item.
  if (FSelectedIndex < 0 && GetJQDropDownOptions()->GetPlaceholder().empty() && HasItems()) FSelectedIndex = 0;
  return TIWZQJQContainer::RenderHTML(AContext);
}

iw::TIWHTMLTagPtr TIWZQJQCustomDropDown::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQDropDownOptions* o = GetJQDropDownOptions();
  const bool design = IsDesigning();
  const std::string id = GetJQHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, DropDownCSSFile(), design, true, true, true));
  // The holder of a validated input: a DIV, since the control sits inside
  // the page's form and a nested FORM would be dropped by the browser.
  iw::TIWHTMLTag* holder = result.get();
  // select2 gives the field it focuses this element's "tabindex": without one a tab stop stays in the page's
  // order (a tab order goes to select2's own element in the start-up script).
  const bool noTabStop = !ZQTabIndexAttr(this).empty();
  if (ValidateEnabled()) {
    holder = result->AddTag("div");
    holder->AddStringParam("id", GetFormID());
    holder->AddStringParam("class", IWZQJQNoBorderCss);
  }
  // On a hidden input the entries come from the JSON options or the data URL, so only the starting
  // value goes into the markup. The branch returns before the option tags, which belong to the
  // select element.
  if (o->GetAttachTo() == jqddatInput) {
    iw::TIWHTMLTag* input = holder->AddTag("input");
    input->AddStringParam("id", id);
    input->AddStringParam("name", id);
    // At design time the type is left out, so the field is drawn as a visible box; no script runs
    // there to build the widget in its place.
    if (!design) input->AddStringParam("type", "hidden");
    // What the server holds, as select2 starts from the input's value: the
    // values joined as the widget joins them (its start-up splits them at the
    // separator), or the single choice (an empty one is no choice at all). A
    // page shown afresh shows them, a value added there joins them, and
    // opening a single choice's list posts it back unchanged.
    std::string value;
    if (!o->GetMultiple()) {
      value = GetVal();
    } else {
      // The joint must be the same separator at which the function from InitSelectionFixedScript
      // splits: with ";" the values 1 and 3 are written as "1;3" and read back as two entries.
      const std::string separator = o->GetSeparator().empty() ? std::string(",") : o->GetSeparator();
      for (int i = 0; i < GetSelectedCount(); ++i) value += (i ? separator : std::string()) + GetSelectedValues(i);
    }
    if (!value.empty()) input->AddStringParam("value", value);
    const std::string size = design ? rtl::Format("height:%dpx;width:%dpx;", {GetHeight() - 3, GetWidth() - 4})
                                    : rtl::Format("height:%dpx;width:%dpx;", {GetHeight(), GetWidth()});
    input->AddStringParam("style", design ? "padding-top:0px;margin-top:-1px;" + size : size);
    std::string css = "ui-corner-top ui-corner-bottom";
    if (design || o->GetMultiple()) css = "ui-widget-content " + css;
    input->AddStringParam("class", css);
    if (noTabStop) input->AddStringParam("tabindex", "-1");
    return result;
  }
  iw::TIWHTMLTag* select = holder->AddTag("select");
  if (o->GetMultiple()) {
    select->AddStringParam("multiple", "multiple");
    select->AddStringParam("class", "ui-widget-content");
  }
  select->AddStringParam("style", rtl::Format("height:%dpx;width:%dpx", {GetHeight(), GetWidth()}));
  select->AddStringParam("id", id);
  select->AddStringParam("name", id);
  if (noTabStop) select->AddStringParam("tabindex", "-1");
  // select2 shows the placeholder of a single choice only if the select begins with an empty
  // option; without it the browser would preselect the first real item.
  if (!o->GetPlaceholder().empty()) select->AddTag("option");
  // Below this line at least one item exists, which the design-time drawing depends on when it
  // takes item 0 without a test.
  if (!HasItems()) return result;
  auto option = [this](iw::TIWHTMLTag* AParent, TIWZQJQDropDownItem* AItem) {
    iw::TIWHTMLTag* tag = AParent->AddTag("option");
    // Both holders of the choice count: the index for a single choice and the list of values for a
    // multiple one.
    if (AItem->GetIndex() == FSelectedIndex || GetIsSelected(AItem->GetValue())) tag->AddStringParam("selected", "selected");
    tag->AddStringParam("value", AItem->GetValue());
    if (AItem->GetDisabled()) tag->AddStringParam("disabled", "disabled");
    tag->AddStringParam("class", AItem->GetUniqueName());
    tag->AddText(AItem->GetCaption());
  };
  TIWZQJQDropDownItems* items = GetItems();
  if (!HasGroups()) {
    // The designer shows the closed control, so the first item is enough there; the page gets the
    // complete list.
    const int count = design ? 1 : items->GetCount();
    for (int i = 0; i < count; ++i) option(select, items->GetItem(i));
    return result;
  }
  TIWZQJQDropDownGroups* groups = GetGroups();
  const int groupCount = design ? 1 : groups->GetCount();
  for (int g = 0; g < groupCount; ++g) {
    iw::TIWHTMLTag* optgroup = select->AddTag("optgroup");
    optgroup->AddStringParam("label", groups->GetItem(g)->GetLabel_());
    for (int i = 0; i < items->GetCount(); ++i) {
      // The items are scanned once for each group and keep their own order within it. They need
      // not be sorted by group beforehand.
      if (items->GetItem(i)->GetGroupIndex() != g) continue;
      option(optgroup, items->GetItem(i));
      if (design) break;
    }
  }
  return result;
}

void TIWZQJQCustomDropDown::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
  AList->Add(DropDownJSFile());
  AList->Add(DropDownHelperJSFile());
}

void TIWZQJQCustomDropDown::WriteValidateScript(TZQWidgetOps& AOps) {
  // Peek gives no new object, so this method may be called only after ValidateEnabled has returned
  // true, as WriteWidgetScript does.
  TIWZQJQDropDownValidateOptions* v = FValidateOptions.Peek();
  if (const std::string extra = v->GetAdditionalScript()->GetText(); !extra.empty()) AOps.Splice(extra);
  ISuperObject json = v->GetJSon();
  if (!json || !json->AsObject()) json = NewObject();
  // The plugin keeps one validator per form, made with the first control's
  // settings: a later control adds its own rules and messages to it.
  ISuperObject own = ZQValidateOwnRules(v, json);
  const bool indent = JSonIdent();
  const auto literal = [&](const ISuperObject& AJson) {
    return TZQValue::Code(AJson->AsJSon(indent, JSonEscape(), JSonNameQuote()));
  };
  // Stands ahead of the validate and rules calls, because their settings may name the zqjqdropdown
  // rule.
  AOps.Raw("ZQAddDropDownValidator();");
  AOps.Splice(TZQScriptWriter("var $zqform = ").Code(v->GetFormExpression()).Code(";").Take());
  // jQuery validation stores its validator in the form's data under "validator". A second validate
  // call on that form would hand back the existing one and ignore new settings, so the script
  // tests for it: if it is there, the control joins it and adds its own rules, otherwise validate
  // creates it with the full JSON. The test runs in the page, as only there the order of the
  // controls is known.
  AOps.Splice(TZQScriptWriter("if ($zqform.data(\"validator\")) { ZQJoinDropDownValidator($zqform.data(\"validator\"),")
               .Code(GetIDJQueryElem())
               .Code("); ")
               .Code(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                 ops.At(TZQPart::Element(this)).Method("rules", {TZQValue::Str("add"), literal(own)});
               }))
               .Code(" } else { ")
               .Code(TZQWidgetOps::Text(
                   [&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr("$zqform")).Method("validate", {literal(json)}); }))
               .Code(" }")
               .Take());
  AOps.Splice(v->ValFormAndUpdateHiddenInput(true));
}

std::string TIWZQJQCustomDropDown::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomDropDown::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // In a callback only the marked rows are written. Take hands the marks over, so the same
    // change is not sent again with the next response.
    for (const TZQChangeSet::TMark& m : FChanges.Take()) WriteRow(ops, m.Row);
    return;
  }
  // The page shows every row as it is now.
  FChanges.Clear();
  TIWZQJQDropDownOptions* o = GetJQDropDownOptions();
  const TZQPart self = TZQPart::Element(this);
  const bool onInput = o->GetAttachTo() == jqddatInput;
  // This call must come first among the start-up statements. The container, the chosen span and
  // the data object that the following ones address are created by it.
  ops.At(self).Method("select2", {TZQValue::Code(o->GetWidgetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))});
  if (!GetEnabled()) ops.Splice(o->jsDisable());
  // The markup leaves the visibility to the scripts: a drop-down asked hidden (a grid's editor) starts hidden.
  if (!GetVisible()) ops.Splice(jsSetVisibility());
  // The shown text and the posted value start as the server has them.
  if (const std::string text = GetText(); !text.empty()) {
    ops.Splice(ShowChosenText(GetJQHTMLName(), text));
    // Fills the posted input without reporting a change, since the value comes from the server. A
    // form sent without touching the control thus returns the value it was shown with.
    ops.Splice(o->jsUpdateHidden(rtl::JSStringLiteral(GetVal()), false));
  }
  ISuperObject size = NewObject();
  // A control 25 pixels high gets a height and a line height of 23px; equal numbers centre the
  // single line of text vertically.
  size->AsObject()->PutS("height", std::to_string(GetHeight() - 2) + "px");
  size->AsObject()->PutS("line-height", std::to_string(GetHeight() - 2) + "px");
  ops.At(TZQPart::Within(GetHTMLName(), ".select2-choice"))
      .Method("css", {TZQValue::Code(size->AsJSon(false, true, true))});
  if (!IsDesigning()) {
    // Pairs the event members with the names under which select2 fires them on the original
    // element. Only members with a stored function are bound, and not at design time.
    const std::pair<int, const char*> events[] = {{ddoChange, "change"},
                                                  {ddoOpen, "select2-open"},
                                                  {ddoOpening, "select2-opening"},
                                                  {ddoFocus, "select2-focus"},
                                                  {ddoBlur, "select2-blur"}};
    for (const auto& [member, name] : events)
      if (o->IsFuncStored(member)) ops.At(self).On(name, o->GetFuncValue(member)->GetScriptToExecute());
  }
  if (onInput && o->GetMultiple()) {
    // Dragging the chosen entries is offered only for a multiple choice on a hidden input. The
    // start and update functions pass the drag on to the plugin, which has to learn the new order
    // for its value to follow.
    if (o->GetSortable()) {
      ISuperObject sortable = NewObject();
      sortable->AsObject()->PutS("containment", "parent");
      sortable->AsObject()->PutO("start", RawScript("function() { " + o->jsOnSortStart() + " }"));
      sortable->AsObject()->PutO("update", RawScript("function() { " + o->jsOnSortEnd() + " }"));
      ops.At(TZQPart::Expr(ZQWidgetCallText(GetIDJQuery(), "select2", "container")).Find("ul.select2-choices"))
          .Method("sortable", {TZQValue::Code(sortable->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))});
    }
    ops.At(TZQPart::Within(GetHTMLName(), ".select2-choices"))
        .Attr("style", TZQValue::Str("height:" + std::to_string(GetHeight()) + "px !important"));
  }
  // A height of 0 or less leaves the list at the height the plugin's style sheet gives it.
  if (const int height = o->GetPopupHeight(); height > 0)
    ops.At(Select2Part("dropdown").Find("ul")).Css("maxHeight", TZQValue::Str(std::to_string(height) + "px"));
  if (ValidateEnabled()) WriteValidateScript(ops);
  ops.Splice(TZQScriptWriter("if (ZQIsRTL(")
              .Code(GetIDJQuery())
              .Code(")){ ")
              .Code(TZQWidgetOps::Text(
                  [&](TZQWidgetOps& x) { x.At(Select2Part("container")).AddClass("select2-container-rtl"); }))
              .Code(" }")
              .Take());
  // Takes the closing cross off the choices present at start-up, so they cannot be removed with
  // it. The statement runs once, and choices added later keep theirs.
  if (o->GetMultiple() && o->GetReadOnlyPreselected())
    ops.At(Select2Part("selection").Find("li.select2-search-choice a.select2-search-choice-close")).Method("remove");
  // The tab order goes to the element select2 focuses (its blank is the
  // attribute call as the page has always had it).
  if (GetTabStop() && GetTabIndex() && getTabOrder() >= 0)
    ops.Splice(TZQScriptWriter(Select2Part(o->GetMultiple() ? "container" : "selection").Code())
                .Code(".attr(")
                .Str("tabindex")
                .Code(", ")
                .Str(std::to_string(getTabOrder() + 1))
                .Code(");")
                .Take());
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomDropDown::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // These names tell the framework which posted fields belong to the control, and SetValueByName
  // deals with both: the validity input when validation is on, and the input holding the value.
  if (GetJQValidateOptions()->GetEnable()) AList->Add(GetJQValidateOptions()->GetHiddenInputName());
  AList->Add(ValueInputName());
}

void TIWZQJQCustomDropDown::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (AName == ValueInputName()) {
    // The posted value goes straight into the fields and not through SetVal or SetSelectedIndex.
    // The browser already shows this choice, and marking rows would send it back.
    const bool multiple = GetJQDropDownOptions()->GetMultiple();
    // A refused list leaves the value and the selection as they were.
    if (multiple && !AValue.empty()) ZQReadPostedList(AValue, *GetSelectedList());
    FVal = AValue;
    // An empty post means that nothing is chosen, so the index and the list have to go as well;
    // otherwise GetVal would still return the former item or items.
    if (AValue.empty()) {
      FSelectedIndex = -1;
      if (FSelectedList) FSelectedList->Clear();
    } else if (!multiple) {
      // A posted value that no item has, such as one from the data URL, gives the index -1, and
      // GetVal then returns FVal with the value itself.
      TIWZQJQDropDownItem* item = HasItems() ? FItems->GetItemByValue(AValue) : nullptr;
      FSelectedIndex = item ? item->GetIndex() : -1;
      if (FSelectedList) FSelectedList->Clear();
    }
    // The link is informed last, when all holders of the choice are up to date, because
    // DataLinkUpdateData takes what it writes from GetVal.
    if (GetHasDataLink())
      if (auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink())) link->Update();
    return;
  }
  // Any other name may be the validity input of the validation options. It is ignored when
  // validation is off.
  if (ValidateEnabled()) ZQTakePostedValidity(FValidateOptions.Peek(), GetJQHTMLName(), AName, AValue);
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

TIWZQDropDownDataLink* TIWZQJQCustomDropDown::GetDropDownDataLink() {
  auto* link = dynamic_cast<TIWZQDropDownDataLink*>(GetDataLink());
  // A missing link and one of another class both end in this exception, so callers may use the
  // result without testing it for null.
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

TIWZQLookupFilterEvent TIWZQJQCustomDropDown::GetOnDataLinkFilterDataSet() const {
  // Asks GetHasDataLink first, so reading the event neither creates a link nor raises an
  // exception, unlike GetDropDownDataLink. The const_cast is needed because GetDataLink is not a
  // const method.
  auto* link = GetHasDataLink() ? dynamic_cast<TIWZQDropDownDataLink*>(const_cast<TIWZQJQCustomDropDown*>(this)->GetDataLink())
                                : nullptr;
  return link ? link->GetOnFilterDataSet() : TIWZQLookupFilterEvent();
}

void TIWZQJQCustomDropDown::SetOnDataLinkFilterDataSet(const TIWZQLookupFilterEvent& AValue) {
  GetDropDownDataLink()->SetOnFilterDataSet(AValue);
}

namespace {
// Adapts the control to the routines shared by data-bound inputs, which work through these
// callbacks. They hold a bare pointer to the control, so the returned object is meant for
// immediate use, as in the three data link methods below.
TZQLinkedInput DropDownLinkedInput(TIWZQJQCustomDropDown* ADropDown) {
  TZQLinkedInput in;
  in.Control = ADropDown;
  in.Element = ADropDown->GetIDJQuery();
  in.GetEnabled = [ADropDown] { return ADropDown->GetEnabled(); };
  in.SetEnabled = [ADropDown](bool AValue) { ADropDown->SetEnabled(AValue); };
  // Whether the field can be edited decides whether the widget is enabled; the kind of state
  // change makes no difference here.
  in.ApplyEditing = [ADropDown](TIWZQFieldDataLinkStateChangeOperation, bool AEditing) {
    ADropDown->SetEnabled(AEditing);
  };
  in.ShowField = [ADropDown](db::TField* AField) {
    TIWZQJQDropDownOptions* o = ADropDown->GetJQDropDownOptions();
    if (!AField) {
      // A null field shows no selection (the placeholder where there is one).
      // Outside a callback a drop-down that holds nothing has nothing to
      // clear (the page drawn next shows no choice), and a clear queued for
      // that page would undo the value a later record brings in first.
      if (o->GetPlaceholder().empty())
        ADropDown->SetVal("");
      else if (ADropDown->GetGenerateAjaxResponse(nullptr) || !ADropDown->GetVal().empty() ||
               ADropDown->GetSelectedIndex() >= 0)
        o->ClearSelection();
      return;
    }
    // An editable field delivers its raw text, which can match the value of an item and be written
    // back unchanged. A field that cannot be modified delivers its formatted display text.
    ADropDown->SetVal(ADropDown->GetDropDownDataLink()->GetCanModify() ? AField->GetText() : AField->GetDisplayText());
  };
  return in;
}
}  // namespace

void TIWZQJQCustomDropDown::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  ZQLinkedInputActiveChange(DropDownLinkedInput(this), GetDropDownDataLink());
}

void TIWZQJQCustomDropDown::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(DropDownLinkedInput(this), GetDropDownDataLink());
}

void TIWZQJQCustomDropDown::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  TIWZQDropDownDataLink* link = GetDropDownDataLink();
  // The new field value is put into the control first, so that the validation below judges that
  // value and not the one of the previous record. It runs only in a callback, where its script can
  // be sent at once.
  ZQLinkedInputDataChange(DropDownLinkedInput(this), link);
  if (link->GetControlsEnabled() && ValidateEnabled() && GetGenerateAjaxResponse(nullptr))
    FValidateOptions.Peek()->Validate(true);
}

void TIWZQJQCustomDropDown::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  // Writes the current choice into the field as text. For a multiple choice this is the
  // comma-joined list, such as "1,3", which SetVal takes apart again when the record is shown.
  ZQWriteLinkedText(GetDropDownDataLink(), GetVal(), this);
}

}  // namespace zq

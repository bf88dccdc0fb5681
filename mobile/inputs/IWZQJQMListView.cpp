/*
 * Renders a jQuery Mobile list view from a collection of items and runs its script and server
 * sides. GetHtmlTag builds the list element from the tags the items make of themselves, and
 * WriteWidgetScript binds the item, filter and scroller events. A click on an item copies its
 * index into an input, and SetValueByName takes that value back on the server. Setting a data
 * event registers a URL that the filter script asks and UrlHandler answers with JSON. Most
 * sub-objects are created on first use, so code that merely looks must test the pointer and not
 * call the getter.
 */
#include "mobile/inputs/IWZQJQMListView.h"

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

namespace {

// The name the data URL is registered under; adding and deleting the entry must use the same one.
const char* const kGetListviewSource = "GetListviewSource";

}  // namespace

// Indexed by the numeric value of TIWZQJQMIconSet, so the order must follow that enum.
TZQStringArray ZQJQMSplitIconArray() {
  return {"",      "arrow-l", "arrow-r", "arrow-u", "arrow-d", "delete", "plus",  "minus", "check", "gear",
          "refresh", "forward", "back",  "grid",    "star",    "alert",  "info",  "home",  "search"};
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMListViewOptions, "IWZQJQMListView") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_LISTVIEW_OPTIONS); }

void TIWZQJQMListViewOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_LISTVIEW_OPTIONS);
}

// The registered handler is bound to this object and must not outlive it. A non-empty FUrl means
// an entry exists, and then FMapID is set as well.
TIWZQJQMListViewOptions::~TIWZQJQMListViewOptions() {
  // The options own the data URL: it goes with them.
  if (!FUrl.empty()) DelZQJQMapEvent(FMapID, kGetListviewSource);
}

TIWZQJQMCustomListView* TIWZQJQMListViewOptions::GetListView() const { return OwnerOf<TIWZQJQMCustomListView>(); }

// Generated once and then kept, so that a later delete names the same entry as the add.
const std::string& TIWZQJQMListViewOptions::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// Writes the icon as its name in place of its number: value 5 gives "delete". The range test comes
// before the index, since the enum is longer than the table.
bool TIWZQJQMListViewOptions::SplitIconValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const TIWZQJQMIconSet icon = static_cast<TIWZQJQMListViewOptions*>(AOptions)->GetSplitIcon();
  const TZQStringArray names = ZQJQMSplitIconArray();
  // The two icons past the table write nothing.
  if (icon != jqmisRightArrow && static_cast<std::size_t>(icon) < names.size())
    AJson->AsObject()->PutS("splitIcon", names[static_cast<std::size_t>(icon)]);
  return true;
}

// ABefore is set even when no script follows. With a remote source the script passes the event,
// the URL and the minimum length to the helper; without one it is empty.
std::string TIWZQJQMListViewOptions::BeforeFilterFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQMListViewOptions*>(AOptions);
  if (!o->FSourceRemote) return {};
  // The URL a literal: the helper asks it with the filter text.
  return TZQScriptWriter("ZQListviewGetRemoteSource(this,e,data,")
      .Str(o->FUrl)
      .Code(",")
      .Int(o->GetRemoteMinLenght())
      .Code(");")
      .Take();
}

// Switching on registers the URL and switching off removes it. In design mode only the flag
// changes, as there is no request to answer.
void TIWZQJQMListViewOptions::SetSourceRemote(bool AValue) {
  if (AValue == FSourceRemote) return;
  // The early return above leaves one way in here: from on to off.
  if (FSourceRemote && !IsDesigning()) {
    DelZQJQMapEvent(GetMapID(), kGetListviewSource);
    FUrl.clear();
  }
  if (AValue) {
    if (IsDesigning()) {
      FUrl.clear();
    } else {
      // There may be no session on this thread; the entry then gets an empty application id.
      iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
      // A read of the list: the session that made the control alone may ask.
      FUrl = AddZQJQMapEvent(GetMapID(), kGetListviewSource, session ? session->GetAppID() : std::string(),
                             TIWZQJQMapEvent(this, &TIWZQJQMListViewOptions::UrlHandler), mrtError, nullptr,
                             maReadOnly);
    }
  }
  // Set last, so that the flag keeps its old value if the registration throws.
  FSourceRemote = AValue;
}

// The source goes off under the old handler and on again under the new one, so the URL is
// registered anew with each change. HasServerEvent is asked twice because the assignment between
// can alter its answer.
void TIWZQJQMListViewOptions::SetOnGetAutoCompleteData(const TIWZQMListViewGetDataEvent& AValue) {
  if (AValue == FOnGetAutoCompleteData) return;
  if (HasServerEvent()) SetSourceRemote(false);
  FOnGetAutoCompleteData = AValue;
  if (HasServerEvent()) SetSourceRemote(true);
}

// Keeps the same order as the setter above: off, assign, on.
void TIWZQJQMListViewOptions::SetOnGetAutoCompleteDataEx(const TIWZQMListViewGetDataExEvent& AValue) {
  if (AValue == FOnGetAutoCompleteDataEx) return;
  if (HasServerEvent()) SetSourceRemote(false);
  FOnGetAutoCompleteDataEx = AValue;
  if (HasServerEvent()) SetSourceRemote(true);
}

// The filter text arrives as parameter "q". If both events are set, the JSON form wins and the
// list form is not called. The functions hold the term by reference, so they must run before this
// method returns.
void TIWZQJQMListViewOptions::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                         iw::THttpReply* AReply) {
  const std::string term = AParams ? AParams->GetValues("q") : std::string();
  std::function<void(ISuperObject&)> json;
  // Copies: a handler may change the events while it runs.
  if (TIWZQMListViewGetDataEvent e = FOnGetAutoCompleteData) {
    json = [this, e, &term](ISuperObject& AValue) { e(this, term, AValue); };
  } else if (TIWZQMListViewGetDataExEvent ex = FOnGetAutoCompleteDataEx) {
    // The lines as a JSON array of strings, answered as JSON.
    json = [this, ex, &term](ISuperObject& AValue) {
      // The handler fills plain lines and each becomes one array element: the lines a and b are
      // answered as ["a","b"].
      rtl::TStringList lines;
      ex(this, term, &lines);
      AValue = ISuperObject(new TSuperObject(stArray));
      for (int i = 0; i < lines.GetCount(); ++i) AValue->AsArray()->Add(ISuperObject(new TSuperObject(lines.Get(i))));
    };
  }
  // Every answer is JSON, the error array of a failed handler too.
  if (json && AReply) AReply->SetContentType("application/json");
  ZQWriteDataReply(AReply, json, nullptr, "list view items");
}

// Gives an empty text when the options belong to no list view, so the callers need no test of
// their own.
std::string TIWZQJQMListViewOptions::jsListCall(std::string_view AMethod) {
  TIWZQJQMCustomListView* list = GetListView();
  if (!list) return {};
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(list)).Call("listview", AMethod); });
}

// jQuery Mobile styles items added after the list was created only once the list is refreshed;
// InsertHTML relies on this call.
std::string TIWZQJQMListViewOptions::jsRefresh() { return jsListCall("refresh"); }
std::string TIWZQJQMListViewOptions::jsChildPages() { return jsListCall("childPages"); }
void TIWZQJQMListViewOptions::Refresh() { ZQSendStatements(this, jsRefresh()); }
void TIWZQJQMListViewOptions::ChildPages() { ZQSendStatements(this, jsChildPages()); }

// ===========================================================================
// Item events and split button
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMListItemEvents, "IWZQJQMListView") {}

// The base adds the event members first; after that the hooks attach the fixed scripts to two of
// them.
void TIWZQJQMListItemEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeVClick, &TIWZQJQMListItemEvents::VClickFixedScript);
  ZQBindRowHook(this, jqmeTap, &TIWZQJQMListItemEvents::TapFixedScript);
}

namespace {

// The split button is a link inside the item's element: a touch on it
// reaches the item's handlers too, and is the split button's alone. The
// guard is written only where the item shows one.
std::string SplitButtonGuard(TIWZQJSon* AOptions) {
  // Events that belong to something other than a list item, such as the split button's own, get no
  // guard.
  auto* item = dynamic_cast<TIWZQJQMListItem*>(AOptions->GetOwner());
  if (!item || !item->HasSplitButton()) return {};
  // Looks from the touched element up to its link and asks whether another link stands directly
  // before it. That holds for the split link, the second in the item, and not for the main link.
  return TZQScriptWriter("if (")
      .Code(ZQJQuery)
      .Code("(event.target).closest(\"a\",event.currentTarget).prev(\"a\").length) return;")
      .Take();
}

}  // namespace

// ABefore is set after the base call, which receives the same flag and could change it. The guard
// must come first in the text, or its return would be too late to stop the base script.
std::string TIWZQJQMListItemEvents::TapFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  std::string script = TIWZQJQMEvents::TapFixedScript(AOptions, ABefore);
  ABefore = true;
  return SplitButtonGuard(AOptions) + script;
}

// The guard leads here too, so a click on the split button neither runs the item's script nor
// changes the index input.
std::string TIWZQJQMListItemEvents::VClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  std::string script = SplitButtonGuard(AOptions) + TIWZQJQMEvents::VClickFixedScript(AOptions, ABefore);
  ABefore = true;
  auto* list = AOptions->OwnerOf<TIWZQJQMCustomListView>();
  // Without a list view there is no index input to fill. Otherwise the script reads the
  // zqjqm-itemindex attribute, which AddItemTag writes on the li, into that input and reports the
  // input as changed, so that its value is sent.
  if (!list) return script;
  // The tapped item's position goes with the next request.
  return script + TZQScriptWriter(ZQJQuery)
                      .Code("(")
                      .Str("input[name=" + list->ItemIndexInputName() + "]")
                      .Code(").val(")
                      .Code(ZQJQuery)
                      .Code("(event.currentTarget).attr(")
                      .Str("zqjqm-itemindex")
                      .Code("));AddChangedControl(")
                      .Str(list->ItemIndexInputName())
                      .Code(");")
                      .Take();
}

RTL_DEFINE_CLASS(TIWZQJQMListItemSplitButton, "IWZQJQMListView") {
  using T = TIWZQJQMListItemSplitButton;
  c.Prop("UniqueName", [](T* b) { return b->GetUniqueName(); }).Stored(false);
  c.Prop("Href", &T::GetHref, &T::SetHref).Default(std::string());
  c.Prop("Hint", &T::GetHint, &T::SetHint).Default(std::string());
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(jqmisNone);
  c.Prop("Theme", &T::GetTheme, &T::SetTheme).Default(std::string());
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false);
  c.Prop("Events", &T::GetEvents, &T::SetEvents);
}

rtl::TPersistent* TIWZQJQMListItemSplitButton::GetOwner() const { return FOwner; }

// Copies the look, the link and the events but not FOwner: the button stays with its own item.
void TIWZQJQMListItemSplitButton::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMListItemSplitButton*>(Source);
  if (!src) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  FHref = src->FHref;
  FHint = src->FHint;
  FIcon = src->FIcon;
  FTheme = src->FTheme;
  FEnable = src->FEnable;
  GetEvents()->Assign(src->GetEvents());
}

// The item's name with its index once more: in a list named LV, item 2 is "LV_2" and its split
// button "LV_2_2", so the two ids differ.
std::string TIWZQJQMListItemSplitButton::GetUniqueName() const {
  return FOwner ? FOwner->GetUniqueName() + "_" + std::to_string(FOwner->GetIndex()) : std::string();
}

// The button is no control itself: this and the next three calls answer with what its item says,
// or with null or an empty name when it has no item.
IIWZQJSContainer* TIWZQJQMListItemSplitButton::GetZQJSContainer() { return FOwner ? FOwner->GetZQJSContainer() : nullptr; }
rtl::TComponent* TIWZQJQMListItemSplitButton::GetImplComponent() { return FOwner ? FOwner->GetImplComponent() : nullptr; }
std::string TIWZQJQMListItemSplitButton::GetHTMLName() { return FOwner ? FOwner->GetHTMLName() : std::string(); }
std::string TIWZQJQMListItemSplitButton::GetIWCLName() { return FOwner ? FOwner->GetIWCLName() : std::string(); }

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMListItem, "IWZQJQMListView") {
  using T = TIWZQJQMListItem;
  c.Prop("UniqueName", [](T* i) { return i->GetUniqueName(); }).Stored(false);
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("Theme", &T::GetTheme, &T::SetTheme).Default(std::string());
  c.Prop("Header", &T::GetHeader, &T::SetHeader).Default(std::string());
  c.Prop("SplitButton", &T::GetSplitButton, &T::SetSplitButton);
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::HasPicture);
  c.Prop("Divider", &T::GetDivider, &T::SetDivider).Default(false);
  c.Prop("CountBubbleStr", &T::GetCountBubbleStr, &T::SetCountBubbleStr).Default(std::string());
  c.Prop("Description", &T::GetDescription, &T::SetDescription).Default(std::string());
  c.Prop("HeaderASide", &T::GetHeaderASide, &T::SetHeaderASide).Default(std::string());
  c.Prop("FilterText", &T::GetFilterText, &T::SetFilterText).Default(std::string());
  c.Prop("Events", &T::GetEvents, &T::SetEvents);
  c.Prop("JQMLinkingOptions", &T::GetJQMLinkingOptions, &T::SetJQMLinkingOptions);
  c.Prop("CssClass", &T::GetCssClass, &T::SetCssClass).Default(std::string());
  // The right arrow is also the value for which AddItemTag writes no icon attribute, so the
  // default and that test belong together.
  c.Prop("RightIcon", &T::GetRightIcon, &T::SetRightIcon).Default(jqmisRightArrow);
  c.Prop("Tag", &T::GetTag, &T::SetTag).Default(-1);
}

TIWZQJQMListItem::TIWZQJQMListItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

TIWZQJQMListItem::~TIWZQJQMListItem() = default;

// A streamed number such as 7 becomes the text "7", because the bubble is kept in a single text
// field.
void TIWZQJQMListItem::DefineProperties(rtl::TFiler* Filer) {
  TZQCollectionItem::DefineProperties(Filer);
  // Read into its text form, never written.
  Filer->DefineProperty(
      "CountBubble", [this](rtl::TReader* r) { FCountBubbleStr = std::to_string(r->ReadInteger()); }, nullptr, false);
}

void TIWZQJQMListItem::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMListItem*>(Source);
  if (!src) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  FText = src->FText;
  FTheme = src->FTheme;
  FHeader = src->FHeader;
  // The getters create the part on either side if it is missing, so the copy needs no null test.
  GetSplitButton()->Assign(src->GetSplitButton());
  // The picture is the exception: it is created here only when the source has one, so copying
  // plain items adds no pictures.
  if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
  FDivider = src->FDivider;
  FCountBubbleStr = src->FCountBubbleStr;
  FDescription = src->FDescription;
  FHeaderASide = src->FHeaderASide;
  FFilterText = src->FFilterText;
  GetEvents()->Assign(src->GetEvents());
  GetJQMLinkingOptions()->Assign(src->GetJQMLinkingOptions());
  FCssClass = src->FCssClass;
  FRightIcon = src->FRightIcon;
  FTag = src->FTag;
}

// The header comes first, then the text, then the collection's general name for an item with
// neither.
std::string TIWZQJQMListItem::GetDisplayName() const {
  if (!FHeader.empty()) return FHeader;
  return FText.empty() ? TZQCollectionItem::GetDisplayName() : FText;
}

// Null when the item's collection is not a TIWZQJQMListItems; callers must allow for that.
TIWZQJQMCustomListView* TIWZQJQMListItem::GetListView() const {
  auto* items = dynamic_cast<TIWZQJQMListItems*>(GetCollection());
  return items ? items->FuncAdapterControl() : nullptr;
}

// Serves as the id of the li element and as the base of the split button's id. It contains the
// index, so it changes when items before this one are added or removed, while a page already shown
// keeps the old ids.
std::string TIWZQJQMListItem::GetUniqueName() const {
  TIWZQJQMCustomListView* list = GetListView();
  return (list ? list->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

// Looks at the pointer directly, so that asking does not create a split button.
bool TIWZQJQMListItem::HasSplitButton() const { return FSplitButton && FSplitButton->GetEnable(); }

TIWZQJQMListItemSplitButton* TIWZQJQMListItem::GetSplitButton() {
  if (!FSplitButton) FSplitButton = std::make_unique<TIWZQJQMListItemSplitButton>(this);
  return FSplitButton.get();
}

// The picture takes its name from the item's unique name at the moment it is created.
TIWZQPicture* TIWZQJQMListItem::GetPicture() {
  if (!FPicture) FPicture = std::make_unique<TIWZQPicture>(this, GetUniqueName() + "_Image");
  return FPicture.get();
}

void TIWZQJQMListItem::SetPicture(TIWZQPicture* AValue) { GetPicture()->Assign(AValue); }

TIWZQJQMLinkingOptions* TIWZQJQMListItem::GetJQMLinkingOptions() {
  if (!FLinking) FLinking = std::make_unique<TIWZQJQMLinkingOptions>(this);
  return FLinking.get();
}

// Only the design view is redrawn at once; at run time the icon shows when the item is rendered
// again.
void TIWZQJQMListItem::SetRightIcon(TIWZQJQMIconSet AValue) {
  if (AValue == FRightIcon) return;
  FRightIcon = AValue;
  if (TIWZQJQMCustomListView* list = GetListView(); list && list->IsDesigning()) list->DesignTimeRefresh();
}

// Builds the li with a holder for the content, then fills the holder in display order: picture,
// header, aside, description, bubble, text. The split link comes last and goes into the li itself.
iw::TIWHTMLTagPtr TIWZQJQMListItem::AddItemTag() {
  TIWZQJQMCustomListView* list = GetListView();
  const bool readOnly = list && list->GetJQMListViewOptions()->GetReadOnly_();
  auto li = iw::TIWHTMLTag::CreateTag("li");
  li->AddStringParam("id", GetUniqueName());
  // The click script reads this attribute to tell the server which item was chosen.
  li->AddStringParam("zqjqm-itemindex", std::to_string(GetIndex()));
  if (!FCssClass.empty()) li->AddStringParam("class", FCssClass);
  if (!FTheme.empty()) li->AddStringParam("data-theme", FTheme);
  if (!FFilterText.empty()) li->AddStringParam("data-filtertext", FFilterText);
  // The default icon needs no attribute. For jqmisNone the word "false" is written, which jQuery
  // Mobile takes as no icon; leaving the attribute out would show the arrow.
  if (FRightIcon != jqmisRightArrow)
    li->AddStringParam("data-icon", FRightIcon == jqmisNone ? "false" : IWZQJQMIconSetStr[FRightIcon]);
  if (FDivider) li->AddStringParam("data-role", "list-divider");
  // jQuery Mobile draws an item as a button when it contains a link, so dividers and read-only
  // lists put their content straight into the li.
  iw::TIWHTMLTag* holder = FDivider || readOnly ? li.get() : li->AddTag("a");
  // The linking attributes go on the holder: the link where there is one, else the li.
  if (FLinking) FLinking->RenderLinkingOptions(holder);
  if (const std::string src = FPicture ? FPicture->GetSrc() : std::string(); !src.empty()) {
    iw::TIWHTMLTag* img = holder->AddTag("img");
    img->AddStringParam("src", src);
    // A thumbnail beside the item's own text: nothing for a screen reader.
    img->AddStringParam("alt", "");
  }
  bool inParagraph = false;
  // A divider shows its picture, bubble and text; header, aside and description are skipped even
  // when set.
  if (!FDivider) {
    if (!FHeader.empty()) holder->AddTag("h3")->AddText(FHeader);
    if (!FHeaderASide.empty()) {
      iw::TIWHTMLTag* aside = holder->AddTag("p");
      aside->AddStringParam("class", "ui-li-aside");
      aside->AddText(FHeaderASide);
    }
    if (!FDescription.empty()) holder->AddTag("p")->AddText(FDescription);
    inParagraph = !FHeader.empty() || !FHeaderASide.empty() || !FDescription.empty();
  }
  if (!FCountBubbleStr.empty()) {
    iw::TIWHTMLTag* count = holder->AddTag("span");
    count->AddStringParam("class", "ui-li-count");
    count->AddText(FCountBubbleStr);
  }
  // Beside a header, aside or description the text becomes a paragraph like them; alone it goes
  // directly into the holder.
  if (inParagraph)
    holder->AddTag("p")->AddText(FText);
  else
    holder->AddText(FText);
  // The split link has to be a sibling of the main link, inside the li: jQuery Mobile makes a
  // split button of a second link there, and the guard script looks for the link before it.
  if (FSplitButton && FSplitButton->GetEnable()) {
    iw::TIWHTMLTag* split = li->AddTag("a");
    split->AddStringParam("id", FSplitButton->GetUniqueName());
    split->AddStringParam("data-iconpos", "notext");
    if (!FSplitButton->GetHref().empty()) split->AddStringParam("href", FSplitButton->GetHref());
    if (FSplitButton->GetIcon() != jqmisNone) split->AddStringParam("data-icon", IWZQJQMIconSetStr[FSplitButton->GetIcon()]);
    if (!FSplitButton->GetTheme().empty()) split->AddStringParam("data-theme", FSplitButton->GetTheme());
    // jQuery Mobile takes the link's text for its title as it draws the
    // button without text: the hint is the text too, or the title is lost.
    if (!FSplitButton->GetHint().empty()) {
      split->AddStringParam("title", FSplitButton->GetHint());
      split->AddText(FSplitButton->GetHint());
    }
  }
  return li;
}

// Renders the item and drops each CR LF pair, which makes the markup one line for InsertHTML: "a",
// CR LF, "b" gives "ab". A CR or LF standing alone is kept.
std::string TIWZQJQMListItem::GetHTML() {
  std::string html = AddItemTag()->Render();
  std::string result;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '\r' && i + 1 < html.size() && html[i + 1] == '\n') {
      // This step passes the CR and the loop's own step passes the LF.
      ++i;
      continue;
    }
    result += html[i];
  }
  return result;
}

// The item for a script that builds it in the browser: the markup under "lvitemhtml" and the
// handlers under "lvitemevents".
ISuperObject TIWZQJQMListItem::GetItemJSON() {
  ISuperObject json(new TSuperObject(stObject));
  json->AsObject()->PutS("lvitemhtml", AddItemTag()->Render());
  ISuperObject events = GetEvents()->GetJSon();
  ISuperObject texts;
  // Without events "texts" stays null and is stored as such below. Otherwise it gets the function
  // members as plain text under their event names, and members of other types are left out.
  if (events && events->GetDataType() == stObject && events->AsObject()->count() > 0) {
    texts = ISuperObject(new TSuperObject(stObject));
    for (const auto& entry : *events->AsObject())
      if (entry.Ptr && entry.Ptr->GetDataType() == stFunction) texts->AsObject()->PutS(entry.Name, entry.Ptr->AsString());
  }
  json->AsObject()->PutO("lvitemevents", texts);
  return json;
}

std::string TIWZQJQMListItem::GetBindings() {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) { WriteBindings(ops); });
}

// The bindings address the elements by id, so those must be in the page when the script runs.
void TIWZQJQMListItem::WriteBindings(TZQWidgetOps& AOps) {
  GetEvents()->WriteBindings(AOps, TZQPart::Id(GetUniqueName()), GetUniqueName());
  // The same condition as in AddItemTag, so that a handler is bound only where a split link was
  // rendered.
  if (FSplitButton && FSplitButton->GetEnable())
    FSplitButton->GetEvents()->WriteBindings(AOps, TZQPart::Id(FSplitButton->GetUniqueName()), FSplitButton->GetUniqueName());
}

void TIWZQJQMListItem::InsertHTML() {
  TIWZQJQMCustomListView* list = GetListView();
  // Works during a callback only; in design mode, in a full rendering or outside a list view it
  // does nothing.
  if (!list || list->IsDesigning() || !ZQIsCallBackProcessing()) return;
  // The markup a literal: no quote or "</script>" of the text ends it.
  const std::string append = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(list)).Method("append", {TZQValue::Str(GetHTML())});
  });
  // The order matters: the item is appended, the refresh lets jQuery Mobile style it, and the
  // bindings come last because they look up the new element by id.
  list->AddJavaScriptToAjaxResponse(append + list->GetJQMListViewOptions()->jsRefresh() + GetBindings(), false, true);
}

RTL_DEFINE_CLASS(TIWZQJQMListItems, "IWZQJQMListView") {}

// ===========================================================================
// The list's scroller
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMListIScrollViewOptions, "IWZQJQMListView") {}

TIWZQJQMCustomListView* TIWZQJQMListIScrollViewOptions::GetListView() const {
  return OwnerOf<TIWZQJQMCustomListView>();
}

// The scroller works on the wrapper, which bears the HTML name, and not on the list element inside
// it, which bears the JQ HTML name.
std::string TIWZQJQMListIScrollViewOptions::GetWidgetElement() {
  TIWZQJQMCustomListView* list = GetListView();
  return list ? TZQPart::Id(list->GetHTMLName()).Code() : TIWZQJQMIScrollViewOptions::GetWidgetElement();
}

// A null item raises an exception; otherwise the item's unique name is the id of the element to
// scroll to.
void TIWZQJQMListIScrollViewOptions::ScrollToItem(TIWZQJQMListItem* AItem, int ATime) {
  if (!AItem) throw rtl::Exception("The item is not assigned!");
  ScrollToElement(AItem->GetUniqueName(), ATime);
}

// Valid indexes run from 0 to ItemCount() - 1. Options without a list view raise the same
// exception as a wrong index.
void TIWZQJQMListIScrollViewOptions::ScrollToItemIndex(int AItemIndex, int ATime) {
  TIWZQJQMCustomListView* list = GetListView();
  if (!list || AItemIndex < 0 || AItemIndex >= list->ItemCount()) throw rtl::Exception("Invalid item index!");
  ScrollToItem(list->GetItems()->GetItem(AItemIndex), ATime);
}

rtl::TPersistent* TIWZQJQMListItems::GetOwner() const { return FOwner; }

// ===========================================================================
// The list view
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomListView, "IWZQJQMListView") {}

RTL_DEFINE_CLASS(TIWZQJQMListView, "IWZQJQMListView") {
  using T = TIWZQJQMListView;
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("JQMListViewOptions", &T::GetJQMListViewOptions, &T::SetJQMListViewOptions);
  c.Prop("ListViewType", &T::GetListViewType, &T::SetListViewType).Default(jqmlvDefault);
  c.Prop("FixJQMMargins", &T::GetFixJQMMargins, &T::SetFixJQMMargins).Default(false);
  c.Prop("JQMIScrollViewOptions", &T::GetJQMIScrollViewOptions, &T::SetJQMIScrollViewOptions);
  c.Prop("ListStyle", &T::GetListStyle, &T::SetListStyle).Stored(&T::HasListStyle);
}

TIWZQJQMCustomListView::TIWZQJQMCustomListView(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetHeight(65);
  SetClip(false);
  SetAlign(vcl::alTop);
}

TIWZQJQMCustomListView::~TIWZQJQMCustomListView() = default;

// Code below that reads FItems directly does so after a check against ItemCount(), which must
// therefore be 0 while the collection does not exist.
TIWZQJQMListItems* TIWZQJQMCustomListView::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQMListItems>(this);
  return FItems.get();
}

TIWZQStyle* TIWZQJQMCustomListView::GetListStyle() {
  if (!FListStyle) FListStyle = std::make_unique<TIWZQStyle>();
  return FListStyle.get();
}

void TIWZQJQMCustomListView::SetListStyle(TIWZQStyle* AValue) { GetListStyle()->Assign(AValue); }

// A style object that exists but holds no entries counts as none.
bool TIWZQJQMCustomListView::HasListStyle() const { return FListStyle && FListStyle->GetCount() > 0; }

std::string TIWZQJQMCustomListView::GetDocumentationLink() { return "https://api.jquerymobile.com/listview/"; }

void TIWZQJQMCustomListView::GetScriptLinks(rtl::TStrings* AList) {
  inherited::GetScriptLinks(AList);
  AList->Add("helpers/jqm.listview.helper.js");
}

// Null both when the scroller options were not created and when they are switched off, so callers
// need one test. Peek creates nothing.
TIWZQJQMListIScrollViewOptions* TIWZQJQMCustomListView::EnabledScroller() const {
  TIWZQJQMListIScrollViewOptions* s = FIScroll.Peek();
  return s && s->GetEnable() ? s : nullptr;
}

// The scroller's files are added behind the inherited ones, and only for a list whose scroller is
// enabled.
void TIWZQJQMCustomListView::GetScriptLinksAfterJQM(rtl::TStrings* AList) {
  inherited::GetScriptLinksAfterJQM(AList);
  if (!EnabledScroller()) return;
  AList->Add(IWZQJQMJSScroll());
  AList->Add(IWZQIScrollViewJSFile());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomListView::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  if (!result) return result;
  // The filter class is added to the classes the wrapper already has; Trim removes the leading
  // blank when it had none.
  if (GetJQMListViewOptions()->GetFilter())
    result->AddStringParam("class", rtl::Trim(result->GetParam("class") + " " +
                                              (FFixJQMMargins ? "ui-listview-filter-fix-margins" : "ui-listview-filter-fix")));
  if (TIWZQJQMListIScrollViewOptions* scroller = EnabledScroller()) {
    AddLinkFile(AContext, ZQCssUrlBase, IWZQIScrollViewCSS());
    AddLinkFile(AContext, ZQCssUrlBase, IWZQIScrollViewCSSPull());
    // This attribute and the options below go on the wrapper, the element that GetWidgetElement
    // names.
    result->AddBoolParam("data-iscroll", true);
    // The list hands the widget every option that differs from its default.
    scroller->AddHTML5(result.get());
  }
  return result;
}

std::string TIWZQJQMCustomListView::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = inherited::RenderStyle(AContext);
  // The wrapper spans the width the flow gives it.
  if (GetSavedAlign() != vcl::alNone && EnabledScroller()) style += "width:100%; display: inline-block;";
  return style;
}

namespace {

// A pull block as the widget expects it: its icon and its label.
void AddPullBlock(iw::TIWHTMLTag* AParent, const std::string& AClass, const std::string& ALabelClass) {
  iw::TIWHTMLTag* block = AParent->AddTag("div");
  block->AddStringParam("class", AClass);
  block->AddTag("span")->AddStringParam("class", "iscroll-pull-icon");
  block->AddTag("span")->AddStringParam("class", ALabelClass);
}

}  // namespace

// Without pull the list element is returned by itself. With it, an unnamed holder carries three
// parts in order: the pull-down block, the list and the pull-up block.
iw::TIWHTMLTagPtr TIWZQJQMCustomListView::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMListViewOptions* o = GetJQMListViewOptions();
  TIWZQJQMListIScrollViewOptions* scroller = EnabledScroller();
  TIWZQJQMListIScrollViewOptions* pull = FIScroll.Peek();
  if (pull && !pull->GetUsePull()) pull = nullptr;
  // The pull blocks go round the list element: several tags in one holder.
  auto holder = iw::TIWHTMLTag::CreateTag("");
  if (pull) AddPullBlock(holder.get(), pull->GetPullDownClass(), pull->GetPullLabelClass());
  auto list = iw::TIWHTMLTag::CreateTag(FListViewType == jqmlvNumbered ? "ol" : "ul");
  list->AddStringParam("id", GetJQHTMLName());
  list->AddStringParam("data-role", "listview");
  // A copy: the margins the list fixes are not the developer's style.
  TIWZQStyle style;
  if (FListStyle) style.Assign(FListStyle.get());
  if (FFixJQMMargins) {
    style.SetIWStyle("margin-bottom:15px;");
    // With a filter the top margin is left out, since the filter form then stands above the list.
    if (!o->GetFilter()) style.SetIWStyle("margin-top:15px;");
  }
  if (scroller) {
    style.SetIWStyle("display:inline;");
    // Removes a "margin" entry of the developer's style from the copy. The entries "margin-bottom"
    // and "margin-top" set above have other names and stay.
    if (const int margin = style.IndexOfName("margin"); margin >= 0) style.Delete(margin);
  }
  list->AddStringParam("style", style.GetRawStyle());
  for (int i = 0; i < ItemCount(); ++i) list->AddTag(FItems->GetItem(i)->AddItemTag());
  o->AddHTML5(list.get());
  // The holder is still empty at this point and is dropped.
  if (!pull) return list;
  holder->AddTag(std::move(list));
  AddPullBlock(holder.get(), pull->GetPullUpClass(), pull->GetPullLabelClass());
  return holder;
}

// With AChanged this is a callback, and the scroller's changed options are all it writes. Without
// it, the events of a first render are bound: items, then filter, then scroller.
void TIWZQJQMCustomListView::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  TIWZQJQMListIScrollViewOptions* scroller = FIScroll.Peek();
  if (AChanged) {
    if (scroller && AChanged->GetSetter() && AChanged->GetSetter()->GetJSonObj() == scroller)
      ops.Options(TZQPart::Id(GetHTMLName()), scroller->GetWidgetName(), scroller, AChanged);
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) FItems->GetItem(i)->WriteBindings(ops);
  TIWZQJSonFunc* filter = GetJQMListViewOptions()->GetOnBeforeFilter();
  // An empty filter script means neither a handler nor a remote source, so nothing is bound.
  if (!filter->ScriptToHTML().empty()) {
    const std::string event = "listviewbeforefilter." + GetJQHTMLName();
    // Off goes before On, so that running the script again replaces the handler and does not add a
    // second one. The list's name in the event name keeps other handlers of the same event
    // untouched.
    ops.At(TZQPart::Element(this)).Off(event).On(event, filter->GetScriptToExecute());
  }
  // Past this line the scroller pointer is not null: EnabledScroller returned the same object that
  // Peek gave above.
  if (!EnabledScroller()) return;
  if (std::string binds = scroller->GetEvents()->GetBindScript(TZQPart::Id(GetHTMLName()).Code()); !binds.empty())
    ops.Splice(std::move(binds));
  // The filter form sits inside the wrapper: its margins would show as a gap.
  if (GetJQMListViewOptions()->GetFilter())
    ops.At(ZQJQMBelow(GetHTMLName(), ".ui-listview-filter")).Css("margin", TZQValue::Str("0"));
}

// An enabled scroller moves within its wrapper over ATime. Otherwise jQuery Mobile scrolls the
// page to the item's top offset, and ATime has no effect.
std::string TIWZQJQMCustomListView::jsScrollToItem(TIWZQJQMListItem* AItem, int ATime) {
  if (!AItem) throw rtl::Exception("The item is not assigned!");
  if (TIWZQJQMListIScrollViewOptions* scroller = EnabledScroller())
    return scroller->jsScrollToElement(AItem->GetUniqueName(), ATime) + ";";
  return TZQScriptWriter(ZQJQuery)
      .Code(".mobile.silentScroll(")
      .Code(TZQPart::Id(AItem->GetUniqueName()).Code())
      .Code(".offset().top);")
      .Take();
}

void TIWZQJQMCustomListView::ScrollToItem(TIWZQJQMListItem* AItem, int ATime) {
  AddJavaScriptToResponse(jsScrollToItem(AItem, ATime), true, true);
}

// The range is checked before the items are touched, so an empty list raises the exception for
// whatever index is given.
void TIWZQJQMCustomListView::ScrollToItemIndex(int AIndex, int ATime) {
  if (AIndex < 0 || AIndex >= ItemCount()) throw rtl::Exception("Invalid item index!");
  ScrollToItem(FItems->GetItem(AIndex), ATime);
}

// Names the index input as one this control answers for; SetValueByName tests for the same name.
void TIWZQJQMCustomListView::GetInputControlNames(rtl::TStrings* AList) {
  inherited::GetInputControlNames(AList);
  AList->Add(ItemIndexInputName());
}

// Text that is no whole number is ignored, and the clicked index stays as it was. Blanks around
// the number do no harm: " 4 " sets 4.
void TIWZQJQMCustomListView::SetValue(const std::string& AValue) {
  int index = 0;
  if (rtl::TryStrToInt(rtl::Trim(AValue), index)) GetItems()->SetClickedItemIndex(index);
}

// The name is compared without regard to case, and values for other names are ignored.
void TIWZQJQMCustomListView::SetValueByName(const std::string& AName, const std::string& AValue) {
  if (rtl::SameText(AName, ItemIndexInputName())) SetValue(AValue);
}

}  // namespace zq

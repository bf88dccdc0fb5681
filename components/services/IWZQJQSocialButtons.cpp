/*
 * Renders a box of share buttons run by the sharrre jQuery plugin and answers the plugin's
 * requests for share counts. The start call takes its settings from the options' GetJSon, which
 * turns the button list into the plugin's "share" and "buttons" objects. When a listed network
 * needs its count fetched by the server, writing the "urlCurl" setting registers an address for
 * the session through GetServerUrl. A request to that address reaches UrlHandler, which has
 * FetchCount ask the network and writes the count back as JSON. The component keeps the address
 * for later renders, and its destructor removes the registration.
 */
#include "components/services/IWZQJQSocialButtons.h"

#include <cstdio>
#include <iterator>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

// Indexed by the button enumeration, whose value for no button has the empty name at position 0.
// The other names are the keys of the plugin's "share" and "buttons" objects, and FetchCount
// compares the requested type with them, so their spelling and case matter.
const char* const IWZQJQShareButtonNames[9] = {"",          "googlePlus",  "facebook", "twitter",  "digg",
                                               "delicious", "stumbleupon", "linkedin", "pinterest"};
// Indexed by a different enumeration that has no empty first entry: position 1 is "facebook" here
// but "googlePlus" above. The first network is also spelled differently, so the two arrays cannot
// stand in for each other.
const char* const IWZQJQSocialButtonsSiteNames[8] = {"Google",    "facebook",    "twitter",  "digg",
                                                     "delicious", "stumbleupon", "linkedin", "pinterest"};
// Indexed by the ButtonBoxStyle option when RenderHTML picks the class of the inner div.
const char* const IWZQJQSocialButtonsBoxClasses[3] = {"zq-tweet-theme", "zq-facebook-theme", "zq-googleplus-theme"};

namespace {

// Registration and removal of the map event both use this name; if they differed, the destructor
// would miss the entry it has to remove.
constexpr const char* kAction = "GetJSonResp";

// Returns a new object on each call, because the callers fill in what they receive.
ISuperObject EmptyObject() { return ISuperObject(new TSuperObject(stObject)); }

// The value for no button ends in the default branch and gives null, meaning that such an item has
// no options class.
const rtl::TClassInfo* ButtonOptionsClass(TIWZQJQSocialButtonsOptionsShareButtonEnum AButton) {
  switch (AButton) {
    case jqsbosbGooglePlus: return TIWZQJQShareButtonGooglePlusOptions::StaticClass();
    case jqsbosbFacebook: return TIWZQJQShareButtonFacebookOptions::StaticClass();
    case jqsbosbTwitter: return TIWZQJQShareButtonTwitterOptions::StaticClass();
    case jqsbosbDigg: return TIWZQJQShareButtonDiggOptions::StaticClass();
    case jqsbosbDelicious: return TIWZQJQShareButtonDeliciousOptions::StaticClass();
    case jqsbosbStumbleupon: return TIWZQJQShareButtonStumbleuponOptions::StaticClass();
    case jqsbosbLinkedIn: return TIWZQJQShareButtonLinkedInOptions::StaticClass();
    case jqsbosbPinterest: return TIWZQJQShareButtonPinterestOptions::StaticClass();
    default: return nullptr;
  }
}

/// A count as text: a whole number without a fraction ("12", not "12.").
std::string CountText(const ISuperObject& ACount) {
  // Floating values are the special case here. A count of 12.5 fails the whole-number test and,
  // like integers and strings, goes out through AsString.
  if (ACount->GetDataType() == stDouble || ACount->GetDataType() == stCurrency) {
    const double d = ACount->AsDouble();
    if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e15 && d < 1e15)
      return std::to_string(static_cast<long long>(d));
  }
  return ACount->AsString();
}

/// `$(api.element).find(".buttons").<AMethod>();`
std::string ButtonsScript(const char* AMethod) {
  // The text refers to a script variable named api, so it has to run where one is in scope, such
  // as the hover and hide handlers.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Of("api.element")).Method("find", {TZQValue::Str(".buttons")}).Method(AMethod);
  });
}

}  // namespace

// Percent-encodes the bytes that would break up or end a query value and keeps the rest, including
// ":", "/", "?" and "=". "a b&c" becomes "a%20b%26c". A percent sign is encoded as well, so text
// that is already encoded is encoded again: "%20" turns into "%2520".
std::string ZQShareQueryValue(const std::string& AText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes from 0x80 up positive, so they pass the range test and give
  // table indexes of 0 to 15. A character of several UTF-8 bytes is written byte by byte: C3 A9
  // becomes "%C3%A9".
  for (unsigned char c : AText) {
    if (c <= 0x20 || c >= 0x7f || c == '&' || c == '#' || c == '+' || c == '%' || c == '"' || c == '<' || c == '>' ||
        c == '\\' || c == '^' || c == '`' || c == '{' || c == '|' || c == '}') {
      out += '%';
      // The high four bits come first: "&" is 0x26 and gives "2", then "6".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// ===========================================================================
// Button options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQShareButtonOptionsBase, "IWZQJQSocialButtons") { ZQ_OPTION_PUBLISH(c, ZQ_SHARE_BUTTON_OPTIONS); }
void TIWZQJQShareButtonOptionsBase::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SHARE_BUTTON_OPTIONS);
}

// Writes the class definition and AddMembers for one network's options. The shared base adds its
// members before the network's own table, so a new network needs one more line below, a case in
// ButtonOptionsClass and a name in IWZQJQShareButtonNames.
#define ZQ_SHARE_BUTTON_CLASS(Class, Table)                      \
  RTL_DEFINE_CLASS(Class, "IWZQJQSocialButtons") { ZQ_OPTION_PUBLISH(c, Table); } \
  void Class::AddMembers() {                                     \
    TIWZQJQShareButtonOptionsBase::AddMembers();                 \
    ZQ_OPTION_MEMBERS(Table);                                    \
  }
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonGooglePlusOptions, ZQ_SHARE_BUTTON_GOOGLEPLUS_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonFacebookOptions, ZQ_SHARE_BUTTON_FACEBOOK_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonTwitterOptions, ZQ_SHARE_BUTTON_TWITTER_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonDiggOptions, ZQ_SHARE_BUTTON_DIGG_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonDeliciousOptions, ZQ_SHARE_BUTTON_DELICIOUS_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonStumbleuponOptions, ZQ_SHARE_BUTTON_STUMBLEUPON_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonLinkedInOptions, ZQ_SHARE_BUTTON_LINKEDIN_OPTIONS)
ZQ_SHARE_BUTTON_CLASS(TIWZQJQShareButtonPinterestOptions, ZQ_SHARE_BUTTON_PINTEREST_OPTIONS)
#undef ZQ_SHARE_BUTTON_CLASS

bool TIWZQJQShareButtonFacebookOptions::WidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQShareButtonFacebookOptions*>(AOptions);
  // A width of 450 is written as the string "450px", while 0 writes no entry.
  if (o->GetWidth() != 0 && AJson && AJson->AsObject())
    AJson->AsObject()->PutS("width", std::to_string(o->GetWidth()) + "px");
  // True reports the member as dealt with, whereas false, as in UrlCurlValue, leaves it to the
  // normal writing. A width of 0 therefore stays out of the settings altogether.
  return true;
}

bool TIWZQJQShareButtonFacebookOptions::SendValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The value goes out as the string "true", not as a JSON boolean, and a switched-off option is
  // left out. FacesValue follows the same pattern.
  if (static_cast<TIWZQJQShareButtonFacebookOptions*>(AOptions)->GetSend() && AJson && AJson->AsObject())
    AJson->AsObject()->PutS("send", "true");
  return true;
}

bool TIWZQJQShareButtonFacebookOptions::FacesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQShareButtonFacebookOptions*>(AOptions)->GetFaces() && AJson && AJson->AsObject())
    AJson->AsObject()->PutS("faces", "true");
  return true;
}

// ===========================================================================
// The list of buttons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSocialButtonsOptionsShareButton, "IWZQJQSocialButtons") {
  using T = TIWZQJQSocialButtonsOptionsShareButton;
  // Both properties are kept from the browser as members of the item, because the box's GetJSon
  // writes them in another shape: the button as a key and its options as the value under it.
  c.Prop("Button", &T::GetButton, &T::SetButton).Default(jqsbosbNone).Attribute(zqpaServerOnly);
  c.Prop("ButtonOptions", &T::GetButtonOptions, &T::SetButtonOptions).Attribute(zqpaServerOnly);
}

// Counts the empty name too, so the valid types run from 0, no button, to 8.
int TIWZQJQSocialButtonsOptionsShareButton::TypeCount() const {
  return static_cast<int>(std::size(IWZQJQShareButtonNames));
}

const rtl::TClassInfo* TIWZQJQSocialButtonsOptionsShareButton::OptionsClass(int AType) const {
  return ButtonOptionsClass(static_cast<TIWZQJQSocialButtonsOptionsShareButtonEnum>(AType));
}

std::string TIWZQJQSocialButtonsOptionsShareButton::GetDisplayName() const {
  return GetButton() == jqsbosbNone ? TIWZQJSon::GetDisplayName() : IWZQJQShareButtonNames[GetButton()];
}

RTL_DEFINE_CLASS(TIWZQJQSocialButtonsOptionsShareButtons, "IWZQJQSocialButtons") {}

TIWZQJQSocialButtonsOptionsShareButtons::TIWZQJQSocialButtonsOptionsShareButtons(rtl::TPersistent* AOwner,
                                                                                 const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSocialButtonsOptionsShareButton::StaticClass()) {}

bool TIWZQJQSocialButtonsOptionsShareButtons::HasButton(TIWZQJQSocialButtonsOptionsShareButtonEnum AButton) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetButton() == AButton) return true;
  return false;
}

// Gives null when the list belongs to something other than the box's options.
TIWZQJQSocialButtonsOptions* TIWZQJQSocialButtonsOptionsShareButtons::GetSocialButtonsOptions() const {
  return dynamic_cast<TIWZQJQSocialButtonsOptions*>(GetOwner());
}

// ===========================================================================
// The box's options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSocialButtonsOptions, "IWZQJQSocialButtons") {
  ZQ_OPTION_PUBLISH(c, ZQ_SOCIAL_BUTTONS_OPTIONS);
  using T = TIWZQJQSocialButtonsOptions;
  // Published apart from the option table because it is no plugin setting: RenderHTML turns it
  // into a CSS class.
  c.Prop("ButtonBoxStyle", &T::GetButtonBoxStyle, &T::SetButtonBoxStyle)
      .Default(jqsbbbsTweet)
      .Attribute(zqpaServerOnly);
}

void TIWZQJQSocialButtonsOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SOCIAL_BUTTONS_OPTIONS);
}

TIWZQJQCustomSocialButtons* TIWZQJQSocialButtonsOptions::GetSocialButtons() const {
  return OwnerOf<TIWZQJQCustomSocialButtons>();
}

// These are the three networks that FetchCount can ask. The two places have to stay in step: a
// network named only there would not cause the address to be written, and one named only here
// would get empty answers.
bool TIWZQJQSocialButtonsOptions::GetUseUrlCUrl() {
  TIWZQJQSocialButtonsOptionsShareButtons* list = GetShareButtons();
  return list->HasButton(jqsbosbGooglePlus) || list->HasButton(jqsbosbStumbleupon) ||
         list->HasButton(jqsbosbPinterest);
}

// Writing the settings can have a side effect: if a listed button needs the server and no address
// is stored, GetServerUrl registers one for the session. In the other cases the false result
// leaves the member to the normal writing.
bool TIWZQJQSocialButtonsOptions::UrlCurlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSocialButtonsOptions*>(AOptions);
  // A stored address is the developer's: it is written as it stands.
  if (!o->GetUrlCurl().empty() || !o->GetUseUrlCUrl()) return false;
  TIWZQJQCustomSocialButtons* box = o->GetSocialButtons();
  if (box && AJson && AJson->AsObject()) AJson->AsObject()->PutS("urlCurl", box->GetServerUrl());
  return true;
}

// The fixed part comes before the developer's own script and shows the buttons on hover; HideFixed
// is its counterpart. With the default events off, both give an empty text and the developer's
// script stands alone.
std::string TIWZQJQSocialButtonsOptions::HoverFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return static_cast<TIWZQJQSocialButtonsOptions*>(AOptions)->GetDefaultEventsOnHover() ? ButtonsScript("show")
                                                                                        : std::string();
}

std::string TIWZQJQSocialButtonsOptions::HideFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return static_cast<TIWZQJQSocialButtonsOptions*>(AOptions)->GetDefaultEventsOnHover() ? ButtonsScript("hide")
                                                                                        : std::string();
}

// Adds the button list to the plain settings in the form the plugin reads. Items for facebook and
// twitter, the latter without options of its own, give "share":{"facebook":true,"twitter":true}
// and a "buttons" object with the facebook options and an empty object for twitter.
ISuperObject TIWZQJQSocialButtonsOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The inherited result may be null or something other than an object, yet the share entry below
  // needs an object to go into.
  if (!json || json->GetDataType() != stObject) json = EmptyObject();
  ISuperObject share = EmptyObject(), buttons = EmptyObject();
  bool anyButton = false;
  TIWZQJQSocialButtonsOptionsShareButtons* list = GetShareButtons();
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQSocialButtonsOptionsShareButton* item = list->GetItem(i);
    if (item->GetButton() == jqsbosbNone) continue;
    const char* name = IWZQJQShareButtonNames[item->GetButton()];
    // The network's name is the key, so two items for the same network meet in one entry and
    // cannot both keep their options.
    share->AsObject()->PutB(name, true);
    ISuperObject options = item->GetButtonOptions() ? item->GetButtonOptions()->GetJSon() : ISuperObject();
    buttons->AsObject()->PutO(name, options && options->GetDataType() == stObject ? options : EmptyObject());
    anyButton = true;
  }
  // The share object is written even when it is empty, while "buttons" appears only if at least
  // one item names a network.
  json->AsObject()->PutO("share", share);
  if (anyButton) json->AsObject()->PutO("buttons", buttons);
  return json;
}

// ===========================================================================
// The component
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSocialButtons, "IWZQJQSocialButtons") {}

RTL_DEFINE_CLASS(TIWZQJQSocialButtons, "IWZQJQSocialButtons") {
  using T = TIWZQJQCustomSocialButtons;
  c.Prop("JQSocialButtonsOptions", &T::GetJQSocialButtonsOptions, &T::SetJQSocialButtonsOptions);
}

TIWZQJQCustomSocialButtons::TIWZQJQCustomSocialButtons(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetWidth(100);
  SetHeight(25);
  // Clipping is off so that content larger than the initial 100 by 25 can still show.
  SetClip(false);
  TIWZQJQSocialButtonsOptions* o = GetJQSocialButtonsOptions();
  o->SetTitle("Title");
  o->SetUrl("http://www.example.com/");
  o->SetText("www.example.com");
}

TIWZQJQCustomSocialButtons::~TIWZQJQCustomSocialButtons() {
  // The registered event holds a pointer to this component, so it has to go before the object
  // does; a later request would otherwise call into freed memory. It also goes before the options,
  // which the handler reads. An empty id means that GetServerUrl registered nothing.
  if (!FMapID.empty()) DelZQJQMapEvent(FMapID, kAction);
  FOptions.Free();
}

void TIWZQJQCustomSocialButtons::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQSocialButtonsOptions()->ResetProps();
}

// Created on first use and then kept, because the event has to be removed under the same id it was
// added with.
const std::string& TIWZQJQCustomSocialButtons::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// Registers the count handler once and returns the same address from then on. Without a session
// the result is empty and is not kept, so a later call within a session can still register.
std::string TIWZQJQCustomSocialButtons::GetServerUrl() {
  if (!FServerUrl.empty()) return FServerUrl;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  if (!session) return {};
  // Each count is an outgoing call: only the session's own page, with its token, may ask for one.
  FServerUrl = AddZQJQMapEvent(GetMapID(), kAction, session->GetAppID(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomSocialButtons::UrlHandler), mrtError, this,
                               maChangesState);
  return FServerUrl;
}

// Builds a JSON-RPC batch holding a single call for the box's own address. The outer array is why
// FetchCount expects an array in reply and reads its first element.
ISuperObject TIWZQJQCustomSocialButtons::GetGooglePlusParams() {
  ISuperObject params = EmptyObject();
  params->AsObject()->PutB("nolog", true);
  params->AsObject()->PutS("id", GetJQSocialButtonsOptions()->GetUrl());
  params->AsObject()->PutS("source", "widget");
  params->AsObject()->PutS("userId", "@viewer");
  params->AsObject()->PutS("groupId", "@self");
  ISuperObject call = EmptyObject();
  call->AsObject()->PutS("method", "pos.plusones.get");
  call->AsObject()->PutS("id", "p");
  call->AsObject()->PutO("params", params);
  call->AsObject()->PutS("jsonrpc", "2.0");
  call->AsObject()->PutS("key", "p");
  call->AsObject()->PutS("apiVersion", "v1");
  ISuperObject array(new TSuperObject(stArray));
  array->AsArray()->Add(call);
  return array;
}

// Returns {"count": ...} for the three networks the server can ask, and an empty object for an
// unknown type or a reply without the expected shape. An unknown type returns before the HTTP
// client is created, so it causes no outgoing call. A failed call raises an exception instead of
// passing as a missing count.
ISuperObject TIWZQJQCustomSocialButtons::FetchCount(const std::string& AType) {
  TIWZQJQSocialButtonsOptions* o = GetJQSocialButtonsOptions();
  ISuperObject answer = EmptyObject();
  const bool google = AType == IWZQJQShareButtonNames[jqsbosbGooglePlus];
  const bool stumble = AType == IWZQJQShareButtonNames[jqsbosbStumbleupon];
  const bool pinterest = AType == IWZQJQShareButtonNames[jqsbosbPinterest];
  if (!google && !stumble && !pinterest) return answer;

  net::TIdHTTP http;
  // The page's request waits while the network is asked, so the options' time limits bound how
  // long it can be held up. The size limit below does the same for the memory a reply can take.
  http.SetConnectTimeout(o->GetConnectTimeout());
  http.SetReadTimeout(o->GetReadTimeout());
  http.SetHandleRedirects(true);
  http.SetMaxResponseSize(ZQShareCountMaxReplySize);
  http.Request().SetUserAgent("Mozilla/4.0");
  http.Request().SetContentType("application/json");
  std::string body;
  try {
    if (google) {
      rtl::TStringStream request(GetGooglePlusParams()->AsJSon(false, true, true));
      body = http.Post(o->GetGoogleServiceUrl(), request);
    } else if (stumble) {
      // The box's address is encoded so that an "&" or "#" inside it stays part of the url value
      // and does not start another parameter or a fragment.
      body = http.Get(o->GetStumbleuponServiceUrl() + "?callback=&url=" + ZQShareQueryValue(o->GetUrl()));
    } else {
      body = http.Get(o->GetPinterestServiceUrl() + "?url=" + ZQShareQueryValue(o->GetUrl()));
    }
  } catch (const net::EIdException&) {
    // The client's text can hold the service's address and its key: the log names the network only.
    std::fprintf(stderr, "zq: share count (%s): the count service did not answer\n", AType.c_str());
    // Network errors from the client become one general exception without their original text.
    // Exceptions of other kinds pass through this handler unchanged.
    throw rtl::Exception("The share count could not be read.");
  }

  ISuperObject reply = SO(body);
  // A body that cannot be parsed counts as no answer and gives the empty object, not an error.
  if (!reply) return answer;
  if (google) {
    if (reply->GetDataType() != stArray || reply->AsArray()->Length() == 0) return answer;
    ISuperObject first = reply->AsArray()->GetO(0);
    // The dotted path walks down three levels in one step. A reply of
    // [{"result":{"metadata":{"globalCounts":{"count":12}}}}] ends as {"count":"12"}, a string,
    // while the two other networks give a number.
    ISuperObject counts = first && first->GetDataType() == stObject ? first->GetO("result.metadata.globalCounts")
                                                                     : ISuperObject();
    if (counts && counts->GetDataType() == stObject)
      if (ISuperObject count = counts->AsObject()->GetO("count")) answer->AsObject()->PutS("count", CountText(count));
  } else if (stumble) {
    // {"result":{"views":"34"}} gives {"count":34}. When views is absent or empty, the answer
    // carries no count at all, which differs from a count of 0.
    ISuperObject result = reply->GetDataType() == stObject ? reply->AsObject()->GetO("result") : ISuperObject();
    if (result && result->GetDataType() == stObject)
      if (ISuperObject views = result->AsObject()->GetO("views"); views && !views->AsString().empty())
        answer->AsObject()->PutI("count", views->AsInteger());
  } else if (reply->GetDataType() == stObject && !reply->AsObject()->IsEmpty()) {
    ISuperObject count = reply->AsObject()->GetO("count");
    // Unlike the branches above, a filled reply without a count is answered with 0; an empty reply
    // object still gives no count.
    answer->AsObject()->PutI("count", count ? count->AsInteger() : 0);
  }
  return answer;
}

void TIWZQJQCustomSocialButtons::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                            iw::THttpReply* AResponse) {
  // The posted "url" is not read: the count is the options' own address's, so the server asks for no other.
  const std::string type = AParams ? AParams->GetValues("type") : std::string();
  // A missing parameter list or type is answered with an empty object, without asking a network.
  // An exception from FetchCount leaves this handler before anything is written to the reply.
  const ISuperObject answer = type.empty() ? EmptyObject() : FetchCount(type);
  if (AResponse) {
    AResponse->SetContentType("application/json");
    AResponse->WriteString(answer->AsJSon(false, true, true));
  }
}

// The facebook site, for example, gives api.openPopup('facebook'), without a closing semicolon.
// The enumeration indexes the names directly, so they need no escaping.
std::string TIWZQJQCustomSocialButtons::jsOpenPopup(TIWZQJQSocialButtonsSites ASite) {
  // The site is one of the fixed names: the plugin's own quoting.
  return std::string("api.openPopup('") + IWZQJQSocialButtonsSiteNames[ASite] + "')";
}

void TIWZQJQCustomSocialButtons::OpenPopup(TIWZQJQSocialButtonsSites ASite) {
  AddJavaScriptToResponse(jsOpenPopup(ASite), false, false);
}

std::string TIWZQJQCustomSocialButtons::jsSimulateClick() { return "api.simulateClick()"; }

void TIWZQJQCustomSocialButtons::SimulateClick() { AddJavaScriptToResponse(jsSimulateClick(), false, false); }

// The suffix sets the id of the inner div apart from that of the container around it. RenderHTML
// writes this id on the div.
std::string TIWZQJQCustomSocialButtons::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

iw::TIWHTMLTagPtr TIWZQJQCustomSocialButtons::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "sharrre/jquery.sharrre.css", IsDesigning());
  // The base class may return no tag; the style sheet has been linked by then, but there is
  // nothing to put the inner div into.
  if (!tag) return tag;
  iw::TIWHTMLTag* div = tag->AddTag("div");
  div->AddStringParam("id", GetJQHTMLName());
  TIWZQJQSocialButtonsOptions* o = GetJQSocialButtonsOptions();
  // The theme class is for a box with exactly one item. The test counts list items, so one without
  // a network chosen counts as well.
  if (o->GetShareButtons()->GetCount() == 1)
    div->AddStringParam("class", IWZQJQSocialButtonsBoxClasses[o->GetButtonBoxStyle()]);
  // A hidden box is rendered transparent and keeps its place in the layout. jsSetVisibility later
  // changes the same CSS property, so the two have to stay in agreement.
  if (!GetVisible()) div->AddStringParam("style", "opacity:0;");
  return tag;
}

void TIWZQJQCustomSocialButtons::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "sharrre/jquery.sharrre.js" : "sharrre/jquery.sharrre.min.js");
}

std::string TIWZQJQCustomSocialButtons::GetRenderScript() {
  // The analytics loader (with an account) runs as the page reads it, before
  // the ready function.
  std::string script;
  if (const std::string account = GetJQSocialButtonsOptions()->GetGAAccountID(); account != ZQAnalyticsNoAccount) {
    TIWZQJScript loader;
    for (const std::string& line : ZQAnalyticsLoaderLines(account)) loader.Add(line);
    // Each loader line keeps its own line break, so the ready function that follows starts on a
    // new line.
    script = ZQLinesText(TZQBreaks::AfterEach, loader);
  }
  return script + ZQOneLineWidgetRenderScript(this);
}

void TIWZQJQCustomSocialButtons::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // With a change list this is an update of a box already on the page, and nothing is written.
  // ZQOneLineWidgetRenderScript passes null, so the plugin is started by the render script alone.
  if (AChanged) return;
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Method(
      "sharrre", {TZQValue::Code(JSonLiteral(GetJQSocialButtonsOptions()->GetJSon()))});
}

std::string TIWZQJQCustomSocialButtons::jsSetVisibility() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // CSS clamps opacity to the range 0 to 1, so 100 has the effect of 1, fully opaque.
    ops.At(TZQPart::Element(this)).Method("css", {TZQValue::Str("opacity"), TZQValue::Int(GetVisible() ? 100 : 0)});
  });
}

std::string TIWZQJQCustomSocialButtons::GetDocumentationLink() { return "https://github.com/Julienh/Sharrre"; }

}  // namespace zq

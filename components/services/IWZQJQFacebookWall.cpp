/*
 * Shows a page's posts through a browser plugin that gets its data from this server. Rendering
 * writes an empty list and a script call with the options as a literal; building that literal
 * registers the wall's data URL on first use. A request to that URL runs the handler, which makes
 * the service's address from the options, fetches the posts with the server's token and passes the
 * reply on. The map id ties the registration to the wall, and the destructor uses it to remove the
 * URL again.
 */
#include "components/services/IWZQJQFacebookWall.h"

#include <cstdio>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFramedBorder.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/net/IdHTTP.h"
#include "platform/net/IdURI.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"

namespace zq {

namespace {

// The data URL is registered and removed under this one action name, so both calls must keep using
// the same constant.
constexpr const char* kAction = "GetPosts";
constexpr const char* kUserAgent = "Vornik: IWZQJQFacebookWall Component";
constexpr const char* kCss = "jFaceBookWall/jquery.facebook.wall.css";

ISuperObject EmptyObject() { return ISuperObject(new TSuperObject(stObject)); }

}  // namespace

// RenderHTML indexes this array with the style option's value, so jqfbsStyle1 gives "alt1". The
// order must follow the enum, and a new style needs an entry here or the read runs past the end.
const char* const IWZQJQFacebookWallStyleNames[3] = {"standard", "alt1", "alt2"};

// One instance for the process, built on the first call. It is handed out by reference and read
// without a lock while requests run, so changes belong before the server starts.
TIWZQJQFacebookWallSettings& ZQFacebookWallSettings() {
  static TIWZQJQFacebookWallSettings settings;
  return settings;
}

// An empty id gives false, because no character ever sets the flag. "my.page" passes, while "a/b"
// fails at the slash. The plain ASCII ranges keep the answer independent of the locale.
bool ZQIsFacebookPageID(const std::string& AID) {
  bool other = false;
  for (char c : AID) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
    if (c != '.') other = true;
  }
  // "." and ".." would name another path of the service.
  return other;
}

// ===========================================================================
// Text labels
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFacebookWallTextLabelsCount, "IWZQJQFacebookWall") {
  ZQ_OPTION_PUBLISH(c, ZQ_FBWALL_COUNT_LABELS);
}
// The published properties and the JSON members expand from the same table in the header, so a new
// label is added there once and reaches both.
void TIWZQJQFacebookWallTextLabelsCount::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FBWALL_COUNT_LABELS);
}
// These three add no members of their own: they inherit the singular and plural labels and differ
// only in the virtual default texts.
RTL_DEFINE_CLASS(TIWZQJQFacebookWallTextLabelsShares, "IWZQJQFacebookWall") {}
RTL_DEFINE_CLASS(TIWZQJQFacebookWallTextLabelsLikes, "IWZQJQFacebookWall") {}
RTL_DEFINE_CLASS(TIWZQJQFacebookWallTextLabelsComments, "IWZQJQFacebookWall") {}

RTL_DEFINE_CLASS(TIWZQJQFacebookWallTextLabelsTimes, "IWZQJQFacebookWall") {
  ZQ_OPTION_PUBLISH(c, ZQ_FBWALL_TIMES_LABELS);
}
void TIWZQJQFacebookWallTextLabelsTimes::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FBWALL_TIMES_LABELS);
}

RTL_DEFINE_CLASS(TIWZQJQFacebookWallTextLabels, "IWZQJQFacebookWall") { ZQ_OPTION_PUBLISH(c, ZQ_FBWALL_TEXT_LABELS); }
void TIWZQJQFacebookWallTextLabels::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FBWALL_TEXT_LABELS);
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFacebookWallOptions, "IWZQJQFacebookWall") {
  ZQ_OPTION_PUBLISH(c, ZQ_FBWALL_OPTIONS);
  using T = TIWZQJQFacebookWallOptions;
  // Declared by hand, as the table marks Lang as Custom. SetLang discards its argument, so
  // assigning the property leaves the options as they were.
  c.Prop("Lang", &T::GetLang, &T::SetLang).Index(fbwoLang).Default(jqfblEN);
}

void TIWZQJQFacebookWallOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FBWALL_OPTIONS);
}

TIWZQJQCustomFacebookWall* TIWZQJQFacebookWallOptions::GetFacebookWall() const {
  return OwnerOf<TIWZQJQCustomFacebookWall>();
}

// Adds the data URL to the members the base class wrote. A missing or non-object result is
// replaced by an empty object first, so that there is always something to put the URL into.
ISuperObject TIWZQJQFacebookWallOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || json->GetDataType() != stObject) json = EmptyObject();
  // Reading the URL here also registers it when that has not happened yet. Without a session
  // "modpath" is an empty string, and options without an owning wall get no "modpath" at all.
  if (TIWZQJQCustomFacebookWall* wall = GetFacebookWall()) json->AsObject()->PutS("modpath", wall->GetServerUrl());
  return json;
}

// ===========================================================================
// The wall
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomFacebookWall, "IWZQJQFacebookWall") {}

RTL_DEFINE_CLASS(TIWZQJQFacebookWall, "IWZQJQFacebookWall") {
  using T = TIWZQJQCustomFacebookWall;
  c.Prop("JQFacebookWallOptions", &T::GetJQFacebookWallOptions, &T::SetJQFacebookWallOptions);
}

TIWZQJQCustomFacebookWall::TIWZQJQCustomFacebookWall(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetHeight(350);
  SetWidth(200);
  // The border object of the widget's class: the frame is its stored default.
  RenewBorderOptions();
  // Width and style must follow the renewal above; set earlier, they would go to the border object
  // that it replaces.
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(iw::cbsDouble);
  GetStyle()->SetIWStyle("padding-left:12px;padding-right:5px;padding-top:5px;");
  SetCss(IWZQJQControlCss);
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomFacebookWall::CreateBorderOptions() {
  return std::make_unique<TIWZQFramedBorderOptions>();
}

TIWZQJQCustomFacebookWall::~TIWZQJQCustomFacebookWall() {
  // An empty id means that no URL was registered, since GetServerUrl takes the id from GetMapID.
  // The registered handler points to this wall, so the entry has to go before the object does.
  if (!FMapID.empty()) DelZQJQMapEvent(FMapID, kAction);
  FOptions.Free();
}

void TIWZQJQCustomFacebookWall::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQFacebookWallOptions()->ResetProps();
}

// Made once and then kept: the destructor must remove the registration under the same id that it
// was made with.
const std::string& TIWZQJQCustomFacebookWall::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomFacebookWall::GetServerUrl() {
  if (!FServerUrl.empty()) return FServerUrl;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Nothing is stored in this case, so a later call that does run in a session can still register
  // the URL.
  if (!session) return {};
  // Each read spends the application's token: only the session's own page, with its request token, asks.
  FServerUrl = AddZQJQMapEvent(GetMapID(), kAction, session->GetAppID(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomFacebookWall::PostsHandler), mrtError, this,
                               maChangesState);
  return FServerUrl;
}

std::string TIWZQJQCustomFacebookWall::GetPostsUrl() {
  TIWZQJQFacebookWallOptions* o = GetJQFacebookWallOptions();
  // The id goes into the path without encoding, so this check has to come before the address is
  // put together.
  if (!ZQIsFacebookPageID(o->GetID())) throw rtl::Exception("The wall's page id is not valid.");
  const TIWZQJQFacebookWallSettings& settings = ZQFacebookWallSettings();
  // The page's own posts, or with guest entries everything on its wall.
  std::string url = "https://" + settings.Host + "/" + o->GetID() + (o->GetShowGuestEntries() ? "/feed" : "/posts");
  // A limit of zero or less asks for one post.
  url += "?limit=" + std::to_string(o->GetLimit() > 0 ? o->GetLimit() : 1);
  if (!o->GetLocale().empty()) url += "&locale=" + net::TIdURI::ParamsEncode(o->GetLocale());
  return url;
}

void TIWZQJQCustomFacebookWall::PostsHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*,
                                            iw::THttpReply* AResponse) {
  // Nothing of the request is read: the posts are always those of the options' page.
  const std::string url = GetPostsUrl();
  // The address and the token are both settled before a connection is opened, so a wall with an
  // incomplete setup raises without any network traffic.
  const std::string token = GetJQFacebookWallOptions()->GetAccessToken();
  if (token.empty()) throw rtl::Exception("The wall has no access token.");
  const TIWZQJQFacebookWallSettings& settings = ZQFacebookWallSettings();
  std::string body;
  try {
    net::TIdHTTP http;
    // The fetch runs inside the browser's request, which waits for it. By default that means up to
    // 5 seconds to connect, 10 seconds to read and 1048576 bytes of reply.
    http.SetConnectTimeout(settings.ConnectTimeout);
    http.SetReadTimeout(settings.ReadTimeout);
    http.SetMaxResponseSize(settings.MaxReplySize);
    http.Request().SetUserAgent(kUserAgent);
    http.Request().SetAccept("application/json");
    http.Request().CustomHeaders().SetValue("Authorization", "Bearer " + token);
    body = http.Get(url);
  } catch (const net::EIdException& e) {
    // The client's text names the address at most (the token travels in a header only).
    std::fprintf(stderr, "zq: social wall: %s\n", e.what());
    // The cause goes to stderr only; the exception carries a general text. Exceptions of other
    // types are not caught here and pass through unchanged.
    throw rtl::Exception("The wall could not be read.");
  }
  // Passed on as the service wrote it, once it is known to be a JSON object.
  const ISuperObject reply = SO(body);
  // Text that does not parse and valid JSON of another kind, such as an array, are refused alike,
  // before anything is written to the response.
  if (!reply || reply->GetDataType() != stObject) {
    std::fprintf(stderr, "zq: social wall: the service answered no JSON object\n");
    throw rtl::Exception("The wall could not be read.");
  }
  if (AResponse) {
    AResponse->SetContentType("application/json");
    AResponse->WriteString(body);
  }
}

// --- scripts and markup ----------------------------------------------------------------

std::string TIWZQJQCustomFacebookWall::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

iw::TIWHTMLTagPtr TIWZQJQCustomFacebookWall::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  // Without an element from the base class there is nothing to hold the list, and the style sheet
  // is not linked either.
  if (!tag) return tag;
  ZQAddLinkFile(AContext, ZQCssUrlBase, kCss, IsDesigning());
  TIWZQJQFacebookWallOptions* o = GetJQFacebookWallOptions();
  iw::TIWHTMLTag* list = tag->AddTag("ul");
  list->AddStringParam("class", std::string("facebook-wall ") + IWZQJQFacebookWallStyleNames[o->GetStyle()]);
  // The list's id is the component's HTML name with "_JQ" appended, which keeps it apart from the
  // name of the surrounding element.
  list->AddStringParam("id", GetJQHTMLName());
  return tag;
}

std::string TIWZQJQCustomFacebookWall::RenderStyle(iw::TIWCompContext& AContext) {
  // The element's whole style (the developer's own entries included), each name once, then the scroll bars.
  TIWZQStyle style;
  // The finished style text is read back into named entries, so that the overflow settings below
  // can replace or remove single ones.
  style.SetIWStyle(TIWZQJQContainer::RenderStyle(AContext));
  auto drop = [&](const char* AName) {
    if (int at = style.IndexOfName(AName); at >= 0) style.Delete(at);
  };
  switch (GetJQFacebookWallOptions()->GetScrollBars()) {
    case jqfbwsbNone: style.SetValues("overflow", "hidden"); break;
    case jqfbwsbBoth: style.SetValues("overflow", "auto"); break;
    // One axis: a plain overflow of the developer's would hide the pair's intent.
    case jqfbwsbHoriz:
      drop("overflow");
      style.SetValues("overflow-x", "auto");
      style.SetValues("overflow-y", "hidden");
      break;
    case jqfbwsbVert:
      // For example, "overflow:scroll" with vertical bars is removed and becomes "overflow-x"
      // hidden with "overflow-y" auto.
      drop("overflow");
      style.SetValues("overflow-x", "hidden");
      style.SetValues("overflow-y", "auto");
      break;
  }
  return style.GetIWStyle();
}

// The plugin is added after the base class's links, so it follows the scripts listed there. The
// debug switch selects the readable file instead of the minified one.
void TIWZQJQCustomFacebookWall::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jFaceBookWall/jquery.facebook.wall.js" : "jFaceBookWall/jquery.facebook.wall.min.js");
}

std::string TIWZQJQCustomFacebookWall::GetRenderScript() { return ZQOneLineWidgetRenderScript(this); }

void TIWZQJQCustomFacebookWall::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A non-null list means a callback, so option changes made after the first render are not sent
  // from here.
  if (AChanged) return;
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Method(
      "facebook_wall", {TZQValue::Code(JSonLiteral(GetJQFacebookWallOptions()->GetJSon()))});
}

std::string TIWZQJQCustomFacebookWall::GetDocumentationLink() {
  return "https://developers.facebook.com/docs/graph-api/reference/page/feed/";
}

}  // namespace zq

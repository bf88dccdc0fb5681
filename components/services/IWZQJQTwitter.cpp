#include "components/services/IWZQJQTwitter.h"

#include <cstdio>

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
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"

namespace zq {

namespace {

ISuperObject EmptyObject() { return ISuperObject(new TSuperObject(stObject)); }

constexpr const char* kUserAgent = "Vornik: IWZQJQTwitter Component";
constexpr const char* kAction = "ProcessRequest";

/// The API paths the plugin asks for, one per kind of list: nothing else is relayed.
constexpr const char* kApiPaths[] = {
    "/1.1/statuses/user_timeline.json",
    "/1.1/lists/statuses.json",
    "/1.1/favorites/list.json",
    "/1.1/search/tweets.json",
};

bool IsApiPath(const std::string& APath) {
  for (const char* p : kApiPaths)
    if (APath == p) return true;
  return false;
}

bool IsParamName(const std::string& AName) {
  if (AName.empty()) return false;
  for (char c : AName)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

/// A value's text as the query takes it ("" for the kinds the query leaves out).
std::string ScalarText(const ISuperObject& AValue) {
  switch (AValue->GetDataType()) {
    case stDouble:
    case stCurrency:
    case stInt:
    case stString: return AValue->AsString();
    default: return {};
  }
}

/// The reason phrase of a status line ("HTTP/1.1 200 OK" -> "OK").
std::string ReasonPhrase(const std::string& AStatusLine) {
  std::size_t at = AStatusLine.find(' ');
  if (at == std::string::npos) return {};
  at = AStatusLine.find(' ', at + 1);
  return at == std::string::npos ? std::string() : AStatusLine.substr(at + 1);
}

/// A client for one call: verified TLS, redirects followed under the client's rules, bounded replies.
void Configure(net::TIdHTTP& AHttp, TIWZQJQTwitterConnectionOptions* AConnection) {
  AHttp.SetConnectTimeout(AConnection->GetConnectTimeout());
  AHttp.SetReadTimeout(AConnection->GetReadTimeout());
  AHttp.SetHandleRedirects(true);
  AHttp.SetMaxResponseSize(ZQTwitterMaxReplySize);
  AHttp.Request().Clear();
  AHttp.Request().SetUserAgent(kUserAgent);
}

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTwitterOptions, "IWZQJQTwitter") { ZQ_OPTION_PUBLISH(c, ZQ_TWITTER_OPTIONS); }

void TIWZQJQTwitterOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TWITTER_OPTIONS);
}

TIWZQJQCustomTwitter* TIWZQJQTwitterOptions::GetJQTwitter() const { return OwnerOf<TIWZQJQCustomTwitter>(); }

ISuperObject TIWZQJQTwitterOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || json->GetDataType() != stObject) json = EmptyObject();
  if (TIWZQJQCustomTwitter* twitter = GetJQTwitter()) json->AsObject()->PutS("modpath", twitter->GetServerUrl());
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQTwitterAuthOptions, "IWZQJQTwitter") {
  using T = TIWZQJQTwitterAuthOptions;
  c.Prop("ApiKey", &T::GetApiKey, &T::SetApiKey);
  c.Prop("ApiSecret", &T::GetApiSecret, &T::SetApiSecret);
}

void TIWZQJQTwitterAuthOptions::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQTwitterAuthOptions*>(Source)) {
    FApiKey = s->FApiKey;
    FApiSecret = s->FApiSecret;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQTwitterConnectionOptions, "IWZQJQTwitter") {
  using T = TIWZQJQTwitterConnectionOptions;
  c.Prop("ConnectTimeout", &T::GetConnectTimeout, &T::SetConnectTimeout).Default(T::DefaultConnectTimeout);
  c.Prop("ReadTimeout", &T::GetReadTimeout, &T::SetReadTimeout).Default(T::DefaultReadTimeout);
}

void TIWZQJQTwitterConnectionOptions::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQTwitterConnectionOptions*>(Source)) {
    FConnectTimeout = s->FConnectTimeout;
    FReadTimeout = s->FReadTimeout;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// ===========================================================================
// The tweet list
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomTwitter, "IWZQJQTwitter") {}

RTL_DEFINE_CLASS(TIWZQJQTwitter, "IWZQJQTwitter") {
  using T = TIWZQJQCustomTwitter;
  c.Prop("JQTwitterOptions", &T::GetJQTwitterOptions, &T::SetJQTwitterOptions);
  c.Prop("JQTwitterAuthOptions", &T::GetJQTwitterAuthOptions, &T::SetJQTwitterAuthOptions);
  c.Prop("JQTwitterCssFileName", &T::GetJQTwitterCssFileName, &T::SetJQTwitterCssFileName)
      .Default(std::string(ZQTwitterDefaultCss));
  c.Prop("JQTwitterConnectionOptions", &T::GetJQTwitterConnectionOptions, &T::SetJQTwitterConnectionOptions);
}

TIWZQJQCustomTwitter::TIWZQJQCustomTwitter(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetWidth(300);
  SetHeight(400);
  SetCss(IWZQJQControlCss);
  SetLoadHidden(false);
}

TIWZQJQCustomTwitter::~TIWZQJQCustomTwitter() {
  // A request that comes after the list is gone gets the service's "no longer existant" answer.
  if (!FMapID.empty()) DelZQJQMapEvent(FMapID, kAction);
  FOptions.Free();
  delete FAuth;
  delete FConnection;
}

TIWZQJQTwitterAuthOptions* TIWZQJQCustomTwitter::GetJQTwitterAuthOptions() {
  if (!FAuth) FAuth = new TIWZQJQTwitterAuthOptions(this);
  return FAuth;
}

TIWZQJQTwitterConnectionOptions* TIWZQJQCustomTwitter::GetJQTwitterConnectionOptions() {
  if (!FConnection) FConnection = new TIWZQJQTwitterConnectionOptions(this);
  return FConnection;
}

void TIWZQJQCustomTwitter::SetJQTwitterCssFileName(const std::string& AValue) {
  FCssFileName = AValue.empty() ? std::string(ZQTwitterDefaultCss) : AValue;
}

void TIWZQJQCustomTwitter::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQTwitterOptions()->ResetProps();
}

const std::string& TIWZQJQCustomTwitter::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomTwitter::GetServerUrl() {
  if (!FServerUrl.empty()) return FServerUrl;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session (the designer's page) nothing is registered: the relay spends the developer's key.
  if (!session) return {};
  // The relay spends the developer's quota: only the session's own page, with its token, may call it.
  FServerUrl = AddZQJQMapEvent(GetMapID(), kAction, session->GetAppID(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomTwitter::ProcessRequest), mrtError, this,
                               maChangesState);
  return FServerUrl;
}

std::string TIWZQJQCustomTwitter::GetTwitterTokenURL() {
  const std::string host = GetJQTwitterOptions()->GetTwitterApiUrl();
  if (host.empty()) throw rtl::Exception("Invalid twitter api url.");
  return "https://" + host + "/oauth2/token";
}

std::string TIWZQJQCustomTwitter::BuildURLFromParams(const ISuperObject& ARequest) {
  if (!ARequest || ARequest->GetDataType() != stObject) return {};
  ISuperObject request = ARequest->AsObject()->GetO("request");
  if (!request || request->GetDataType() != stObject) return {};
  // The host is the server's own setting; the posted one only has to agree with it.
  const std::string host = GetJQTwitterOptions()->GetTwitterApiUrl();
  if (host.empty()) throw rtl::Exception("Invalid twitter api url.");
  if (request->AsObject()->GetS("host") != host) throw rtl::Exception("The request names another host!");
  const std::string path = request->AsObject()->GetS("url");
  if (!IsApiPath(path)) throw rtl::Exception("The request names no path of the tweet service!");
  std::string url = "https://" + host + path;

  std::string query;
  ISuperObject params = request->AsObject()->GetO("parameters");
  if (params && params->GetDataType() == stObject) {
    for (const auto& entry : *params->AsObject()) {
      if (!IsParamName(entry.Name)) throw rtl::Exception("Invalid parameter name!");
      const ISuperObject& v = entry.Ptr;
      if (!v) continue;
      std::string text;
      if (v->GetDataType() == stBoolean) {
        text = JQBoolStr(v->AsBoolean());
      } else if (v->GetDataType() == stArray) {
        rtl::TStringList items;
        for (int i = 0; i < v->AsArray()->Length(); ++i)
          if (ISuperObject e = v->AsArray()->GetO(i)) items.Add(net::TIdURI::ParamsEncode(ScalarText(e)));
        text = items.GetCommaText();
      } else {
        text = net::TIdURI::ParamsEncode(ScalarText(v));
      }
      if (text.empty()) continue;
      if (!query.empty()) query += '&';
      query += entry.Name + "=" + text;
    }
  }
  return query.empty() ? url : url + "?" + query;
}

std::string TIWZQJQCustomTwitter::Relay(const std::string& AApiUrl) {
  TIWZQJQTwitterAuthOptions* auth = GetJQTwitterAuthOptions();
  TIWZQJQTwitterConnectionOptions* connection = GetJQTwitterConnectionOptions();
  const std::string tokenUrl = GetTwitterTokenURL();
  std::string token;
  ISuperObject answer = EmptyObject();
  try {
    {
      net::TIdHTTP http;
      Configure(http, connection);
      http.Request().SetBasicAuthentication(true);
      http.Request().SetUsername(auth->GetApiKey());
      http.Request().SetPassword(auth->GetApiSecret());
      http.Request().SetContentType("application/x-www-form-urlencoded");
      http.Request().SetAccept("application/json");
      rtl::TStringList form;
      form.Add("grant_type=client_credentials");
      ISuperObject reply = SO(http.Post(tokenUrl, form));
      // A reply that is no JSON object holds no token: asking the API with an empty one would only fail there.
      if (!reply || reply->GetDataType() != stObject) throw rtl::Exception("Can't get the access token!");
      token = reply->AsObject()->GetS("access_token");
    }
    net::TIdHTTP http;
    Configure(http, connection);
    http.Request().CustomHeaders().SetValue("Authorization", "Bearer " + token);
    const std::string body = http.Get(AApiUrl);
    if (!body.empty()) {
      ISuperObject response = SO(body);
      answer->AsObject()->PutO("response", response ? response : ISuperObject(new TSuperObject(stNull)));
      answer->AsObject()->PutI("code", http.Response().GetResponseCode());
      answer->AsObject()->PutS("info", ReasonPhrase(http.Response().GetResponseText()));
    }
  } catch (const net::EIdException& e) {
    // The client's text can name the upstream address: the detail goes to the log only.
    std::fprintf(stderr, "zq: tweet service: %s\n", e.what());
    throw rtl::Exception("The tweet service could not be reached.");
  }
  return answer->AsJSon(false, true, true);
}

void TIWZQJQCustomTwitter::ProcessRequest(const std::string&, rtl::TStrings*, iw::THttpRequest* ARequest,
                                          iw::THttpReply* AResponse) {
  // The plugin posts its document as a JSON body; it is read raw, so "&", "+" and "%" stay as they are.
  if (!ARequest) throw rtl::Exception("Cannot process the request because the url is empty!");
  if (ARequest->GetBodySize() > ZQTwitterMaxRequestSize) throw rtl::Exception("The request is too large!");
  // Everything is checked before anything goes out: a refused request makes no call.
  GetTwitterTokenURL();
  const std::string apiUrl = BuildURLFromParams(SO(ARequest->GetRawBody()));
  if (apiUrl.empty()) throw rtl::Exception("Cannot process the request because the url is empty!");
  const std::string answer = Relay(apiUrl);
  if (AResponse) {
    AResponse->SetContentType("application/json");
    AResponse->WriteString(answer);
  }
}

// --- scripts and markup ----------------------------------------------------------------

std::string TIWZQJQCustomTwitter::jsLoad() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(this)).Method("trigger", {TZQValue::Str("tweet:load")});
  });
}

void TIWZQJQCustomTwitter::Load() { AddJavaScriptToResponse(jsLoad(), false, false); }

std::string TIWZQJQCustomTwitter::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

iw::TIWHTMLTagPtr TIWZQJQCustomTwitter::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, FCssFileName, IsDesigning());
  if (tag) tag->AddTag("div")->AddStringParam("id", GetJQHTMLName());
  return tag;
}

void TIWZQJQCustomTwitter::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "twitter/jquery.tweet.js" : "twitter/jquery.tweet.min.js");
}

std::string TIWZQJQCustomTwitter::GetRenderScript() { return ZQOneLineWidgetRenderScript(this); }

void TIWZQJQCustomTwitter::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Method(
      "tweet", {TZQValue::Code(JSonLiteral(GetJQTwitterOptions()->GetJSon()))});
}

std::string TIWZQJQCustomTwitter::GetAfterResizeScript() {
  return TIWZQJQContainer::GetAfterResizeScript() +
         TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Method("tweetUpdateListSize"); });
}

std::string TIWZQJQCustomTwitter::GetDocumentationLink() { return "https://github.com/seaofclouds/tweet"; }

}  // namespace zq

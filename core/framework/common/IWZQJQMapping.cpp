#include "core/framework/common/IWZQJQMapping.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/framework/common/IWZQJQControl.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/json/IWZQJSSuperObjectStrict.h"
#include "platform/db/DBErrors.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWRequestToken.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace {

constexpr std::string_view kPath = "/IWZQJQ/";

bool IsHexText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// Removes the actions of a component when it is destroyed, so that no
// request ever reaches a handler of a freed object.
class TMapNotifier : public rtl::TComponent {
 public:
  TMapNotifier() : rtl::TComponent(nullptr) {}
  std::function<void(rtl::TComponent*)> OnRemove;

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override {
    rtl::TComponent::Notification(component, operation);
    if (operation == rtl::opRemove && OnRemove) OnRemove(component);
  }
};

// The unit's state: list, its lock, the responder's registration and the
// component each action belongs to.
struct TMapState {
  std::recursive_mutex Lock;
  std::unique_ptr<TIWZQJQMapEventList> List;
  std::unique_ptr<TMapNotifier> Notifier;
  std::multimap<rtl::TComponent*, std::pair<std::string, std::string>> Owners;
  bool Registered = false;
};

TMapState& State() {
  static TMapState s;
  return s;
}

// The request's fields as name=value lines with case-sensitive look-up: the
// form fields of a post, the query fields otherwise.
std::unique_ptr<rtl::TStringList> RequestList(iw::THttpRequest& request) {
  auto list = std::make_unique<rtl::TStringList>();
  list->SetCaseSensitive(true);
  const iw::THttpFields& fields =
      request.GetMethod() == "POST" ? request.GetContentFields() : request.GetQueryFields();
  for (const auto& [name, value] : fields.Items()) list->Add(name + "=" + value);
  return list;
}

// Control characters of a message would end the header or corrupt a text
// body; they become blanks.
std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

// Content type of the JSON and text answers. Old Internet Explorer cannot take
// "application/json" from a data request; it gets plain text rather than
// HTML so that the message is never interpreted as markup.
std::string AnswerContentType(bool isIE) {
  return isIE ? "text/plain; charset=utf-8" : "application/json";
}

// A refusal's status: 403 for a request that may not have what it asks for,
// 404 for one that names nothing the handler holds; 0 for any other failure.
int RefusalStatus(const std::exception& e) {
  if (dynamic_cast<const EIWZQJQueryRefused*>(&e)) return 403;
  if (dynamic_cast<const EIWZQJQueryNotFound*>(&e)) return 404;
  return 0;
}

// The status line of `code` with its fixed reason phrase and a plain-text body.
void AnswerStatus(iw::THttpReply& reply, int code, std::string_view body) {
  reply.ResetReplyType();
  reply.SetCode(code);
  reply.SetCodeText(code == 403 ? "Forbidden" : code == 404 ? "Not Found" : "Internal Server Error");
  reply.SetHeader("X-Content-Type-Options", "nosniff");
  reply.SetContentType("text/plain; charset=utf-8");
  reply.WriteString(PrintableText(body));
}

void AnswerFailure(iw::THttpReply& reply, TIWZQJQMapResponseType resType, const std::exception& e, bool isIE) {
  const bool isAbort = dynamic_cast<const rtl::EAbort*>(&e) != nullptr;
  // A database or file failure names SQL or paths: the browser gets a
  // generic text, the detail goes to the log.
  const std::string message = ZQDataErrorText(e, "data request");
  reply.SetHeader("X-Content-Type-Options", "nosniff");
  switch (resType) {
    case mrtError: {
      reply.ResetReplyType();
      if (isAbort) {
        ISuperObject o(new TSuperObject(stObject));
        o->PutB("success", true);
        reply.SetContentType(AnswerContentType(isIE));
        reply.WriteString(o->AsJSon(false, true, true));
        return;
      }
      // The reason phrase is fixed: the message names what the browser asked
      // for and never reaches the status line; the body carries it as text.
      const int refusal = RefusalStatus(e);
      AnswerStatus(reply, refusal ? refusal : 500, message);
      return;
    }
    case mrtJSon: {
      reply.ResetReplyType();
      ISuperObject o(new TSuperObject(stObject));
      o->PutB("success", false);
      o->PutS("error", message);
      reply.SetContentType(AnswerContentType(isIE));
      reply.WriteString(o->AsJSon(JSonIdent(), true, true));
      return;
    }
    case mrtText:
      // A refusal is no answer of the handler's: a browser (a download's
      // frame) must not take it for the text it asked for.
      if (const int refusal = RefusalStatus(e)) {
        AnswerStatus(reply, refusal, message);
        return;
      }
      reply.ResetReplyType();
      reply.SetContentType(AnswerContentType(isIE));
      reply.WriteString(message);
      return;
    case mrtCustom:
      return;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJQMapEventItem / TIWZQJQMapEventList
// ---------------------------------------------------------------------------

std::string TIWZQJQMapEventItem::GetKey() const { return "ID" + FID + "Action" + FAction; }

void TIWZQJQMapEventItem::SetID(const std::string& AValue) {
  if (AValue == FID) return;
  std::string old = GetKey();
  std::string saved = FID;
  FID = AValue;
  try {
    Rekey(old);
  } catch (...) {
    FID = saved;
    throw;
  }
}

void TIWZQJQMapEventItem::SetAction(const std::string& AValue) {
  if (AValue == FAction) return;
  std::string old = GetKey();
  std::string saved = FAction;
  FAction = AValue;
  try {
    Rekey(old);
  } catch (...) {
    FAction = saved;
    throw;
  }
}

void TIWZQJQMapEventItem::Rekey(const std::string& AOldKey) {
  if (FList) FList->SetKey(this, GetKey(), AOldKey);
}

TIWZQJQMapEventList::~TIWZQJQMapEventList() = default;

std::string TIWZQJQMapEventList::FoldKey(std::string_view AKey) { return rtl::AnsiLowerCase(AKey); }

void TIWZQJQMapEventList::SetKey(TIWZQJQMapEventItem* AItem, const std::string& ANewKey,
                                 const std::string& AOldKey) {
  const std::string folded = FoldKey(ANewKey);
  auto less = [](const auto& e, const std::string& k) { return e.first < k; };
  auto at = std::lower_bound(FIndex.begin(), FIndex.end(), folded, less);
  // A refused re-key leaves the item under its old key: the check comes
  // before anything is removed.
  if (at != FIndex.end() && at->first == folded && at->second != AItem)
    throw EIWZQJQuery(rtl::Format("Duplicate key \"%s\"", {ANewKey}));
  const std::string oldFolded = FoldKey(AOldKey);
  auto old = std::lower_bound(FIndex.begin(), FIndex.end(), oldFolded, less);
  if (old != FIndex.end() && old->first == oldFolded && old->second == AItem) FIndex.erase(old);
  at = std::lower_bound(FIndex.begin(), FIndex.end(), folded, less);
  if (at != FIndex.end() && at->first == folded) return;
  FIndex.insert(at, {folded, AItem});
}

TIWZQJQMapEventItem* TIWZQJQMapEventList::Add() {
  auto item = std::unique_ptr<TIWZQJQMapEventItem>(new TIWZQJQMapEventItem(this));
  SetKey(item.get(), item->GetKey(), item->GetKey());
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

TIWZQJQMapEventItem* TIWZQJQMapEventList::GetItem(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    throw rtl::EListError(rtl::Format("List index out of bounds (%d)", {AIndex}));
  return FItems[static_cast<std::size_t>(AIndex)].get();
}

TIWZQJQMapEventItem* TIWZQJQMapEventList::GetItemByIDAction(std::string_view AID, std::string_view AAction) const {
  const std::string folded = FoldKey("ID" + std::string(AID) + "Action" + std::string(AAction));
  auto at = std::lower_bound(FIndex.begin(), FIndex.end(), folded,
                             [](const auto& e, const std::string& k) { return e.first < k; });
  return at != FIndex.end() && at->first == folded ? at->second : nullptr;
}

void TIWZQJQMapEventList::Delete(TIWZQJQMapEventItem* AItem) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& p) { return p.get() == AItem; });
  if (it == FItems.end()) return;
  std::erase_if(FIndex, [&](const auto& e) { return e.second == AItem; });
  FItems.erase(it);
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

std::string AddZQJQMapEvent(const std::string& AID, const std::string& AAction, const std::string& AAppID,
                            const TIWZQJQMapEvent& AEvent, TIWZQJQMapResponseType AResType,
                            rtl::TComponent* AComponent, TIWZQJQMapAccess AAccess) {
  // A request names the id by its first ZQGUIDHTMLMapIDLen characters: any other id could
  // never be reached.
  if (AID.size() != static_cast<std::size_t>(ZQGUIDHTMLMapIDLen()) || !IsHexText(AID))
    throw EIWZQJQuery(rtl::Format("Invalid map id \"%s\"", {AID}));
  IWZQJQMappingInitialize();
  {
    TMapState& s = State();
    std::lock_guard lock(s.Lock);
    TIWZQJQMapEventItem* item = s.List->Add();
    try {
      item->SetID(AID);
      item->SetAction(AAction);
    } catch (...) {
      s.List->Delete(item);
      throw;
    }
    item->SetAppID(AAppID);
    item->SetEvent(AEvent);
    item->SetResType(AResType);
    item->SetAccess(AAccess);
    if (AComponent) {
      s.Owners.emplace(AComponent, std::make_pair(AID, AAction));
      s.Notifier->FreeNotification(AComponent);
    }
  }
  std::string url;
  if (iw::GServerController) {
    url = iw::GServerController->GetURLBase();
    if (!url.empty() && url.back() == '/') url.pop_back();
  }
  url += ZQGetScriptName();
  if (iw::GServerController && iw::GServerController->GetSessionInURL()) url += "/" + AAppID;
  url += std::string(kPath) + "ID" + AID + "Action" + AAction;
  return url;
}

void DelZQJQMapEvent(const std::string& AID, const std::string& AAction) {
  TMapState& s = State();
  std::lock_guard lock(s.Lock);
  if (!s.List) return;
  if (TIWZQJQMapEventItem* item = s.List->GetItemByIDAction(AID, AAction)) s.List->Delete(item);
  std::erase_if(s.Owners, [&](const auto& e) {
    return rtl::AnsiSameText(e.second.first, AID) && rtl::AnsiSameText(e.second.second, AAction);
  });
}

void DelZQJQMapEvents(const std::string& AID) {
  TMapState& s = State();
  std::lock_guard lock(s.Lock);
  if (!s.List) return;
  for (int i = s.List->GetCount() - 1; i >= 0; --i) {
    TIWZQJQMapEventItem* item = s.List->GetItem(i);
    if (rtl::AnsiSameText(item->GetID(), AID)) s.List->Delete(item);
  }
  std::erase_if(s.Owners, [&](const auto& e) { return rtl::AnsiSameText(e.second.first, AID); });
}

int ZQJQMapEventCount() {
  TMapState& s = State();
  std::lock_guard lock(s.Lock);
  return s.List ? s.List->GetCount() : 0;
}

void IWZQJQMappingInitialize() {
  TMapState& s = State();
  std::lock_guard lock(s.Lock);
  if (s.List) return;
  s.List = std::make_unique<TIWZQJQMapEventList>();
  s.Notifier = std::make_unique<TMapNotifier>();
  s.Notifier->OnRemove = [&s](rtl::TComponent* component) {
    std::lock_guard lock(s.Lock);
    auto [from, to] = s.Owners.equal_range(component);
    for (auto it = from; it != to; ++it)
      if (s.List)
        if (TIWZQJQMapEventItem* item = s.List->GetItemByIDAction(it->second.first, it->second.second))
          s.List->Delete(item);
    s.Owners.erase(from, to);
  };
  iw::THandlers::Add(kPath, "", std::make_unique<TIWZQJQResponder>());
  s.Registered = true;
}

void IWZQJQMappingFinalize() {
  TMapState& s = State();
  std::lock_guard lock(s.Lock);
  if (s.Registered) iw::THandlers::Remove(kPath, "");
  s.Registered = false;
  s.Owners.clear();
  s.Notifier.reset();
  s.List.reset();
}

namespace {
// Unit load and unload.
struct TMappingUnit {
  TMappingUnit() { IWZQJQMappingInitialize(); }
  ~TMappingUnit() { IWZQJQMappingFinalize(); }
} gMappingUnit;
}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJQResponder
// ---------------------------------------------------------------------------

TIWZQJQResponder::TIWZQJQResponder() { SetFileMustExist(false); }

bool TIWZQJQResponder::Execute(iw::THttpRequest& request, iw::THttpReply& reply, const std::string&,
                               iw::TIWApplication* session, iw::THttpFields&) {
  // 1. The URL base.
  std::string_view path = request.GetPath();
  if (iw::GServerController) {
    const std::string& base = iw::GServerController->GetURLBase();
    if (!base.empty() && path.starts_with(base))
      path.remove_prefix(base.back() == '/' ? base.size() - 1 : base.size());
  }
  // 2. Whether the request carries its session: with session-in-URL only a
  // path that names the session's AppID does.
  bool bound = true;
  if (iw::GServerController && iw::GServerController->GetSessionInURL()) {
    bound = false;
    if (session) {
      const std::string prefix = "/" + session->GetAppID();
      if (path.starts_with(prefix)) {
        path.remove_prefix(prefix.size());
        bound = true;
      }
    }
  }
  if (!session) bound = false;
  // 3. "/IWZQJQ/ID<id>Action<action>[/]".
  auto take = [&path](std::string_view part) {
    if (!path.starts_with(part)) return false;
    path.remove_prefix(part.size());
    return true;
  };
  if (!take(kPath) || !take("ID") || path.size() < static_cast<std::size_t>(ZQGUIDHTMLMapIDLen())) return false;
  const std::string id(path.substr(0, static_cast<std::size_t>(ZQGUIDHTMLMapIDLen())));
  path.remove_prefix(static_cast<std::size_t>(ZQGUIDHTMLMapIDLen()));
  if (!take("Action")) return false;
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const std::string action(path);

  TZQRequestStateScope requestState;
  bool isIE = true;
  // 4. The requester's session lock FIRST, the item after. A callback of the
  // same session may free the component (and with it the item) at any time
  // it holds the lock; an item looked up before the lock could name a freed
  // component by the time the handler runs. Under the lock the item found is
  // alive until the handler returns.
  iw::TIWSessionLock sessionLock(session);
  if (!sessionLock.Locked()) {
    reply.ResetReplyType();
    reply.SetCode(503);
    reply.SetCodeText("Server Busy!");
    reply.SetContentType("text/plain; charset=utf-8");
    reply.WriteString("Server Busy!");
    return true;
  }
  // 5. The item, copied out: the list lock is never held while a handler runs.
  bool found = false;
  TIWZQJQMapEvent event;
  TIWZQJQMapResponseType resType = mrtError;
  TIWZQJQMapAccess access = maChangesState;
  std::string itemAppID;
  {
    TMapState& s = State();
    std::lock_guard lock(s.Lock);
    if (s.List)
      if (TIWZQJQMapEventItem* item = s.List->GetItemByIDAction(id, action)) {
        found = true;
        event = item->GetEvent();
        resType = item->GetResType();
        itemAppID = item->GetAppID();
        access = item->GetAccess();
      }
  }

  bool handlerRan = false;
  try {
    // Without a session the item's page belongs to an ended session, or to
    // another instance that is gone: the page has to be loaded again. The
    // header tells the page's script this answer from any other 404 (the
    // page helper tells the user, whichever widget asked).
    if (!found && !session) {
      AnswerStatus(reply, 404, "The page's session has ended: reload the page.");
      reply.SetHeader("X-IW-Session", "ended");
      return true;
    }
    if (!found)
      throw EIWZQJQueryMap(
          rtl::Format("Browser is requesting the action \"%s\" for a control no longer existant!", {action}));
    if (!event) return true;
    // A handler runs only in the session that registered it, and only for the
    // browser that presents that session: knowing the URL is not enough.
    // The refusal says nothing of the action or its session, whatever form
    // the action answers in.
    if (!itemAppID.empty() && (!bound || session->GetAppID() != itemAppID)) {
      AnswerStatus(reply, 403, "Forbidden");
      return true;
    }
    // Another site can make the browser send this request with the
    // session's cookie; only the session's own page knows the token.
    if (access == maChangesState) {
      const std::string refusal = session ? iw::TIWRequestToken::Refusal(request, *session)
                                          : std::string("The request has no session");
      if (!refusal.empty()) throw EIWZQJQueryRefused(refusal);
    }
    isIE = session && BrowserIsIE(&session->GetBrowser());
    auto params = RequestList(request);
    handlerRan = true;
    event(action, params.get(), &request, &reply);
  } catch (const std::exception& e) {
    // A handler that answers itself (custom) answers only its own failures:
    // the service's refusals get the error form.
    AnswerFailure(reply, found && (handlerRan || resType != mrtCustom) ? resType : mrtError, e, isIE);
  }
  return true;
}

std::string ZQDataErrorText(const std::exception& e, const char* AWhat) {
  // The standard library's own failures (out of memory, a bad index) are
  // never meant for a visitor either.
  const bool internal = !dynamic_cast<const rtl::Exception*>(&e) || dynamic_cast<const rtl::EInOutError*>(&e) ||
                        dynamic_cast<const rtl::EStreamError*>(&e) || dynamic_cast<const db::EDatabaseError*>(&e) ||
                        dynamic_cast<const db::ESQLiteError*>(&e);
  if (!internal) return e.what();
  std::fprintf(stderr, "zq: %s: %s\n", AWhat, e.what());
  return "The data could not be read.";
}

void ZQWriteDataReply(iw::THttpReply* AReply, const std::function<void(ISuperObject&)>& AJson,
                      const std::function<void(rtl::TStrings*)>& ALines, const char* AWhat,
                      const char* AEnvelope) {
  ISuperObject result;
  try {
    if (AJson) {
      ISuperObject value;
      AJson(value);
      result = value ? value : ISuperObject(new TSuperObject(stArray));
      AReply->SetContentType("application/json");
    } else if (ALines) {
      rtl::TStringList lines;
      ALines(&lines);
      result = ISuperObject(new TSuperObject(stArray));
      for (int i = 0; i < lines.GetCount(); ++i) result->AsArray()->Add(ISuperObject(new TSuperObject(lines.Get(i))));
    } else {
      return;
    }
    if (AEnvelope) {
      ISuperObject envelope(new TSuperObject(stObject));
      envelope->PutB("ok", true);
      envelope->PutO(AEnvelope, result);
      result = envelope;
    }
  } catch (const std::exception& e) {
    result = ISuperObject(new TSuperObject(stArray));
    result->AsArray()->Add(ISuperObject(new TSuperObject("ERROR: " + ZQDataErrorText(e, AWhat))));
  }
  // The browser reads the answer with JSON.parse: strict JSON.
  AReply->WriteString(AsStrictJSon(result));
}

}  // namespace zq

// The data-URL service: every component gets a private URL per data action
// ("/IWZQJQ/ID<map id>Action<action>") that its widget fetches outside the
// framework's callbacks (grid rows, tree nodes, uploads, images). One content
// handler answers them all, inside the requester's own session, with that
// session locked while the component's handler runs.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Classes.h"
#include "platform/web/IWContent.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

/// A component's handler of one data action: it writes its answer (text, JSON,
/// XML or a file) into `AResponse`. `AParams` holds the request's fields (the
/// form fields of a post, else the query fields), names compared with case.
using TIWZQJQMapEvent = rtl::TDelegate<void(const std::string& AAction, rtl::TStrings* AParams,
                                            iw::THttpRequest* ARequest, iw::THttpReply* AResponse)>;

/// How the service answers when the handler (or the service itself) fails.
/// A custom handler answers its own failures; the service's refusals of a
/// request (another session, no token) get the error form all the same.
enum TIWZQJQMapResponseType { mrtError, mrtJSon, mrtText, mrtCustom };

/// Whether a data action changes state. One that does (saves, uploads,
/// deletes, a one-shot file) runs only for a request that carries the page's
/// request token (see platform/web/IWRequestToken.h: the X-IW-Token header of
/// the page script's requests, the IW_Token field of a frame or form post,
/// the IW_Token query field of a GET); a read (pictures, autocomplete, chart
/// data) is a plain GET bound to its session.
enum TIWZQJQMapAccess { maChangesState, maReadOnly };

/// Raised when a request names an action that is not registered (any more).
RTL_DECLARE_EXCEPTION(EIWZQJQueryMap, EIWZQJQuery);
/// Raised when a request of another site (a missing or wrong request token,
/// a foreign Origin) asks for an action that changes state; the error and
/// text forms answer it 403.
RTL_DECLARE_EXCEPTION(EIWZQJQueryRefused, EIWZQJQuery);
/// Raised by a handler for a request that names nothing it holds (an unknown
/// or used one-shot id); the error and text forms answer it 404.
RTL_DECLARE_EXCEPTION(EIWZQJQueryNotFound, EIWZQJQuery);

class TIWZQJQMapEventList;

/// One registered action of a component. Changing `ID` or `Action` re-keys
/// the item in its list.
class TIWZQJQMapEventItem {
 public:
  const std::string& GetID() const { return FID; }
  void SetID(const std::string& AValue);
  const std::string& GetAction() const { return FAction; }
  void SetAction(const std::string& AValue);
  /// The AppID of the component's session ("" for a component of no session).
  const std::string& GetAppID() const { return FAppID; }
  void SetAppID(const std::string& AValue) { FAppID = AValue; }
  const TIWZQJQMapEvent& GetEvent() const { return FEvent; }
  void SetEvent(const TIWZQJQMapEvent& AValue) { FEvent = AValue; }
  TIWZQJQMapResponseType GetResType() const { return FResType; }
  void SetResType(TIWZQJQMapResponseType AValue) { FResType = AValue; }
  TIWZQJQMapAccess GetAccess() const { return FAccess; }
  void SetAccess(TIWZQJQMapAccess AValue) { FAccess = AValue; }
  /// The index key: "ID" + ID + "Action" + Action.
  std::string GetKey() const;

 private:
  friend class TIWZQJQMapEventList;
  explicit TIWZQJQMapEventItem(TIWZQJQMapEventList* AList) : FList(AList) {}
  void Rekey(const std::string& AOldKey);
  TIWZQJQMapEventList* FList;
  std::string FID, FAction, FAppID;
  TIWZQJQMapEvent FEvent;
  TIWZQJQMapResponseType FResType = mrtError;
  TIWZQJQMapAccess FAccess = maChangesState;
};

/// The list of registered actions, indexed by "ID<id>Action<action>" without
/// regard to case; a duplicate key is refused. Not synchronised: the service
/// guards it with its list lock.
class TIWZQJQMapEventList {
 public:
  TIWZQJQMapEventList() = default;
  ~TIWZQJQMapEventList();
  TIWZQJQMapEventList(const TIWZQJQMapEventList&) = delete;
  TIWZQJQMapEventList& operator=(const TIWZQJQMapEventList&) = delete;

  /// A new, empty item (key "IDAction" until ID and Action are set).
  /// Throws EIWZQJQuery when an item with the empty key exists already.
  TIWZQJQMapEventItem* Add();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TIWZQJQMapEventItem* GetItem(int AIndex) const;
  /// The item registered for the id and action, or null.
  TIWZQJQMapEventItem* GetItemByIDAction(std::string_view AID, std::string_view AAction) const;
  /// Removes and frees an item of this list.
  void Delete(TIWZQJQMapEventItem* AItem);

 private:
  friend class TIWZQJQMapEventItem;
  static std::string FoldKey(std::string_view AKey);
  void SetKey(TIWZQJQMapEventItem* AItem, const std::string& ANewKey, const std::string& AOldKey);
  std::vector<std::unique_ptr<TIWZQJQMapEventItem>> FItems;
  std::vector<std::pair<std::string, TIWZQJQMapEventItem*>> FIndex;  // sorted by folded key
};

/// The content handler of "/IWZQJQ/": takes the requester's session lock
/// first (503 "Server Busy!" when it stays taken), then finds the item,
/// checks it (its session; for an action that changes state the request
/// token and the origin, else 403) and calls the handler under that lock, and answers failures by
/// the item's response type. A component freed by a callback of the session
/// before the lock was taken is simply not found any more.
class TIWZQJQResponder : public iw::TContentBase {
 public:
  /// Answers paths under "/IWZQJQ/" that name no file.
  TIWZQJQResponder();
  bool Execute(iw::THttpRequest& request, iw::THttpReply& reply, const std::string& pathName,
               iw::TIWApplication* session, iw::THttpFields& params) override;
};

/// Registers a component's action and answers the URL to give its widget.
/// `AID` must be 32 hexadecimal digits from ZQNewGUIDHTMLMapID (a CSPRNG
/// value: the id must not be guessable, it names the component's URL); `AAppID` is the AppID
/// of the component's session ("" only for a component that serves every
/// session). Throws EIWZQJQuery for a malformed id and for an id and action
/// pair that is registered already. With `AComponent` the action is also
/// removed when that component is destroyed, so that a component that forgets
/// DelZQJQMapEvent never leaves a handler of a freed object behind. An
/// action changes state unless `AAccess` says it only reads; the URL answered
/// carries no token (a GET with a side effect adds it with
/// iw::TIWRequestToken::AddToURL, the page script with IWTokenURL).
std::string AddZQJQMapEvent(const std::string& AID, const std::string& AAction, const std::string& AAppID,
                            const TIWZQJQMapEvent& AEvent, TIWZQJQMapResponseType AResType = mrtError,
                            rtl::TComponent* AComponent = nullptr, TIWZQJQMapAccess AAccess = maChangesState);
/// Removes a registered action (nothing happens when there is none, or when
/// the service is not loaded).
void DelZQJQMapEvent(const std::string& AID, const std::string& AAction);
/// Removes every action of a map id (a component's destructor).
void DelZQJQMapEvents(const std::string& AID);
/// Number of registered actions (0 while the service is not loaded).
int ZQJQMapEventCount();

/// What a widget's data URL tells the browser of a failed handler: the
/// message of an error the handler raised on purpose; for file and database
/// failures and the standard library's own (out of memory, a bad index) a
/// plain text (their detail, which may name files or tables, goes to the log
/// with `AWhat`).
std::string ZQDataErrorText(const std::exception& e, const char* AWhat);

/// Answers a widget's data request from one of its two handlers: `AJson`
/// when given fills a JSON value (none: an empty array), answered as
/// "application/json"; else `ALines` fills lines, answered as an array of
/// strings with the service's own content type; neither writes nothing. A
/// handler's failure answers ["ERROR: <ZQDataErrorText>"]. With `AEnvelope`
/// a value that was made is answered as {"ok":true,"<AEnvelope>":value}.
void ZQWriteDataReply(iw::THttpReply* AReply, const std::function<void(ISuperObject&)>& AJson,
                      const std::function<void(rtl::TStrings*)>& ALines, const char* AWhat,
                      const char* AEnvelope = nullptr);

/// Loads the service: creates the list and registers the responder for
/// "/IWZQJQ/". Runs at program start; calling it again does nothing.
void IWZQJQMappingInitialize();
/// Unloads the service: unregisters the responder and frees the list; later
/// DelZQJQMapEvent calls do nothing. Runs at program end.
void IWZQJQMappingFinalize();

}  // namespace zq

// Web sessions: the session object (`TIWApplication`) with its ids, its
// lock, its browser and its cache folder, and the process-wide session list.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/ObjectModel.h"
#include "platform/rtl/System.h"
#include "platform/web/IWRequestContext.h"

namespace rtl {
class TComponent;
class TStringList;
}  // namespace rtl

namespace iw {

class THttpRequest;
class THttpReply;
// The page layer's state of a session (IWSessionPages.h).
class TIWSessionPages;
class TIWCallBacks;
class TIWCallBackResponse;
class TIWForm;
class TIWSessions;
// The session list's record of a session (IWApplication.cpp).
struct TIWSessionEntry;

/// How ShowMessage presents its text.
enum TIWShowMessageType { smAlert, smNewWindow, smSameWindow, smSameWindowFrame };

/// The browser a session talks to, told from its user agent. The class says
/// the kind (a test with dynamic_cast), `GetVersion` the major version.
class TBrowser {
 public:
  virtual ~TBrowser() = default;
  /// The major version number (0 when unknown).
  double GetVersion() const { return FVersion; }
  /// The kind's name ("Chrome", "Firefox", ...).
  virtual const char* GetName() const { return "Other"; }
  /// A new browser object for a user agent text.
  static std::unique_ptr<TBrowser> FromUserAgent(std::string_view userAgent);

 protected:
  explicit TBrowser(double version) : FVersion(version) {}

 private:
  double FVersion;
};

/// Any browser not recognised below.
class TOther : public TBrowser {
 public:
  explicit TOther(double version = 0) : TBrowser(version) {}
};
/// Internet Explorer ("MSIE n" or "Trident/...; rv:n").
class TInternetExplorer : public TBrowser {
 public:
  explicit TInternetExplorer(double version) : TBrowser(version) {}
  const char* GetName() const override { return "InternetExplorer"; }
};
/// Firefox.
class TFirefox : public TBrowser {
 public:
  explicit TFirefox(double version) : TBrowser(version) {}
  const char* GetName() const override { return "Firefox"; }
};
/// Chrome and the browsers built on Chromium (Edge, Opera).
class TChrome : public TBrowser {
 public:
  explicit TChrome(double version) : TBrowser(version) {}
  const char* GetName() const override { return "Chrome"; }
};
/// Safari.
class TSafari : public TBrowser {
 public:
  explicit TSafari(double version) : TBrowser(version) {}
  const char* GetName() const override { return "Safari"; }
};

/// One web session. The framework creates it for a browser that has none (or
/// whose id is unknown or expired), serialises the session's page, callback
/// and submit requests with its lock, binds it to the worker thread for the
/// length of each request and ends it after `SessionTimeout` minutes of
/// inactivity, deleting its cache folder and cached files. It is a class
/// library object, so it travels where objects do (senders, variants).
class TIWApplication : public rtl::TObject {
  RTL_DECLARE_CLASS(TIWApplication, rtl::TObject)

 public:
  /// Made by `TIWSessions::New`; ids are random (CSPRNG).
  TIWApplication(std::string id, std::string appID, std::string userAgent, std::string remoteAddr);
  ~TIWApplication() override;

  /// The session id: 32 hexadecimal digits naming the session's cache folder.
  /// It appears in cache URLs; it is not the session's credential.
  const std::string& GetID() const { return FID; }
  /// The application id: 32 hexadecimal digits carried by the session cookie
  /// or the URL; whoever presents it is the session.
  const std::string& GetAppID() const { return FAppID; }
  const std::string& GetRemoteAddr() const { return FRemoteAddr; }
  /// The request token: 32 hexadecimal digits (CSPRNG) that the session's
  /// pages hold and send with every request that changes state (see
  /// IWRequestToken.h). Neither the session id nor the AppID.
  const std::string& GetRequestToken() const { return FRequestToken; }
  const TBrowser& GetBrowser() const { return *FBrowser; }

  /// Takes the session's lock, waiting as long as needed. Re-entrant for the
  /// thread that holds it; every Lock or successful TryLock needs an Unlock.
  void Lock();
  /// Takes the lock if it is free within `timeoutMs` milliseconds (0: one
  /// try); answers whether it was taken.
  bool TryLock(int timeoutMs = 0);
  void Unlock();
  /// Threads waiting in Lock or TryLock right now (monitoring and tests).
  int GetLockWaiters() const { return FLockWaiters.load(); }

  /// Whether the response being built is a callback response.
  bool GetIsCallBack() const { return FIsCallBack; }
  void SetIsCallBack(bool value) { FIsCallBack = value; }
  /// Whether the framework is inside the dispatch of a callback.
  bool GetCallBackProcessing() const { return FCallBackProcessing; }
  void SetCallBackProcessing(bool value) { FCallBackProcessing = value; }
  /// Whether the session renders for a designer.
  bool GetIsDesignMode() const { return FIsDesignMode; }
  void SetIsDesignMode(bool value) { FIsDesignMode = value; }

  /// The request the session is serving on the calling thread: that of the
  /// thread's request context while this session is bound to the thread,
  /// null otherwise.
  THttpRequest* GetRequest() const;
  THttpReply* GetResponse() const;
  /// Replace the current request or reply on the calling thread (it must be
  /// bound to this session); see TIWRequestReplySwap.
  void SetRequest(THttpRequest* request);
  void SetResponse(THttpReply* reply);
  /// Sends a file as the current reply (see THttpReply::SendFile). Throws
  /// rtl::EInvalidOperation when the session has no current reply.
  void SendFile(const std::string& path, bool attachment = false,
                const std::string& contentType = "", const std::string& name = "");

  /// The session's cache folder (cache folder + "userimgcache/" + ID + "/"),
  /// created on first use.
  std::string GetUserCacheDir();

  /// Called once when the session ends, before its folders are deleted
  /// (the page layer frees its forms here).
  void AddOnTerminate(std::function<void(TIWApplication&)> handler);
  /// Ends the session: runs the terminate handlers and the controller's
  /// OnCloseSession, releases its cached files and deletes its cache folder.
  /// Runs once; later calls do nothing.
  void Terminate();
  bool GetTerminated() const { return FTerminated; }

  // --- the page layer (forms, callbacks; implemented in IWSessionPages.cpp) ---
  /// The page layer's state of the session, made on first use.
  TIWSessionPages& GetPages();
  /// The form shown to the browser (a TIWForm), or null.
  rtl::TComponent* GetActiveForm();
  /// The session's callback registry.
  TIWCallBacks& GetCallBacks();
  /// The answer of the callback being processed.
  TIWCallBackResponse& GetCallBackResponse();
  /// Registers (or re-binds) a callback under `name` qualified by the active
  /// form; see TIWCallBacks.
  void RegisterCallBack(const std::string& name, const rtl::TDelegate<void(rtl::TStringList*)>& handler);
  /// Empties the handler of a registered callback (the entry stays).
  void UnregisterCallBack(const std::string& name);
  /// Shows a message: an alert in the callback answer during a callback,
  /// else in the next page's initialisation code.
  void ShowMessage(const std::string& text, TIWShowMessageType kind = smAlert, bool noTemplate = true);
  /// The URL the submit form posts to ("" = the application's own URL).
  const std::string& GetFormAction();
  void SetFormAction(const std::string& value);

  /// Last time a request of the session started or ended (controller clock).
  std::chrono::steady_clock::time_point GetLastAccess() const;
  /// Marks the session as used now (the session list keeps its sessions in
  /// the order of their last use).
  void Touch();
  /// Requests of this session running right now (the framework counts them
  /// so that a session in use never expires).
  int GetActiveRequests() const { return FActiveRequests.load(); }
  void BeginRequest();
  void EndRequest();
  /// Whether the browser came back with the session's id after the request
  /// that started it. Until it does, the session ends after the controller's
  /// SessionGraceTime instead of its SessionTimeout.
  bool GetReturned() const { return FReturned.load(); }
  /// The browser came back with the session's id: marks it returned and
  /// used now.
  void MarkReturned();

 private:
  friend class TIWSessions;
  std::string FID, FAppID, FRemoteAddr, FRequestToken;
  std::unique_ptr<TBrowser> FBrowser;
  std::recursive_timed_mutex FLock;
  std::atomic<int> FLockWaiters{0};
  bool FIsCallBack = false, FCallBackProcessing = false, FIsDesignMode = false;
  std::atomic<bool> FTerminated{false};
  std::atomic<int> FActiveRequests{0};
  std::atomic<bool> FReturned{false};
  mutable std::mutex FStateLock;  // last access, terminate handlers
  std::chrono::steady_clock::time_point FLastAccess;
  // The list that made the session (null: none) and, guarded by that list's
  // lock, the session's record there (null once it is off the list).
  TIWSessions* FOwner = nullptr;
  TIWSessionEntry* FEntry = nullptr;
  std::vector<std::function<void(TIWApplication&)>> FOnTerminate;
  std::unique_ptr<TIWSessionPages, void (*)(TIWSessionPages*)> FPages{nullptr, nullptr};
};

using TIWApplicationPtr = std::shared_ptr<TIWApplication>;

/// Holds a session's lock for a scope: taken within the controller's
/// SessionLockTimeout (Locked() answers false when it was not). Every road
/// that reaches a session's objects outside the dispatcher (data URLs,
/// uploads, downloads, content handlers) takes it FIRST and only then looks
/// up what to call: a callback of the same session may free a component, and
/// it can do so only while nobody holds the lock. A null session is no-op
/// (Locked() answers true).
class TIWSessionLock {
 public:
  explicit TIWSessionLock(TIWApplication* session);
  ~TIWSessionLock();
  TIWSessionLock(const TIWSessionLock&) = delete;
  TIWSessionLock& operator=(const TIWSessionLock&) = delete;
  bool Locked() const { return FLocked; }

 private:
  TIWApplication* FSession;
  bool FLocked = false;
  bool FMarked = false;
};

/// Replaces the current request and reply of the session bound to the
/// calling thread for the life of the object, restoring them afterwards
/// (also when an exception passes). Used to send a file as the answer of
/// another request than the session's own.
class TIWRequestReplySwap {
 public:
  TIWRequestReplySwap(TIWApplication& session, THttpRequest* request, THttpReply* reply);
  ~TIWRequestReplySwap();
  TIWRequestReplySwap(const TIWRequestReplySwap&) = delete;
  TIWRequestReplySwap& operator=(const TIWRequestReplySwap&) = delete;

 private:
  TIWApplication& FSession;
  THttpRequest* FRequest;
  THttpReply* FReply;
};

/// The address of the visitor a request comes from: the one place that says
/// it (sessions are counted by it). The connection's peer, or, when the peer
/// is one of the controller's TrustedProxies, the address X-Forwarded-For
/// names (IWProxy.cpp).
std::string IWVisitorAddress(const THttpRequest& request);

/// What bounds the start of a session (0: no limit); the server fills it
/// from the controller's settings of the same names.
struct TIWSessionLimits {
  int MaxSessions = 0;            ///< sessions alive at once
  /// The networks sessions are counted by at MaxSessions: the leading bits
  /// of an IPv4 and of an IPv6 address (32 and 128: each address alone).
  int SessionPrefixIPv4 = 24, SessionPrefixIPv6 = 48;
  int MaxSessionsPerAddress = 0;  ///< sessions alive that one address started
  int NewSessionsPerAddress = 0;  ///< sessions one address may start per interval
  int NewSessionsInterval = 60;   ///< seconds
};

/// Why TIWSessions::New started no session.
enum class TIWSessionRefusal {
  srNone,
  srFull,         ///< MaxSessions are alive and every one of them has been used
  srAddressFull,  ///< the address has MaxSessionsPerAddress sessions alive
  srAddressRate   ///< the address started NewSessionsPerAddress sessions within the interval
};

/// The key an address is counted under: its network of the first `ipv4Bits`
/// (IPv4, also an IPv4-mapped IPv6 address) or `ipv6Bits` (IPv6) bits, as
/// "<network address>/<bits>"; a text that is no address stays as it is.
std::string IWAddressNetwork(std::string_view address, int ipv4Bits, int ipv6Bits);

/// The process-wide list of live sessions. It keeps its sessions in the
/// order of their last use, those whose browser never came back apart, and
/// counts them by the network they come from, so that a session to end
/// (past its time, or to make room at MaxSessions) is found without a look
/// at the others.
class TIWSessions {
 public:
  TIWSessions();
  ~TIWSessions();
  TIWSessions(const TIWSessions&) = delete;
  TIWSessions& operator=(const TIWSessions&) = delete;
  /// Starts a new session with fresh random ids and calls the controller's
  /// OnNewSession. With `maxCount` > 0 no session is started when that many
  /// are alive already: the answer is then null.
  TIWApplicationPtr New(std::string_view userAgent, std::string_view remoteAddr, int maxCount = 0);
  /// New within `limits`; null (and the reason in `refusal`) when they
  /// refuse. Addresses are counted whole for IPv4 and by their /64 network
  /// for IPv6 (one visitor holds a whole /64). At MaxSessions one idle
  /// session (no request in it) is ended to make room: the one idle longest
  /// whose browser never came back with its id; when every session has been
  /// used, the one idle longest of the network (SessionPrefixIPv4/IPv6) that
  /// holds the most sessions, provided it holds more than the visitor's own
  /// network. Otherwise the refusal is srFull.
  TIWApplicationPtr New(std::string_view userAgent, std::string_view remoteAddr, const TIWSessionLimits& limits,
                        TIWSessionRefusal* refusal = nullptr);
  /// The live session with that AppID; null when there is none or it has
  /// expired (an expired one is ended on the way).
  TIWApplicationPtr LookUp(std::string_view appID);
  /// The live session with that session id, or null.
  TIWApplicationPtr LookUpByID(std::string_view id);
  /// The session ids of the live sessions, sorted (one look at the list for
  /// a question about many).
  std::vector<std::string> SessionIDs() const;
  int Count() const;
  /// Ends every session idle for longer than the controller's timeout (the
  /// grace time for a session whose browser never came back) and not in
  /// use; answers how many ended. Looks only at the sessions past their time
  /// and those in use.
  int ExpireSessions();
  /// Ends one session and removes it from the list.
  void Remove(const TIWApplicationPtr& session);
  /// Ends every session (shut-down).
  void Clear();

 private:
  // What one client address holds: its sessions alive and the allowance of
  // new ones (a bucket refilled evenly over the interval).
  struct TAddress {
    int Alive = 0;
    double Allowance = -1;  // < 0: not started
    std::chrono::steady_clock::time_point Refilled;
  };
  friend class TIWApplication;
  friend struct TIWSessionEntry;
  struct TNetwork;
  struct TByHolding {
    bool operator()(const TNetwork* a, const TNetwork* b) const;
  };
  using TEntries = std::list<TIWSessionEntry*>;
  bool IsExpired(const TIWApplication& session) const;
  // How long a session lives idle: the controller's timeout, or its grace
  // time for one whose browser never came back.
  std::chrono::steady_clock::duration Lifetime(bool returned) const;
  // With FLock held: takes the session out of the list, its order and the
  // counts of its address and network.
  void Unlist(TIWSessionEntry& entry);
  // With FLock held: the session that makes room for a visitor from
  // `network` (see New), locked by the caller's thread and taken out of the
  // list; null when none may.
  TIWApplicationPtr TakeToMakeRoom(const std::string& network);
  // With FLock held: the first idle session of `entries` (least recently
  // used first) that nobody holds, locked and taken out of the list.
  TIWApplicationPtr TakeIdle(const TEntries& entries);
  // The session was used now (Touch); with `returned`, its browser came back
  // (MarkReturned).
  void Used(TIWApplication& session, bool returned);
  // With FLock held: forgets addresses that hold nothing.
  void PruneAddresses(const TIWSessionLimits& limits, std::chrono::steady_clock::time_point now);
  mutable std::mutex FLock;
  std::map<std::string, std::unique_ptr<TIWSessionEntry>, std::less<>> FByAppID;
  std::map<std::string, TAddress, std::less<>> FByAddress;
  // The sessions whose browser never came back, and the others, each in the
  // order of their last use (least recent first).
  TEntries FNeverUsed, FUsed;
  std::map<std::string, std::unique_ptr<TNetwork>, std::less<>> FByNetwork;
  // The networks by the sessions they hold (most first).
  std::set<TNetwork*, TByHolding> FByHolding;
  std::uint64_t FNetworksMade = 0;
};

/// The process-wide session list.
TIWSessions& GSessions();

}  // namespace iw

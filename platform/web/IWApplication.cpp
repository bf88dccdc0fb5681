/*
 * Creates, finds, evicts and ends web sessions, and groups client addresses by network to limit
 * how many they hold. TIWSessions::New checks the limits, may evict an idle session, and lists the
 * new one by AppID, by network and in order of use. BeginRequest, EndRequest and MarkReturned
 * update that order through TIWSessions::Used; ExpireSessions and TakeIdle read it from the least
 * recent end. The list's lock is taken before a session's state lock, and Terminate runs after the
 * list's lock is let go, since clean-up handlers may call back into the list.
 */
#include "platform/web/IWApplication.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWSecureRandom.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {
namespace {

// Access times and expiry checks must come from one clock, so the controller's clock is used
// whenever there is one.
std::chrono::steady_clock::time_point ClockNow() {
  return GServerController ? GServerController->Now() : std::chrono::steady_clock::now();
}

// The major version that follows `marker` in the user agent (0 when absent).
double VersionAfter(std::string_view ua, std::string_view marker) {
  // Sixteen characters are enough for the number: "Chrome/120.0.6099.71" leaves "120.0.6099.71",
  // where strtod stops at the second dot with 120. For "Version/17.4" floor turns 17.4 into 17.
  auto pos = ua.find(marker);
  if (pos == std::string_view::npos) return 0;
  std::string rest(ua.substr(pos + marker.size(), 16));
  return std::floor(std::strtod(rest.c_str(), nullptr));
}

bool Has(std::string_view ua, std::string_view part) { return ua.find(part) != std::string_view::npos; }

// The key an address is counted under by MaxSessionsPerAddress and
// NewSessionsPerAddress: an IPv4 address as it is, an IPv6 address by its
// /64 network, which one subscriber holds whole.
std::string AddressKey(std::string_view address) { return IWAddressNetwork(address, 32, 64); }

// An address's allowance of new sessions at `now`: what it had at `since`
// (below 0: nothing used yet) refilled evenly over the interval, up to the cap.
double AllowanceAt(double allowance, std::chrono::steady_clock::time_point since, const TIWSessionLimits& limits,
                   std::chrono::steady_clock::time_point now) {
  const double cap = limits.NewSessionsPerAddress;
  if (allowance < 0) return cap;
  const double seconds = std::chrono::duration<double>(now - since).count();
  // With a cap of 10 and an interval of 60 seconds, an allowance of 2 grows by 5 to 7 after 30
  // seconds. The max with 1 prevents a division by zero.
  return std::min(cap, allowance + seconds * cap / std::max(1, limits.NewSessionsInterval));
}

// Forgotten addresses beyond this many (with nothing alive) are dropped even
// when their allowance is not yet full: the table stays bounded whatever the
// number of addresses a visitor sends from.
constexpr std::size_t kMaxIdleAddresses = 100000;

}  // namespace

std::string IWAddressNetwork(std::string_view address, int ipv4Bits, int ipv6Bits) {
  const std::string text(address);
  unsigned char bytes[16];
  std::size_t length = 4;
  in6_addr a6{};
  if (::inet_pton(AF_INET, text.c_str(), bytes) != 1) {
    if (::inet_pton(AF_INET6, text.c_str(), &a6) != 1) return text;
    if (IN6_IS_ADDR_V4MAPPED(&a6)) {
      std::copy(a6.s6_addr + 12, a6.s6_addr + 16, bytes);
    } else {
      std::copy(a6.s6_addr, a6.s6_addr + 16, bytes);
      length = 16;
    }
  }
  const int total = static_cast<int>(length) * 8;
  const int bits = std::clamp(length == 4 ? ipv4Bits : ipv6Bits, 0, total);
  for (std::size_t i = 0; i < length; ++i) {
    const int keep = std::clamp(bits - static_cast<int>(i) * 8, 0, 8);
    // The low byte of the shifted value is the mask: with 20 bits the third byte keeps 4, 0xFF00
    // >> 4 is 0x0FF0, and the mask is 0xF0.
    bytes[i] &= static_cast<unsigned char>(0xFF00 >> keep);
  }
  char buf[INET6_ADDRSTRLEN];
  if (!::inet_ntop(length == 4 ? AF_INET : AF_INET6, bytes, buf, sizeof buf)) return text;
  return std::string(buf) + "/" + std::to_string(bits);
}

// A session on the list: where it stands in the order of use, and in its
// network's.
struct TIWSessionEntry {
  // Shared, so a session taken off the list lives on for those still holding it. The entry itself
  // is owned by FByAppID, and the lists only point at it.
  TIWApplicationPtr Session;
  std::string Address;  // its key in FByAddress
  TIWSessions::TNetwork* Network = nullptr;
  bool Used = false;  // in FUsed (its browser came back), else in FNeverUsed
  // Kept so that an entry can be moved or erased without a search; splice leaves them valid even
  // from one list to another.
  std::list<TIWSessionEntry*>::iterator InOrder, InNetwork;
};

// The sessions of one network, in the order of their use (least recent
// first).
struct TIWSessions::TNetwork {
  std::string Key;
  std::uint64_t Made = 0;  // of networks that hold as many, the one seen first comes first
  TEntries Sessions;
};

// Networks holding the most sessions sort first, and Made settles ties, so two networks do not
// compare equal. The size is part of the sort key: a network must be out of FByHolding while its
// Sessions list grows or shrinks.
bool TIWSessions::TByHolding::operator()(const TNetwork* a, const TNetwork* b) const {
  if (a->Sessions.size() != b->Sessions.size()) return a->Sessions.size() > b->Sessions.size();
  return a->Made < b->Made;
}

// ---------------------------------------------------------------------------
// TBrowser

std::unique_ptr<TBrowser> TBrowser::FromUserAgent(std::string_view ua) {
  // Order matters: Chromium browsers also say "Safari", Edge and Opera also
  // say "Chrome", and old Opera said "MSIE".
  if (Has(ua, "MSIE ")) return std::make_unique<TInternetExplorer>(VersionAfter(ua, "MSIE "));
  // These agents carry the browser version after "rv:", so "Trident/7.0; rv:11.0" gives 11, not 7.
  if (Has(ua, "Trident/")) return std::make_unique<TInternetExplorer>(VersionAfter(ua, "rv:"));
  if (Has(ua, "Firefox/")) return std::make_unique<TFirefox>(VersionAfter(ua, "Firefox/"));
  if (Has(ua, "Chrome/")) return std::make_unique<TChrome>(VersionAfter(ua, "Chrome/"));
  if (Has(ua, "Chromium/")) return std::make_unique<TChrome>(VersionAfter(ua, "Chromium/"));
  // The number after "Safari/" is not the browser's version, which stands after "Version/".
  if (Has(ua, "Safari/")) return std::make_unique<TSafari>(VersionAfter(ua, "Version/"));
  return std::make_unique<TOther>();
}

// ---------------------------------------------------------------------------
// TIWApplication

TIWApplication::TIWApplication(std::string id, std::string appID, std::string userAgent,
                               std::string remoteAddr)
    : FID(std::move(id)), FAppID(std::move(appID)), FRemoteAddr(std::move(remoteAddr)),
      FRequestToken(detail::SecureRandomHex(16)),
      FBrowser(TBrowser::FromUserAgent(userAgent)), FLastAccess(ClockNow()) {}

TIWApplication::~TIWApplication() = default;

void TIWApplication::Lock() {
  // The count covers only threads still waiting: it falls as soon as the lock is held.
  ++FLockWaiters;
  FLock.lock();
  --FLockWaiters;
}

bool TIWApplication::TryLock(int timeoutMs) {
  // A zero or negative timeout tries once and is not counted as waiting.
  if (timeoutMs <= 0) return FLock.try_lock();
  ++FLockWaiters;
  const bool got = FLock.try_lock_for(std::chrono::milliseconds(timeoutMs));
  --FLockWaiters;
  return got;
}

void TIWApplication::Unlock() { FLock.unlock(); }

TIWSessionLock::TIWSessionLock(TIWApplication* session) : FSession(session) {
  if (!FSession) {
    // Without a session there is nothing to guard, so the lock counts as held and the destructor
    // skips the unlock.
    FLocked = true;
    return;
  }
  FLocked = FSession->TryLock(GServerController ? GServerController->GetSessionLockTimeout() : 30000);
  TIWRequestContext& ctx = CurrentRequestContext();
  // Only the guard that sets the mark clears it, so a nested guard on the same thread leaves it in
  // place when it ends.
  if (FLocked && ctx.Session == FSession && !ctx.SessionLocked) {
    ctx.SessionLocked = true;
    FMarked = true;
  }
}

TIWSessionLock::~TIWSessionLock() {
  if (!FSession || !FLocked) return;
  if (FMarked) CurrentRequestContext().SessionLocked = false;
  FSession->Unlock();
}

THttpRequest* TIWApplication::GetRequest() const {
  const TIWRequestContext& ctx = CurrentRequestContext();
  // On a thread bound to another session the answer is null: the request belongs to the thread's
  // context, not to the session.
  return ctx.Session == this ? ctx.Request : nullptr;
}

THttpReply* TIWApplication::GetResponse() const {
  const TIWRequestContext& ctx = CurrentRequestContext();
  return ctx.Session == this ? ctx.Reply : nullptr;
}

void TIWApplication::SetRequest(THttpRequest* request) {
  TIWRequestContext& ctx = CurrentRequestContext();
  if (ctx.Session != this)
    throw rtl::EInvalidOperation("The session is not bound to the calling thread");
  ctx.Request = request;
}

void TIWApplication::SetResponse(THttpReply* reply) {
  TIWRequestContext& ctx = CurrentRequestContext();
  if (ctx.Session != this)
    throw rtl::EInvalidOperation("The session is not bound to the calling thread");
  ctx.Reply = reply;
}

void TIWApplication::SendFile(const std::string& path, bool attachment,
                              const std::string& contentType, const std::string& name) {
  THttpReply* reply = GetResponse();
  if (!reply) throw rtl::EInvalidOperation("The session has no current reply");
  reply->SendFile(path, attachment, contentType, name);
}

std::string TIWApplication::GetUserCacheDir() {
  std::string root = GServerController ? GServerController->GetUserCacheRoot()
                                       : std::filesystem::temp_directory_path().string() + "/";
  std::string dir = root + FID + "/";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void TIWApplication::AddOnTerminate(std::function<void(TIWApplication&)> handler) {
  std::lock_guard lock(FStateLock);
  FOnTerminate.push_back(std::move(handler));
}

void TIWApplication::Terminate() {
  // The exchange lets just the first caller through, so handlers and file clean-up run once even
  // when two threads end the session together.
  if (FTerminated.exchange(true)) return;
  std::vector<std::function<void(TIWApplication&)>> handlers;
  {
    std::lock_guard lock(FStateLock);
    // Swapped out so that the handlers run without FStateLock, which AddOnTerminate and
    // GetLastAccess take.
    handlers.swap(FOnTerminate);
  }
  // A failing clean-up handler must not keep the session's files alive.
  for (auto& h : handlers) {
    try {
      h(*this);
    } catch (...) {
    }
  }
  if (GServerController && GServerController->GetOnCloseSession()) {
    try {
      GServerController->GetOnCloseSession()(*this);
    } catch (...) {
    }
  }
  // The files go after the handlers have run, so a handler can still read them.
  TIWAppCache::ReleaseSession(*this);
  if (GServerController) {
    std::error_code ec;
    std::filesystem::remove_all(GServerController->GetUserCacheRoot() + FID, ec);
  }
  TIWDiskQuota::SessionEnded(*this);
}

std::chrono::steady_clock::time_point TIWApplication::GetLastAccess() const {
  std::lock_guard lock(FStateLock);
  return FLastAccess;
}

void TIWApplication::Touch() {
  // A session with an owner is stamped by Used, which also moves it to the recent end of its
  // lists; without one only the time is set.
  if (FOwner) return FOwner->Used(*this, false);
  auto now = ClockNow();
  std::lock_guard lock(FStateLock);
  FLastAccess = now;
}

void TIWApplication::MarkReturned() {
  // Only the first call reaches Used. FReturned is set before the entry moves to FUsed, a gap that
  // TakeIdle checks for.
  if (!FReturned.exchange(true) && FOwner) FOwner->Used(*this, true);
}

void TIWApplication::BeginRequest() {
  // Counted before the touch, so expiry and eviction pass the session over while the touch is
  // still under way.
  ++FActiveRequests;
  Touch();
}

void TIWApplication::EndRequest() {
  // Stamped before the count drops; the other way round, a session whose long request just ended
  // could look expired by its old time.
  Touch();
  --FActiveRequests;
}

// ---------------------------------------------------------------------------
// TIWRequestReplySwap

TIWRequestReplySwap::TIWRequestReplySwap(TIWApplication& session, THttpRequest* request,
                                         THttpReply* reply)
    : FSession(session), FRequest(session.GetRequest()), FReply(session.GetResponse()) {
  // This throws when the session is not bound to the calling thread, so the binding must come
  // before the swap.
  session.SetRequest(request);
  session.SetResponse(reply);
}

TIWRequestReplySwap::~TIWRequestReplySwap() {
  // The binding may have changed under us; restore only what is still ours.
  if (gGetWebApplicationThreadVar() == &FSession) {
    FSession.SetRequest(FRequest);
    FSession.SetResponse(FReply);
  }
}

// ---------------------------------------------------------------------------
// TIWSessions

TIWSessions& GSessions() {
  static TIWSessions sessions;
  return sessions;
}

TIWApplicationPtr TIWSessions::New(std::string_view userAgent, std::string_view remoteAddr, int maxCount) {
  TIWSessionLimits limits;
  limits.MaxSessions = maxCount;
  return New(userAgent, remoteAddr, limits);
}

// The limit checks and the listing happen under one hold of FLock, so two callers cannot both take
// the last free place. A refusal answers null, with the reason in `refusal` when the caller passes
// one.
TIWApplicationPtr TIWSessions::New(std::string_view userAgent, std::string_view remoteAddr,
                                   const TIWSessionLimits& limits, TIWSessionRefusal* refusal) {
  TIWSessionRefusal why = TIWSessionRefusal::srNone;
  TIWApplicationPtr session, evicted;
  const auto now = ClockNow();
  {
    std::lock_guard lock(FLock);
    // Pruning waits until the address table outgrows the session list by more than 1024, as it
    // scans the whole table. It has to come before the reference to this address's record is
    // taken, because it may erase that record.
    if (FByAddress.size() > FByAppID.size() + 1024) PruneAddresses(limits, now);
    const std::string addressKey = AddressKey(remoteAddr);
    const std::string networkKey = IWAddressNetwork(remoteAddr, limits.SessionPrefixIPv4, limits.SessionPrefixIPv6);
    TAddress& address = FByAddress[addressKey];
    if (limits.NewSessionsPerAddress > 0) {
      address.Allowance = AllowanceAt(address.Allowance, address.Refilled, limits, now);
      address.Refilled = now;
    }
    // Eviction is tried last, so a visitor refused for its address costs nobody a session.
    if (limits.MaxSessionsPerAddress > 0 && address.Alive >= limits.MaxSessionsPerAddress)
      why = TIWSessionRefusal::srAddressFull;
    else if (limits.NewSessionsPerAddress > 0 && address.Allowance < 1)
      why = TIWSessionRefusal::srAddressRate;
    else if (limits.MaxSessions > 0 && FByAppID.size() >= static_cast<std::size_t>(limits.MaxSessions) &&
             !(evicted = TakeToMakeRoom(networkKey)))
      why = TIWSessionRefusal::srFull;
    if (why == TIWSessionRefusal::srNone) {
      std::string appID;
      // The instance's route leads the AppID: a proxy routes by it.
      const std::string route = GServerController && !GServerController->GetSessionRoute().empty()
                                    ? GServerController->GetSessionRoute() + "."
                                    : std::string();
      do {
        appID = route + detail::SecureRandomHex(16);
      } while (FByAppID.count(appID));
      session = std::make_shared<TIWApplication>(detail::SecureRandomHex(16), appID, std::string(userAgent),
                                                 std::string(remoteAddr));
      auto entry = std::make_unique<TIWSessionEntry>();
      entry->Session = session;
      entry->Address = addressKey;
      // Looked up only now, because the eviction above may have erased this very network.
      std::unique_ptr<TNetwork>& network = FByNetwork[networkKey];
      if (network) {
        FByHolding.erase(network.get());
      } else {
        network = std::make_unique<TNetwork>();
        network->Key = networkKey;
        network->Made = ++FNetworksMade;
      }
      entry->Network = network.get();
      entry->InNetwork = network->Sessions.insert(network->Sessions.end(), entry.get());
      FByHolding.insert(network.get());
      // A session starts among the never used and moves to FUsed at the first MarkReturned.
      entry->InOrder = FNeverUsed.insert(FNeverUsed.end(), entry.get());
      session->FOwner = this;
      session->FEntry = entry.get();
      FByAppID.emplace(appID, std::move(entry));
      ++address.Alive;
      // Only a session really made uses up allowance; a refusal takes nothing.
      if (limits.NewSessionsPerAddress > 0) address.Allowance -= 1;
    }
  }
  // TakeIdle handed this session over locked, so the same thread unlocks it once it has ended.
  if (evicted) {
    // Ended outside the list's lock: its handlers may look at the list.
    evicted->Terminate();
    evicted->Unlock();
  }
  if (refusal) *refusal = why;
  if (!session) return nullptr;
  // Called without the list's lock and with the session already listed, so the handler may look it
  // up.
  if (GServerController && GServerController->GetOnNewSession())
    GServerController->GetOnNewSession()(*session);
  return session;
}

// Sessions whose browser never came back go first. Then networks are tried from the largest down,
// but only those holding more than the newcomer's: if that one holds 2, a network of 5 may lose a
// session and a network of 2 ends the search. Null means nothing could be taken.
TIWApplicationPtr TIWSessions::TakeToMakeRoom(const std::string& network) {
  if (TIWApplicationPtr session = TakeIdle(FNeverUsed)) return session;
  auto own = FByNetwork.find(network);
  const std::size_t held = own == FByNetwork.end() ? 0 : own->second->Sessions.size();
  for (TNetwork* holder : FByHolding) {
    if (holder->Sessions.size() <= held) break;
    if (TIWApplicationPtr session = TakeIdle(holder->Sessions)) return session;
  }
  return nullptr;
}

// Walks from the least recently used end while the caller holds FLock. The session is returned
// locked and already off the list.
TIWApplicationPtr TIWSessions::TakeIdle(const TEntries& entries) {
  // Only sessions in use are passed over: at most one for each request
  // running.
  for (TIWSessionEntry* entry : entries) {
    TIWApplicationPtr session = entry->Session;
    // A session somebody holds locked is in use; it stays locked by us until
    // it has ended, so no request of it runs in between.
    if (session->GetActiveRequests() > 0 || !session->TryLock()) continue;
    // Asked again under the session's lock, as a request may have begun since the first look. A
    // session marked returned but not yet moved to FUsed has its browser back, so it is spared
    // too.
    if (session->GetActiveRequests() > 0 || (!entry->Used && session->GetReturned())) {
      session->Unlock();
      continue;
    }
    // This erases the element the loop stands on and destroys the entry, so the loop must be left
    // at once.
    Unlist(*entry);
    return session;
  }
  return nullptr;
}

void TIWSessions::Used(TIWApplication& session, bool returned) {
  std::lock_guard lock(FLock);
  // The time is taken under the list's lock: the order of use is the order
  // of the times.
  const auto now = ClockNow();
  {
    std::lock_guard state(session.FStateLock);
    session.FLastAccess = now;
  }
  TIWSessionEntry* entry = session.FEntry;
  // Unlist and Clear set FEntry to null, so a session already off the list just gets its time.
  if (!entry) return;
  if (returned && !entry->Used) {
    // splice moves the node itself, so InOrder stays valid and now points into FUsed.
    FUsed.splice(FUsed.end(), FNeverUsed, entry->InOrder);
    entry->Used = true;
  } else {
    TEntries& order = entry->Used ? FUsed : FNeverUsed;
    order.splice(order.end(), order, entry->InOrder);
  }
  TEntries& ofNetwork = entry->Network->Sessions;
  // The length of the list does not change, so the network can stay in FByHolding meanwhile.
  ofNetwork.splice(ofNetwork.end(), ofNetwork, entry->InNetwork);
}

// Takes a session out of every index. The caller holds FLock, and the entry no longer exists on
// return.
void TIWSessions::Unlist(TIWSessionEntry& entry) {
  // A copy, because the last line destroys the entry, and the session is still needed until then.
  const TIWApplicationPtr session = entry.Session;
  auto address = FByAddress.find(entry.Address);
  // The record stays even at zero, so ending sessions does not win back the allowance spent on
  // them.
  if (address != FByAddress.end() && address->second.Alive > 0) --address->second.Alive;
  (entry.Used ? FUsed : FNeverUsed).erase(entry.InOrder);
  TNetwork* network = entry.Network;
  FByHolding.erase(network);
  network->Sessions.erase(entry.InNetwork);
  if (network->Sessions.empty()) {
    // A copy, because network->Key dies with the network while the map is erasing it.
    const std::string key = network->Key;
    FByNetwork.erase(key);
  } else {
    FByHolding.insert(network);
  }
  session->FEntry = nullptr;
  FByAppID.erase(session->GetAppID());
}

void TIWSessions::PruneAddresses(const TIWSessionLimits& limits, std::chrono::steady_clock::time_point now) {
  // A full allowance is what a fresh record would get, so dropping such an address loses nothing.
  const auto full = [&](const TAddress& a) {
    return limits.NewSessionsPerAddress <= 0 ||
           AllowanceAt(a.Allowance, a.Refilled, limits, now) >= limits.NewSessionsPerAddress;
  };
  std::erase_if(FByAddress, [&](const auto& entry) { return entry.second.Alive == 0 && full(entry.second); });
  if (FByAddress.size() > kMaxIdleAddresses + FByAppID.size())
    std::erase_if(FByAddress, [](const auto& entry) { return entry.second.Alive == 0; });
}

std::chrono::steady_clock::duration TIWSessions::Lifetime(bool returned) const {
  std::chrono::steady_clock::duration timeout = std::chrono::minutes(GServerController->GetSessionTimeout());
  const int grace = GServerController->GetSessionGraceTime();
  // With a timeout of 20 minutes and a grace of 60 seconds, a session not yet returned to lasts 60
  // seconds and a returned one 20 minutes. A grace of 0 turns the shorter limit off.
  if (!returned && grace > 0) timeout = std::min(timeout, std::chrono::steady_clock::duration(std::chrono::seconds(grace)));
  return timeout;
}

bool TIWSessions::IsExpired(const TIWApplication& session) const {
  if (!GServerController || session.GetActiveRequests() > 0) return false;
  return GServerController->Now() - session.GetLastAccess() > Lifetime(session.GetReturned());
}

TIWSessions::TIWSessions() = default;

TIWSessions::~TIWSessions() {
  // Sessions held elsewhere may outlive the list; with FOwner null their Touch no longer reaches
  // into it.
  for (auto& [appID, entry] : FByAppID) {
    entry->Session->FEntry = nullptr;
    entry->Session->FOwner = nullptr;
  }
}

TIWApplicationPtr TIWSessions::LookUp(std::string_view appID) {
  TIWApplicationPtr session;
  {
    std::lock_guard lock(FLock);
    auto it = FByAppID.find(appID);
    if (it == FByAppID.end()) return nullptr;
    // The shared pointer keeps the session alive once the lock is dropped, and the lock must be
    // dropped because Remove takes it again.
    session = it->second->Session;
  }
  if (session->GetTerminated()) return nullptr;
  if (IsExpired(*session)) {
    Remove(session);
    return nullptr;
  }
  return session;
}

TIWApplicationPtr TIWSessions::LookUpByID(std::string_view id) {
  std::lock_guard lock(FLock);
  // A walk of the whole list, since the index is by AppID. Expiry is not checked here.
  for (const auto& [appID, entry] : FByAppID)
    if (entry->Session->GetID() == id) return entry->Session;
  return nullptr;
}

std::vector<std::string> TIWSessions::SessionIDs() const {
  std::vector<std::string> ids;
  {
    std::lock_guard lock(FLock);
    ids.reserve(FByAppID.size());
    for (const auto& [appID, entry] : FByAppID) ids.push_back(entry->Session->GetID());
  }
  // The map runs in AppID order, which says nothing about the order of the IDs.
  std::sort(ids.begin(), ids.end());
  return ids;
}

int TIWSessions::Count() const {
  std::lock_guard lock(FLock);
  return static_cast<int>(FByAppID.size());
}

int TIWSessions::ExpireSessions() {
  if (!GServerController) return 0;
  std::vector<TIWApplicationPtr> candidates;
  {
    std::lock_guard lock(FLock);
    const auto now = GServerController->Now();
    // The two lists have different lifetimes. Within each one the access times rise, so a scan can
    // stop at the first session that is young enough.
    for (const bool returned : {false, true}) {
      const auto lifetime = Lifetime(returned);
      for (TIWSessionEntry* entry : returned ? FUsed : FNeverUsed) {
        // The rest were used later.
        if (now - entry->Session->GetLastAccess() <= lifetime) break;
        if (entry->Session->GetActiveRequests() == 0) candidates.push_back(entry->Session);
      }
    }
  }
  int ended = 0;
  for (const auto& session : candidates) {
    // A session somebody holds locked is in use, whatever its clock says.
    if (!session->TryLock()) continue;
    // Checked again under the session's lock: a request may have touched the session since it was
    // gathered.
    bool expired = IsExpired(*session);
    session->Unlock();
    if (!expired) continue;
    Remove(session);
    ++ended;
  }
  return ended;
}

void TIWSessions::Remove(const TIWApplicationPtr& session) {
  if (!session) return;
  {
    std::lock_guard lock(FLock);
    auto it = FByAppID.find(session->GetAppID());
    // A session already off the list is skipped here, and Terminate below does nothing if it has
    // run before.
    if (it != FByAppID.end() && it->second->Session == session) Unlist(*it->second);
  }
  session->Terminate();
}

void TIWSessions::Clear() {
  std::vector<TIWApplicationPtr> all;
  {
    std::lock_guard lock(FLock);
    for (auto& [appID, entry] : FByAppID) {
      // Set to null before the entries are destroyed. FOwner stays, so a later Touch still reaches
      // Used and stops at the null entry.
      entry->Session->FEntry = nullptr;
      all.push_back(entry->Session);
    }
    // The lists and FByHolding hold plain pointers, so they are emptied before the maps that own
    // the networks and entries.
    FNeverUsed.clear();
    FUsed.clear();
    FByHolding.clear();
    FByNetwork.clear();
    FByAppID.clear();
    FByAddress.clear();
  }
  for (auto& session : all) session->Terminate();
}

}  // namespace iw

// The server controller: the application-wide settings of the web framework
// (URL base, folders, session handling, debug switches) and the hooks the
// application plugs in (main form, new and closed sessions, the request
// dispatcher of the page layer).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/classes/Component.h"
#include "platform/web/IWProxy.h"

namespace iw {

class TIWApplication;
class TIWAppForm;  // the page layer's application form
class TIWRequestDispatcher;

/// How the browser carries its session between requests.
enum class TIWSessionTrackingMethod {
  tmCookie,  ///< an HttpOnly, SameSite=Lax cookie
  tmURL      ///< the session's AppID as the first path segment after the URL base
};

/// The clock that session expiry reads; tests replace it.
using TIWClock = std::function<std::chrono::steady_clock::time_point()>;
/// Creates the first form of a new session (called by the page layer).
using TIWMainFormFactory = std::function<TIWAppForm*(TIWApplication&)>;
/// A session event (new session, closing session).
using TIWSessionEvent = std::function<void(TIWApplication&)>;

/// The framework's version text.
inline constexpr const char* IW_VERSION = "14.2.0";
/// Name of the cookie that carries the session's AppID.
inline constexpr const char* IW_SESSION_COOKIE = "IW_SESSIONID";

/// Application-wide settings and hooks of the web framework. One instance is
/// the global `GServerController` (the first one created registers itself;
/// it unregisters, ends all sessions and empties the file cache when it is
/// destroyed). Settings are read by request threads: change them before the
/// server starts. It is a component: application-wide components (a lock
/// indicator, say) are owned by it and found with FindComponent.
class TIWServerControllerBase : public rtl::TComponent {
  RTL_DECLARE_CLASS(TIWServerControllerBase, rtl::TComponent)

 public:
  TIWServerControllerBase();
  ~TIWServerControllerBase() override;

  /// The path below which the application lives ("" or "/app"); stored
  /// without a trailing "/" except for the root "/", which becomes "".
  const std::string& GetURLBase() const { return FURLBase; }
  void SetURLBase(std::string value);
  /// The web files folder served as static files; always ends with "/".
  const std::string& GetContentPath() const { return FContentPath; }
  void SetContentPath(std::string value);
  /// The cache folder; always ends with "/". "imgcache/" below it holds the
  /// application's cached files, "userimgcache/<session id>/" each session's
  /// (removed with the session). Default: "<temp>/iwcache-<pid>/", removed
  /// when this controller ends; a server removes those of processes that are
  /// gone when it starts (IWCacheFolders.h). One folder per server process:
  /// a server empties its "userimgcache/" of sessions it does not know.
  const std::string& GetCacheDir() const { return FCacheDir; }
  void SetCacheDir(std::string value);
  /// The folder of the program's own saved queries, which the SQL builder
  /// loads by name when the session saved none of that name (a visitor's
  /// saves go to the session's folder, never here): keep it outside the web
  /// files folder. Default: "queries/" beside the web files folder; always
  /// ends with "/".
  std::string GetQueryFolder() const;
  void SetQueryFolder(std::string value);
  /// The folder of the files components read and write for the program on
  /// the server (a spreadsheet's imports and exports by relative name);
  /// always ends with "/". Keep it outside the web files folder: what lies
  /// there is served to anyone. Default: DefaultDataDir().
  const std::string& GetDataDir() const { return FDataDir; }
  void SetDataDir(std::string value);
  /// "data/" in the working directory, beside the default web files folder.
  static std::string DefaultDataDir();
  /// The application cache folder: cache folder + "imgcache/" (created).
  std::string GetAppCacheDir() const;
  /// The root of the per-session folders: cache folder + "userimgcache/".
  std::string GetUserCacheRoot() const;

  bool GetJavaScriptDebug() const { return FJavaScriptDebug; }
  void SetJavaScriptDebug(bool value) { FJavaScriptDebug = value; }
  TIWSessionTrackingMethod GetSessionTrackingMethod() const { return FTracking; }
  void SetSessionTrackingMethod(TIWSessionTrackingMethod value) { FTracking = value; }
  /// Whether the AppID travels in the URL (session-in-URL).
  bool GetSessionInURL() const { return FTracking == TIWSessionTrackingMethod::tmURL; }
  /// Minutes of inactivity after which a session ends.
  int GetSessionTimeout() const { return FSessionTimeout; }
  void SetSessionTimeout(int minutes) { FSessionTimeout = minutes; }
  /// Milliseconds a request waits for its session's lock before it is
  /// answered 503 "Server Busy!".
  int GetSessionLockTimeout() const { return FSessionLockTimeout; }
  void SetSessionLockTimeout(int ms) { FSessionLockTimeout = ms; }
  /// Seconds a new session lives when the browser never comes back with its
  /// id (a visitor that drops the cookie); default 60. Once a second request
  /// of the session arrives, SessionTimeout applies.
  int GetSessionGraceTime() const { return FSessionGraceTime; }
  void SetSessionGraceTime(int seconds) { FSessionGraceTime = seconds; }
  /// Most sessions alive at once (default 5000; 0: no limit). A page
  /// request that would start one more ends an idle session (no request in
  /// it) and takes its place: the one idle longest whose browser never came
  /// back with its id (see SessionGraceTime); when every session has been
  /// used, the one idle longest of the network (SessionPrefixIPv4/IPv6) that
  /// holds the most sessions, if it holds more than the visitor's own
  /// network. When none may give way the request is answered 503 "Server
  /// Busy!".
  int GetMaxSessions() const { return FMaxSessions; }
  void SetMaxSessions(int value) { FMaxSessions = value; }
  /// The networks MaxSessions counts sessions by: the leading bits of an
  /// IPv4 address (default 24; 32: each address alone) and of an IPv6
  /// address (default 48; 128: each address alone).
  int GetSessionPrefixIPv4() const { return FSessionPrefixIPv4; }
  void SetSessionPrefixIPv4(int bits) { FSessionPrefixIPv4 = bits; }
  int GetSessionPrefixIPv6() const { return FSessionPrefixIPv6; }
  void SetSessionPrefixIPv6(int bits) { FSessionPrefixIPv6 = bits; }
  /// Most sessions alive at once that one client address started (default
  /// 100; 0: no limit); a page request beyond it is answered 429. Behind a
  /// reverse proxy every session comes from the proxy's address: see
  /// docs/deployment.md.
  int GetMaxSessionsPerAddress() const { return FMaxSessionsPerAddress; }
  void SetMaxSessionsPerAddress(int value) { FMaxSessionsPerAddress = value; }
  /// Most sessions one client address may start per NewSessionsInterval
  /// (default 30; 0: no limit), refilled evenly over the interval; beyond
  /// it a page request is answered 429 with Retry-After.
  int GetNewSessionsPerAddress() const { return FNewSessionsPerAddress; }
  void SetNewSessionsPerAddress(int value) { FNewSessionsPerAddress = value; }
  /// Seconds of the NewSessionsPerAddress rate (default 60).
  int GetNewSessionsInterval() const { return FNewSessionsInterval; }
  void SetNewSessionsInterval(int seconds) { FNewSessionsInterval = seconds; }
  /// Most forms one session keeps (default 10; 0: no limit). After a request
  /// that leaves more, the forms shown longest ago are freed (never the
  /// active one, nor a form never shown); a later callback or post of a freed
  /// form's page makes the browser load that page again.
  int GetMaxSessionForms() const { return FMaxSessionForms; }
  void SetMaxSessionForms(int value) { FMaxSessionForms = value; }

  // --- connection limits of the HTTP server (read when it starts) ---
  /// Seconds within which a request's line and headers must have arrived in
  /// full, however slowly they trickle (default 10); the connection is then
  /// answered 408 and closed.
  int GetHeaderTimeout() const { return FHeaderTimeout; }
  void SetHeaderTimeout(int seconds) { FHeaderTimeout = seconds; }
  /// Most header lines of one request (default 100); more: 431.
  int GetMaxHeaderCount() const { return FMaxHeaderCount; }
  void SetMaxHeaderCount(int value) { FMaxHeaderCount = value; }
  /// Most bytes of a request's line and headers together (default 32768);
  /// more: 431.
  int GetMaxHeaderBytes() const { return FMaxHeaderBytes; }
  void SetMaxHeaderBytes(int value) { FMaxHeaderBytes = value; }
  /// Most open connections (default 512). When they are all taken, the
  /// connection that has waited longest for a request (idle keep-alive, or
  /// its head still arriving) is closed for a new one; when every one has a
  /// complete request the new one is answered 503 and closed.
  int GetMaxConnections() const { return FMaxConnections; }
  void SetMaxConnections(int value) { FMaxConnections = value; }
  /// Most open connections from one client address (default 64; 0: no
  /// limit); more are answered 503 and closed.
  int GetMaxConnectionsPerAddress() const { return FMaxConnectionsPerAddress; }
  void SetMaxConnectionsPerAddress(int value) { FMaxConnectionsPerAddress = value; }

  // --- several instances behind a reverse proxy (docs/deployment.md) ---
  /// The reverse proxies in front of the server: addresses and networks
  /// separated by commas or blanks ("127.0.0.1, 10.0.0.0/8"; default none).
  /// Only on a request from one of them are X-Forwarded-For, -Proto and
  /// -Host read: the visitor's address (session limits), scheme and host
  /// (the origin check, absolute URLs) come from them; connections from them
  /// are not counted by MaxConnectionsPerAddress (the proxy limits each
  /// visitor's connections). Throws rtl::Exception on an entry that is no
  /// address or network.
  const std::string& GetTrustedProxies() const { return FTrustedProxies; }
  void SetTrustedProxies(std::string value);
  const TIWAddressList& GetTrustedProxyList() const { return FTrustedProxyList; }
  /// This instance's route (1 to 16 of [a-z0-9]; default "": none). Every
  /// AppID it makes starts with the route and a dot ("a1.0f3c..."), so a
  /// proxy sends each session's requests to the instance that holds it by
  /// the session cookie alone. Throws rtl::Exception on another text.
  const std::string& GetSessionRoute() const { return FSessionRoute; }
  void SetSessionRoute(std::string value);

  // --- posted inputs (read per request) ---
  /// Most values one posted list of an input may hold: a multiple
  /// drop-down's selection, a check-box list's checked values, a
  /// multi-select's moves (default 10000; 0: no limit). A longer list is
  /// refused whole: the input raises and keeps what it had.
  int GetMaxPostedListItems() const { return FMaxPostedListItems; }
  void SetMaxPostedListItems(int value) { FMaxPostedListItems = value; }
  /// Most bytes of one such posted list (default 1 MiB; 0: no limit).
  std::int64_t GetMaxPostedListBytes() const { return FMaxPostedListBytes; }
  void SetMaxPostedListBytes(std::int64_t bytes) { FMaxPostedListBytes = bytes; }
  static constexpr int kDefaultMaxPostedListItems = 10000;
  static constexpr std::int64_t kDefaultMaxPostedListBytes = 1024 * 1024;

  // --- compression of answers (IWCompression.h; read per request) ---
  /// Whether answers are compressed for clients that accept it (default
  /// true). The coding is brotli or gzip, whichever the request's
  /// Accept-Encoding prefers (brotli on a tie).
  bool GetCompression() const { return FCompression; }
  void SetCompression(bool value) { FCompression = value; }
  /// Brotli quality 0..11 (default 5: near the size of the highest
  /// qualities at a small fraction of their time).
  int GetBrotliQuality() const { return FBrotliQuality; }
  void SetBrotliQuality(int value) { FBrotliQuality = value; }
  /// Gzip level 1..9 (default 6).
  int GetGzipLevel() const { return FGzipLevel; }
  void SetGzipLevel(int value) { FGzipLevel = value; }
  /// Answers smaller than this many bytes go out uncompressed (default 1024).
  std::int64_t GetCompressionMinSize() const { return FCompressionMinSize; }
  void SetCompressionMinSize(std::int64_t bytes) { FCompressionMinSize = bytes; }
  /// Bytes of memory for compressed copies of static files (default 32 MiB;
  /// read when the server starts). Each file is compressed once per version;
  /// a file whose copy does not fit goes out uncompressed. 0: static files
  /// are never compressed.
  std::int64_t GetCompressedFilesCacheSize() const { return FCompressedFilesCacheSize; }
  void SetCompressedFilesCacheSize(std::int64_t bytes) { FCompressedFilesCacheSize = bytes; }

  /// Bytes one session may have written on its behalf (cache files, saved
  /// pictures, uploads; see IWDiskQuota.h). Default 50 MB; 0: no limit.
  std::int64_t GetSessionDiskQuota() const { return FSessionDiskQuota; }
  void SetSessionDiskQuota(std::int64_t bytes) { FSessionDiskQuota = bytes; }
  /// Bytes all sessions together may have written. Default 2 GB; 0: no limit.
  std::int64_t GetTotalDiskQuota() const { return FTotalDiskQuota; }
  void SetTotalDiskQuota(std::int64_t bytes) { FTotalDiskQuota = bytes; }
  /// Files one session's uploads and cache files may create (see
  /// IWDiskQuota.h). Default
  /// 1000; 0: no limit.
  int GetSessionFileQuota() const { return FSessionFileQuota; }
  void SetSessionFileQuota(int files) { FSessionFileQuota = files; }
  /// Pixels of a picture a browser posts (a signature, a chart or a page
  /// drawn to an image), read from its header before it is decoded: a small
  /// file can claim a size whose decoding takes gigabytes. Default 16 M
  /// (4096 x 4096); 0: only the decoder's own bound.
  std::int64_t GetMaxPicturePixels() const { return FMaxPicturePixels; }
  void SetMaxPicturePixels(std::int64_t pixels) { FMaxPicturePixels = pixels; }

  const std::string& GetAppName() const { return FAppName; }
  void SetAppName(std::string value) { FAppName = std::move(value); }
  /// The application's title, used by message dialogs of the custom kind.
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(std::string value) { FTitle = std::move(value); }
  /// The URL the application is reached at ("http://127.0.0.1:8888/app/");
  /// the server sets it when it starts unless the application set one.
  std::string GetApplicationURL() const;
  void SetApplicationURL(std::string value);
  /// The framework's version text ("14.2.0").
  std::string GetVersion() const { return IW_VERSION; }
  /// Whether the application runs inside another web server as a library.
  /// This server is stand-alone: always false.
  bool GetIsLibrary() const { return false; }
  /// Whether the controller lives in a designer rather than a server.
  bool GetIsDesign() const { return FIsDesign; }
  void SetIsDesign(bool value) { FIsDesign = value; }

  /// The address the server listens on (default "127.0.0.1").
  const std::string& GetBoundIP() const { return FBoundIP; }
  void SetBoundIP(std::string value) { FBoundIP = std::move(value); }
  /// The port the server listens on (0: any free port).
  int GetPort() const { return FPort; }
  void SetPort(int value) { FPort = value; }

  const TIWMainFormFactory& GetMainFormFactory() const { return FMainFormFactory; }
  void SetMainFormFactory(TIWMainFormFactory factory) { FMainFormFactory = std::move(factory); }
  /// Called on the request's thread for every new session.
  void SetOnNewSession(TIWSessionEvent handler) { FOnNewSession = std::move(handler); }
  const TIWSessionEvent& GetOnNewSession() const { return FOnNewSession; }
  /// Called when a session ends (expiry or shut-down), before its folders go.
  void SetOnCloseSession(TIWSessionEvent handler) { FOnCloseSession = std::move(handler); }
  const TIWSessionEvent& GetOnCloseSession() const { return FOnCloseSession; }

  /// The dispatcher of page, callback and submit requests (never null: a
  /// default one answers 404 until the page layer installs its own).
  std::shared_ptr<TIWRequestDispatcher> GetDispatcher() const;
  void SetDispatcher(std::shared_ptr<TIWRequestDispatcher> dispatcher);

  /// The clock of session expiry (steady_clock unless replaced).
  std::chrono::steady_clock::time_point Now() const;
  void SetClock(TIWClock clock);

 private:
  std::string FURLBase, FContentPath, FCacheDir, FAppName, FTitle, FApplicationURL;
  std::string FTrustedProxies, FSessionRoute, FQueryFolder;
  std::string FDataDir;
  TIWAddressList FTrustedProxyList;
  std::string FBoundIP = "127.0.0.1";
  int FPort = 8888;
  bool FJavaScriptDebug = false, FIsDesign = false;
  TIWSessionTrackingMethod FTracking = TIWSessionTrackingMethod::tmCookie;
  int FSessionTimeout = 10;
  int FSessionLockTimeout = 30000;
  std::int64_t FSessionDiskQuota = 50ll * 1024 * 1024;
  std::int64_t FTotalDiskQuota = 2048ll * 1024 * 1024;
  int FSessionFileQuota = 1000;
  std::int64_t FMaxPicturePixels = 16ll * 1024 * 1024;
  int FSessionGraceTime = 60, FMaxSessions = 5000;
  int FSessionPrefixIPv4 = 24, FSessionPrefixIPv6 = 48;
  int FMaxSessionsPerAddress = 100, FNewSessionsPerAddress = 30, FNewSessionsInterval = 60;
  int FMaxSessionForms = 10;
  int FHeaderTimeout = 10, FMaxHeaderCount = 100, FMaxHeaderBytes = 32768;
  int FMaxConnections = 512, FMaxConnectionsPerAddress = 64;
  int FMaxPostedListItems = kDefaultMaxPostedListItems;
  std::int64_t FMaxPostedListBytes = kDefaultMaxPostedListBytes;
  bool FCompression = true;
  int FBrotliQuality = 3, FGzipLevel = 6;
  std::int64_t FCompressionMinSize = 1024, FCompressedFilesCacheSize = 32ll * 1024 * 1024;
  TIWMainFormFactory FMainFormFactory;
  TIWSessionEvent FOnNewSession, FOnCloseSession;
  mutable std::mutex FHookLock;  // guards the dispatcher, the clock and the URL
  std::shared_ptr<TIWRequestDispatcher> FDispatcher;
  TIWClock FClock;
};

/// The application's server controller, or null when none exists.
extern TIWServerControllerBase* GServerController;

}  // namespace iw

/*
 * Carries out HTTP requests through libcurl and turns its results into the client's replies and
 * exceptions. The public Get, Post and Put overloads build a body and call DoRequest, which loops
 * over redirects; each hop is one Exchange, which sets up a handle, runs it and fills FResponse.
 * While it runs, callbacks gather the reply in a TTransfer, and what goes wrong in them is raised
 * only after libcurl has returned. Handles and idle connections belong to the calling thread,
 * while the default CA file and the proxy switch are process-wide behind a mutex. Overloads that
 * return a string decode the body by its character set; those with a response stream write its
 * bytes as they are.
 */
#include "platform/net/IdHTTP.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Unicode.h"

namespace net {

namespace {

// Counts all header lines of one transfer together, those of interim replies included.
constexpr std::size_t MaxHeaderBytes = 64 * 1024;

// Changes ASCII letters only, whatever the locale; bytes of a UTF-8 sequence pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Lower(x) == Lower(y);
         });
}

// Returns a view into the argument, so the text behind it must outlive the result.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The characters HTTP allows in a header name: bytes 33 to 126 without the separators listed here.
bool IsTokenChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b <= 32 || b >= 127) return false;
  return std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

void CheckHeader(std::string_view name, std::string_view value) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
    throw EIdException("Invalid request header name \"" + rtl::SanitizeUtf8(name) + "\"");
  // A line break in a value would start another header line, and a NUL would cut the line short
  // when it is passed on as a C string. The length 3 is given because the view would otherwise end
  // before the NUL.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw EIdException("The request header \"" + std::string(name) + "\" holds a line break");
}

using TClock = std::chrono::steady_clock;

// Guards both settings below, which are to be touched only while it is held.
std::mutex& ConfigMutex() {
  static std::mutex m;
  return m;
}
std::string& DefaultCAFile() {
  static std::string path;
  return path;
}
bool& ProxyFromEnvironment() {
  static bool on = false;
  return on;
}

/// One transfer's reply as the callbacks collect it, and how far it got.
struct TTransfer {
  // In decoded bytes, as OnBody counts them.
  std::size_t Limit = 0;
  std::string Body;
  bool TooLarge = false;
  std::size_t HeaderBytes = 0;
  std::string StatusLine;
  std::vector<std::pair<std::string, std::string>> Fields;
  std::exception_ptr Failure;  // raised in a callback, thrown once libcurl has returned
  // Decides whether a time-out is reported as one of connecting or of reading; ReadDeadline has a
  // meaning only once this is set.
  bool Connected = false;
  int ReadTimeoutMs = 0;
  TClock::time_point ReadDeadline;
};

// libcurl hands over one header line per call and ends the transfer when the result differs from
// the length. Exceptions are kept in Failure since they must not pass through libcurl's C code.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<TTransfer*>(user);
  std::size_t length = size * count;
  if (!t.Body.empty()) return length;  // trailers after a chunked body are passed over
  try {
    t.HeaderBytes += length;
    if (t.HeaderBytes > MaxHeaderBytes) throw EIdHTTPReplyError("The reply's header section is larger than 64 KiB");
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {  // a new status block: an interim 1xx reply is replaced
      t.StatusLine = std::string(line);
      t.Fields.clear();
    } else if (line.empty()) {
    } else if ((line.front() == ' ' || line.front() == '\t') && !t.Fields.empty()) {  // a folded line goes on
      // "X-Note: a" followed by "   b" is kept as the single value "a b".
      t.Fields.back().second += " " + std::string(Trim(line));
    } else {
      auto colon = line.find(':');
      if (colon == std::string_view::npos || colon == 0)
        throw EIdHTTPReplyError("The server's reply has a malformed header line");
      // The name ends at the first colon, so a value may hold more of them; an empty value is
      // accepted.
      t.Fields.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
  } catch (...) {
    t.Failure = std::current_exception();
    return 0;
  }
  return length;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<TTransfer*>(user);
  std::size_t length = size * count;
  // Checked before appending, so Body never exceeds the limit: with 90 bytes held and a limit of
  // 100, a piece of 16 is refused whole. Exchange looks at TooLarge, since libcurl itself reports
  // only a failed write.
  if (t.Body.size() + length > t.Limit) {  // decoded bytes count: a small gzip reply cannot grow past it
    t.TooLarge = true;
    return 0;
  }
  t.Body.append(data, length);
  return length;
}

/// The connection stands (new or reused, TLS done): the read time-out starts.
int OnConnected(void* user, char*, char*, int, int) {
  auto& t = *static_cast<TTransfer*>(user);
  t.Connected = true;
  // Set once for the whole reply and not moved by arriving data. A redirect's next hop is a new
  // transfer and gets the full time again.
  t.ReadDeadline = TClock::now() + std::chrono::milliseconds(t.ReadTimeoutMs);
  return CURL_PREREQFUNC_OK;
}

/// The handles of one thread, for every client used on it. The multi handle
/// keeps what outlives a request: idle connections for keep-alive reuse, the
/// name cache and the loaded CA store, so that the thread's next request to
/// the same server, from any client, skips the connect, the handshake and the
/// store's load. One easy handle waits between requests (its options are
/// reset each time); a request made while it is in use gets one of its own.
class TThreadHandles {
 public:
  static TThreadHandles& Get() {
    // One set per thread, released when the thread ends; as nothing is shared between threads, no
    // lock is needed.
    thread_local TThreadHandles handles;
    return handles;
  }
  TThreadHandles(const TThreadHandles&) = delete;
  TThreadHandles& operator=(const TThreadHandles&) = delete;

  CURLM* Multi() const { return FMulti; }
  CURL* TakeEasy() {
    // The slot is emptied while the handle is in use, which is how a nested request knows to make
    // its own.
    CURL* easy = std::exchange(FIdle, nullptr);
    // The reset drops the options of the previous request, among them pointers to that request's
    // own buffers.
    if (easy) curl_easy_reset(easy);
    else easy = curl_easy_init();
    if (!easy) throw EIdException("Cannot set up an HTTP transfer");
    return easy;
  }
  void GiveBack(CURL* easy) {
    // One idle handle is enough; a second one, from a nested request, is freed.
    if (FIdle) curl_easy_cleanup(easy);
    else FIdle = easy;
  }

 private:
  /// Idle connections a thread keeps open at most.
  static constexpr long MaxIdleConnections = 4;

  TThreadHandles() {
    // Global set-up runs once per process, on the first thread to get here. Its result is kept, so
    // a failure is reported on later attempts too.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) throw EIdException(std::string("Cannot set up libcurl: ") + curl_easy_strerror(init));
    FMulti = curl_multi_init();
    if (!FMulti) throw EIdException("Cannot set up libcurl's transfer handle");
    curl_multi_setopt(FMulti, CURLMOPT_MAXCONNECTS, MaxIdleConnections);
  }
  ~TThreadHandles() {
    // The easy handle goes before the multi handle whose resources it may use.
    if (FIdle) curl_easy_cleanup(FIdle);
    curl_multi_cleanup(FMulti);
  }

  CURLM* FMulti = nullptr;
  CURL* FIdle = nullptr;
};

/// Owns what one transfer hands to libcurl: an easy handle with its options
/// reset, the header list, the handle's place in the thread's multi handle.
class TEasy {
 public:
  TEasy() : FHandles(TThreadHandles::Get()), FEasy(FHandles.TakeEasy()) {}
  ~TEasy() {
    // Taking the handle out also stops a transfer left unfinished by a time-out or an exception.
    // It has to happen before the handle is given back, and the header list is freed last because
    // the handle refers to it.
    if (FAdded) curl_multi_remove_handle(FHandles.Multi(), FEasy);
    FHandles.GiveBack(FEasy);
    curl_slist_free_all(FHeaders);
  }
  TEasy(const TEasy&) = delete;
  TEasy& operator=(const TEasy&) = delete;

  template <class T>
  void Set(CURLoption option, T value) {
    // curl_easy_setopt is variadic and cannot convert its argument, so T must be exactly the type
    // the option reads. That is why callers write 1L or cast to long or curl_off_t.
    if (CURLcode rc = curl_easy_setopt(FEasy, option, value); rc != CURLE_OK)
      throw EIdException(std::string("Cannot set up the HTTP transfer: ") + curl_easy_strerror(rc));
  }
  void AddHeader(const std::string& line) {
    // A failed append returns null and leaves the old list intact; assigning only on success keeps
    // that list owned.
    curl_slist* list = curl_slist_append(FHeaders, line.c_str());
    if (!list) throw EIdException("Cannot set up the HTTP transfer: out of memory");
    FHeaders = list;
  }
  curl_slist* Headers() const { return FHeaders; }
  template <class T>
  T Info(CURLINFO info) const {
    // T must be the type libcurl stores for this info. If the query fails, the zero value is
    // returned.
    T value{};
    curl_easy_getinfo(FEasy, info, &value);
    return value;
  }

  /// Runs the transfer. Returns libcurl's result, or nothing when the read
  /// time-out ran out first (libcurl counts its own time-out from the start
  /// of the request, ours from the moment the connection stands).
  std::optional<CURLcode> Perform(const TTransfer& t) {
    CURLM* multi = FHandles.Multi();
    if (curl_multi_add_handle(multi, FEasy) != CURLM_OK) throw EIdException("Cannot start the HTTP transfer");
    // Set only after the handle was added, so the destructor does not remove one that never was.
    FAdded = true;
    for (;;) {
      int running = 0;
      if (CURLMcode mc = curl_multi_perform(multi, &running); mc != CURLM_OK)
        throw EIdException(std::string("The HTTP transfer failed: ") + curl_multi_strerror(mc));
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == FEasy) return msg->data.result;
      // The upper bound of one wait. Before the connection stands, libcurl's own timers end the
      // poll for the connect time-out; afterwards the shorter of this and the remaining read time
      // counts, so 250 ms left waits 250 and 30000 ms left waits 1000.
      int waitMs = 1000;
      if (t.Connected) {
        // Rounded up, so a fraction of a millisecond still waits instead of ending early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(t.ReadDeadline - TClock::now()).count();
        if (left <= 0) return std::nullopt;
        waitMs = static_cast<int>(std::min<decltype(left)>(left, waitMs));
      }
      if (CURLMcode mc = curl_multi_poll(multi, nullptr, 0, waitMs, nullptr); mc != CURLM_OK)
        throw EIdException(std::string("The HTTP transfer failed: ") + curl_multi_strerror(mc));
    }
  }

 private:
  // Declared before FEasy, whose initialiser takes the handle from it.
  TThreadHandles& FHandles;
  CURL* FEasy;
  curl_slist* FHeaders = nullptr;
  bool FAdded = false;
};

// Brackets keep an IPv6 address apart from the port: "fe80::1" with 8080 gives "[fe80::1]:8080".
std::string Where(const TIdURI& uri) {
  const std::string& host = uri.GetHost();
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(uri.GetPort());
}

/// The failure class and text of a transfer that did not complete.
[[noreturn]] void RaiseTransferError(CURLcode rc, const TEasy& easy, const TTransfer& t, const TIdURI& uri,
                                     int connectTimeoutMs, const std::string& caFile, const char* detail) {
  // The error buffer usually says more than the general text of the code; it stays empty when
  // libcurl had nothing to add.
  std::string why = detail[0] ? detail : curl_easy_strerror(rc);
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
      // libcurl uses one code for both phases, so the flag set by OnConnected picks the class.
      if (t.Connected)
        throw EIdReadTimeout("Read timed out: no complete reply from " + Where(uri) + " within " +
                             std::to_string(t.ReadTimeoutMs) + " ms");
      throw EIdConnectTimeout("Connect to " + Where(uri) + " timed out after " + std::to_string(connectTimeoutMs) +
                              " ms");
    case CURLE_COULDNT_RESOLVE_HOST:
      throw EIdSocketError("Cannot resolve host \"" + uri.GetHost() + "\": " + why);
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY:
      throw EIdSocketError("Cannot reach " + Where(uri) + " through the proxy: " + why);
    case CURLE_COULDNT_CONNECT: {
      // The system's own reason, such as a refused connection, is preferred; zero means none was
      // recorded.
      long err = easy.Info<long>(CURLINFO_OS_ERRNO);
      throw EIdSocketError("Cannot connect to " + Where(uri) + ": " +
                           (err ? std::string(std::strerror(static_cast<int>(err))) : why));
    }
    case CURLE_PEER_FAILED_VERIFICATION: {
      // libcurl has one code for all refused certificates; OpenSSL's result sorts them into the
      // three kinds of TIdCertificateFault.
      long verify = easy.Info<long>(CURLINFO_SSL_VERIFYRESULT);
      std::string head = "Certificate of " + Where(uri) + " refused: ";
      switch (verify) {
        // The chain was good and libcurl's own host check, made after it,
        // refused the certificate; that leaves the chain's result unset.
        case X509_V_OK:
        case X509_V_ERR_UNSPECIFIED:
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
          throw EIdTLSVerifyError(head + "name mismatch, it is not made out for " + uri.GetHost(),
                                  TIdCertificateFault::NameMismatch);
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
          throw EIdTLSVerifyError(head + "expired or not yet valid (" + why + ")", TIdCertificateFault::Expired);
        default:
          throw EIdTLSVerifyError(head + "untrusted chain (" + why + ")", TIdCertificateFault::UntrustedChain);
      }
    }
    case CURLE_SSL_CACERT_BADFILE:
      throw EIdTLSError(caFile.empty() ? "Cannot load the system's CA store: " + why
                                       : "Cannot load the CA file \"" + caFile + "\": " + why);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      throw EIdTLSError("TLS handshake with " + Where(uri) + " failed: " + why);
    case CURLE_FILESIZE_EXCEEDED:
      throw EIdResponseTooLarge("The reply body is larger than the limit of " + std::to_string(t.Limit) + " bytes");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // HTTP/0.9, which has no status line
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_RANGE_ERROR:
      throw EIdHTTPReplyError("The server's reply from " + Where(uri) + " is not HTTP the client can read: " + why);
    case CURLE_URL_MALFORMAT:
      throw EIdURIException("libcurl cannot use the URL \"" + uri.GetURI() + "\": " + why);
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      throw EIdSocketError("The server closed the connection before the reply was complete");
    case CURLE_SEND_ERROR:
      throw EIdSocketError("Connection to " + Where(uri) + " broke while sending: " + why);
    case CURLE_RECV_ERROR:
      throw EIdSocketError("Connection to " + Where(uri) + " broke while reading: " + why);
    // Codes without a class of their own end in the base class, so a caller catching EIdException
    // still sees them.
    default:
      throw EIdException("The request to " + Where(uri) + " failed: " + why);
  }
}

// Reads from the start whatever the stream's position was, and leaves it at the end. The whole
// body is held in memory, which lets DoRequest send it again after a redirect.
std::string ReadStream(rtl::TStream& s) {
  s.SetPosition(0);
  std::string out(static_cast<std::size_t>(s.GetSize()), '\0');
  if (!out.empty()) s.ReadBuffer(out.data(), static_cast<rtl::Int64>(out.size()));
  return out;
}

// Writes at the stream's current position, without rewinding or truncating it.
void WriteStream(rtl::TStream& s, const std::string& data) {
  if (!data.empty()) s.WriteBuffer(data.data(), static_cast<rtl::Int64>(data.size()));
}

// Joins byte pairs into UTF-16 units: 41 00 read as little-endian is 0x0041, "A". An odd last byte
// is dropped.
std::string Utf16Bytes(std::string_view body, bool bigEndian) {
  std::u16string units;
  units.reserve(body.size() / 2);
  for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
    auto a = static_cast<unsigned char>(body[i]), b = static_cast<unsigned char>(body[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return rtl::Utf16ToUtf8(units);
}

}  // namespace

// --- TIdHeaderList -------------------------------------------------------

void TIdHeaderList::AddValue(std::string_view name, std::string_view value) {
  // Keeps entries of the same name side by side, as a reply may repeat a header such as
  // Set-Cookie.
  CheckHeader(name, value);
  FItems.emplace_back(std::string(name), std::string(value));
}

// Gives the first of several entries. A missing header and an empty one look the same to the
// caller.
std::string TIdHeaderList::GetValue(std::string_view name) const {
  for (const auto& [n, v] : FItems)
    if (SameText(n, name)) return v;
  return {};
}

void TIdHeaderList::SetValue(std::string_view name, std::string_view value) {
  // Checked before anything is erased, so a refused value leaves the list as it was. An empty
  // value removes the header, and a new one goes to the end of the list.
  if (!value.empty()) CheckHeader(name, value);
  std::erase_if(FItems, [&](const auto& item) { return SameText(item.first, name); });
  if (!value.empty()) FItems.emplace_back(std::string(name), std::string(value));
}

// --- TIdHTTPRequest, TIdHTTPResponse ----------------------------------------

void TIdHTTPRequest::Clear() {
  FUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  FAccept = "text/html, */*";
  FContentType.clear();
  FCustomHeaders.Clear();
  FBasicAuthentication = false;
  FUsername.clear();
  FPassword.clear();
}

// Assigning a fresh object also resets fields that are added to the class later.
void TIdHTTPResponse::Clear() { *this = TIdHTTPResponse(); }

// --- TIdHTTP ---------------------------------------------------------------

TIdHTTP::TIdHTTP() = default;

// Read anew for each exchange of a client that names no CA file itself, so existing clients follow
// a change too.
void TIdHTTP::SetDefaultCAFile(std::string path) {
  std::lock_guard lock(ConfigMutex());
  DefaultCAFile() = std::move(path);
}

std::string TIdHTTP::GetDefaultCAFile() {
  std::lock_guard lock(ConfigMutex());
  return DefaultCAFile();
}

// Looked up at each exchange, so a change takes effect from the next hop on.
void TIdHTTP::SetProxyFromEnvironment(bool on) {
  std::lock_guard lock(ConfigMutex());
  ProxyFromEnvironment() = on;
}

bool TIdHTTP::GetProxyFromEnvironment() {
  std::lock_guard lock(ConfigMutex());
  return ProxyFromEnvironment();
}

// Turns a reply body into UTF-8 text. Without a character set the body is taken as UTF-8, and a
// leading byte order mark is removed.
std::string TIdHTTP::DecodeText(std::string_view body, std::string_view charset) {
  std::string cs = LowerCopy(Trim(charset));
  if (cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "us-ascii" || cs == "ascii") {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    return rtl::SanitizeUtf8(body);
  }
  // Both families share the Windows-1252 table, which differs from ISO 8859-1 only in the bytes
  // 0x80 to 0x9F.
  if (cs == "iso-8859-1" || cs == "iso8859-1" || cs == "latin1" || cs == "latin-1" || cs == "l1" ||
      cs == "windows-1252" || cs == "cp1252")
    return rtl::Win1252ToUtf8(body);
  if (cs == "utf-16le") return Utf16Bytes(body, false);
  if (cs == "utf-16be") return Utf16Bytes(body, true);
  // Here the byte order mark decides and is cut off: FF FE 41 00 gives "A". Without a mark,
  // big-endian is assumed.
  if (cs == "utf-16") {
    if (body.substr(0, 2) == "\xFF\xFE") return Utf16Bytes(body.substr(2), false);
    if (body.substr(0, 2) == "\xFE\xFF") return Utf16Bytes(body.substr(2), true);
    return Utf16Bytes(body, true);
  }
  // By now the request has been carried out; a caller that meets this can use an overload with a
  // response stream, which does not decode.
  throw EIdException("The reply's character set \"" + rtl::SanitizeUtf8(charset) + "\" is not supported");
}

std::string TIdHTTP::TextOf(const std::string& body) const { return DecodeText(body, FResponse.GetCharSet()); }

// Makes one request and reads one reply, whatever its status; judging the status is left to
// DoRequest. When sameOrigin is false, the credentials and custom headers stay behind, so that a
// redirect does not hand them to another server. Returns the body with its content coding undone
// but its character set untouched.
std::string TIdHTTP::Exchange(const std::string& method, const TIdURI& uri, const TBody& body, bool sameOrigin) {
  TEasy easy;
  auto add = [&easy](std::string_view name, std::string_view value) {
    CheckHeader(name, value);
    easy.AddHeader(std::string(name) + ": " + std::string(value));
  };
  // libcurl's own Accept, Content-Type of a body and Expect are replaced, or
  // dropped by a header without value.
  if (FRequest.GetAccept().empty()) easy.AddHeader("Accept:");
  else add("Accept", FRequest.GetAccept());
  // A request without body still names the request's content type, as
  // services that expect "application/json" on every request look for it.
  const std::string& sentType = body.Present ? body.ContentType : FRequest.GetContentType();
  if (!sentType.empty()) add("Content-Type", sentType);
  else if (body.Present) easy.AddHeader("Content-Type:");
  // With Expect, libcurl would hold a larger body back until the server answers 100 or a short
  // wait has passed.
  easy.AddHeader("Expect:");
  if (sameOrigin) {
    if (FRequest.GetBasicAuthentication()) {
      // The first colon separates name and password: user "a:b" with password "c" would arrive as
      // user "a" with password "b:c".
      if (FRequest.GetUsername().find(':') != std::string::npos)
        throw EIdException("A user name for basic authentication cannot hold \":\"");
      add("Authorization", "Basic " + rtl::Base64Encode(FRequest.GetUsername() + ":" + FRequest.GetPassword()));
    }
    for (const auto& [name, value] : FRequest.CustomHeaders().Items()) {
      // These follow from the URL, the body and the connection; a second value would contradict
      // what libcurl sends.
      for (std::string_view own : {"Host", "Content-Length", "Transfer-Encoding", "Connection"})
        if (SameText(name, own)) throw EIdException("The header \"" + name + "\" is set by the client itself");
      add(name, value);
    }
  }
  // Checked separately because it goes out through its own option and not through add.
  if (!FRequest.GetUserAgent().empty()) CheckHeader("User-Agent", FRequest.GetUserAgent());

  TTransfer t;
  t.Limit = FMaxResponseSize;
  // Zero or a negative value stands for the default, not for waiting without end.
  t.ReadTimeoutMs = FReadTimeout > 0 ? FReadTimeout : DefaultReadTimeout;
  const int connectMs = FConnectTimeout > 0 ? FConnectTimeout : DefaultConnectTimeout;
  const std::string caFile = FCAFile.empty() ? GetDefaultCAFile() : FCAFile;
  char detail[CURL_ERROR_SIZE] = "";

  const std::string url = uri.GetURI();
  easy.Set(CURLOPT_URL, url.c_str());
  easy.Set(CURLOPT_PROTOCOLS_STR, "http,https");
  easy.Set(CURLOPT_PATH_AS_IS, 1L);  // the path goes out as TIdURI made it
  // Keeps libcurl from using signals for time-outs, which would not work in a program with several
  // threads.
  easy.Set(CURLOPT_NOSIGNAL, 1L);
  // A name lookup that runs past the connect time-out is left to end on its
  // own thread; without this libcurl would wait for it after the time-out.
  easy.Set(CURLOPT_QUICK_EXIT, 1L);
  easy.Set(CURLOPT_ERRORBUFFER, detail);
  // The connect time-out covers the name lookup, the connect and the TLS
  // handshake; libcurl's whole-transfer time-out is only the outer bound, the
  // read time-out proper runs from the moment the connection stands (Perform).
  easy.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
  // A connect limit of 5000 ms and a read limit of 30000 ms give 35000 here.
  easy.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(connectMs) + t.ReadTimeoutMs);
  easy.Set(CURLOPT_PREREQFUNCTION, &OnConnected);
  easy.Set(CURLOPT_PREREQDATA, &t);
  // Sets the lowest version accepted; newer ones may still be negotiated.
  easy.Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  easy.Set(CURLOPT_SSL_VERIFYPEER, 1L);
  easy.Set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) {  // the CA file instead of the system's store, not beside it
    easy.Set(CURLOPT_CAINFO, caFile.c_str());
    easy.Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  // The loaded store is kept for a minute: a CA file that changes is read
  // again soon, without a load per request.
  easy.Set(CURLOPT_CA_CACHE_TIMEOUT, 60L);
  // Without the setting, proxy variables of the environment are not looked at.
  if (!GetProxyFromEnvironment()) easy.Set(CURLOPT_PROXY, "");
  // Otherwise a proxy's answer to CONNECT would reach OnHeader and be taken for the server's
  // status line.
  easy.Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  easy.Set(CURLOPT_FOLLOWLOCATION, 0L);  // DoRequest follows, by its own rules
  easy.Set(CURLOPT_ACCEPT_ENCODING, "");  // every coding libcurl decodes
  // Ends a transfer early when the announced length is already too large. Replies that announce
  // none, or that grow when decoded, are caught by OnBody.
  easy.Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FMaxResponseSize));
  if (!FRequest.GetUserAgent().empty()) easy.Set(CURLOPT_USERAGENT, FRequest.GetUserAgent().c_str());
  // Set only now that the list is complete: libcurl keeps the pointer and copies nothing, and
  // TEasy frees the list.
  easy.Set(CURLOPT_HTTPHEADER, easy.Headers());
  easy.Set(CURLOPT_HEADERFUNCTION, &OnHeader);
  easy.Set(CURLOPT_HEADERDATA, &t);
  easy.Set(CURLOPT_WRITEFUNCTION, &OnBody);
  easy.Set(CURLOPT_WRITEDATA, &t);
  if (method == "GET") {
    easy.Set(CURLOPT_HTTPGET, 1L);
  } else {
    // A method such as PUT is sent as a POST with another method word, so both share the body
    // options below.
    if (method != "POST") easy.Set(CURLOPT_CUSTOMREQUEST, method.c_str());
    easy.Set(CURLOPT_POST, 1L);
    // The explicit size lets the body hold NUL bytes, where libcurl would otherwise measure it as
    // a C string.
    easy.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.Content.size()));
    // Not copied by libcurl, so the caller's body has to stay unchanged until Perform returns.
    easy.Set(CURLOPT_POSTFIELDS, body.Content.data());
  }

  std::optional<CURLcode> rc = easy.Perform(t);
  if (!rc)
    throw EIdReadTimeout("Read timed out: no complete reply from " + Where(uri) + " within " +
                         std::to_string(t.ReadTimeoutMs) + " ms");
  // Comes before the result code, because a callback that stopped the transfer shows there only as
  // a failed write.
  if (t.Failure) std::rethrow_exception(t.Failure);
  if (t.TooLarge || *rc == CURLE_FILESIZE_EXCEEDED)
    throw EIdResponseTooLarge("The reply body is larger than the limit of " + std::to_string(FMaxResponseSize) +
                              " bytes");
  if (*rc != CURLE_OK) RaiseTransferError(*rc, easy, t, uri, connectMs, caFile, detail);

  FResponse.Clear();
  FResponse.FResponseCode = static_cast<int>(easy.Info<long>(CURLINFO_RESPONSE_CODE));
  FResponse.FResponseText = rtl::SanitizeUtf8(t.StatusLine);
  for (const auto& [name, value] : t.Fields) {
    try {
      // AddValue checks names as it does for requests. Its exception is turned into the reply
      // class, since here the server and not the caller is at fault.
      FResponse.FRawHeaders.AddValue(name, value);
    } catch (const EIdException&) {
      throw EIdHTTPReplyError("The server's reply has a malformed header line");
    }
  }
  const TIdHeaderList& headers = FResponse.FRawHeaders;
  std::string contentType = headers.GetValue("Content-Type");
  FResponse.FContentType = std::string(Trim(std::string_view(contentType).substr(0, contentType.find(';'))));
  // Walks the parameters after the type: `text/html; Charset="utf-8"` gives the type "text/html"
  // and the character set "utf-8". If charset occurs twice, the last one counts.
  for (std::size_t p = contentType.find(';'); p != std::string::npos; p = contentType.find(';', p + 1)) {
    std::string_view param = Trim(std::string_view(contentType).substr(p + 1));
    param = param.substr(0, param.find(';'));
    auto eq = param.find('=');
    if (eq == std::string_view::npos || !SameText(Trim(param.substr(0, eq)), "charset")) continue;
    std::string_view value = Trim(param.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    FResponse.FCharSet = std::string(value);
  }
  std::string cl = std::string(Trim(headers.GetValue("Content-Length")));
  // Eighteen digits at most, so neither std::stoull nor the signed 64-bit field can overflow. A
  // missing or malformed length leaves the field as Clear set it.
  if (!cl.empty() && cl.size() <= 18 && std::all_of(cl.begin(), cl.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::string coding = LowerCopy(Trim(headers.GetValue("Content-Encoding")));
    // A compressed reply's length is that of the bytes the caller gets.
    FResponse.FContentLength =
        coding.empty() || coding == "identity" ? static_cast<rtl::Int64>(std::stoull(cl))
                                               : static_cast<rtl::Int64>(t.Body.size());
  }
  return std::move(t.Body);
}

// Follows redirects until a final reply and returns its body, or raises for a status of 300 or
// more that is not followed. The body is kept by value so that it can be sent again on the next
// hop.
std::string TIdHTTP::DoRequest(std::string method, std::string_view url, TBody body) {
  FResponse.Clear();
  FURL.clear();
  const TIdURI first(url);
  TIdURI current = first;
  for (int hop = 0;; ++hop) {
    // Set before the exchange, so after a failure it names the address that failed.
    FURL = current.GetURI();
    // Compared with the first address and not the previous hop: on a way from A to B and back to
    // A, only B goes without the credentials.
    std::string content = Exchange(method, current, body, current.GetOrigin() == first.GetOrigin());
    int code = FResponse.GetResponseCode();
    auto protocolError = [&] {
      std::string text;
      // An unknown character set must not hide the HTTP error, so the body is then passed on
      // merely cleaned to valid UTF-8.
      try {
        text = TextOf(content);
      } catch (const EIdException&) {
        text = rtl::SanitizeUtf8(content);
      }
      return EIdHTTPProtocolException(FResponse.GetResponseText(), code, std::move(text));
    };
    if (code >= 300 && code < 400) {
      std::string location = FResponse.FRawHeaders.GetValue("Location");
      // Other codes such as 300 or 304, and a redirect without a Location, are raised as protocol
      // errors.
      bool followable = (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) &&
                        !location.empty();
      if (!FHandleRedirects || !followable) throw protocolError();
      // hop equals the redirects followed so far. With a maximum of 3, the replies at hops 0, 1
      // and 2 are followed and a further redirect at hop 3 raises.
      if (hop >= FRedirectMaximum)
        throw EIdRedirectError("Too many redirects: more than " + std::to_string(FRedirectMaximum) + " from " +
                               first.GetURI());
      // Location may be relative, so it is resolved against the address that sent it, not the
      // first one.
      TIdURI next = TIdURI::Resolve(current, location);
      if (current.IsSecure() && !next.IsSecure())
        throw EIdRedirectError("A redirect from https to http is not followed: " + next.GetURI());
      // 303 turns any method but HEAD into GET, while 301 and 302 do so only for POST. A PUT
      // answered with 302 therefore stays a PUT, and 307 and 308 repeat method and body unchanged.
      if (code == 303 ? method != "HEAD" : (code <= 302 && method == "POST")) {
        method = "GET";
        body = TBody();
      }
      current = std::move(next);
      continue;
    }
    if (code >= 400) throw protocolError();
    return content;
  }
}

// Encodes each "name=value" line and joins them with "&". No fields at all still make a body,
// which is empty but present.
TIdHTTP::TBody TIdHTTP::FormBody(const rtl::TStrings& fields) const {
  TBody body{"", FRequest.GetContentType(), true};
  if (body.ContentType.empty()) body.ContentType = "application/x-www-form-urlencoded";
  for (int i = 0; i < fields.GetCount(); ++i) {
    std::string line = fields.Get(i);
    if (i > 0) body.Content += '&';
    // Only the first "=" separates: "q=a=b" has the name "q" and the value "a=b". A line without
    // one is encoded whole.
    auto eq = line.find('=');
    body.Content += eq == std::string::npos ? rtl::HTTPEncode(line)
                                            : rtl::HTTPEncodeParam(std::string_view(line).substr(0, eq),
                                                                   std::string_view(line).substr(eq + 1));
  }
  return body;
}

// Copies the stream's content, so the stream is no longer needed once the request starts.
TIdHTTP::TBody TIdHTTP::StreamBody(rtl::TStream& stream, std::string contentType) {
  return TBody{ReadStream(stream), std::move(contentType), true};
}

std::string TIdHTTP::Get(std::string_view url) { return TextOf(DoRequest("GET", url, TBody())); }
// Nothing is written until DoRequest has returned, so a failed request leaves the response stream
// untouched.
void TIdHTTP::Get(std::string_view url, rtl::TStream& response) {
  WriteStream(response, DoRequest("GET", url, TBody()));
}

std::string TIdHTTP::Post(std::string_view url, const rtl::TStrings& fields) {
  return TextOf(DoRequest("POST", url, FormBody(fields)));
}
void TIdHTTP::Post(std::string_view url, const rtl::TStrings& fields, rtl::TStream& response) {
  WriteStream(response, DoRequest("POST", url, FormBody(fields)));
}

// Sends the stream under the content type set on the request; if none is set, the header is left
// out.
std::string TIdHTTP::Post(std::string_view url, rtl::TStream& body) {
  return TextOf(DoRequest("POST", url, StreamBody(body, FRequest.GetContentType())));
}
void TIdHTTP::Post(std::string_view url, rtl::TStream& body, rtl::TStream& response) {
  WriteStream(response, DoRequest("POST", url, StreamBody(body, FRequest.GetContentType())));
}

// The type comes from the form stream and not from the request, as a multipart type has to name
// the boundary used inside the body.
std::string TIdHTTP::Post(std::string_view url, TIdMultiPartFormDataStream& body) {
  return TextOf(DoRequest("POST", url, StreamBody(body, body.GetRequestContentType())));
}
void TIdHTTP::Post(std::string_view url, TIdMultiPartFormDataStream& body, rtl::TStream& response) {
  WriteStream(response, DoRequest("POST", url, StreamBody(body, body.GetRequestContentType())));
}

// Differs from Post on redirects: after a 301 or 302 the body is sent again with PUT instead of
// becoming a GET.
std::string TIdHTTP::Put(std::string_view url, rtl::TStream& body) {
  return TextOf(DoRequest("PUT", url, StreamBody(body, FRequest.GetContentType())));
}
void TIdHTTP::Put(std::string_view url, rtl::TStream& body, rtl::TStream& response) {
  WriteStream(response, DoRequest("PUT", url, StreamBody(body, FRequest.GetContentType())));
}

}  // namespace net

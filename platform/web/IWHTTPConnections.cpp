#include "platform/web/IWHTTPConnections.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <stdexcept>
#include <mutex>
#include <thread>
#include <vector>

namespace iw::detail {

namespace {

using TClock = std::chrono::steady_clock;

// Set by a worker's body read that failed at the body's deadline.
thread_local bool tBodyTimedOut = false;

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

const char* ReasonOf(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Service Unavailable";
  }
}

// A short answer that ends the connection.
std::string ErrorAnswer(int status) {
  const std::string body = ReasonOf(status);
  return "HTTP/1.1 " + std::to_string(status) + " " + body +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n\r\n" + body;
}

// Waits until the socket can be read (POLLIN) or written (POLLOUT).
bool WaitFor(int fd, short events, time_t seconds) {
  pollfd p{fd, events, 0};
  for (;;) {
    int n = ::poll(&p, 1, static_cast<int>(seconds * 1000));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// ---------------------------------------------------------------------------
// Worker pool: starts a new worker whenever none is idle, up to a maximum,
// so that requests waiting for a busy session never starve others.

class TWorkerPool {
 public:
  TWorkerPool(int minWorkers, int maxWorkers)
      : FMax(static_cast<std::size_t>(std::max({1, minWorkers, maxWorkers}))) {
    std::lock_guard lock(FLock);
    for (int i = 0; i < std::max(1, minWorkers); ++i) Spawn();
  }
  ~TWorkerPool() { Shutdown(); }

  void Enqueue(std::function<void()> fn) {
    std::lock_guard lock(FLock);
    FJobs.push_back(std::move(fn));
    if (FIdle < FJobs.size() && FThreads.size() < FMax) Spawn();
    FWake.notify_one();
  }

  /// Whether a job waits for a worker.
  bool HasQueuedJobs() {
    std::lock_guard lock(FLock);
    return !FJobs.empty();
  }

  /// Runs the queued jobs, then joins every worker.
  void Shutdown() {
    {
      std::lock_guard lock(FLock);
      if (FShutdown) return;
      FShutdown = true;
    }
    FWake.notify_all();
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(FLock);
      threads.swap(FThreads);
    }
    for (auto& t : threads) t.join();
  }

 private:
  void Spawn() {
    ++FIdle;
    FThreads.emplace_back([this] { Work(); });
  }

  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(FLock);
        FWake.wait(lock, [&] { return FShutdown || !FJobs.empty(); });
        if (FJobs.empty()) {
          --FIdle;
          return;
        }
        job = std::move(FJobs.front());
        FJobs.pop_front();
        --FIdle;
      }
      job();
      std::lock_guard lock(FLock);
      ++FIdle;
    }
  }

  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<std::function<void()>> FJobs;
  std::vector<std::thread> FThreads;
  std::size_t FIdle = 0;
  std::size_t FMax;
  bool FShutdown = false;
};

// ---------------------------------------------------------------------------
// A connection and the stream the processor reads and writes.

struct TConnection {
  enum TState { csIdle, csHead, csBody, csBusy, csLinger, csClosed };
  int Fd = -1;
  std::string Peer, Local;
  int PeerPort = 0, LocalPort = 0;
  /// Data received and not yet consumed (from Start on). Of it, the bytes up
  /// to Scanned belong to the current request (once its head is complete).
  std::string Buffer;
  std::size_t Start = 0, Scanned = 0;
  TState State = csIdle;
  bool Fresh = true;  ///< no request of it served yet
  int Served = 0;
  TClock::time_point Deadline, IdleSince;
  std::size_t Lingered = 0;
  std::list<TConnection*>::iterator Self;
  /// The current request's body: its framing, when it began, bytes so far.
  TIWBodyFraming Body;
  std::size_t HeadLength = 0;
  TClock::time_point BodyStart, ParkedAt;
  std::uint64_t BodyBytes = 0;
  bool ContinueSent = false;  ///< "100 Continue" went out from the poller
  bool ReadsBody = false;     ///< its worker reads the rest of the body
  bool Parked = false;        ///< its body buffer is full and waits for a body reader

  std::string_view Pending() const { return std::string_view(Buffer).substr(Start); }
  void Compact() {
    Buffer.erase(0, Start);
    Scanned = Scanned > Start ? Scanned - Start : 0;
    Start = 0;
  }
};

TClock::time_point NowOf(const TIWConnectionSettings& s) { return s.Now ? s.Now() : TClock::now(); }

// Starts the request whose head (`check`) is complete at the connection's
// Start: the body's framing, its deadline, and what of it is here already.
void BeginRequest(TConnection& c, const TIWHeadCheck& check, const TIWConnectionSettings& s) {
  c.HeadLength = check.Length;
  c.Scanned = c.Start + check.Length;
  c.Body.Reset(check.Body, check.ContentLength, static_cast<std::size_t>(std::max(0, s.MaxHeaderBytes)));
  c.BodyStart = NowOf(s);
  c.BodyBytes = 0;
  c.ContinueSent = false;
}

// Checks the head of the connection's next request (empty lines before it
// are ignored: some clients send one after a body) and begins the request
// when the head is complete.
TIWHeadCheck CheckNextRequest(TConnection& c, const TIWConnectionSettings& s) {
  while (c.Pending().starts_with("\r\n")) c.Start += 2;
  const TIWHeadCheck check = CheckRequestHead(c.Pending(), s.MaxHeaderCount, s.MaxHeaderBytes);
  if (check.Result == TIWHeadCheck::hcComplete) BeginRequest(c, check, s);
  return check;
}

// Takes the received bytes past Scanned into the request as far as its body
// goes; the deadline moves with every byte at the minimum rate.
void ScanBody(TConnection& c, const TIWConnectionSettings& s) {
  const std::size_t n = c.Body.Feed(std::string_view(c.Buffer).substr(c.Scanned));
  c.Scanned += n;
  c.BodyBytes += n;
  c.Deadline = c.BodyStart + std::chrono::seconds(s.BodyTimeout);
  if (s.MinBodyRate > 0)
    c.Deadline += std::chrono::microseconds(c.BodyBytes * 1000000 / static_cast<std::uint64_t>(s.MinBodyRate));
}

// The bytes of the body a worker reads itself, with the body's deadline
// (on the settings' clock) and the per-read time-out; a server that stops
// (`stopped` readable) ends the read at once.
class TConnectionStream : public httplib::Stream {
 public:
  TConnectionStream(TConnection& c, const TIWConnectionSettings& settings, int stopped, time_t readTimeout,
                    time_t writeTimeout)
      : C(c), S(settings), FStopped(stopped), FReadTimeout(readTimeout), FWriteTimeout(writeTimeout) {}

  bool is_readable() const override { return C.Start < C.Scanned || (!C.Body.Done() && !C.Body.Bad()); }
  bool is_writable() const override { return WaitFor(C.Fd, POLLOUT, FWriteTimeout); }

  // Reads the current request only: what follows it is the next one's.
  ssize_t read(char* ptr, size_t size) override {
    if (C.Start == C.Scanned) {
      if (C.Body.Done()) return 0;
      if (C.Body.Bad() || !Receive()) return -1;
    }
    const std::size_t n = std::min(size, C.Scanned - C.Start);
    std::memcpy(ptr, C.Buffer.data() + C.Start, n);
    C.Start += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // The poller answered "Expect: 100-continue" already.
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    if (C.ContinueSent && std::string_view(ptr, size) == kContinue) {
      C.ContinueSent = false;
      return static_cast<ssize_t>(size);
    }
    for (;;) {
      if (!WaitFor(C.Fd, POLLOUT, FWriteTimeout)) return -1;
      ssize_t n = ::send(C.Fd, ptr, size, MSG_NOSIGNAL);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      return n;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = C.Peer;
    port = C.PeerPort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = C.Local;
    port = C.LocalPort;
  }
  socket_t socket() const override { return C.Fd; }

 private:
  // Receives more of the body; false at its deadline, the read time-out,
  // the end of the connection or a framing error.
  bool Receive() {
    const auto readUntil = TClock::now() + std::chrono::seconds(FReadTimeout);
    char buf[16 * 1024];
    for (;;) {
      const auto now = TClock::now();
      if (NowOf(S) >= C.Deadline) {
        tBodyTimedOut = true;
        return false;
      }
      if (now >= readUntil) return false;
      // Short waits: the deadline follows the settings' clock.
      const auto wait = std::min<TClock::duration>(readUntil - now, std::chrono::milliseconds(200));
      pollfd p[2] = {{C.Fd, POLLIN, 0}, {FStopped, POLLIN, 0}};
      const int r = ::poll(p, 2, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
      if (r < 0 && errno != EINTR) return false;
      if (r <= 0) continue;
      if (p[1].revents) return false;
      const ssize_t n = ::recv(C.Fd, buf, sizeof buf, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) return false;
      // What the processor has read goes; the current request keeps the rest.
      if (C.Start >= 64 * 1024) C.Compact();
      C.Buffer.append(buf, static_cast<std::size_t>(n));
      ScanBody(C, S);
      if (C.Start < C.Scanned) return true;
      if (C.Body.Bad()) return false;
    }
  }

  TConnection& C;
  const TIWConnectionSettings& S;
  int FStopped;
  time_t FReadTimeout, FWriteTimeout;
};

std::string AddressText(const sockaddr_storage& addr, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (addr.ss_family == AF_INET) {
    auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  return text;
}

constexpr std::size_t kLingerBytes = 1024 * 1024;
constexpr int kLingerSeconds = 2;

}  // namespace

// ---------------------------------------------------------------------------

namespace {

bool IsTokenChar(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

bool IsToken(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsTokenChar); }

// "METHOD SP request-target SP HTTP-version", single spaces.
bool IsRequestLine(std::string_view line, bool& http10) {
  const std::size_t sp1 = line.find(' ');
  if (sp1 == std::string_view::npos || !IsToken(line.substr(0, sp1))) return false;
  const std::size_t sp2 = line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || sp2 == sp1 + 1) return false;
  for (char ch : line.substr(sp1 + 1, sp2 - sp1 - 1)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const std::string_view version = line.substr(sp2 + 1);
  http10 = version == "HTTP/1.0";
  return http10 || version == "HTTP/1.1";
}

// A Content-Length value: digits only, no sign, no list, no overflow.
bool ParseLength(std::string_view value, std::uint64_t& length) {
  if (value.empty() || value.size() > 18) return false;  // below 10^18, far beyond any body limit
  length = 0;
  for (char ch : value) {
    if (ch < '0' || ch > '9') return false;
    length = length * 10 + static_cast<std::uint64_t>(ch - '0');
  }
  return true;
}

}  // namespace

TIWHeadCheck CheckRequestHead(std::string_view data, int maxHeaderCount, int maxHeaderBytes) {
  TIWHeadCheck check;
  const std::size_t maxBytes = static_cast<std::size_t>(std::max(0, maxHeaderBytes));
  auto refuse = [&](int status) {
    check.Result = TIWHeadCheck::hcRefused;
    check.Status = status;
    return check;
  };
  int count = 0, contentLengths = 0;
  bool http10 = false, encoded = false, chunked = false, afterChunked = false, otherCoding = false;
  std::uint64_t length = 0;
  std::size_t pos = 0;
  for (bool first = true;; first = false) {
    // The request processor reads a line of at most a fixed length with its
    // CRLF (built into the library; it would answer a longer request line 414
    // and a longer header line with a bare 400): refused here, as soon as it
    // is that long, with the answer every other refusal has, whatever room
    // MaxHeaderBytes leaves.
    const std::size_t lineLimit = first ? kMaxRequestLineBytes : kMaxHeaderLineBytes;
    const int overlong = first ? 414 : 431;
    std::size_t nl = data.find('\n', pos);
    if (nl == std::string_view::npos) {
      if (data.size() - pos > lineLimit) return refuse(overlong);
      break;
    }
    if (nl + 1 > maxBytes) return refuse(431);
    if (nl + 1 - pos > lineLimit) return refuse(overlong);
    // A line ended by a bare LF, or with a CR or NUL inside, is read one way
    // here and another way by whatever forwarded it: refused, never guessed.
    if (nl == pos || data[nl - 1] != '\r') return refuse(400);
    std::string_view line = data.substr(pos, nl - 1 - pos);
    pos = nl + 1;
    if (line.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) return refuse(400);
    if (first) {
      if (!IsRequestLine(line, http10)) return refuse(400);
      continue;
    }
    if (line.empty()) {
      if (otherCoding) return refuse(501);
      if (encoded) {
        // Chunked must be the last coding, once; a length beside it, or a
        // coding on an HTTP/1.0 request, leaves the body's end in doubt.
        if (afterChunked || contentLengths || http10) return refuse(400);
        check.Body = TIWHeadCheck::hbChunked;
      } else if (contentLengths > 1) {
        return refuse(400);
      } else if (contentLengths == 1) {
        check.Body = TIWHeadCheck::hbLength;
        check.ContentLength = length;
      }
      check.Result = TIWHeadCheck::hcComplete;
      check.Length = pos;
      return check;
    }
    if (++count > maxHeaderCount) return refuse(431);
    // A name is a token right before its colon: no space before the colon,
    // no folded continuation line.
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return refuse(400);
    std::string_view name = line.substr(0, colon), value = Trim(line.substr(colon + 1));
    if (IEquals(name, "Content-Length")) {
      ++contentLengths;
      if (!ParseLength(value, length)) return refuse(400);
    } else if (IEquals(name, "Transfer-Encoding")) {
      encoded = true;
      std::size_t from = 0;
      while (from <= value.size()) {
        std::size_t comma = value.find(',', from);
        if (comma == std::string_view::npos) comma = value.size();
        std::string_view coding = Trim(value.substr(from, comma - from));
        from = comma + 1;
        if (coding.empty()) continue;
        if (chunked) afterChunked = true;
        if (IEquals(coding, "chunked")) chunked = true;
        else otherCoding = true;
      }
    } else if (IEquals(name, "Expect")) {
      check.ExpectContinue = !http10 && IEquals(value, "100-continue");
    }
  }
  if (data.size() > maxBytes) return refuse(431);
  return check;
}

void TIWBodyFraming::Reset(TIWHeadCheck::TBody kind, std::uint64_t length, std::size_t maxLineBytes) {
  FChunked = kind == TIWHeadCheck::hbChunked;
  FLeft = kind == TIWHeadCheck::hbLength ? length : 0;
  FDigits = 0;
  FLine = 0;
  FMaxLine = maxLineBytes;
  FState = FChunked ? fsSize : FLeft ? fsData : fsDone;
}

std::size_t TIWBodyFraming::Feed(std::string_view data) {
  std::size_t i = 0;
  auto expect = [&](char ch, char wanted, TState next) { FState = ch == wanted ? next : fsBad; };
  while (i < data.size() && FState != fsDone && FState != fsBad) {
    if (FState == fsData) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(FLeft, data.size() - i));
      i += n;
      FLeft -= n;
      if (FLeft == 0) FState = FChunked ? fsDataCR : fsDone;
      continue;
    }
    const char ch = data[i++];
    switch (FState) {
      case fsSize:
        if (std::isxdigit(static_cast<unsigned char>(ch))) {
          if (++FDigits > 15) FState = fsBad;
          FLeft = FLeft * 16 + static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(ch))
                                                              ? ch - '0'
                                                              : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
        } else if (FDigits == 0) {
          FState = fsBad;
        } else if (ch == ';' || ch == ' ' || ch == '\t') {
          FState = fsExtension;
        } else {
          expect(ch, '\r', fsSizeLF);
        }
        break;
      case fsExtension:
        if (ch == '\r') FState = fsSizeLF;
        else if (ch == '\n' || ++FLine > FMaxLine) FState = fsBad;
        break;
      case fsSizeLF: expect(ch, '\n', FLeft ? fsData : fsTrailer); break;
      case fsDataCR: expect(ch, '\r', fsDataLF); break;
      case fsDataLF:
        expect(ch, '\n', fsSize);
        FDigits = 0;
        FLine = 0;
        break;
      case fsTrailer:
        if (ch == '\r') FState = fsLastLF;
        else FState = ch == '\n' || ++FLine > FMaxLine ? fsBad : fsTrailerLine;
        break;
      case fsTrailerLine:
        if (ch == '\r') FState = fsTrailerLF;
        else if (ch == '\n' || ++FLine > FMaxLine) FState = fsBad;
        break;
      case fsTrailerLF: expect(ch, '\n', fsTrailer); break;
      case fsLastLF: expect(ch, '\n', fsDone); break;
      default: break;
    }
  }
  return i;
}

bool BodyTimedOut() { return tBodyTimedOut; }

// ---------------------------------------------------------------------------

namespace {
class TInlineQueue : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};
}  // namespace

THttpProcessor::THttpProcessor() {
  new_task_queue = [] { return new TInlineQueue; };
}

THttpProcessor::~THttpProcessor() { End(); }

void THttpProcessor::Begin() {
  if (FLoop.joinable()) return;
  // A Unix socket with an automatic abstract name: nothing of ours listens
  // for the network here, and whatever connects is closed at once.
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(sa_family_t)) != 0 || ::listen(fd, 1) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("Cannot start the request processor");
  }
  svr_sock_ = fd;
  FLoop = std::thread([this] { listen_after_bind(); });
  while (!is_running()) std::this_thread::yield();
}

void THttpProcessor::End() {
  if (!FLoop.joinable()) return;
  stop();
  FLoop.join();
}

bool THttpProcessor::process_and_close_socket(socket_t sock) {
  ::close(sock);
  return true;
}

// ---------------------------------------------------------------------------

struct TIWConnections::TImpl {
  TIWConnectionSettings Settings;
  THttpProcessor& Processor;
  TCloseAfter CloseAfter;
  int Listener = -1, Epoll = -1, Wake = -1, Spare = -1;
  int Stopped = -1;  // readable from Stop on: ends the follow-up waits
  std::thread Poller;
  std::unique_ptr<TWorkerPool> Pool;

  // Poller thread only.
  std::list<TConnection*> Connections;  // in order of entering the idle state (idle ones)
  std::map<std::string, int, std::less<>> PerAddress;
  std::vector<TConnection*> Closed;  // deleted after the events of one wake

  // Shared with the workers.
  mutable std::mutex Lock;
  enum TAfter { taKeep, taClose, taLinger };
  std::vector<std::pair<TConnection*, TAfter>> HandedBack;
  bool Stopping = false;
  std::atomic<bool> Running{false};
  std::atomic<int> Open{0}, Idle{0}, Busy{0}, Receiving{0};
  std::atomic<int> Awaiting{0};  // workers waiting for a follow-up request
  // Workers reading a body past the poller's buffer: at most half of them,
  // so that bodies (however fast) never hold every worker. Connections whose
  // buffer is full beyond that wait, unread, in Parked (the poller's).
  std::atomic<int> BodyReaders{0};
  std::deque<TConnection*> Parked;

  TImpl(TIWConnectionSettings s, THttpProcessor& p, TCloseAfter c)
      : Settings(std::move(s)), Processor(p), CloseAfter(std::move(c)) {}

  TClock::time_point Now() const { return NowOf(Settings); }

  void Run();
  void Accept();
  void Admit(int fd, const sockaddr_storage& peer);
  void OnReadable(TConnection& c);
  void CheckHead(TConnection& c);
  void CheckBody(TConnection& c);
  void Dispatch(TConnection& c);
  int MaxBodyReaders() const { return std::max(1, Settings.MaxWorkers / 2); }
  void Unpark();
  void EnterIdle(TConnection& c);
  void SetState(TConnection& c, TConnection::TState state);
  void Refuse(TConnection& c, int status);
  void Linger(TConnection& c);
  void Close(TConnection& c);
  void Bury();
  void TakeHandedBack();
  void ExpireDeadlines();
  bool EvictWaiting(const TConnection& newcomer);
  void Serve(TConnection& c);
  bool NextRequestIsHere(TConnection& c);
  bool AwaitNextRequest(TConnection& c);
  void HandBack(TConnection& c, TAfter after);
  void Watch(TConnection& c, bool on);
};

void TIWConnections::TImpl::SetState(TConnection& c, TConnection::TState state) {
  if (c.State == TConnection::csIdle) --Idle;
  if (c.State == TConnection::csBusy) --Busy;
  if (c.State == TConnection::csBody) --Receiving;
  c.State = state;
  if (state == TConnection::csIdle) ++Idle;
  if (state == TConnection::csBusy) ++Busy;
  if (state == TConnection::csBody) ++Receiving;
}

void TIWConnections::TImpl::Watch(TConnection& c, bool on) {
  if (on) {
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.ptr = &c;
    ::epoll_ctl(Epoll, EPOLL_CTL_ADD, c.Fd, &ev);
  } else {
    ::epoll_ctl(Epoll, EPOLL_CTL_DEL, c.Fd, nullptr);
  }
}

void TIWConnections::TImpl::Run() {
  std::vector<epoll_event> events(64);
  for (;;) {
    {
      std::lock_guard lock(Lock);
      if (Stopping && Busy.load() == 0 && HandedBack.empty()) break;
    }
    // A short tick: deadlines follow the settings' clock, which tests move.
    int n = ::epoll_wait(Epoll, events.data(), static_cast<int>(events.size()), 200);
    for (int i = 0; i < n; ++i) {
      void* tag = events[i].data.ptr;
      if (tag == &Listener) {
        Accept();
      } else if (tag == &Wake) {
        std::uint64_t v;
        [[maybe_unused]] auto r = ::read(Wake, &v, sizeof v);
      } else {
        OnReadable(*static_cast<TConnection*>(tag));
      }
    }
    Bury();
    TakeHandedBack();
    Unpark();
    ExpireDeadlines();
    bool stopping;
    {
      std::lock_guard lock(Lock);
      stopping = Stopping;
    }
    if (stopping) {
      if (Listener >= 0) {
        ::epoll_ctl(Epoll, EPOLL_CTL_DEL, Listener, nullptr);
        ::close(Listener);
        Listener = -1;
      }
      for (auto it = Connections.begin(); it != Connections.end();) {
        TConnection* c = *it++;
        if (c->State != TConnection::csBusy) Close(*c);
      }
    }
  }
  for (auto it = Connections.begin(); it != Connections.end();) Close(**it++);
  Bury();
}

void TIWConnections::TImpl::Accept() {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    int fd = ::accept4(Listener, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if ((errno == EMFILE || errno == ENFILE) && Spare >= 0) {
        // Out of descriptors: take the one kept for this, refuse, keep it again.
        ::close(Spare);
        fd = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
          std::string answer = ErrorAnswer(503);
          [[maybe_unused]] auto r = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
          ::close(fd);
        }
        Spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        continue;
      }
      return;  // EAGAIN: all taken
    }
    Admit(fd, peer);
  }
}

void TIWConnections::TImpl::Admit(int fd, const sockaddr_storage& peer) {
  auto* c = new TConnection;
  c->Fd = fd;
  c->Peer = AddressText(peer, c->PeerPort);
  sockaddr_storage local{};
  socklen_t len = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0) c->Local = AddressText(local, c->LocalPort);
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  c->Self = Connections.insert(Connections.end(), c);
  ++Open;
  int& fromPeer = PerAddress[c->Peer];
  ++fromPeer;
  c->State = TConnection::csHead;  // counted as idle by EnterIdle below
  const int perAddress = Settings.MaxConnectionsPerAddress;
  c->IdleSince = Now();
  const bool overAddress = perAddress > 0 && fromPeer > perAddress && !Settings.TrustedProxies.Contains(c->Peer);
  if (overAddress || (Open.load() > std::max(1, Settings.MaxConnections) && !EvictWaiting(*c))) {
    Watch(*c, true);
    Refuse(*c, 503);
    return;
  }
  Watch(*c, true);
  EnterIdle(*c);
}

// Makes room for one connection: one that is closing anyway, else the one
// that has waited longest for a request: an idle keep-alive connection or one
// whose head is still arriving (a fresh connection waits from its accept, a
// kept-alive one from its last answer). Connections whose request is complete
// (a body arriving, served, queued) stay.
bool TIWConnections::TImpl::EvictWaiting(const TConnection& newcomer) {
  TConnection* oldest = nullptr;
  for (TConnection* c : Connections) {
    if (c->State == TConnection::csLinger) return Close(*c), true;
    const bool waiting = c->State == TConnection::csIdle || c->State == TConnection::csHead;
    if (waiting && c != &newcomer && (!oldest || c->IdleSince < oldest->IdleSince)) oldest = c;
  }
  if (!oldest) return false;
  Close(*oldest);
  return true;
}

void TIWConnections::TImpl::EnterIdle(TConnection& c) {
  c.Compact();
  const auto now = Now();
  c.IdleSince = now;
  SetState(c, TConnection::csIdle);
  c.Deadline = now + std::chrono::seconds(c.Fresh ? Settings.HeaderTimeout : Settings.KeepAliveTimeout);
  if (!c.Buffer.empty()) CheckHead(c);  // a pipelined request that arrived with the last one
}

void TIWConnections::TImpl::OnReadable(TConnection& c) {
  if (c.State == TConnection::csBusy || c.State == TConnection::csClosed || c.Parked) return;
  char buf[16 * 1024];
  bool eof = false;
  for (;;) {
    ssize_t n = ::recv(c.Fd, buf, sizeof buf, 0);
    if (n > 0) {
      if (c.State == TConnection::csLinger) {
        c.Lingered += static_cast<std::size_t>(n);
        if (c.Lingered > kLingerBytes) return Close(c);
        continue;
      }
      c.Buffer.append(buf, static_cast<std::size_t>(n));
      // Never hold more than a head's worth, or a head and the body buffer:
      // the checks refuse beyond the one and hand the request on at the other.
      const std::size_t cap = c.State == TConnection::csBody ? c.HeadLength + Settings.BodyBufferSize
                                                             : static_cast<std::size_t>(Settings.MaxHeaderBytes);
      if (c.Pending().size() > cap) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    eof = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  if (c.State == TConnection::csLinger) {
    if (eof) Close(c);
    return;
  }
  if (c.State == TConnection::csBody) CheckBody(c);
  else if (!c.Buffer.empty()) CheckHead(c);
  // The client went: a request it sent in full is still served.
  if (eof && (c.State == TConnection::csIdle || c.State == TConnection::csHead || c.State == TConnection::csBody))
    Close(c);
}

void TIWConnections::TImpl::CheckHead(TConnection& c) {
  if (c.State == TConnection::csIdle) {
    SetState(c, TConnection::csHead);
    // A fresh connection's head counts from its accept, a later one from its first byte.
    if (!c.Fresh) c.Deadline = Now() + std::chrono::seconds(Settings.HeaderTimeout);
  }
  const TIWHeadCheck check = CheckNextRequest(c, Settings);
  c.Compact();
  if (check.Result == TIWHeadCheck::hcRefused) return Refuse(c, check.Status);
  if (check.Result == TIWHeadCheck::hcIncomplete) return;
  SetState(c, TConnection::csBody);
  if (check.ExpectContinue && !c.Body.Done() && c.Buffer.size() == c.Scanned) {
    // The client waits for this before it sends the body the poller is to read.
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    c.ContinueSent = ::send(c.Fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                     static_cast<ssize_t>(kContinue.size());
  }
  CheckBody(c);
}

// The request goes to a worker once its body is here in full, or once the
// body buffer is full (the worker reads the rest); a body whose framing is
// broken is refused.
void TIWConnections::TImpl::CheckBody(TConnection& c) {
  ScanBody(c, Settings);
  if (c.Body.Bad()) return Refuse(c, 400);
  if (c.Body.Done()) return Dispatch(c);
  if (c.Scanned - c.Start - c.HeadLength < Settings.BodyBufferSize) return;
  Watch(c, false);
  c.Parked = true;
  c.ParkedAt = Now();
  Parked.push_back(&c);
  Unpark();
}

// Hands parked connections to body readers while there is room; the time a
// body waited does not count against its deadline.
void TIWConnections::TImpl::Unpark() {
  while (!Parked.empty() && BodyReaders.load() < MaxBodyReaders()) {
    TConnection& c = *Parked.front();
    Parked.pop_front();
    c.Parked = false;
    c.ReadsBody = true;
    ++BodyReaders;
    c.BodyStart += Now() - c.ParkedAt;
    ScanBody(c, Settings);
    Dispatch(c);
  }
}

void TIWConnections::TImpl::Dispatch(TConnection& c) {
  Watch(c, false);
  SetState(c, TConnection::csBusy);
  TConnection* conn = &c;
  Pool->Enqueue([this, conn] { Serve(*conn); });
}

void TIWConnections::TImpl::Refuse(TConnection& c, int status) {
  std::string answer = ErrorAnswer(status);
  [[maybe_unused]] auto r = ::send(c.Fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  Linger(c);
}

// Lingering close: read and drop what the client still sends for a moment,
// so that the answer is not lost to a reset.
void TIWConnections::TImpl::Linger(TConnection& c) {
  SetState(c, TConnection::csLinger);
  ::shutdown(c.Fd, SHUT_WR);
  c.Buffer.clear();
  c.Buffer.shrink_to_fit();
  c.Start = c.Scanned = 0;
  c.Deadline = Now() + std::chrono::seconds(kLingerSeconds);
}

void TIWConnections::TImpl::Close(TConnection& c) {
  if (c.Parked) Parked.erase(std::find(Parked.begin(), Parked.end(), &c));
  c.Parked = false;
  SetState(c, TConnection::csLinger);
  Watch(c, false);
  ::close(c.Fd);
  auto it = PerAddress.find(c.Peer);
  if (it != PerAddress.end() && --it->second <= 0) PerAddress.erase(it);
  Connections.erase(c.Self);
  c.Self = Connections.end();
  c.State = TConnection::csClosed;
  --Open;
  // Another event of this wake may still name it.
  Closed.push_back(&c);
}

void TIWConnections::TImpl::Bury() {
  for (TConnection* c : Closed) delete c;
  Closed.clear();
}

void TIWConnections::TImpl::ExpireDeadlines() {
  const auto now = Now();
  for (auto it = Connections.begin(); it != Connections.end();) {
    TConnection* c = *it++;
    if (c->State == TConnection::csBusy || c->Parked || now < c->Deadline) continue;
    if (c->State == TConnection::csHead || c->State == TConnection::csBody) Refuse(*c, 408);
    else Close(*c);
  }
}

void TIWConnections::TImpl::Serve(TConnection& c) {
  TAfter after = taClose;
  for (;;) {
    c.Compact();
    tBodyTimedOut = false;
    TConnectionStream stream(c, Settings, Stopped, Processor.ReadTimeout(), Processor.WriteTimeout());
    bool stopping;
    {
      std::lock_guard lock(Lock);
      stopping = Stopping;
    }
    const bool last = stopping || c.Served + 1 >= std::max(1, Settings.KeepAliveMaxCount);
    bool clientClosed = false;
    bool ok = Processor.Process(stream, last, clientClosed);
    if (c.ReadsBody) {
      c.ReadsBody = false;
      --BodyReaders;
    }
    ++c.Served;
    c.Fresh = false;
    const bool closeAfter = CloseAfter && CloseAfter();
    // A body the answer left unread is dropped when all of it is here;
    // otherwise where the next request starts is not known, and the
    // connection ends.
    const bool whole = c.Body.Done();
    if (whole) c.Start = c.Scanned;
    if (ok && whole && !clientClosed && !last && !closeAfter) {
      if (AwaitNextRequest(c)) continue;
      after = taKeep;
    } else {
      after = whole && c.Pending().empty() && !closeAfter ? taClose : taLinger;
    }
    break;
  }
  HandBack(c, after);
}

// Whether the connection's next request is here in full, head and body.
bool TIWConnections::TImpl::NextRequestIsHere(TConnection& c) {
  if (CheckNextRequest(c, Settings).Result != TIWHeadCheck::hcComplete) return false;
  ScanBody(c, Settings);
  return c.Body.Done();
}

// Whether the connection's next request is here, a pipelined one or one
// that arrives within the follow-up wait: the worker then serves it at once,
// with no trip through the poller. Anything else (nothing, part of a
// request, a head to refuse, the client gone) is the poller's again. Only a
// few workers wait at a time, and none while a request waits for a worker.
bool TIWConnections::TImpl::AwaitNextRequest(TConnection& c) {
  if (NextRequestIsHere(c)) return true;
  if (Settings.FollowUpWaitMicroseconds <= 0 || !c.Pending().empty()) return false;
  const int maxAwaiting = std::max(1, Settings.MinWorkers / 2);
  if (++Awaiting > maxAwaiting || Pool->HasQueuedJobs()) {
    --Awaiting;
    return false;
  }
  struct Leave {
    std::atomic<int>& Count;
    ~Leave() { --Count; }
  } leave{Awaiting};
  const auto until = TClock::now() + std::chrono::microseconds(Settings.FollowUpWaitMicroseconds);
  char buf[16 * 1024];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - TClock::now()).count();
    if (left <= 0) return false;
    pollfd p[2] = {{c.Fd, POLLIN, 0}, {Stopped, POLLIN, 0}};
    // poll counts in milliseconds: round a part of one up.
    const int n = ::poll(p, 2, static_cast<int>((left + 999) / 1000));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || p[1].revents) return false;
    const ssize_t got = ::recv(c.Fd, buf, sizeof buf, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // The end of the connection (or an error) is the poller's to see.
    if (got <= 0) return false;
    c.Buffer.append(buf, static_cast<std::size_t>(got));
    if (NextRequestIsHere(c)) return true;
    if (c.Pending().size() > static_cast<std::size_t>(Settings.MaxHeaderBytes)) return false;
  }
}

void TIWConnections::TImpl::HandBack(TConnection& c, TAfter after) {
  {
    std::lock_guard lock(Lock);
    HandedBack.emplace_back(&c, after);
  }
  std::uint64_t one = 1;
  [[maybe_unused]] auto r = ::write(Wake, &one, sizeof one);
}

void TIWConnections::TImpl::TakeHandedBack() {
  std::vector<std::pair<TConnection*, TAfter>> back;
  bool stopping;
  {
    std::lock_guard lock(Lock);
    back.swap(HandedBack);
    stopping = Stopping;
  }
  for (auto [c, after] : back) {
    if (after == taClose || stopping) {
      Close(*c);
      continue;
    }
    Watch(*c, true);
    if (after == taLinger) Linger(*c);
    else EnterIdle(*c);
  }
}

// ---------------------------------------------------------------------------

TIWConnections::TIWConnections(TIWConnectionSettings settings, THttpProcessor& processor, TCloseAfter closeAfter)
    : FImpl(std::make_unique<TImpl>(std::move(settings), processor, std::move(closeAfter))) {}

TIWConnections::~TIWConnections() {
  Stop();
  if (FImpl->Listener >= 0) ::close(FImpl->Listener);
}

int TIWConnections::Bind() {
  TImpl& d = *FImpl;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  const std::string port = std::to_string(d.Settings.Port);
  if (::getaddrinfo(d.Settings.Host.empty() ? nullptr : d.Settings.Host.c_str(), port.c_str(), &hints, &list) != 0)
    return -1;
  int fd = -1;
  for (addrinfo* a = list; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(list);
  if (fd < 0) return -1;
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  int actual = -1;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) == 0) AddressText(bound, actual);
  d.Listener = fd;
  return actual;
}

void TIWConnections::Start() {
  TImpl& d = *FImpl;
  d.Stopping = false;
  d.Epoll = ::epoll_create1(EPOLL_CLOEXEC);
  d.Wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  d.Stopped = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  d.Spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.ptr = &d.Listener;
  ::epoll_ctl(d.Epoll, EPOLL_CTL_ADD, d.Listener, &ev);
  ev.data.ptr = &d.Wake;
  ::epoll_ctl(d.Epoll, EPOLL_CTL_ADD, d.Wake, &ev);
  d.Pool = std::make_unique<TWorkerPool>(d.Settings.MinWorkers, d.Settings.MaxWorkers);
  d.Running = true;
  d.Poller = std::thread([&d] { d.Run(); });
}

void TIWConnections::Stop() {
  TImpl& d = *FImpl;
  if (!d.Poller.joinable()) return;
  {
    std::lock_guard lock(d.Lock);
    d.Stopping = true;
  }
  std::uint64_t one = 1;
  [[maybe_unused]] auto r = ::write(d.Wake, &one, sizeof one);
  r = ::write(d.Stopped, &one, sizeof one);
  d.Poller.join();
  d.Pool->Shutdown();
  d.Pool.reset();
  for (int* fd : {&d.Epoll, &d.Wake, &d.Stopped, &d.Spare, &d.Listener})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  d.Running = false;
}

bool TIWConnections::IsRunning() const { return FImpl->Running.load(); }

TIWConnectionStats TIWConnections::GetStats() const {
  return {FImpl->Open.load(), FImpl->Idle.load(), FImpl->Busy.load(), FImpl->Awaiting.load(),
          FImpl->Receiving.load()};
}

}  // namespace iw::detail

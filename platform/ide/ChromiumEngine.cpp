/*
 * Runs a headless Chromium as a child process and drives it over two pipes with DevTools protocol
 * messages, JSON texts ended by a NUL. Call sends a request and keeps reading until the answer
 * with its id arrives; ReadInput cuts the stream into messages and HandleMessage sorts them into
 * answers, paused requests and page events, also when the event loop reports input between calls.
 * Pages are sessions inside that one browser and share its wire, its id counter and the page
 * table. NewPage starts the browser when needed. A page keeps a reference to its engine, so the
 * engine must outlive it.
 */
#include "platform/ide/ChromiumEngine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImageCodecs.h"

extern char** environ;

namespace ide {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Taken from the steady clock, so that a change of the system time neither stretches nor cuts a
// deadline. The value has meaning only in comparison with another NowMs.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// A page element as the engine read it: the chain from the element up to
/// the document, described once, so that no call is made while a receiver
/// walks it.
class TEngineNode : public ICefDomNode {
 public:
  TCefDomNodeType Type = TCefDomNodeType::Unsupported;
  std::string Tag;
  // Keyed by the names as the page reported them; the lookups below compare them exactly, case
  // included.
  std::map<std::string, std::string> Attributes;
  // Not owned; null at the top of the chain. DescribeNode keeps the whole chain alive while the
  // receiver runs.
  TEngineNode* Parent = nullptr;

  TCefDomNodeType GetType() override { return Type; }
  std::string GetElementTagName() override { return Type == TCefDomNodeType::Element ? Tag : std::string(); }
  ICefDomNode* GetParent() override { return Parent; }
  bool HasElementAttribute(const std::string& AName) override {
    return Type == TCefDomNodeType::Element && Attributes.count(AName) > 0;
  }
  std::string GetElementAttribute(const std::string& AName) override {
    auto it = Attributes.find(AName);
    return Type == TCefDomNodeType::Element && it != Attributes.end() ? it->second : std::string();
  }
};

// Maps the DOM's nodeType numbers. The obsolete ones (5, 6 and 12) and the 0 that DescribeNode
// passes for an absent type end up as Unsupported.
TCefDomNodeType NodeType(int ADomType) {
  switch (ADomType) {
    case 1: return TCefDomNodeType::Element;
    case 2: return TCefDomNodeType::Attribute;
    case 3: return TCefDomNodeType::Text;
    case 4: return TCefDomNodeType::CData;
    case 7: return TCefDomNodeType::ProcessingInstruction;
    case 8: return TCefDomNodeType::Comment;
    case 9: return TCefDomNodeType::Document;
    case 10: return TCefDomNodeType::DocumentType;
    case 11: return TCefDomNodeType::DocumentFragment;
    default: return TCefDomNodeType::Unsupported;
  }
}

/// Describes the node `e` and its parents, as JSON text; "null" for no node.
constexpr const char* kDescribeNode =
    "(function (e) {"
    " if (!(e instanceof Node)) return 'null';"
    " var out = [];"
    " for (var n = e; n; n = n.parentNode) {"
    "  var a = {};"
    "  if (n.attributes) for (var i = 0; i < n.attributes.length; i++) a[n.attributes[i].name] = n.attributes[i].value;"
    "  out.push({type: n.nodeType, tag: n.nodeType === 1 ? n.tagName.toUpperCase() : '', attrs: a});"
    " }"
    " return JSON.stringify(out);"
    "})";

/// The file:// address of a path (percent-encoded, so that "#" or "?" in a
/// file name stay part of the path).
std::string FileUrl(const std::string& APath) {
  std::string out = "file://";
  const std::string abs = fs::absolute(APath).lexically_normal().string();
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : abs) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Undoes percent escapes in one pass: "%23" becomes "#", while "%2523" becomes "%23" and is not
// decoded again. A "%" without two hex digits after it, as in "a%2", is kept as it stands.
std::string PercentDecode(const std::string& AText) {
  std::string out;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == '%' && i + 2 < AText.size() && std::isxdigit(static_cast<unsigned char>(AText[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(AText[i + 2]))) {
      out += static_cast<char>(std::stoi(AText.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += AText[i];
    }
  }
  return out;
}

}  // namespace

// Starts from the defaults of TChromiumSettings and lets environment variables override them. An
// empty variable counts as unset; a malformed one throws instead of falling back to the default,
// so that a typing error is noticed.
TChromiumSettings TChromiumSettings::FromEnvironment(const std::string& ADesignFolder) {
  TChromiumSettings s;
  s.DesignFolder = ADesignFolder;
  if (std::string p = rtl::GetEnvironmentVariable("ZQ_CHROMIUM"); !p.empty()) s.Program = p;
  if (std::string local = rtl::GetEnvironmentVariable("ZQ_DESIGN_LOCAL_ONLY"); local == "0")
    s.LocalOnly = false;
  else if (!local.empty() && local != "1")
    throw rtl::Exception("ZQ_DESIGN_LOCAL_ONLY must be 1 (local files only, the default) or 0 (the network too), not \"" +
                         local + "\"");
  if (std::string ms = rtl::GetEnvironmentVariable("ZQ_DESIGN_CALL_MS"); !ms.empty()) {
    // 1 ms up to ten minutes: a call bound beyond that only hides a browser that hangs.
    const bool digits = ms.size() <= 6 && ms.find_first_not_of("0123456789") == std::string::npos;
    // At most six digits reach stol, so it can neither throw nor overflow. Other text, such as
    // "-5" or "1000000", becomes 0 and fails the range check below.
    const long v = digits ? std::stol(ms) : 0;
    if (v < 1 || v > 600000)
      throw rtl::Exception("ZQ_DESIGN_CALL_MS must be a number of milliseconds from 1 to 600000, not \"" + ms + "\"");
    s.CallTimeoutMs = static_cast<int>(v);
  }
  return s;
}

// ---------------------------------------------------------------------------
// The pipe
// ---------------------------------------------------------------------------

struct TChromiumEngine::TWire {
  int ToBrowser = -1;
  int FromBrowser = -1;
  // Bytes read but not yet handled; between reads it holds at most the beginning of a message
  // whose NUL has not come.
  std::string Buffer;
  // Shared by the calls of the engine and its pages and by the replies to paused requests, so an
  // id is not used twice within a run.
  int NextId = 1;
  // Answers by request id, put here by HandleMessage and taken out by the Call that waits for
  // them.
  std::map<int, json> Answers;
  // Set once the browser's end of the pipe is closed. From then on Call and ReadInput throw, and
  // Start launches a new browser.
  bool Ended = false;

  ~TWire() {
    if (ToBrowser >= 0) ::close(ToBrowser);
    if (FromBrowser >= 0) ::close(FromBrowser);
  }
};

TChromiumEngine::TChromiumEngine(TChromiumSettings ASettings, THostEventLoop& ALoop)
    : FSettings(std::move(ASettings)), FLoop(ALoop) {}

TChromiumEngine::~TChromiumEngine() { Stop(); }

// Does nothing while a browser is running, so NewPage may call it each time. After a browser has
// ended by itself, the remains are cleared by Stop before a new one is launched.
void TChromiumEngine::Start() {
  if (FPid) {
    if (!FWire->Ended) return;
    Stop();
  }
  std::string tmp = fs::temp_directory_path() / "zq-design-chromium-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with its own NUL.
  std::vector<char> templ(tmp.begin(), tmp.end());
  templ.push_back('\0');
  if (!::mkdtemp(templ.data())) throw rtl::Exception(std::string("Cannot make the browser's profile folder: ") + std::strerror(errno));
  FProfile = templ.data();

  std::vector<std::string> args = {FSettings.Program,
                                   "--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--no-default-browser-check",
                                   "--disable-background-networking",
                                   // Every page is shown at once, as every control's view on a
                                   // form: none is a background page with its frames and timers
                                   // held back (a picture of one could wait for ever).
                                   "--disable-renderer-backgrounding",
                                   "--disable-backgrounding-occluded-windows",
                                   "--disable-background-timer-throttling",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--disable-quic",
                                   "--hide-scrollbars",
                                   "--mute-audio",
                                   "--remote-debugging-pipe",
                                   "--user-data-dir=" + FProfile};
  // Chromium refuses to run as root with its sandbox on. The option goes in at position 1, because
  // position 0 is the program name.
  if (::geteuid() == 0) args.insert(args.begin() + 1, "--no-sandbox");
  // Makes host names fail to resolve. This works in the browser as a whole, beside the per-page
  // request filter that NewPage switches on.
  if (FSettings.LocalOnly) args.push_back("--host-resolver-rules=MAP * ~NOTFOUND");
  args.push_back("about:blank");

  int toBrowser[2], fromBrowser[2];
  // Close-on-exec keeps the parent's ends out of the browser. If the browser inherited the writing
  // end of its own input, it would not see the end of input when Stop closes the pipe.
  if (::pipe2(toBrowser, O_CLOEXEC) != 0) throw rtl::Exception("Cannot make the browser's pipe");
  if (::pipe2(fromBrowser, O_CLOEXEC) != 0) {
    ::close(toBrowser[0]);
    ::close(toBrowser[1]);
    throw rtl::Exception("Cannot make the browser's pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // dup2 clears close-on-exec on the copies: descriptors 3 and 4 reach the browser.
  posix_spawn_file_actions_adddup2(&actions, toBrowser[0], 3);
  posix_spawn_file_actions_adddup2(&actions, fromBrowser[1], 4);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Makes the browser the leader of a new process group whose number is its pid, so that Stop can
  // signal the browser and its helpers together with -FPid.
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so SIGPIPE is put back to its default for the
  // browser, whatever this process does with it.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Looks the program up in PATH when its name has no slash. The error comes back as the return
  // value and not in errno, which is why the message below uses rc.
  const int rc = ::posix_spawnp(&pid, FSettings.Program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(toBrowser[0]);
  ::close(fromBrowser[1]);
  if (rc != 0) {
    ::close(toBrowser[1]);
    ::close(fromBrowser[0]);
    std::error_code ec;
    fs::remove_all(FProfile, ec);
    FProfile.clear();
    throw rtl::Exception("Cannot start the browser \"" + FSettings.Program + "\": " + std::strerror(rc) +
                         " (setting ZQ_CHROMIUM)");
  }
  FPid = pid;
  FWire = std::make_unique<TWire>();
  FWire->ToBrowser = toBrowser[1];
  FWire->FromBrowser = fromBrowser[0];
  ::fcntl(FWire->FromBrowser, F_SETFL, ::fcntl(FWire->FromBrowser, F_GETFL) | O_NONBLOCK);
  // Handles events that arrive while no Call is waiting, such as the end of a page load. The
  // deadline is unused here because the read does not wait.
  FLoop.WatchInput(FWire->FromBrowser, [this] {
    try {
      ReadInput(false, 0);
    } catch (const std::exception&) {
      // The browser ended; the next call says so.
    }
  });
  // Reports the engine as busy to the loop while a page is still loading; Stop removes the check
  // again.
  FBusyCheck = FLoop.AddBusyCheck([this] {
    for (const auto& [session, page] : FPages)
      if (page->Loading()) return true;
    return false;
  });
  try {
    // The browser answers once it is up; a program that is no browser never does.
    Call("Browser.getVersion", "{}", {}, FSettings.StartTimeoutMs);
  } catch (...) {
    // Clears the process, the pipe, the watches and the profile folder, so that a later Start
    // begins from nothing.
    Stop();
    throw;
  }
}

// May be called in whatever state the engine is, also twice or after a Start that failed half way:
// each part is checked before it is undone. The watch goes before the wire, since closing the
// descriptor first would leave the loop watching a number that may be reused.
void TChromiumEngine::Stop() {
  if (FBusyCheck) FLoop.RemoveBusyCheck(FBusyCheck);
  FBusyCheck = 0;
  if (FWire) {
    FLoop.Unwatch(FWire->FromBrowser);
    if (!FWire->Ended) {
      // Asked to close, the browser ends its own helpers in order.
      const std::string msg = json{{"id", FWire->NextId++}, {"method", "Browser.close"}}.dump();
      (void)!::write(FWire->ToBrowser, msg.c_str(), msg.size() + 1);
    }
    FWire.reset();  // closing the pipe ends a browser that missed the message
  }
  if (FPid) {
    // Looks every 10 ms for up to five seconds whether the browser has left by itself, so that an
    // orderly end does not cost the full wait.
    const long long end = NowMs() + 5000;
    int status = 0;
    bool reaped = false;
    while (NowMs() < end) {
      if (::waitpid(FPid, &status, WNOHANG) == FPid) {
        reaped = true;
        break;
      }
      ::usleep(10000);
    }
    // The whole group: helpers a dying browser left behind go too.
    ::kill(-FPid, SIGKILL);
    // After SIGKILL the browser is sure to end, so this wait may block; without it the process
    // would remain as a zombie.
    if (!reaped) ::waitpid(FPid, &status, 0);
    FPid = 0;
  }
  // The pages belong to their callers and stay registered. Only their loading flag is cleared,
  // because no load event can come any more and the flag would otherwise stay set.
  for (auto& [session, page] : FPages) page->FLoading = false;
  if (!FProfile.empty()) {
    std::error_code ec;
    fs::remove_all(FProfile, ec);
    FProfile.clear();
  }
}

// Reads what the pipe holds and handles each complete message. With AWait it first waits for input
// until ADeadlineMs (on the NowMs clock); without it, it takes what is there. Throws once the
// browser has ended.
void TChromiumEngine::ReadInput(bool AWait, long long ADeadlineMs) {
  if (!FWire || FWire->Ended) throw rtl::Exception("The browser has ended");
  if (AWait) {
    pollfd p{FWire->FromBrowser, POLLIN, 0};
    const long long left = ADeadlineMs - NowMs();
    // A timeout or an interrupted poll returns without reading; Call then looks at its deadline
    // again and decides whether to go on.
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return;
  }
  char chunk[65536];
  // Reads until the pipe is empty. The descriptor is non-blocking, so an empty pipe gives an error
  // that leaves the loop, while a read of 0 bytes means that the browser closed its end.
  while (true) {
    const ssize_t n = ::read(FWire->FromBrowser, chunk, sizeof chunk);
    if (n > 0) {
      FWire->Buffer.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) FWire->Ended = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  std::size_t end;
  // A read may end in the middle of a message or bring several: of "{..}", NUL, "{.." the first is
  // handled and the rest waits for the next read. The text leaves the buffer before it is handled,
  // so an exception from the handler cannot cause it to be handled twice.
  while ((end = FWire->Buffer.find('\0')) != std::string::npos) {
    std::string msg = FWire->Buffer.substr(0, end);
    FWire->Buffer.erase(0, end + 1);
    HandleMessage(msg);
  }
  // Comes after the loop above, so that messages sent just before the end are still handled. A
  // pipe at its end stays readable for poll, so a watch left in place would fire at every turn of
  // the loop.
  if (FWire->Ended) {
    FLoop.Unwatch(FWire->FromBrowser);
    for (auto& [session, page] : FPages) page->FLoading = false;
    throw rtl::Exception("The browser has ended");
  }
}

bool TChromiumEngine::Allowed(const std::string& AUrl) const {
  if (AUrl.rfind("data:", 0) == 0 || AUrl.rfind("about:", 0) == 0) return true;
  if (AUrl.rfind("file://", 0) != 0 || FSettings.DesignFolder.empty()) return false;
  std::string path = PercentDecode(AUrl.substr(7, AUrl.find_first_of("?#", 7) - 7));
  // By path, as the address names it: the design folder's links to the web
  // files (jq/, css/) lead out of it and stay allowed.
  const fs::path file = fs::path(path).lexically_normal();
  // Both paths are normalised and then compared element by element. So "/d/forms/../x" is judged
  // as "/d/x", and "/d/forms2/a" does not pass for a file in "/d/forms" as it would in a
  // comparison of text.
  const fs::path folder = fs::absolute(FSettings.DesignFolder).lexically_normal();
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // a trailing separator
    if (f == file.end() || *f != *d) return false;
  }
  return true;
}

// Sorts one message: an answer is stored for its Call, a paused request is replied to, and an
// event goes to the page of its session. Text that is not a JSON object is ignored.
void TChromiumEngine::HandleMessage(const std::string& AText) {
  json msg = json::parse(AText, nullptr, false);
  if (msg.is_discarded() || !msg.is_object()) return;
  if (msg.contains("id")) {
    if (msg["id"].is_number_integer()) {
      const int id = msg["id"].get<int>();
      FWire->Answers[id] = std::move(msg);
    }
    return;
  }
  const std::string method = msg.value("method", "");
  const std::string session = msg.value("sessionId", "");
  // Both arms yield a value, so the reference holds a copy that lives until the end of the method.
  const json& params = msg.contains("params") ? msg["params"] : json::object();
  if (method == "Fetch.requestPaused") {
    // Answered at once, also while a call waits: the page's load waits for it.
    const std::string request = params.value("requestId", "");
    const std::string url = params.contains("request") ? params["request"].value("url", "") : "";
    json out{{"id", FWire->NextId++}, {"sessionId", session}};
    if (Allowed(url)) {
      out["method"] = "Fetch.continueRequest";
      out["params"] = {{"requestId", request}};
    } else {
      FBlocked.push_back(url);
      out["method"] = "Fetch.failRequest";
      out["params"] = {{"requestId", request}, {"errorReason", "BlockedByClient"}};
    }
    // Sent without waiting for an answer. This code may itself run beneath a Call, and another
    // Call here would read the pipe from inside ReadInput.
    Send(out);
    return;
  }
  // Events of a page that has already been destroyed find no entry and are dropped.
  auto page = FPages.find(session);
  if (page == FPages.end()) return;
  if (method == "Page.loadEventFired" || method == "Inspector.detached" || method == "Inspector.targetCrashed") {
    // A load that StopLoad or a failed Navigate has already ended does not run the handler when
    // its event comes late.
    if (!page->second->FLoading) return;
    page->second->FLoading = false;
    // The handler runs at the loop's next turn, never inside a call.
    if (method == "Page.loadEventFired")
      FLoop.Post([this, session] {
        // Looks the page up again by its session instead of keeping the pointer, because the page
        // may be destroyed before the loop runs this.
        auto it = FPages.find(session);
        if (it != FPages.end() && it->second->FOnLoadEnd) it->second->FOnLoadEnd();
      });
  }
}

void TChromiumEngine::Send(const json& AMessage) {
  const std::string text = AMessage.dump();
  const char* data = text.c_str();
  // c_str guarantees the NUL behind the text, so one extra byte sends the mark that ends the
  // message.
  const std::size_t size = text.size() + 1;  // with its NUL
  std::size_t sent = 0;
  // A write may take only part of a long message, such as one with a whole page in a data:
  // address. The descriptor is blocking, so a full pipe makes this wait until the browser reads.
  while (sent < size) {
    const ssize_t n = ::write(FWire->ToBrowser, data + sent, size - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw rtl::Exception("The browser has ended");
    sent += static_cast<std::size_t>(n);
  }
}

// Sends one request and gives the "result" of its answer as JSON text, "{}" when there is none.
// AParams must be valid JSON; an empty ASession addresses the browser itself. Other messages are
// handled while it waits, so page flags may change during a call.
std::string TChromiumEngine::Call(const std::string& AMethod, const std::string& AParams, const std::string& ASession,
                                  int ATimeoutMs) {
  const int limit = ATimeoutMs > 0 ? ATimeoutMs : FSettings.CallTimeoutMs;
  if (!FWire || FWire->Ended) throw rtl::Exception("The browser has ended");
  const int id = FWire->NextId++;
  json msg{{"id", id}, {"method", AMethod}, {"params", json::parse(AParams)}};
  if (!ASession.empty()) msg["sessionId"] = ASession;
  Send(msg);
  const long long deadline = NowMs() + limit;
  while (true) {
    // Looks for the answer before checking the time, so that one brought by the last read before
    // the deadline still counts.
    auto it = FWire->Answers.find(id);
    if (it != FWire->Answers.end()) {
      json answer = std::move(it->second);
      FWire->Answers.erase(it);
      if (answer.contains("error"))
        throw rtl::Exception(AMethod + " failed: " + answer["error"].value("message", std::string("error")));
      return answer.contains("result") ? answer["result"].dump() : "{}";
    }
    if (NowMs() >= deadline) {
      // An answer that comes later is dropped with the id.
      throw rtl::Exception(AMethod + " gave no answer within " + std::to_string(limit) + " ms");
    }
    ReadInput(true, deadline);
  }
}

// Starts the browser if needed, opens a target and attaches a session to it. If a later step
// throws, the page's destructor takes it out of the table and closes the target.
std::unique_ptr<TChromiumPage> TChromiumEngine::NewPage(int AWidth, int AHeight) {
  if (AWidth <= 0 || AHeight <= 0) throw rtl::Exception("A page needs a size");
  Start();
  // A new page starts a renderer: it gets the start's bound.
  const int limit = FSettings.StartTimeoutMs;
  // A window of its own: each page is drawn, whichever was made last.
  json created = json::parse(
      Call("Target.createTarget", json{{"url", "about:blank"}, {"newWindow", true}}.dump(), {}, limit));
  const std::string target = created.value("targetId", "");
  // With "flatten", messages of the session travel over the same pipe and are told apart by their
  // sessionId.
  json attached =
      json::parse(Call("Target.attachToTarget", json{{"targetId", target}, {"flatten", true}}.dump(), {}, limit));
  const std::string session = attached.value("sessionId", "");
  std::unique_ptr<TChromiumPage> page(new TChromiumPage(*this, target, session, AWidth, AHeight));
  // Registered before the page's events are switched on, so that the first one already finds its
  // page. The table does not own the page; the destructor of the page removes the entry.
  FPages[session] = page.get();
  Call("Page.enable", "{}", session, limit);
  // Pauses each request of the page until HandleMessage lets it go on or fails it. This is in
  // force before the caller can navigate.
  if (FSettings.LocalOnly) Call("Fetch.enable", R"({"patterns":[{"urlPattern":"*"}]})", session, limit);
  page->Resize(AWidth, AHeight);
  return page;
}

namespace {
// A static inside a function is made at its first use, so a source can be set during the start of
// other static objects too.
TDesignEngineSource& EngineSource() {
  static TDesignEngineSource source;
  return source;
}
}  // namespace

// Null when no source is set; callers must be ready for that.
TChromiumEngine* DesignEngine() { return EngineSource() ? EngineSource()() : nullptr; }

// Hands back the source that was in place, so that a caller can put it back afterwards.
TDesignEngineSource SetDesignEngineSource(TDesignEngineSource ASource) {
  TDesignEngineSource before = std::move(EngineSource());
  EngineSource() = std::move(ASource);
  return before;
}

// ---------------------------------------------------------------------------
// Pages
// ---------------------------------------------------------------------------

TChromiumPage::TChromiumPage(TChromiumEngine& AEngine, std::string ATargetId, std::string ASessionId, int AWidth,
                             int AHeight)
    : FEngine(AEngine), FTargetId(std::move(ATargetId)), FSessionId(std::move(ASessionId)), FWidth(AWidth),
      FHeight(AHeight) {}

TChromiumPage::~TChromiumPage() {
  // Leaves the table before the call below: that call reads messages, and an event for this
  // session must not reach a page that is being destroyed.
  FEngine.FPages.erase(FSessionId);
  try {
    if (FEngine.FWire && !FEngine.FWire->Ended) FEngine.Call("Target.closeTarget", json{{"targetId", FTargetId}}.dump());
  } catch (const std::exception&) {
    // The browser ends with the engine anyway.
  }
}

void TChromiumPage::Resize(int AWidth, int AHeight) {
  if (AWidth <= 0 || AHeight <= 0) throw rtl::Exception("A page needs a size");
  FEngine.Call("Emulation.setDeviceMetricsOverride",
               json{{"width", AWidth}, {"height", AHeight}, {"deviceScaleFactor", 1}, {"mobile", false}}.dump(),
               FSessionId);
  // Taken over only after the browser has accepted the size, because TakePicture compares with
  // these fields to decide whether a resize is needed.
  FWidth = AWidth;
  FHeight = AHeight;
}

// Starts a load and returns before its end; Loading stays true until the load event, and the
// handler for the load's end runs later from the event loop.
void TChromiumPage::Navigate(const std::string& AUrl) {
  // Set before the call, because the load event of a small page can arrive while the call still
  // waits. Set afterwards, the flag would miss that event and stay true.
  FLoading = true;
  try {
    json r = json::parse(FEngine.Call("Page.navigate", json{{"url", AUrl}}.dump(), FSessionId));
    if (r.contains("errorText") && !r["errorText"].get<std::string>().empty()) {
      FLoading = false;
      throw rtl::Exception("Cannot load " + AUrl + ": " + r["errorText"].get<std::string>());
    }
  } catch (...) {
    FLoading = false;
    throw;
  }
}

void TChromiumPage::LoadFile(const std::string& APath) { Navigate(FileUrl(APath)); }

// Base64 keeps characters such as "#" and "%" in the text from being read as parts of the address.
void TChromiumPage::LoadText(const std::string& AHTML) {
  Navigate("data:text/html;charset=utf-8;base64," + rtl::Base64Encode(AHTML));
}

// A load event that comes after this finds the flag cleared and runs no handler.
void TChromiumPage::StopLoad() {
  FEngine.Call("Page.stopLoading", "{}", FSessionId);
  FLoading = false;
}

void TChromiumPage::Execute(const std::string& AScript) { Evaluate(AScript); }

// Gives a string result as it is, null or undefined as an empty text, and other values as JSON: 42
// gives "42", as the string "42" does. Throws on a script error or when the time is up.
std::string TChromiumPage::Evaluate(const std::string& AScript) {
  // The browser stops the script a little before the call's own bound.
  const int limit = FEngine.FSettings.CallTimeoutMs;
  // Leaves a quarter of the bound, at most one second, for the browser's answer: 8000 gives 7000
  // and 1000 gives 750. So a stopped script is normally reported before Call itself gives up.
  const int scriptLimit = std::max(limit - std::min(limit / 4, 1000), 1);
  json params{{"expression", AScript}, {"returnByValue", true}, {"timeout", scriptLimit}};
  const long long start = NowMs();
  json r;
  try {
    r = json::parse(FEngine.Call("Runtime.evaluate", params.dump(), FSessionId));
  } catch (const rtl::Exception&) {
    // Measured before the terminating call below, whose own waiting time would otherwise count as
    // the script's.
    const bool late = NowMs() - start >= scriptLimit;
    // A script still running would hold every later call of the page.
    try {
      FEngine.Call("Runtime.terminateExecution", "{}", FSessionId);
    } catch (const std::exception&) {
    }
    if (late) throw rtl::Exception("The script did not end within " + std::to_string(limit) + " ms");
    throw;
  }
  if (r.contains("exceptionDetails")) {
    const json& d = r["exceptionDetails"];
    std::string text = d.value("text", std::string("error"));
    // The description names the error and its message but goes on with the stack, so only its
    // first line goes into the exception.
    if (d.contains("exception") && d["exception"].contains("description"))
      text = d["exception"]["description"].get<std::string>();
    // A script stopped by the browser can also come back as an exception; the elapsed time tells
    // it from an error of the script.
    if (NowMs() - start >= scriptLimit)
      throw rtl::Exception("The script did not end within " + std::to_string(limit) + " ms");
    throw rtl::Exception("Script error: " + text.substr(0, text.find('\n')));
  }
  const json& v = r["result"];
  if (!v.contains("value") || v["value"].is_null()) return "";
  if (v["value"].is_string()) return v["value"].get<std::string>();
  return v["value"].dump();
}

// Evaluates AExpression in the page and hands AProc a copy of the node with its parents. Returns
// false without calling AProc when the expression gives no node. The copies end with this call, so
// AProc must not keep the pointer.
bool TChromiumPage::DescribeNode(const std::string& AExpression, const std::function<void(ICefDomNode*)>& AProc) {
  json chain = json::parse(Evaluate(std::string(kDescribeNode) + "(" + AExpression + ")"), nullptr, false);
  if (!chain.is_array() || chain.empty()) return false;
  std::vector<std::unique_ptr<TEngineNode>> nodes;
  for (const json& d : chain) {
    auto n = std::make_unique<TEngineNode>();
    n->Type = NodeType(d.value("type", 0));
    n->Tag = d.value("tag", "");
    if (d.contains("attrs") && d["attrs"].is_object())
      for (const auto& [k, v] : d["attrs"].items()) n->Attributes[k] = v.is_string() ? v.get<std::string>() : "";
    // The chain runs from the node upwards, so each new entry is the parent of the one before. The
    // nodes lie on the heap, so these pointers stay valid while the vector grows.
    if (!nodes.empty()) nodes.back()->Parent = n.get();
    nodes.push_back(std::move(n));
  }
  AProc(nodes.front().get());
  return true;
}

// The coordinates count from the top left of the visible page. Outside of it elementFromPoint
// gives null, and the result is false.
bool TChromiumPage::NodeAt(int AX, int AY, const std::function<void(ICefDomNode*)>& AProc) {
  return DescribeNode("document.elementFromPoint(" + std::to_string(AX) + ", " + std::to_string(AY) + ")", AProc);
}

// Calling eval through "(0, eval)" runs the script in the global scope, so it sees the page's
// globals and not the locals of the describing function.
bool TChromiumPage::EvaluateNode(const std::string& AScript, const std::function<void(ICefDomNode*)>& AProc) {
  // The script goes in as a string literal: whatever it holds, it cannot
  // step out of the describing call around it.
  return DescribeNode("(0, eval)(" + json(AScript).dump() + ")", AProc);
}

// Gives the top left AWidth by AHeight area of the page, or null for an empty size. A differing
// size resizes the page first, and the page keeps that size afterwards.
std::unique_ptr<vcl::TBitmap> TChromiumPage::TakePicture(int AWidth, int AHeight) {
  if (AWidth <= 0 || AHeight <= 0) return nullptr;
  if (AWidth != FWidth || AHeight != FHeight) Resize(AWidth, AHeight);
  // With the clip's scale and the device scale factor of Resize both at 1, one page unit is one
  // pixel of the picture.
  json params{{"format", "png"},
              {"clip", {{"x", 0}, {"y", 0}, {"width", AWidth}, {"height", AHeight}, {"scale", 1}}}};
  json r = json::parse(FEngine.Call("Page.captureScreenshot", params.dump(), FSessionId));
  const std::string png = rtl::Base64Decode(r.value("data", ""));
  vcl::TRaster raster = vcl::DecodeImage(rtl::TBytes(png.begin(), png.end()));
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetRaster(std::move(raster));
  return bitmap;
}

void TChromiumPage::Click(int AX, int AY) {
  // Press and release must both be sent, in this order, for the page to see a click. Each call
  // waits for its answer, so the release cannot overtake the press.
  for (const char* type : {"mousePressed", "mouseReleased"})
    FEngine.Call("Input.dispatchMouseEvent",
                 json{{"type", type}, {"x", AX}, {"y", AY}, {"button", "left"}, {"buttons", 1}, {"clickCount", 1}}
                     .dump(),
                 FSessionId);
}

}  // namespace ide

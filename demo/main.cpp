// zq_demo: the showcase server, on the system's web framework. Listens on
// 127.0.0.1 (or the address given), prints the address it serves, and ends
// with exit code 0 on Ctrl-C (SIGINT) or SIGTERM.
//
//   zq_demo [--port N] [--bound-ip ADDRESS] [--web-files DIR] [--cache-dir DIR] [--quiet] [--route R]
//           [--trusted-proxies LIST] [--max-connections-per-address N] [--keep-alive-timeout S]
//           [--url-base PATH]
//   ZQ_DEMO_PORT=N ZQ_DEMO_BOUND_IP=ADDRESS ZQ_DEMO_CACHE_DIR=DIR zq_demo
//                                   (an option wins over its variable)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "demo/DemoServer.h"
#include "platform/web/IWProxy.h"

#ifndef ZQ_DEMO_WEB_FILES_DIR
// Starting value of WebFilesDir when the build does not define a folder; ZQ_WEB_FILES_DIR and then
// --web-files replace it in main.
#define ZQ_DEMO_WEB_FILES_DIR ""
#endif

namespace {

// Printed to stdout by --help, and to stderr after an unknown argument or a missing value. The
// defaults are written out as text here, so a changed default has to be changed in this string
// too.
constexpr const char* kUsage =
    "usage: zq_demo [--port N] [--bound-ip ADDRESS] [--web-files DIR] [--cache-dir DIR] [--quiet]\n"
    "  --port N          port to listen on (0 = any free port; default $ZQ_DEMO_PORT or 8080)\n"
    "  --bound-ip ADDRESS\n"
    "                    IPv4 or IPv6 address to listen on (default $ZQ_DEMO_BOUND_IP or 127.0.0.1;\n"
    "                    0.0.0.0 or :: for all)\n"
    "  --web-files DIR   browser files served at / (default $ZQ_WEB_FILES_DIR or the build's www/files)\n"
    "  --cache-dir DIR   cache folder: pictures drawn, the sessions' files (default $ZQ_DEMO_CACHE_DIR,\n"
    "                    else iwcache-<pid> in the system's temporary folder); created when missing\n"
    "  --quiet           accepted for older scripts (the server keeps no request log)\n"
    "behind a reverse proxy (docs/deployment.md):\n"
    "  --route R         this instance's session route (1-16 of a-z, 0-9): session ids start \"R.\"\n"
    "  --trusted-proxies LIST\n"
    "                    addresses/networks (\"127.0.0.1,10.0.0.0/8\") whose X-Forwarded-For/-Proto/-Host\n"
    "                    are read; their connections are not counted per address\n"
    "  --max-connections-per-address N\n"
    "                    open connections one address may hold (default 64; 0: no limit)\n"
    "  --keep-alive-timeout S\n"
    "                    seconds an idle keep-alive connection stays open (default 5)\n"
    "  --url-base PATH   serve the showcase below PATH (\"/zq\": home page at /zq/) for a proxy's sub-path\n";

// Accepts a whole decimal number from 0 to 65535. The end check rejects trailing text ("80x" stops
// at the x), and empty text or a number too big for int comes back as an error in ec. from_chars
// skips no blanks and takes no plus sign, so " 80" and "+80" fail as well.
std::optional<int> ParsePort(std::string_view text) {
  int port = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

// Works like ParsePort with the range 0 to 1000000. Zero passes, because it is a meaningful count
// for the connection limit.
std::optional<int> ParseCount(std::string_view text) {
  int n = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 1000000) return std::nullopt;
  return n;
}

/// A URL base of path segments of letters, digits and "-._~" (no "." or ".."
/// segment): it goes into every link the showcase writes.
bool ValidUrlBase(std::string_view text) {
  if (text.size() < 2 || text.size() > 200 || text.front() != '/') return false;
  std::size_t start = 1;
  // The bound includes text.size() so that a trailing slash yields one last, empty segment and is
  // rejected. "/zq/shop" gives "zq" (1 to 3), then "shop" (4 to 8), and start becomes 9, which
  // ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view segment = text.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment)
      if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("-._~", c)) return false;
    start = end + 1;
  }
  return true;
}

/// A numeric IPv4 or IPv6 address (no host name: the address must not depend
/// on a name lookup at start).
bool ValidAddress(const std::string& text) {
  // Sized for IPv6, the larger of the two results. The bytes are thrown away; only inet_pton's
  // return value of 1, meaning the text was parsed, counts.
  unsigned char buffer[sizeof(in6_addr)];
  return ::inet_pton(AF_INET, text.c_str(), buffer) == 1 || ::inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// A variable that is set but empty counts as unset, so it cannot wipe out a default.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

// Settings are layered: defaults first, then environment variables, then options from left to
// right, so the last one given wins. All of them are checked before the server is built. Exit code
// 2 means a bad setting, 1 that listening or serving failed, and 0 a normal stop or --help.
int main(int argc, char** argv) {
  zq::demo::DemoServerOptions options;
  options.WebFilesDir = ZQ_DEMO_WEB_FILES_DIR;
  if (const char* dir = Env("ZQ_WEB_FILES_DIR")) options.WebFilesDir = dir;
  std::string portText = "8080";
  if (const char* p = Env("ZQ_DEMO_PORT")) portText = p;
  if (const char* a = Env("ZQ_DEMO_BOUND_IP")) options.Host = a;
  if (const char* dir = Env("ZQ_DEMO_CACHE_DIR")) options.CacheDir = dir;

  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Captures i by reference: taking a value moves the loop past it, so it is not read as an
    // option next. The following argument is taken whatever it looks like, even if it starts with
    // "--".
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zq_demo: %.*s needs a value\n%s", int(name.size()), name.data(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port") portText = value(arg);
    else if (arg.starts_with("--port=")) portText = std::string(arg.substr(7));
    else if (arg == "--web-files") options.WebFilesDir = value(arg);
    else if (arg == "--bound-ip") options.Host = value(arg);
    else if (arg == "--cache-dir") options.CacheDir = value(arg);
    else if (arg == "--quiet") options.LogRequests = false;
    else if (arg == "--route") options.Route = value(arg);
    else if (arg == "--trusted-proxies") options.TrustedProxies = value(arg);
    else if (arg == "--url-base") {
      std::string_view base = value(arg);
      // Just one slash is dropped, so "/zq//" becomes "/zq/" and still fails the check. The size
      // test leaves two-character text such as "//" alone for ValidUrlBase to refuse.
      if (base.size() > 2 && base.back() == '/') base.remove_suffix(1);  // "/zq/" as "/zq"
      if (!ValidUrlBase(base)) {
        std::fprintf(stderr, "zq_demo: invalid --url-base \"%.*s\" (a path such as /zq: segments of letters, "
                     "digits and -._~)\n", int(base.size()), base.data());
        return 2;
      }
      options.URLBase = std::string(base);
    }
    else if (arg == "--max-connections-per-address" || arg == "--keep-alive-timeout") {
      // arg was set before value() moved i on, so it still names the option in the message and in
      // the choice of field below.
      const char* text = value(arg);
      std::optional<int> n = ParseCount(text);
      if (!n) {
        std::fprintf(stderr, "zq_demo: invalid %.*s \"%s\"\n", int(arg.size()), arg.data(), text);
        return 2;
      }
      (arg == "--keep-alive-timeout" ? options.KeepAliveTimeout : options.MaxConnectionsPerAddress) = *n;
    }
    else if (arg == "--help" || arg == "-h") { std::fputs(kUsage, stdout); return 0; }
    else {
      std::fprintf(stderr, "zq_demo: unknown argument \"%s\"\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // Parsed after the loop, so a bad ZQ_DEMO_PORT does no harm when --port overrides it.
  std::optional<int> port = ParsePort(portText);
  if (!port) {
    std::fprintf(stderr, "zq_demo: invalid port \"%s\"\n", portText.c_str());
    return 2;
  }
  options.Port = *port;
  if (!ValidAddress(options.Host)) {
    std::fprintf(stderr, "zq_demo: invalid bound IP \"%s\" (an IPv4 or IPv6 address)\n", options.Host.c_str());
    return 2;
  }
  // An empty CacheDir is passed on as it is; a given one is created here, with missing parents, so
  // that a bad path ends the start with a message.
  if (!options.CacheDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.CacheDir, ec);
    // A folder that already exists is no error for create_directories. The second test catches a
    // path that is something other than a folder.
    if (ec || !std::filesystem::is_directory(options.CacheDir, ec)) {
      std::fprintf(stderr, "zq_demo: cannot use the cache folder \"%s\"%s%s\n", options.CacheDir.c_str(),
                   ec ? ": " : "", ec ? ec.message().c_str() : "");
      return 2;
    }
  }

  // SIGINT and SIGTERM are taken by one waiting thread, never by a handler
  // that interrupts a worker: block them before any other thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit the mask of the thread that creates them, so this has to come before the
  // server and the stopper exist. sigwait also needs its signals blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  if (!options.Route.empty() && !iw::IWValidSessionRoute(options.Route)) {
    std::fprintf(stderr, "zq_demo: invalid route \"%s\" (1 to 16 of a-z, 0-9)\n", options.Route.c_str());
    return 2;
  }
  try {
    // The parsed list is dropped; the call is made for its exception, which turns a malformed list
    // into exit code 2.
    iw::TIWAddressList::Parse(options.TrustedProxies);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zq_demo: --trusted-proxies: %s\n", e.what());
    return 2;
  }

  zq::demo::DemoServer server(options);
  // Binding comes before the stopper starts, so this early return leaves no thread to join.
  if (server.Bind() < 0) {
    std::fprintf(stderr, "zq_demo: cannot listen on %s:%d\n", options.Host.c_str(), options.Port);
    return 1;
  }
  // Uses server and stopSignals by reference, so it must be joined before main returns. A return
  // between here and the join would destroy a joinable std::thread, which terminates the program.
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
  });
  std::printf("zq_demo listening on %s\n", server.Url().c_str());
  // Output to a pipe or file is buffered; without the flush a script waiting for the address might
  // not see it while the server runs.
  std::fflush(stdout);

  bool ok = server.Run();
  // Wake the waiting thread if serving ended without a signal.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The woken thread still calls server.Stop(), so Stop can run after Run has returned. Joining
  // first keeps server alive for that call.
  stopper.join();
  if (!ok) {
    std::fprintf(stderr, "zq_demo: serving failed\n");
    return 1;
  }
  std::printf("zq_demo stopped\n");
  return 0;
}

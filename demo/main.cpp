// zq_demo: the showcase server, on the system's web framework. Listens on
// 127.0.0.1, prints the address it serves, and ends with exit code 0 on
// Ctrl-C (SIGINT) or SIGTERM.
//
//   zq_demo [--port N] [--web-files DIR] [--quiet]
//   ZQ_DEMO_PORT=N zq_demo          (the option wins over the variable)
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "demo/DemoServer.h"

#ifndef ZQ_DEMO_WEB_FILES_DIR
#define ZQ_DEMO_WEB_FILES_DIR ""
#endif

namespace {

constexpr const char* kUsage =
    "usage: zq_demo [--port N] [--web-files DIR] [--quiet]\n"
    "  --port N          port on 127.0.0.1 (0 = any free port; default $ZQ_DEMO_PORT or 8080)\n"
    "  --web-files DIR   browser files served at / (default $ZQ_WEB_FILES_DIR or the build's www/files)\n"
    "  --quiet           accepted for older scripts (the server keeps no request log)\n";

std::optional<int> ParsePort(std::string_view text) {
  int port = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  zq::demo::DemoServerOptions options;
  options.WebFilesDir = ZQ_DEMO_WEB_FILES_DIR;
  if (const char* dir = Env("ZQ_WEB_FILES_DIR")) options.WebFilesDir = dir;
  std::string portText = "8080";
  if (const char* p = Env("ZQ_DEMO_PORT")) portText = p;

  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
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
    else if (arg == "--quiet") options.LogRequests = false;
    else if (arg == "--help" || arg == "-h") { std::fputs(kUsage, stdout); return 0; }
    else {
      std::fprintf(stderr, "zq_demo: unknown argument \"%s\"\n%s", argv[i], kUsage);
      return 2;
    }
  }
  std::optional<int> port = ParsePort(portText);
  if (!port) {
    std::fprintf(stderr, "zq_demo: invalid port \"%s\"\n", portText.c_str());
    return 2;
  }
  options.Port = *port;

  // SIGINT and SIGTERM are taken by one waiting thread, never by a handler
  // that interrupts a worker: block them before any other thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  zq::demo::DemoServer server(options);
  if (server.Bind() < 0) {
    std::fprintf(stderr, "zq_demo: cannot listen on %s:%d\n", options.Host.c_str(), options.Port);
    return 1;
  }
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
  });
  std::printf("zq_demo listening on %s\n", server.Url().c_str());
  std::fflush(stdout);

  bool ok = server.Run();
  // Wake the waiting thread if serving ended without a signal.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  if (!ok) {
    std::fprintf(stderr, "zq_demo: serving failed\n");
    return 1;
  }
  std::printf("zq_demo stopped\n");
  return 0;
}

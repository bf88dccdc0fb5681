// What the HTTP benchmarks share: a framework server on a free loopback port
// that lives until the process ends, and a client session ready to click.
#pragma once

#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/framework/startup/IWZQJQCoreInit.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"

namespace zqbench {

/// A framework server on a free loopback port, its content and cache in a
/// temporary folder of its own.
struct TBenchServer {
  std::filesystem::path Root;
  iw::TIWServerControllerBase Controller;
  std::unique_ptr<iw::TIWServer> Server;

  int Port() const { return Server->GetPort(); }
};

/// The temporary folder of the process's server ("" before it started).
inline std::filesystem::path& BenchServerRoot() {
  static std::filesystem::path root;
  return root;
}

/// Ends a benchmark program whose server still runs: its folder is removed,
/// the output flushed and the process ended without destroying the objects
/// the server's threads use (statics made while it served included).
[[noreturn]] inline void EndBenchProcess(int code) {
  std::error_code ec;
  if (!BenchServerRoot().empty()) std::filesystem::remove_all(BenchServerRoot(), ec);
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

/// The main function of a benchmark program that starts the server.
#define ZQ_BENCH_SERVER_MAIN()                                          \
  int main(int argc, char** argv) {                                     \
    benchmark::Initialize(&argc, argv);                                 \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;   \
    benchmark::RunSpecifiedBenchmarks();                                \
    benchmark::Shutdown();                                              \
    zqbench::EndBenchProcess(0);                                        \
  }

/// Starts the process's server: `folder` names its temporary folder, each
/// new session's form comes from `factory`, and `tune` sets the controller
/// and the server's settings before the start. The server lives until the
/// process ends (sessions ended by exit handlers would meet framework
/// objects already gone): the program's main is ZQ_BENCH_SERVER_MAIN().
inline TBenchServer& StartBenchServer(
    const std::string& folder, iw::TIWMainFormFactory factory,
    const std::function<void(iw::TIWServerControllerBase&, iw::TIWServerSettings&)>& tune = {}) {
  zq::ZQCoreInitialize();
  auto* s = new TBenchServer;
  s->Root = std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(s->Root / "www");
  s->Controller.SetContentPath((s->Root / "www").string());
  s->Controller.SetCacheDir((s->Root / "cache").string());
  s->Controller.SetPort(0);
  s->Controller.SetMainFormFactory(std::move(factory));
  iw::TIWServerSettings settings;
  settings.SessionSweepInterval = 0;
  if (tune) tune(s->Controller, settings);
  s->Server = std::make_unique<iw::TIWServer>(s->Controller, settings);
  s->Server->Start();
  BenchServerRoot() = s->Root;
  return *s;
}

/// A client's session of the form "BenchForm", ready to click: the page
/// asked for with `pageHeaders` started it; Headers carry its cookie (and
/// `pageHeaders`), Body is the browser's callback POST of a click on the
/// button named `button` (upper case), its request token included.
struct TClickSession {
  bool Started = false;
  httplib::Headers Headers;
  std::string Body;

  TClickSession(httplib::Client& client, const httplib::Headers& pageHeaders, const std::string& button) {
    auto page = client.Get("/", pageHeaders);
    if (!page || page->status != 200 || !page->has_header("Set-Cookie")) return;
    std::string cookie = page->get_header_value("Set-Cookie");
    cookie = cookie.substr(0, cookie.find(';'));
    Headers = pageHeaders;
    Headers.emplace("Cookie", cookie);
    // The page's request token, as the page script sends it back.
    const std::string marker = "id=\"IW_Token\" value=\"";
    const std::size_t at = page->body.find(marker);
    const std::string token = at == std::string::npos ? "" : page->body.substr(at + marker.size(), 32);
    Body = "callback=" + button + ".DoAjaxRequest&IW_FormName=BENCHFORM&IW_Changed=&IW_Token=" + token +
           "&ajaxevent=JQButtonOptions.OnClick";
    Started = true;
  }

  /// Posts the click; answers whether the answer came and holds `expected`.
  bool Click(httplib::Client& client, const std::string& expected) const {
    auto res = client.Post("/", Headers, Body, "application/x-www-form-urlencoded");
    return res && res->status == 200 && res->body.find(expected) != std::string::npos;
  }
};

}  // namespace zqbench

#include "demo/DemoServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "demo/DemoPages.h"
#include "demo/HomePage.h"

namespace zq::demo {

struct DemoServer::Impl {
  DemoServerOptions Options;
  httplib::Server Server;
  int Port = -1;
  std::atomic<bool> StopRequested{false};
  std::atomic<bool> Finished{false};
};

DemoServer::DemoServer(DemoServerOptions options) : FImpl(std::make_unique<Impl>()) {
  FImpl->Options = std::move(options);
  httplib::Server& s = FImpl->Server;
  // Address reuse lets a restart bind at once; port sharing (the library's
  // default) would let a second showcase take half of the first one's requests.
  // An idle keep-alive connection holds its worker until this timeout, and a
  // stop waits for every worker: keep Ctrl-C quick while a browser is open.
  s.set_keep_alive_timeout(1);
  s.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  s.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(RenderHomePage(DemoPages()), "text/html; charset=utf-8");
  });
  for (const DemoPage& page : DemoPages()) {
    s.Get(page.Path, [render = page.Render](const httplib::Request&, httplib::Response& res) {
      res.set_content(render(), "text/html; charset=utf-8");
    });
  }
  if (!FImpl->Options.WebFilesDir.empty() && !s.set_mount_point("/", FImpl->Options.WebFilesDir))
    std::fprintf(stderr, "zq_demo: web files folder \"%s\" not found: serving pages only\n",
                 FImpl->Options.WebFilesDir.c_str());
  if (FImpl->Options.LogRequests) {
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      std::printf("%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
      std::fflush(stdout);
    });
  }
}

DemoServer::~DemoServer() = default;

int DemoServer::Bind() {
  Impl& d = *FImpl;
  if (d.Options.Port == 0) {
    d.Port = d.Server.bind_to_any_port(d.Options.Host);
  } else {
    d.Port = d.Server.bind_to_port(d.Options.Host, d.Options.Port) ? d.Options.Port : -1;
  }
  return d.Port;
}

bool DemoServer::Run() {
  bool ok = FImpl->Server.listen_after_bind();
  FImpl->Finished = true;
  return ok || FImpl->StopRequested;
}

void DemoServer::Stop() {
  Impl& d = *FImpl;
  d.StopRequested = true;
  // The server only takes a stop once its accept loop runs: repeat until Run()
  // has returned, so that a signal arriving during start-up is not lost.
  while (!d.Finished && d.Port >= 0) {
    d.Server.stop();
    if (d.Finished) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string DemoServer::Url() const {
  return "http://" + FImpl->Options.Host + ":" + std::to_string(FImpl->Port) + "/";
}

}  // namespace zq::demo

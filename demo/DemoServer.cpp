#include "demo/DemoServer.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "core/framework/startup/IWZQJQCoreInit.h"
#include "demo/DemoPages.h"
#include "demo/DemoTiles.h"
#include "demo/HomePage.h"
#include "demo/PageFrame.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"

namespace zq::demo {

namespace {

/// Whether the address can be bound by a socket that shares no port: a
/// second showcase must never share a running one's port and take part of
/// its requests, so a taken port is refused before anything starts.
bool PortIsFree(const std::string& host, int port) {
  if (port == 0) return true;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return false;
  int fd = ::socket(list->ai_family, SOCK_STREAM, 0);
  bool ok = false;
  if (fd >= 0) {
    // As the server's own listening socket: connections of a stopped instance
    // that linger in TIME_WAIT do not keep a new one from starting at once
    // (a socket listening on the port still does).
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ok = ::bind(fd, list->ai_addr, list->ai_addrlen) == 0;
    ::close(fd);
  }
  ::freeaddrinfo(list);
  return ok;
}

/// The showcase's requests of the framework: "/" is the home page, a static
/// page answers its HTML, a form page makes (once per session) and shows its
/// form in the showcase's frame; a mobile page's path shows the frame with a
/// phone-sized window onto its bare page at "/phone" + path. Callbacks and
/// posts go to the session's active form as usual.
class TDemoDispatcher : public iw::TIWPageDispatcher {
 public:
  explicit TDemoDispatcher(std::vector<DemoPage> pages) {
    for (DemoPage& p : pages) {
      if (p.Form) FFormPaths.emplace(FormName(p), p.Group == DemoGroup::Mobile ? PhonePath(p) : p.Path);
      if (p.Group == DemoGroup::Mobile) FPhonePages.emplace(PhonePath(p), p);
      FPages.emplace(p.Path, std::move(p));
    }
  }

  bool Accepts(const iw::THttpRequest& request, std::string_view appPath) const override {
    const std::string path(appPath);
    return appPath == "/" || FPages.count(path) > 0 || FPhonePages.count(path) > 0 ||
           TIWPageDispatcher::Accepts(request, appPath) || IsPageVisit(request);
  }

  void Execute(iw::TIWApplication& session, iw::THttpRequest& request, iw::THttpReply& reply,
               iw::TIWRequestKind kind) override {
    if (kind == iw::TIWRequestKind::rkPage) {
      const std::string& path = iw::CurrentRequestContext().AppPath;
      if (path == "/" || path.empty()) return WriteHtml(reply, RenderHomePage(DemoPages()));
      if (auto it = FPages.find(path); it != FPages.end()) {
        const DemoPage& page = it->second;
        if (!page.Form || page.Group == DemoGroup::Mobile) return WriteHtml(reply, RenderFramedPage(page));
        ShowPageForm(session, page, true);
      } else if (auto phone = FPhonePages.find(path); phone != FPhonePages.end()) {
        if (!phone->second.Form) return WriteHtml(reply, RenderPhonePage(phone->second));
        ShowPageForm(session, phone->second, false);
        // The bare page as the framework writes it, its language named as in the frame.
        TIWPageDispatcher::Execute(session, request, reply, kind);
        if (reply.GetContentType().starts_with("text/html")) {
          std::string html = reply.TakeText();
          NameDocumentLanguage(html);
          reply.WriteString(std::move(html));
        }
        return;
      } else {
        // A page the showcase does not have, opened in a browser (Accepts).
        reply.SetCode(404);
        return WriteHtml(reply, RenderNotFoundPage(request.GetPath()));
      }
    }
    TIWPageDispatcher::Execute(session, request, reply, kind);
  }

 protected:
  /// A full post is answered with a redirect to the page of the form it
  /// leaves active (303, so the browser asks for it with GET): the address
  /// bar keeps the page's own address, a reload shows the page again instead
  /// of posting once more, and a bookmark opens that page. What the post
  /// left to show (a failure's message) waits in the session for that page.
  void RenderActiveForm(iw::TIWApplication& session, iw::THttpReply& reply) override {
    const iw::TIWRequestContext& ctx = iw::CurrentRequestContext();
    iw::TIWForm* form = session.GetPages().GetActiveForm();
    if (ctx.Kind == iw::TIWRequestKind::rkSubmit && !ctx.IsNewSession && form) {
      if (auto it = FFormPaths.find(form->GetName()); it != FFormPaths.end()) {
        // As RedirectToPage, to the form's page rather than the posted URL.
        std::string target = iw::GServerController ? iw::GServerController->GetURLBase() : std::string();
        if (ctx.AppIDInURL) target += "/" + session.GetAppID();
        reply.ResetReplyType();
        reply.SendRedirect(target + it->second);
        reply.SetCode(303);
        return;
      }
    }
    TIWPageDispatcher::RenderActiveForm(session, reply);
  }

 private:
  /// Whether the request is a browser opening a page (a GET or HEAD that is
  /// no callback and takes HTML): an unknown path then gets the showcase's
  /// own "not found" page with the way home, while a missing file a page
  /// loads, a callback or a post keeps the server's plain 404.
  bool IsPageVisit(const iw::THttpRequest& request) const {
    const std::string& method = request.GetMethod();
    return (method == "GET" || method == "HEAD") && Classify(request) == iw::TIWRequestKind::rkPage &&
           request.GetHeader("Accept").find("text/html") != std::string::npos;
  }

  static void WriteHtml(iw::THttpReply& reply, const std::string& html) {
    reply.SetContentType("text/html; charset=utf-8");
    reply.WriteString(html);
  }

  /// Shows the page's form, made on the session's first visit of the page
  /// (in the showcase's frame unless it is a mobile page's bare page).
  static void ShowPageForm(iw::TIWApplication& session, const DemoPage& page, bool framed) {
    const std::string name = FormName(page);
    for (iw::TIWForm* f : session.GetPages().Forms())
      if (f->GetName() == name) return f->Show();
    iw::TIWAppForm* form = page.Form(session);
    form->SetName(name);
    if (framed) FrameForm(*form, page);
    form->Show();
  }

  static std::string FormName(const DemoPage& page) { return DemoFormName(page.Path); }

  std::map<std::string, DemoPage> FPages, FPhonePages;
  /// The path that shows each page's form, by the form's name.
  std::map<std::string, std::string> FFormPaths;
};

/// "/favicon.ico": the showcase's icon, without a session.
class TIconHandler : public iw::TContentBase {
 public:
  TIconHandler() { SetFileMustExist(false); }
  bool Execute(iw::THttpRequest& request, iw::THttpReply& reply, const std::string&, iw::TIWApplication*,
               iw::THttpFields&) override {
    if (request.GetMethod() != "GET" && request.GetMethod() != "HEAD") return false;
    reply.SetContentType("image/x-icon");
    reply.SetHeader("Cache-Control", "max-age=86400");
    reply.WriteString(IconBytes());
    return true;
  }
};

/// "/tiles/...": the map pages' tiles, drawn here, without a session.
class TTilesHandler : public iw::TContentBase {
 public:
  TTilesHandler() { SetFileMustExist(false); }
  bool Execute(iw::THttpRequest& request, iw::THttpReply& reply, const std::string&, iw::TIWApplication*,
               iw::THttpFields&) override {
    if (request.GetMethod() != "GET" && request.GetMethod() != "HEAD") return false;
    std::string path = request.GetPathInfo();
    const std::size_t at = path.find(kTilesPath);
    if (at == std::string::npos) return false;
    path = path.substr(at + std::string(kTilesPath).size());
    const std::string png = DemoTileFor(path);
    if (png.empty()) return false;
    reply.SetContentType("image/png");
    reply.SetHeader("Cache-Control", "max-age=86400");
    reply.WriteString(png);
    return true;
  }
};

}  // namespace

struct DemoServer::Impl {
  DemoServerOptions Options;
  std::unique_ptr<iw::TIWServerControllerBase> Controller;
  std::unique_ptr<iw::TIWServer> Server;
  int Port = -1;
  std::mutex Lock;
  std::condition_variable Changed;
  bool StopRequested = false;
  bool Finished = false;
  bool IconRegistered = false;
  bool TilesRegistered = false;
};

DemoServer::DemoServer(DemoServerOptions options) : FImpl(std::make_unique<Impl>()) {
  FImpl->Options = std::move(options);
}

DemoServer::~DemoServer() {
  if (FImpl->Server) FImpl->Server->Stop();
  if (FImpl->IconRegistered) iw::THandlers::Remove("/", kIconPath);
  if (FImpl->TilesRegistered) iw::THandlers::Remove(kTilesPath);
  FImpl->Server.reset();
  FImpl->Controller.reset();
  if (ZQCoreInitialized()) ZQCoreFinalize();
}

int DemoServer::Bind() {
  Impl& d = *FImpl;
  if (!PortIsFree(d.Options.Host, d.Options.Port)) return d.Port = -1;
  ZQCoreInitialize();
  d.Controller = std::make_unique<iw::TIWServerControllerBase>();
  d.Controller->SetAppName("zq_demo");
  d.Controller->SetTitle("IWZQJQ showcase");
  d.Controller->SetBoundIP(d.Options.Host);
  if (!d.Options.CacheDir.empty()) d.Controller->SetCacheDir(d.Options.CacheDir);
  d.Controller->SetPort(d.Options.Port);
  d.Controller->SetSessionRoute(d.Options.Route);
  d.Controller->SetURLBase(d.Options.URLBase);
  d.Controller->SetTrustedProxies(d.Options.TrustedProxies);
  if (d.Options.MaxConnectionsPerAddress >= 0)
    d.Controller->SetMaxConnectionsPerAddress(d.Options.MaxConnectionsPerAddress);
  std::error_code ec;
  if (!d.Options.WebFilesDir.empty() && std::filesystem::is_directory(d.Options.WebFilesDir, ec)) {
    d.Controller->SetContentPath(d.Options.WebFilesDir);
  } else {
    if (!d.Options.WebFilesDir.empty())
      std::fprintf(stderr, "zq_demo: web files folder \"%s\" not found: serving pages only\n",
                   d.Options.WebFilesDir.c_str());
    // An empty folder of the cache, so that no other folder is ever served.
    std::string empty = d.Controller->GetCacheDir() + "no-web-files";
    std::filesystem::create_directories(empty, ec);
    d.Controller->SetContentPath(empty);
  }
  // Files the pages keep for the visitor (the spreadsheet's imports and exports) stay out of the web files.
  d.Controller->SetDataDir(d.Controller->GetCacheDir() + "data");
  // A session whose first request is a callback gets an empty form.
  d.Controller->SetMainFormFactory([](iw::TIWApplication& s) -> iw::TIWAppForm* {
    auto* form = rtl::Create<iw::TIWAppForm>(s);
    form->SetName("DemoHome");
    return form;
  });
  iw::InstallPageLayer(*d.Controller);
  iw::THandlers::Add("/", kIconPath, std::make_unique<TIconHandler>());
  d.IconRegistered = true;
  iw::THandlers::Add(kTilesPath, "", std::make_unique<TTilesHandler>());
  d.TilesRegistered = true;
  d.Controller->SetDispatcher(std::make_shared<TDemoDispatcher>(DemoPages()));
  // A stop closes idle keep-alive connections at once: Ctrl-C stays quick
  // while a browser is open.
  iw::TIWServerSettings settings;
  if (d.Options.KeepAliveTimeout >= 0) settings.KeepAliveTimeout = d.Options.KeepAliveTimeout;
  d.Server = std::make_unique<iw::TIWServer>(*d.Controller, settings);
  try {
    d.Server->Start();
  } catch (const std::exception&) {
    d.Server.reset();
    return d.Port = -1;
  }
  return d.Port = d.Server->GetPort();
}

bool DemoServer::Run() {
  Impl& d = *FImpl;
  if (!d.Server) return false;
  std::unique_lock lock(d.Lock);
  d.Changed.wait(lock, [&] { return d.StopRequested; });
  lock.unlock();
  d.Server->Stop();
  lock.lock();
  d.Finished = true;
  d.Changed.notify_all();
  return true;
}

void DemoServer::Stop() {
  Impl& d = *FImpl;
  std::unique_lock lock(d.Lock);
  d.StopRequested = true;
  d.Changed.notify_all();
  if (d.Server) d.Changed.wait(lock, [&] { return d.Finished; });
}

std::string DemoServer::Url() const {
  const std::string base = FImpl->Controller ? FImpl->Controller->GetURLBase() : std::string();
  const std::string& host = FImpl->Options.Host;
  const std::string shown = host.find(':') == std::string::npos ? host : "[" + host + "]";  // IPv6
  return "http://" + shown + ":" + std::to_string(FImpl->Port) + base + "/";
}

}  // namespace zq::demo

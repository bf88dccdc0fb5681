// The button's two costs that users feel: the full render of a form of 200
// buttons (pages per second, bytes per page), and the callback round trip of
// a click on loopback: the browser's POST, the session lock, the handler,
// the option setter and the XML answer (round trips per second, with one and
// with four clients, each a session of its own).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/IWZQJQCoreInit.h"
#include "core/framework/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"

namespace {

using namespace zq;

/// A form of `ACount` buttons in a grid, every one with a click handler; the
/// first one's handler counts and renames it.
class TButtonsForm : public iw::TIWAppForm {
 public:
  TButtonsForm(iw::TIWApplication& s, int ACount) : TIWAppForm(s) {
    SetName("BenchForm");
    for (int i = 0; i < ACount; ++i) {
      auto* b = rtl::Create<TIWZQJQButton>(this);
      b->SetName("Btn" + std::to_string(i));
      b->SetParent(this);
      b->SetBounds(10 + (i % 10) * 80, 10 + (i / 10) * 28, 75, 24);
      b->SetCaption("Item " + std::to_string(i) + " <&>");
      b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TButtonsForm::Clicked));
      Buttons.push_back(b);
    }
  }
  void Clicked(rtl::TObject*, rtl::TStrings*) { Buttons[0]->SetCaption("Clicked " + std::to_string(++Clicks)); }
  std::vector<TIWZQJQButton*> Buttons;
  int Clicks = 0;
};

void BM_RenderFormOf200Buttons(benchmark::State& state) {
  iw::TIWServerControllerBase controller;
  iw::TIWApplication session("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "Chrome/120",
                             "127.0.0.1");
  iw::gSetWebApplicationThreadVar(&session);
  auto* form = rtl::Create<TButtonsForm>(session, 200);
  form->Show();
  std::size_t bytes = 0;
  for (auto _ : state) {
    iw::TIWRenderStream s;
    form->RenderPage(s);
    bytes = s.Size();
    benchmark::DoNotOptimize(s.Buffer().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  iw::gSetWebApplicationThreadVar(nullptr);
}
BENCHMARK(BM_RenderFormOf200Buttons)->Unit(benchmark::kMicrosecond);

/// A framework server on a free loopback port whose sessions get a form of
/// one button.
struct TServer {
  std::filesystem::path Root;
  iw::TIWServerControllerBase Controller;
  std::unique_ptr<iw::TIWServer> Server;

  TServer() {
    ZQCoreInitialize();
    Root = std::filesystem::temp_directory_path() / ("zqbuttonbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Root / "www");
    Controller.SetContentPath((Root / "www").string());
    Controller.SetCacheDir((Root / "cache").string());
    Controller.SetPort(0);
    Controller.SetMainFormFactory(
        [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TButtonsForm>(s, 1); });
    iw::TIWServerSettings settings;
    settings.SessionSweepInterval = 0;
    Server = std::make_unique<iw::TIWServer>(Controller, settings);
    Server->Start();
  }
  ~TServer() {
    Server.reset();
    std::filesystem::remove_all(Root);
  }
};

TServer& TheServer() {
  static TServer server;
  return server;
}

void BM_ClickRoundTrip(benchmark::State& state) {
  TServer& s = TheServer();
  httplib::Client client("127.0.0.1", s.Server->GetPort());
  client.set_keep_alive(true);
  // Headers and body go out in two writes: without this a browser-less
  // client waits for the server's delayed acknowledgement every time.
  client.set_tcp_nodelay(true);
  // The page first: it starts the session and registers the button's callback.
  auto page = client.Get("/");
  if (!page || page->status != 200 || !page->has_header("Set-Cookie")) {
    state.SkipWithError("no page");
    return;
  }
  std::string cookie = page->get_header_value("Set-Cookie");
  cookie = cookie.substr(0, cookie.find(';'));
  httplib::Headers headers{{"Cookie", cookie}};
  // The page's request token, as the page script sends it back.
  const std::string marker = "id=\"IW_Token\" value=\"";
  const std::size_t at = page->body.find(marker);
  const std::string token = at == std::string::npos ? "" : page->body.substr(at + marker.size(), 32);
  const std::string body = "callback=BTN0.DoAjaxRequest&IW_FormName=BENCHFORM&IW_Changed=&IW_Token=" + token +
                           "&ajaxevent=JQButtonOptions.OnClick";
  for (auto _ : state) {
    auto res = client.Post("/", headers, body, "application/x-www-form-urlencoded");
    if (!res || res->status != 200 || res->body.find("Clicked") == std::string::npos) {
      state.SkipWithError("callback failed");
      break;
    }
    benchmark::DoNotOptimize(res);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClickRoundTrip)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

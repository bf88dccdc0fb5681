// A browser-test server whose page talks to a fake of an outside service on
// loopback HTTPS (the loopback fixture's test CA signed the fake's
// certificate, and the server's clients trust that CA).
#pragma once

#include <functional>
#include <memory>

#include "platform/net/IdHTTP.h"
#include "tests/browser/TestServerSupport.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

namespace zqtest {

/// Runs the test server of `TForm` with `AFake` made and started before the
/// server runs and freed after it stops; `AThen` runs once the fake listens
/// (to point a process-wide setting at it).
template <class TForm, class TFake>
int RunTestServerWithFake(int argc, char** argv, std::unique_ptr<TFake>& AFake, std::function<void()> AThen = {}) {
  TTestServerOptions options;
  options.BeforeRun = [&AFake, AThen] {
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
    AFake = std::make_unique<TFake>();
    AFake->Start();
    if (AThen) AThen();
  };
  options.AfterRun = [&AFake] { AFake.reset(); };
  return RunTestServer(argc, argv, NewForm<TForm>, options);
}

}  // namespace zqtest

// What every browser-test server program has in common: placing a control on
// a form and the "<port> <content folder>" main that serves one form until
// SIGINT/SIGTERM.
// Header only, so that each server stays a single source file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"

namespace zqtest {

/// Creates a control owned by AOwner, names it, puts it into AParent and sets
/// its bounds, in the order a form file would.
template <class T>
T* Add(rtl::TComponent* AOwner, vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop, int AWidth,
       int AHeight) {
  T* c = rtl::Create<T>(AOwner);
  c->SetName(AName);
  c->SetParent(AParent);
  c->SetBounds(ALeft, ATop, AWidth, AHeight);
  return c;
}

/// Creates a control directly on a form (the form owns it and is its parent).
template <class T>
T* Add(iw::TIWForm* AForm, const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
  return Add<T>(AForm, AForm, AName, ALeft, ATop, AWidth, AHeight);
}


/// The main form factory of a form class, for RunTestServer.
template <class TForm>
iw::TIWAppForm* NewForm(iw::TIWApplication& AApplication) {
  return rtl::Create<TForm>(AApplication);
}

/// What a server does beyond serving its form.
struct TTestServerOptions {
  /// Appended to the usage line, after "<port> <content folder>".
  std::string MoreUsage = {};
  /// Runs once the arguments are known good, before the server starts
  /// (extra handlers, set-up of the system).
  std::function<void()> BeforeRun = {};
  /// Runs after the server has stopped.
  std::function<void()> AfterRun = {};
};

/// The whole main of a test server, "<program> <port> <content folder> ...":
/// without both arguments prints the usage line to stderr and returns 2;
/// otherwise serves the content folder on the port of 127.0.0.1 with the
/// form the factory makes until SIGINT or SIGTERM, and returns 0.
inline int RunTestServer(int argc, char** argv, iw::TIWMainFormFactory AFormFactory,
                         const TTestServerOptions& AOptions = {}) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <port> <content folder>%s\n", argv[0], AOptions.MoreUsage.c_str());
    return 2;
  }
  if (AOptions.BeforeRun) AOptions.BeforeRun();
  iw::TIWServer::Run(argv[2], std::atoi(argv[1]), std::move(AFormFactory));
  if (AOptions.AfterRun) AOptions.AfterRun();
  return 0;
}

}  // namespace zqtest

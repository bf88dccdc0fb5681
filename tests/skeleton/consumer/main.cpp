// A small application of the installed suite: serves one page that shows a
// value computed by the core library, until SIGTERM or SIGINT.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/rtl/System.h"

int main(int argc, char** argv) {
  int port = argc > 2 && std::string(argv[1]) == "--port" ? std::atoi(argv[2]) : 0;
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    // Banker's rounding of the fourth decimal happens in the library.
    rtl::Currency amount = rtl::Currency::FromDouble(2.71828);
    res.set_content("<!DOCTYPE html><title>consumer</title><p id=\"amount\">" + std::to_string(amount.Scaled) +
                        "</p><p id=\"web\">" ZQ_CONSUMER_WEB_FILES_DIR "</p>\n",
                    "text/html; charset=utf-8");
  });
  if (port == 0) port = server.bind_to_any_port("127.0.0.1");
  else if (!server.bind_to_port("127.0.0.1", port)) port = -1;
  if (port < 0) {
    std::fprintf(stderr, "zq_consumer: cannot listen\n");
    return 1;
  }
  std::atomic<bool> done{false};
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    // A signal during start-up waits for the accept loop, which alone takes a stop.
    while (!done && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server.stop();
  });
  std::printf("zq_consumer listening on http://127.0.0.1:%d/\n", port);
  std::fflush(stdout);
  bool ok = server.listen_after_bind();
  done = true;
  pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the waiter if no signal came
  stopper.join();
  return ok ? 0 : 1;
}

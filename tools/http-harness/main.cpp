// http_harness: runs the HTTP transport's test sequence against a game server (status,
// then a login as a new guest) and logs what comes back, secrets left out.
//
//   http_harness http://127.0.0.1:9005
//   http_harness https://test.example.org:9005 --ca-file ca.pem
//
// Plain HTTP is only sent to a loopback host. Exits 0 when no error was logged.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "net/HttpNetworkController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: http_harness <server URL> [--ca-file FILE] [--limit SECONDS]\n"
               "  e.g. http_harness http://127.0.0.1:9005 (the harness server listens on port 9005)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string url;
  std::string caFile;
  int limitSeconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--ca-file" && i + 1 < argc) {
      caFile = argv[++i];
    } else if (arg == "--limit" && i + 1 < argc) {
      limitSeconds = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-' && url.empty()) {
      url = arg;
    } else {
      return Usage();
    }
  }
  if (url.empty() || limitSeconds <= 0) return Usage();

  std::atomic<int> errors{0};
  platform::Log::SetSink([&](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) ++errors;
    platform::Log::WriteToStderr(line);
  });

  platform::Runtime::Options options;
  options.seed = std::random_device{}();  // a fresh guest on every run
  platform::Runtime runtime(options);
  auto& harness = runtime.CreateGameObject("HttpNetworkController").AddComponent<net::HttpNetworkController>();
  harness.connectUrl = url;
  harness.httpOptions.caFile = caFile;

  // Real-time frames until the sequence has nothing left in flight.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  auto last = std::chrono::steady_clock::now();
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    runtime.Step(std::chrono::duration<float>(now - last).count());
    last = now;
    if (harness.httpClient() != nullptr && harness.httpClient()->InFlight() == 0) break;
    if (now > deadline) {
      platform::Log::Error("http_harness - gave up after " + std::to_string(limitSeconds) + " s");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  platform::Log::SetSink({});
  return errors.load() == 0 ? 0 : 1;
}

// Request-to-reply round trips on loopback against the Node peer: ours
// (GameSocketIOClient), then the same round trips by the JavaScript socket.io-client@2,
// in one run. Prints both means and ours / theirs (goal: at most 1).
//
//   bench_net_socketio [count]
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "PeerProcess.h"
#include "net/GameSocketIOClient.h"
#include "platform/core/Log.h"

namespace {

using namespace std::chrono_literals;

// Turns the connect callback into a flag that OurRoundTrips can wait on; the other events do not
// matter to the measurement and are ignored.
class ConnectWaiter : public net::GameSocket::Listener {
 public:
  void OnConnected() override {
    std::lock_guard lock(mutex);
    // Set under the mutex, so the waiter cannot miss the change between testing the flag and going
    // to sleep.
    connected = true;
    changed.notify_all();
  }
  void OnDisconnected(const std::string&, bool) override {}
  void OnConnectError() override {}
  void OnReconnectAttempt(std::int32_t) override {}
  void OnReconnected() override {}
  void OnRequestLogin(const model::RequestLogin&) override {}
  void OnRequestMessage(const model::RequestMessage&) override {}
  void OnResponseLogin(const model::Ref<model::RequestMessage>&, const model::Ref<model::ResponseLogin>&) override {}
  void OnResponseMessage(const model::Ref<model::RequestMessage>&, const model::Ref<model::ResponseMessage>&) override {}

  std::mutex mutex;
  std::condition_variable changed;
  bool connected = false;
};

// Mean microseconds of `count` sequential round trips, after `warmup` untimed ones.
double OurRoundTrips(const std::string& url, int warmup, int count) {
  net::GameSocketIOClient client(url);
  ConnectWaiter waiter;
  client.AddListener(&waiter);
  client.Connect([](const std::string& e) { std::fprintf(stderr, "connect error: %s\n", e.c_str()); });
  {
    std::unique_lock lock(waiter.mutex);
    // The predicate is tested before sleeping, so a connection made before this line still counts.
    if (!waiter.changed.wait_for(lock, 10s, [&] { return waiter.connected; })) return -1;
  }
  std::mutex mutex;
  std::condition_variable changed;
  int replies = 0;
  int failures = 0;
  // One request, waited for before the next is sent, so there is no overlap and the mean is a
  // latency rather than a throughput.
  auto once = [&] {
    int before;
    {
      std::lock_guard lock(mutex);
      // Read before the request goes out: a reply that arrives before the wait below still raises
      // the sum above this number. With 5 replies so far, the wait ends when the sum reaches 6.
      before = replies + failures;
    }
    client.RequestServerStatus(
        [&](const model::Ref<model::ResponseMessage>&) {
          std::lock_guard lock(mutex);
          ++replies;
          changed.notify_all();
        },
        [&](const std::string&) {
          std::lock_guard lock(mutex);
          ++failures;
          changed.notify_all();
        },
        10000);
    std::unique_lock lock(mutex);
    // Failures end the wait as replies do, so an error is reported at once instead of after 15 s;
    // the second test then turns it into false.
    return changed.wait_for(lock, 15s, [&] { return replies + failures > before; }) && failures == 0;
  };
  for (int i = 0; i < warmup; ++i) {
    if (!once()) return -1;
  }
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    if (!once()) return -1;
  }
  std::chrono::duration<double, std::micro> total = std::chrono::steady_clock::now() - started;
  // The total is already taken, so closing the client is not part of it.
  client.Destroy();
  // 3000 trips in 0.6 s are 600,000 us, a mean of 200.
  return total.count() / count;
}

double TheirRoundTrips(const std::string& url, int warmup, int count) {
  // CHESS_PEER_DIR has to be a string literal, as it is joined to its neighbours at compile time.
  // The script gets the same URL, warm-up and count as our client.
  std::string command = "node '" CHESS_PEER_DIR "/jsbench.js' '" + url + "' " + std::to_string(warmup) + " " +
                        std::to_string(count);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // The output is read to its end first, so the script cannot block on a full pipe while pclose
  // waits for it to exit.
  if (pclose(pipe) != 0) return -1;
  // With exceptions turned off, output that is not JSON gives a discarded value, handled as a
  // failed run.
  auto result = nlohmann::json::parse(output, nullptr, false);
  if (result.is_discarded() || !result.contains("meanUs")) return -1;
  return result["meanUs"].get<double>();
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 3000;
  // atoi gives 0 for text that is not a number, which falls back to the default here.
  if (count <= 0) count = 3000;
  const int warmup = 200;
  platform::Log::SetMinLevel(platform::LogLevel::Warning);

  testpeer::PeerProcess peer;
  if (!peer.StartError().empty()) {
    std::fprintf(stderr, "%s\n", peer.StartError().c_str());
    return 1;
  }
  // One after the other, so the two clients do not compete for the peer or the processor.
  double ours = OurRoundTrips(peer.Url(), warmup, count);
  double theirs = TheirRoundTrips(peer.Url(), warmup, count);
  if (ours < 0 || theirs < 0) {
    std::fprintf(stderr, "a run failed (ours %.1f, theirs %.1f)\n", ours, theirs);
    return 1;
  }
  std::printf("round trips on loopback, %d each (signed request, decoded reply)\n", count);
  std::printf("  GameSocketIOClient (C++)      %9.1f us per round trip\n", ours);
  std::printf("  socket.io-client@2 (Node)     %9.1f us per round trip\n", theirs);
  // Below 1 ours is faster: 150 us against 200 us gives 0.75.
  std::printf("  ratio ours / theirs           %9.2f   (goal: <= 1.00)\n", ours / theirs);
  return 0;
}

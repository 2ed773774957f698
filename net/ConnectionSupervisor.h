#pragma once
// The connection supervisor of the network controller: the watchdog that, every frame,
// judges how long a connection error, a reconnection or a disconnection has stood,
// and the forced re-initialisations it then asks for (at most five in a row, then a
// quiet retry every exhaustedRetryWaitMillis). A successful connection or
// reconnection resets it. Main thread only.
#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace net {

class ConnectionSupervisor {
 public:
  using Clock = std::chrono::steady_clock;

  // What a re-initialisation does to the controller: stop its routines, and throw
  // the socket client away for a new one that connects a second later.
  struct Actions {
    std::function<void()> stopRoutines;
    std::function<void()> rebuildClient;
  };

  static constexpr int forceReinitializeAttemptsLimit = 5;
  double forceReinitializeWaitMillis = 10000;
  double forceConnectErrorWaitMillis = 2000;
  double forceReconnectWaitMillis = 10000;
  double forceDisconnectedWaitMillis = 5000;
  // Once the attempts are used up, one more rebuild after this long without a connection.
  double exhaustedRetryWaitMillis = 30000;

  ConnectionSupervisor(std::function<Clock::time_point()> now, Actions actions);

  // The watchdog, every frame.
  void Check();
  // A forced re-initialisation; false when one is under way or the attempts are used up.
  bool Reinitialize(bool stopRoutines);

  // A connection or reconnection: attempts, flag and observer dates start afresh.
  void OnConnected();
  void ObserveConnectError();
  void ObserveReconnectAttempt();
  void ObserveDisconnection();

  void ResetForceReinitializeAttempts();
  void ResetNetworkObserverDates();

  bool forceReinitializeOngoing() const { return forceReinitializeOngoing_; }
  int forceReinitializeAttemptCount() const { return static_cast<int>(forceReinitializeAttempts_.size()); }
  bool connectErrorObserved() const { return connectErrorDate_.has_value(); }
  bool reconnectAttemptObserved() const { return reconnectAttemptDate_.has_value(); }
  bool disconnectionObserved() const { return disconnectedDate_.has_value(); }

 private:
  double ElapsedMillis(Clock::time_point since) const;
  // Rebuilds the client after the attempts are used up (no attempt counted).
  void RetryAfterExhaustion();

  std::function<Clock::time_point()> now_;
  Actions actions_;
  bool forceReinitializeOngoing_ = false;
  std::map<int, std::optional<Clock::time_point>> forceReinitializeAttempts_;
  bool exhausted_ = false;
  Clock::time_point exhaustedSince_{};
  std::optional<Clock::time_point> connectErrorDate_;
  std::optional<Clock::time_point> reconnectAttemptDate_;
  std::optional<Clock::time_point> disconnectedDate_;
};

}  // namespace net

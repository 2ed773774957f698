/*
 * Turns observed connection trouble into timed rebuilds of the client. The Observe methods stamp
 * when each kind of trouble began, Check compares the stamps with the wait limits, and
 * Reinitialize records an attempt and calls the actions. Once an attempt is recorded, Check judges
 * only the age of that attempt, until the attempts are cleared, as OnConnected does. All times
 * come from the injected now_, so every duration is measured on one clock.
 */
#include "net/ConnectionSupervisor.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace net {
namespace {

std::string Millis(double elapsed) { return std::to_string(static_cast<long long>(std::floor(elapsed))); }

}  // namespace

ConnectionSupervisor::ConnectionSupervisor(std::function<Clock::time_point()> now, Actions actions)
    : now_(std::move(now)), actions_(std::move(actions)) {}

double ConnectionSupervisor::ElapsedMillis(Clock::time_point since) const {
  return std::chrono::duration<double, std::milli>(now_() - since).count();
}

void ConnectionSupervisor::Check() {
  const int count = forceReinitializeAttemptCount();
  // Attempts are keyed 1, 2, 3 and so on, so the map's size is also the key of the newest attempt,
  // the one judged here.
  if (auto it = forceReinitializeAttempts_.find(count); count > 0 && it != forceReinitializeAttempts_.end()) {
    if (!it->second) return;
    if (exhausted_) {
      if (ElapsedMillis(exhaustedSince_) >= exhaustedRetryWaitMillis) RetryAfterExhaustion();
      return;
    }
    const double elapsed = ElapsedMillis(*it->second);
    if (elapsed < forceReinitializeWaitMillis) return;
    platform::Log::Warning("NetworkController - reinitialize attempted and " + Millis(elapsed) +
                           "ms elapsed. Force reconnect.");
    // Reinitialize refuses to run while this flag is set, so the timed-out attempt has to give it
    // up first.
    forceReinitializeOngoing_ = false;
    Reinitialize(true);
    return;
  }
  if (connectErrorDate_) {
    if (const double elapsed = ElapsedMillis(*connectErrorDate_); elapsed >= forceConnectErrorWaitMillis) {
      platform::Log::Warning("NetworkController - connection error and " + Millis(elapsed) +
                             "ms elapsed. Force reconnect.");
      Reinitialize(true);
      return;
    }
  }
  if (reconnectAttemptDate_) {
    if (const double elapsed = ElapsedMillis(*reconnectAttemptDate_); elapsed >= forceReconnectWaitMillis) {
      platform::Log::Warning("NetworkController - reconnect attempts " + Millis(elapsed) +
                             "ms elapsed. Force reconnect.");
      Reinitialize(true);
    }
    return;  // still reconnecting: the library's own reconnection has the floor
  }
  // Judged only when no reconnection is being watched, because the branch above returns either
  // way.
  if (disconnectedDate_) {
    if (const double elapsed = ElapsedMillis(*disconnectedDate_); elapsed >= forceDisconnectedWaitMillis) {
      platform::Log::Warning("NetworkController - disconnected and " + Millis(elapsed) + "ms elapsed. Force reconnect.");
      Reinitialize(true);
    }
  }
}

bool ConnectionSupervisor::Reinitialize(bool stopRoutines) {
  if (forceReinitializeOngoing_) return false;
  forceReinitializeOngoing_ = true;
  if (stopRoutines) actions_.stopRoutines();
  // Stamps left from the old client would otherwise be held against the new one.
  ResetNetworkObserverDates();
  const int attempt = forceReinitializeAttemptCount() + 1;
  // With five attempts recorded the next would be number 6. Nothing is added to the map then, so
  // Check keeps finding entry 5 and goes into its exhausted branch.
  if (attempt > forceReinitializeAttemptsLimit) {
    if (!exhausted_) {
      // Said once; from here a quiet rebuild follows every exhaustedRetryWaitMillis.
      platform::Log::Error(
          "NetworkController - reinitialize and reconnect max attempt reached. Redirecting to main menu.");
      exhausted_ = true;
      exhaustedSince_ = now_();
    }
    return false;
  }
  platform::Log::Warning("NetworkController - reinitialize and reconnect attempt: " + std::to_string(attempt) + "/" +
                         std::to_string(forceReinitializeAttemptsLimit) + ".");
  forceReinitializeAttempts_[attempt] = now_();
  actions_.rebuildClient();
  return true;
}

// Adds no attempt and leaves exhausted_ set, so Check comes back here after each further wait
// until a connection clears the state.
void ConnectionSupervisor::RetryAfterExhaustion() {
  exhaustedSince_ = now_();
  actions_.stopRoutines();
  ResetNetworkObserverDates();
  platform::Log::Info("NetworkController - reinitialize and reconnect retry after max attempts.");
  actions_.rebuildClient();
}

void ConnectionSupervisor::OnConnected() {
  ResetForceReinitializeAttempts();
  ResetNetworkObserverDates();
}

void ConnectionSupervisor::ObserveConnectError() {
  // Only the first error is stamped; a new stamp at each repeat would keep pushing the limit away.
  // The two methods below follow the same rule.
  if (!connectErrorDate_) connectErrorDate_ = now_();
}

void ConnectionSupervisor::ObserveReconnectAttempt() {
  if (!reconnectAttemptDate_) reconnectAttemptDate_ = now_();
}

void ConnectionSupervisor::ObserveDisconnection() {
  if (!disconnectedDate_) disconnectedDate_ = now_();
}

void ConnectionSupervisor::ResetForceReinitializeAttempts() {
  forceReinitializeOngoing_ = false;
  forceReinitializeAttempts_.clear();
  exhausted_ = false;
}

void ConnectionSupervisor::ResetNetworkObserverDates() {
  connectErrorDate_.reset();
  reconnectAttemptDate_.reset();
  disconnectedDate_.reset();
}

}  // namespace net

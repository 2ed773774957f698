#pragma once
// The analytics service: named events with text parameters. The game logs events and
// never waits for or reads anything back.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;  // in the order given

  // The value of `parameter`; empty when the event has none.
  std::string Get(const std::string& parameter) const;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(AnalyticsEvent event) = 0;

  // The service of this run; the stand-in unless one was installed.
  static Analytics& Current();
  static void SetCurrent(Analytics* service);  // null: back to the stand-in
};

}  // namespace platform

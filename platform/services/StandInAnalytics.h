#pragma once
// The stand-in for the analytics service on desktop builds: it keeps the events of
// the run in memory, logs each one's name, and sends nothing anywhere.
#include <vector>

#include "platform/services/Analytics.h"

namespace platform {

class StandInAnalytics final : public Analytics {
 public:
  void LogEvent(AnalyticsEvent event) override;

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace platform

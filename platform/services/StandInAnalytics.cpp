/*
 * Hands out the installed analytics service, or a function-local fallback that records events in
 * memory when none is installed.
 */
#include "platform/services/StandInAnalytics.h"

#include "platform/core/Log.h"

namespace platform {
namespace {
Analytics* gCurrent = nullptr;
}  // namespace

// With duplicate parameter names the first match wins; a missing parameter and one with an empty
// value look the same.
std::string AnalyticsEvent::Get(const std::string& parameter) const {
  for (const auto& [key, value] : parameters) {
    if (key == parameter) return value;
  }
  return {};
}

Analytics& Analytics::Current() {
  static StandInAnalytics standIn;
  return gCurrent != nullptr ? *gCurrent : standIn;
}

// The pointer is borrowed and not owned, so the service must stay alive until another one or null
// replaces it.
void Analytics::SetCurrent(Analytics* service) { gCurrent = service; }

void StandInAnalytics::LogEvent(AnalyticsEvent event) {
  // Parameters may carry ids; only the name reaches the log.
  Log::Debug("Analytics (stand-in, not sent): " + event.name);
  events_.push_back(std::move(event));
}

}  // namespace platform

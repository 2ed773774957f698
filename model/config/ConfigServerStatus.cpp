/*
 * Serves both public getters from one lookup by platform key. The keys are lower case here, unlike
 * the upper-case platform words in the login requests.
 */
#include "model/config/ConfigServerStatus.h"

namespace model {

Text ConfigServerStatus::MinVersionOf(std::string_view platform) const {
  if (!configMinClientVersions) return std::nullopt;
  const auto it = configMinClientVersions->find(std::string(platform));
  return it == configMinClientVersions->end() ? std::nullopt : it->second;
}

Text ConfigServerStatus::configMinClientVersion() const { return MinVersionOf("android"); }

Text ConfigServerStatus::configMinIOSClientVersion() const { return MinVersionOf("ios"); }

}  // namespace model

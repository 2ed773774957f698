#pragma once
// The server's status section: its zone, the client versions it accepts, maintenance.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/config/Config.h"

namespace model {

class ConfigServerStatus : public Config {
 public:
  ConfigServerStatus() : Config(kTypeName) {}

  std::int32_t configServerTimezoneOffset = 0;
  Map<std::string, Text> configMinClientVersions;
  Text configMaintenanceMessage;
  Map<std::string, Text> configLocMaintenanceMessage;
  DateTime configMaintenanceEndDate = kZeroDate;

  // The "android" and "ios" entries of configMinClientVersions; null when missing.
  Text configMinClientVersion() const;
  Text configMinIOSClientVersion() const;

  MODEL_RECORD(ConfigServerStatus, Config, "com.orvek.game.model.config.ConfigServerStatus",
               configServerTimezoneOffset, configMinClientVersions, configMaintenanceMessage,
               configLocMaintenanceMessage, configMaintenanceEndDate)

 private:
  Text MinVersionOf(std::string_view platform) const;
};

}  // namespace model

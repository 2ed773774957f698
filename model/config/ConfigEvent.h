#pragma once
// The timed events, by event type name.
#include <string>

#include "model/config/Config.h"
#include "model/config/Event.h"

namespace model {

class ConfigEvent : public Config {
 public:
  ConfigEvent() : Config(kTypeName) {}

  Map<std::string, Ref<Event>> configEvents;

  // False when there are no events or none of that type.
  bool IsEventOngoing(Event::EventType eventType, DateTime serverTimeNow) const;
  bool IsEventOpen(Event::EventType eventType, DateTime serverTimeNow) const;
  Ref<Event> GetEvent(Event::EventType eventType) const;

  MODEL_RECORD(ConfigEvent, Config, "com.orvek.tabby.game.model.config.ConfigEvent", configEvents)
};

}  // namespace model

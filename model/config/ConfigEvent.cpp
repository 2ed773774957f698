/*
 * Looks up timed events by the name of their type. A missing map, a missing entry and a null entry
 * all come out of GetEvent as null, which the two yes/no questions turn into false.
 */
#include "model/config/ConfigEvent.h"

namespace model {

Ref<Event> ConfigEvent::GetEvent(Event::EventType eventType) const {
  if (!configEvents) return nullptr;
  const auto it = configEvents->find(EnumName(eventType));
  return it == configEvents->end() ? nullptr : it->second;
}

bool ConfigEvent::IsEventOngoing(Event::EventType eventType, DateTime serverTimeNow) const {
  const auto event = GetEvent(eventType);
  return event && event->IsEventOngoing(serverTimeNow);
}

bool ConfigEvent::IsEventOpen(Event::EventType eventType, DateTime serverTimeNow) const {
  const auto event = GetEvent(eventType);
  return event && event->IsEventOpen(serverTimeNow);
}

}  // namespace model

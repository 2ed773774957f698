/*
 * Sends an event's scene calls to the targets still alive, and logs listeners that throw.
 */
#include "platform/ui/UIEvent.h"

#include "platform/core/Log.h"

namespace platform::detail {

void SendPersistentCalls(const std::vector<PersistentCall>& calls, const std::any& argument) {
  // A message may change or destroy the list behind `calls`, so the loop walks its own copy.
  const std::vector<PersistentCall> copy = calls;
  for (const PersistentCall& call : copy) {
    if (GameObject* target = call.target.get()) target->SendMessage(call.method, argument, true);
  }
}

void LogListenerFailure(const std::exception* error) {
  Log::Error(error != nullptr ? std::string("UI event listener threw: ") + error->what() : "UI event listener threw");
}

}  // namespace platform::detail

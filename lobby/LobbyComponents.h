#pragma once
#include "platform/core/ComponentRegistry.h"

namespace lobby {

// Puts the lobby's screens and panels into a runtime's registry.
class LobbyComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace lobby

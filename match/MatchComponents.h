#pragma once
#include "platform/core/ComponentRegistry.h"

namespace match {

// Puts the match scene's component types into a runtime's registry.
class MatchComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace match

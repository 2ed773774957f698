#pragma once
#include "platform/core/ComponentRegistry.h"

namespace toolkit {

// Puts the localisation components into a registry, with their scene fields.
class LocalisationComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit

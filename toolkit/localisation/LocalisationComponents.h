#pragma once
#include "platform/core/ComponentRegistry.h"

namespace platform {
class Runtime;
}

namespace toolkit {

// Puts the localisation components into a registry, with their scene fields.
class LocalisationComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
  // The dictionary runs before every other component.
  static void SetExecutionOrders(platform::Runtime& runtime);
};

}  // namespace toolkit

#pragma once
#include "platform/core/ComponentRegistry.h"

namespace platform {
class Runtime;
}

namespace toolkit {

// Puts the content components into a registry, with their scene fields.
class ContentComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
  // ModManager runs before every other component.
  static void SetExecutionOrders(platform::Runtime& runtime);
};

}  // namespace toolkit

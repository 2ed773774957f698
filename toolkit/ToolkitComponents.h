#pragma once
#include "platform/core/ComponentRegistry.h"

namespace platform {
class Runtime;
}

namespace toolkit {

// Puts the toolkit's scene component types, screens included, into a runtime's registry.
class ToolkitComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
  // The registries of content and texts run before every other component.
  static void SetExecutionOrders(platform::Runtime& runtime);
};

}  // namespace toolkit

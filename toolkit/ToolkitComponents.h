#pragma once
#include "platform/core/ComponentRegistry.h"

namespace toolkit {

// Puts the toolkit's scene component types, screens included, into a runtime's registry.
class ToolkitComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit

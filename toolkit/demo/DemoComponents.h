#pragma once
// The demo screens and test components of the toolkit's demo scene, by the names
// the scene gives them.
#include "platform/core/ComponentRegistry.h"

namespace toolkit {

struct DemoComponents {
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit

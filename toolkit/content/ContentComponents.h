#pragma once
#include "platform/core/ComponentRegistry.h"

namespace toolkit {

// Puts the content components into a registry, with their scene fields.
class ContentComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit

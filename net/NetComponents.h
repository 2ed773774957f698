#pragma once
#include "platform/core/ComponentRegistry.h"

namespace net {

// Puts the network layer's scene component types into a runtime's registry.
class NetComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace net

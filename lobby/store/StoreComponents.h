#pragma once
// The gallery's and the store's scene components, by the type names the scenes use.
namespace platform {
class ComponentRegistry;
}

namespace lobby {

class StoreComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace lobby

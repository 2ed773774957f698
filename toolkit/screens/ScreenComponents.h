#pragma once
namespace platform {
class ComponentRegistry;
}

namespace toolkit {

// Puts the screen types into a runtime's registry: "UIScreen", "GenericPopupScreen",
// "LoadingScreen". Screens of other layers register themselves the same way.
class ScreenComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit

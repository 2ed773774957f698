/*
 * Registers the base screen and two concrete ones under fixed names, so that a runtime's registry
 * knows them by those strings.
 */
#include "toolkit/screens/ScreenComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/LoadingScreen.h"
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

void ScreenComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<UIScreen>("UIScreen");
  registry.Register<GenericPopupScreen>("GenericPopupScreen");
  registry.Register<LoadingScreen>("LoadingScreen");
}

}  // namespace toolkit

/*
 * Fills the caller's registry with the toolkit's component types: two are registered here
 * directly, and the rest come from passing the same registry to each group's own Register.
 */
#include "toolkit/ToolkitComponents.h"

#include "toolkit/CX_Manager.h"
#include "toolkit/content/ContentComponents.h"
#include "toolkit/demo/DemoComponents.h"
#include "toolkit/localisation/LocalisationComponents.h"
#include "toolkit/media/MediaServiceComponents.h"
#include "toolkit/screens/ScreenComponents.h"
#include "toolkit/util/CameraControl.h"
#include "toolkit/util/EffectComponents.h"
#include "toolkit/widgets/IndicatorComponents.h"
#include "toolkit/widgets/SelectionComponents.h"

namespace toolkit {

void ToolkitComponents::Register(platform::ComponentRegistry& registry) {
  // Its creation hook stages the whole scene, before the components of order 0.
  registry.Register<CX_Manager>("CX_Manager").ExecutionOrder(-1);
  // A type that belongs to one of these groups is added in that group's Register; one that fits
  // none is registered here directly, as CameraControl is.
  ScreenComponents::Register(registry);
  IndicatorComponents::Register(registry);
  SelectionComponents::Register(registry);
  EffectComponents::Register(registry);
  MediaServiceComponents::Register(registry);
  LocalisationComponents::Register(registry);
  ContentComponents::Register(registry);
  DemoComponents::Register(registry);
  registry.Register<CameraControl>("CameraControl");
}

}  // namespace toolkit

#include "toolkit/ToolkitComponents.h"

#include "toolkit/CX_Manager.h"

namespace toolkit {

void ToolkitComponents::Register(platform::ComponentRegistry& registry) { registry.Register<CX_Manager>("CX_Manager"); }

}  // namespace toolkit

#include "net/NetComponents.h"

#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"

namespace net {

void NetComponents::Register(platform::ComponentRegistry& registry) {
  // The client model is ready before the toolkit's manager stages the scene (order -1).
  registry.Register<GameClientModel>("GameClientModel").ExecutionOrder(-2);
  registry.Register<OuterGameOptions>("OuterGameOptions");
}

}  // namespace net

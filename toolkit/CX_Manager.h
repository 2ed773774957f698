#pragma once
// CX_Manager: placed once in each scene whose components start in passes. Its
// creation hook (execution order -1) resets the screen registry and drives every
// ComponentEx of the loaded scenes through the four stages, one whole pass per stage.
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Transform;
}

namespace toolkit {

class ComponentEx;

class CX_Manager : public platform::Component {
 public:
  void OnCreate() override { All_Init(); }

  void All_Init();
  // Runs Reset on every ComponentEx the runtime holds, without the scene filter and
  // without touching InitProgress. `rootnode` is not used.
  static void All_Reset(platform::Transform* rootnode);

 private:
  std::vector<ComponentEx*> GetAllObjectsOnlyInScene() const;
};

}  // namespace toolkit

#pragma once
// RemoveTestArt: art that is only there while a scene is edited; it destroys its
// object as soon as it is created.
#include "platform/core/Component.h"

namespace toolkit {

class RemoveTestArt : public platform::Component {
 public:
  void OnCreate() override;
};

}  // namespace toolkit

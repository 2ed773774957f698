#pragma once
// Animation_DeactivateOnComplete: an animation's last event calls Deactivate (by
// method name, as a message) to switch the object off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace toolkit {

class Animation_DeactivateOnComplete : public platform::Component {
 public:
  Animation_DeactivateOnComplete() {
    ReceiveMessage("Deactivate", [this](const std::any&) { Deactivate(); });
  }
  void Deactivate() { gameObject().SetActive(false); }
};

}  // namespace toolkit

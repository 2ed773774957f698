#pragma once
// fadein: fades its background image in from nothing over a second, once before
// its first frame and again on fadeIn().
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace toolkit {

class fadein : public platform::Component {
 public:
  static constexpr float kSeconds = 1.0f;

  void OnStart() override;
  void fadeIn();

  platform::Ref<platform::Image> backgroundImage;
};

}  // namespace toolkit

#pragma once
// DemoScreenLink: a button of the demo scene that changes to the screen it names;
// how the demo's player reaches the screens that no demo screen opens.
#include <string>

#include "platform/core/Component.h"

namespace toolkit {

class DemoScreenLink final : public platform::Component {
 public:
  std::string Screen;

  void OnCreate() override;
};

}  // namespace toolkit

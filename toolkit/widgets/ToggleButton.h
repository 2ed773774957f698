#pragma once
// ToggleButton: a button that steps through a list of state texts, one per click,
// wrapping round, and shows the current one on its label. Screens read
// CurrentState. A button without states shows nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace toolkit {

class ToggleButton final : public platform::Component {
 public:
  std::vector<std::string> States;
  std::string CurrentState;
  int SelectedID = 0;
  platform::Ref<platform::Button> Button;
  // When unset, the first label among the object and its active descendants.
  platform::Ref<platform::Label> Text;

  void Clicked();

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace toolkit

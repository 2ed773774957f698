#pragma once
// StartScreenFlow: decides which screens the menu scene opens with, once the
// staged start-up of its screens has run: the main screen, or (after a match
// started from the lobby) the lobby over the mode choice.
#include "toolkit/ComponentEx.h"

namespace lobby {

class StartScreenFlow : public toolkit::ComponentEx {
 public:
  void OnStart() override;
};

}  // namespace lobby

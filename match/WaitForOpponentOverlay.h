#pragma once
// WaitForOpponentOverlay: the notice shown at a table while no opponent has come.
// Its close button flies the overlay out, runs the close action it was set up with
// (leaving the table) and, when asked, pops the screen stack.
#include <functional>
#include <string>

#include "toolkit/screens/UIScreen.h"

namespace match {

class WaitForOpponentOverlay : public toolkit::UIScreen {
 public:
  static constexpr float kFlyOffset = 1300.0f;
  static constexpr float kFlySeconds = 0.5f;

  void Setup(std::string title, std::string message, std::function<void()> closeCallback, bool popScreen);
  // The notice flies out when the match starts.
  void FadeOut();

 private:
  // The close button was pressed since the last Setup: a second press does nothing.
  bool closing_ = false;
};

}  // namespace match

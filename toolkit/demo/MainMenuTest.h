#pragma once
// MainMenuTest: the demo scene's menu: the shop and mail demos, a number that rolls
// up by 100 and a ten-second timer with its warning beeps.
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

class MainMenuTest final : public UIScreen {
 public:
  void Init() override;

 private:
  void Increment();
  void StartTimer();
};

}  // namespace toolkit

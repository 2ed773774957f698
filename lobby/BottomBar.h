#pragma once
// BottomBar: the menu's navigation bar, a listing of four items that each change
// to their screen, unless that screen is the one shown.
#include "platform/core/GameObject.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class BottomBar : public toolkit::ChildDict {
 public:
  void Init() override;
  void BottomBarPressed(platform::GameObject* item);
};

}  // namespace lobby

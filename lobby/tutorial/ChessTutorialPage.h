#pragma once
// ChessTutorialPage: a lesson menu. Its lessons are the children of "Container", in
// order, each a button named after its lesson (and its video) with a "LevelLocked"
// picture. A lesson opens once the one before it was opened: pressing a lesson stores
// its flag (key + name), pushes the video page and plays its video. The locks are
// redrawn whenever the menu comes on top, so also when the video page closes.
#include <string>

#include "toolkit/screens/UIScreen.h"

namespace lobby {

class ChessTutorialPage : public toolkit::UIScreen {
 public:
  void Init() override;

  void BindAllButton(const std::string& key);
  void CheckUnlock(const std::string& key);

 protected:
  void OnGetFocus() override;
  // The menu's flag prefix.
  virtual const char* Key() const = 0;

 private:
  platform::Transform* Container();
};

}  // namespace lobby

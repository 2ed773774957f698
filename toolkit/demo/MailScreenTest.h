#pragma once
// MailScreenTest: a mailbox on an AnimatedGridLayout: new messages "A0", "A1", ...
// are taken from the layout's pool, and the one before the last is deleted with
// its animation.
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

class MailScreenTest final : public UIScreen {
 public:
  static constexpr float kDeleteSeconds = 0.5f;

  void Init() override;

 private:
  void NewMessage();
  void DeleteMessage();

  int counter_ = 0;
};

}  // namespace toolkit

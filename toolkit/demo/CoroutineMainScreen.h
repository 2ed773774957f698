#pragma once
// CoroutineMainScreen: a routine that flies an image in and out, then holds on a
// lock until the player presses "btn_ClearLock", then flies the image away.
#include "platform/core/Routine.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/widgets/SpinLock.h"

namespace toolkit {

class CoroutineMainScreen final : public UIScreen {
 public:
  static constexpr const char* kWaitingLine = "Waiting for Lock button to release, please press button";

  SpinLock mylock;

  void Init() override;

 private:
  platform::Routine Sequence();
};

}  // namespace toolkit

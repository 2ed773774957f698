/*
 * Wires the menu's four buttons to two screen changes and two widget demos. Each demo looks its
 * widget up by name on every press and does nothing when it is absent.
 */
#include "toolkit/demo/MainMenuTest.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/NumberRoller.h"
#include "toolkit/widgets/ProgressBarTimer.h"

namespace toolkit {

void MainMenuTest::Init() {
  BindButton("btn_Shop", [] { UIScreenManager::ChangeScreen("ShopScreenTest"); });
  BindButton("btn_Mail", [] { UIScreenManager::ChangeScreen("MailScreenTest"); });
  BindButton("btn_Increment", [this] { Increment(); });
  BindButton("btn_StartTimer", [this] { StartTimer(); });
}

void MainMenuTest::Increment() {
  NumberRoller* roller = Get<NumberRoller>("NumberRoller");
  if (roller == nullptr) return;
  // Comes before the speed, which is worked out from the gap this call leaves.
  roller->SetValue(roller->GetValue() + 100.0f, true);
  // The whole gap in a quarter of a second of fixed steps.
  roller->SetRollSpeed(std::abs(roller->DesiredNumber - roller->CurrentNumber) * runtime().time().fixedDeltaTime * 4.0f);
}

void MainMenuTest::StartTimer() {
  ProgressBarTimer* timer = Get<ProgressBarTimer>("ProgressBarTimer");
  if (timer == nullptr) return;
  // Pressing again mid-run puts the remaining time back to 10.
  timer->OverallDuration = 10.0f;
  timer->TimeRemaining = 10.0f;
  timer->WarningBeepsRemaining = 3;
  timer->SetEnabled(true);
}

}  // namespace toolkit

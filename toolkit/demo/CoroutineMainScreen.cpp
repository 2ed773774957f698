/*
 * Runs the flights as a routine started by one button, while another button resumes the lock that
 * the routine waits on.
 */
#include "toolkit/demo/CoroutineMainScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "toolkit/TweenPresets.h"

namespace toolkit {

void CoroutineMainScreen::Init() {
  if (platform::GameObject* clear = Get("btn_ClearLock")) clear->SetActive(false);
  BindButton("btn_ClearLock", [this] { mylock.Resume(); });
  BindButton("btn_StartSequence", [this] { StartRoutine(Sequence()); });
}

platform::Routine CoroutineMainScreen::Sequence() {
  platform::Ref<platform::GameObject> image(Get("Image"));
  if (image.get() == nullptr) co_return;
  TweenPresets::FlyIn(*image.get(), {-500.0f, 0.0f, 0.0f}, 1.0f);
  co_await platform::WaitForSeconds{1.0f};
  // The image may have been destroyed during the wait, so the reference is checked again before
  // each later flight.
  if (image.get() == nullptr) co_return;
  TweenPresets::FlyOut(*image.get(), {0.0f, -500.0f, 0.0f}, 1.0f);
  co_await platform::WaitForSeconds{1.0f};
  if (platform::GameObject* clear = Get("btn_ClearLock")) clear->SetActive(true);
  // Paused before the wait below; the button's Resume is what lets the routine go on.
  mylock.Pause();
  platform::Log::Info(kWaitingLine);
  co_await mylock.Wait();
  if (image.get() == nullptr) co_return;
  TweenPresets::FlyOut(*image.get(), {-500.0f, 0.0f, 0.0f}, 1.0f);
}

}  // namespace toolkit

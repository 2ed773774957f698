#include "match/WaitForOpponentOverlay.h"

#include "platform/core/GameObject.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match {

void WaitForOpponentOverlay::Setup(std::string title, std::string message, std::function<void()> closeCallback,
                                   bool popScreen) {
  SetLabel("Title", title);
  SetLabel("Label", message);
  platform::GameObject* close = Get("Btn Close");
  if (close == nullptr) {
    platform::Log::Error("WaitForOpponentOverlay - no Btn Close");
    return;
  }
  // Set up again (a new table), the close button keeps only the newest action.
  ClearButtonListeners(close);
  closing_ = false;
  BindButton(close, [this, closeCallback = std::move(closeCallback), popScreen] {
    // One leave and one pop, however often the button is pressed while it flies.
    if (closing_) return;
    closing_ = true;
    auto closed = [closeCallback, popScreen] {
      if (closeCallback) closeCallback();
      if (popScreen) toolkit::UIScreenManager::PopScreen();
    };
    platform::TweenPtr fly =
        toolkit::TweenPresets::FlyOut(gameObject(), platform::Vector3{kFlyOffset, 0, 0}, kFlySeconds);
    if (fly) {
      fly->OnComplete(closed);
    } else {
      closed();
    }
  });
}

void WaitForOpponentOverlay::FadeOut() {
  if (platform::GameObject* prompt = Get("NotificationPrompt")) {
    toolkit::TweenPresets::FlyOut(*prompt, platform::Vector3{kFlyOffset, 0, 0}, kFlySeconds);
  }
}

}  // namespace match

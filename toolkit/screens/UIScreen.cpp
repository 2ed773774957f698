#include "toolkit/screens/UIScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "toolkit/TweenPresets.h"

namespace toolkit {

void UIScreen::Show(bool animate) {
  IsShown = true;
  OnShow();
  if (animate) {
    ShowTransition();
  } else {
    gameObject().SetActive(true);
    MakeFullyVisible();
  }
}

void UIScreen::Hide(bool animate) {
  IsShown = false;
  OnHide();
  if (animate) {
    HideTransition();
  } else {
    gameObject().SetActive(false);
  }
}

void UIScreen::GetFocus() {
  IsShown = true;
  OnShow();
  gameObject().SetActive(true);
  MakeFullyVisible();
  OnGetFocus();
}

void UIScreen::LoseFocus() {
  IsShown = false;
  OnHide();
  gameObject().SetActive(false);
  OnLoseFocus();
}

void UIScreen::CheckCanvasGroup() {
  if (alphaGroup) return;
  platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = &gameObject().AddComponent<platform::CanvasGroup>();
  alphaGroup = group;
}

void UIScreen::ShowTransition() {
  CheckCanvasGroup();
  if (IsAnimating) return;
  RunTransition(0.0f, 1.0f, Fading::In);
}

void UIScreen::HideTransition() {
  CheckCanvasGroup();
  if (IsAnimating) return;
  RunTransition(1.0f, 0.0f, Fading::Out);
}

bool UIScreen::TransitionRunning() const { return fade_ && fade_->isActive(); }

void UIScreen::FinishRunningTransition() {
  // The pop first: completing it puts the node back at its scale from before, which
  // the next pop returns to.
  if (pop_ && pop_->isActive()) pop_->Complete();
  if (TransitionRunning()) fade_->Complete();
  pop_.reset();
  fade_.reset();
  fading_ = Fading::None;
}

void UIScreen::MakeFullyVisible() {
  if (fading_ != Fading::Out || !TransitionRunning()) return;
  if (pop_ && pop_->isActive()) pop_->Complete();
  fade_->Kill();
  pop_.reset();
  fade_.reset();
  fading_ = Fading::None;
  IsAnimating = false;
  if (alphaGroup) alphaGroup->SetAlpha(1.0f);
}

void UIScreen::RunTransition(float fromAlpha, float toAlpha, Fading kind) {
  // Reached only with IsAnimating clear; a transition may still run when the
  // manager cleared it (PushScreen during a fade-out): end that one first, so two
  // fades never drive the one group.
  if (TransitionRunning()) FinishRunningTransition();
  platform::CanvasGroup* group = alphaGroup.get();
  if (group == nullptr) return;

  IsAnimating = true;
  group->SetAlpha(fromAlpha);
  gameObject().SetActive(true);

  platform::Ref<UIScreen> self(this);
  fading_ = kind;
  fade_ = platform::Tweens::Fade(*group, toAlpha, kFadeSeconds);
  fade_->OnComplete([self] {
    if (UIScreen* screen = self.get()) {
      screen->fading_ = Fading::None;
      screen->OnTransitionAnimationCompleted();
    }
  });

  pop_ = TweenPresets::PopScale(transform(), kind == Fading::In ? ShowPopScale() : kPopScale, kPopSeconds, kPopSeconds);
}

void UIScreen::StopAnimatedTransition() {
  if (alphaGroup) {
    // Every tween of the group, not only our own fade; then the pop as usual.
    platform::Tweens::Complete(*alphaGroup);
    FinishRunningTransition();
  }
  IsAnimating = false;
}

void UIScreen::OnTransitionAnimationCompleted() {
  IsAnimating = false;
  if (!IsShown) gameObject().SetActive(false);
}

}  // namespace toolkit

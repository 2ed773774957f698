#pragma once
// UIScreen: a ChildDict that is shown, hidden, focused and unfocused. Shown and
// hidden with a transition, it fades its whole subtree through a CanvasGroup on
// its own object (0.3 s) while its node pops in scale; a hidden screen's object
// stays active until its fade has ended.
//
// Transitions never overlap: one asked for while another runs is ignored, unless
// the screen manager cleared IsAnimating first (PushScreen), and then the running
// one is brought to its end before the new one starts, so that only one fade ever
// drives the group. A screen that is made visible without a transition (focus, or
// Show without animation) ends a fade-out that is under way and shows at full alpha.
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "toolkit/ChildDict.h"

namespace toolkit {

class UIScreenManager;

class UIScreen : public ChildDict {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kPopScale = 1.1f;
  static constexpr float kPopSeconds = 0.15f;  // up and back, each half of it

  bool IsShown = false;
  bool IsAnimating = false;

  void Show(bool animate);
  void Hide(bool animate);
  void GetFocus();
  void LoseFocus();

 protected:
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnGetFocus() {}
  virtual void OnLoseFocus() {}
  virtual void ShowTransition();
  virtual void HideTransition();
  // How far the node pops while it fades in.
  virtual float ShowPopScale() const { return kPopScale; }

  void StopAnimatedTransition();
  void CheckCanvasGroup();
  void OnTransitionAnimationCompleted();

  platform::Ref<platform::CanvasGroup> alphaGroup;

 private:
  friend class UIScreenManager;
  enum class Fading { None, In, Out };

  void RunTransition(float fromAlpha, float toAlpha, Fading kind);
  // Brings a running transition to its end (its completion step runs).
  void FinishRunningTransition();
  // Ends a fade-out under way, without its completion step, and shows at full alpha.
  void MakeFullyVisible();
  bool TransitionRunning() const;

  platform::TweenPtr fade_;
  platform::SequencePtr pop_;
  Fading fading_ = Fading::None;
};

}  // namespace toolkit

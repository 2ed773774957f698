#pragma once
// SpinLockAnim: waits that last as long as a clip. PlayAnimaTION plays a clip of
// the object's Animation and hands back a wait of the clip's length (none when it
// cannot play: the reason is logged); PlaySimpleAnimaTOR shows an object, plays one
// clip of its Animator and hides it again.
//
//   co_await SpinLockAnim::PlayAnimaTION(*this, "Show");
//   StartRoutine(SpinLockAnim::PlaySimpleAnimaTOR(popup, 0));
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace toolkit {

class SpinLockAnim {
 public:
  // "" plays the Animation's default clip.
  static platform::WaitForSeconds PlayAnimaTION(const platform::Component& owner, const std::string& animationname);
  static platform::WaitForSeconds PlayAnimaTION(platform::GameObject& owner, const std::string& animationname);
  // Without an Animator on the object or its active children: logs "Cannot find
  // AnimaTOR in " and the object, waits 10 s and ends, the object left on.
  static platform::Routine PlaySimpleAnimaTOR(platform::GameObject& owner, int clipID);

  static constexpr float kMissingAnimatorWait = 10.0f;
};

}  // namespace toolkit

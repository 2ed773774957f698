#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

Sequence::Sequence() : Tween(0.0f, Ease::Linear) {}

bool Sequence::Adopt(const TweenPtr& tween) {
  if (!tween) return false;
  if (begun()) {
    Log::Error("Sequence: cannot add a tween to a sequence that has started");
    return false;
  }
  if (tween.get() == this || tween->nested_ || tween->begun_ || tween->killed_) {
    Log::Error("Sequence: a tween that has started or already belongs to a sequence cannot be added");
    return false;
  }
  tween->nested_ = true;  // its manager drops it at the next step
  // A child cannot loop forever: the sequence would never reach the next one.
  if (tween->loops_ < 0) tween->loops_ = 1;
  return true;
}

void Sequence::Place(double position, TweenPtr tween) {
  const double end = position + tween->FullDuration();
  auto at = std::upper_bound(items_.begin(), items_.end(), position,
                             [](double p, const Item& item) { return p < item.position; });
  items_.insert(at, Item{position, std::move(tween)});
  length_ = std::max(length_, end);
  SetDurationInternal(static_cast<float>(length_));
}

Sequence& Sequence::Append(TweenPtr tween) {
  if (!Adopt(tween)) return *this;
  lastAppend_ = length_;
  Place(length_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
  if (!Adopt(tween)) return *this;
  Place(lastAppend_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float position, TweenPtr tween) {
  if (!Adopt(tween)) return *this;
  Place(std::max(0.0f, position), std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (begun()) {
    Log::Error("Sequence: cannot add an interval to a sequence that has started");
    return *this;
  }
  length_ += std::max(0.0f, seconds);
  SetDurationInternal(static_cast<float>(length_));
  return *this;
}

void Sequence::Update(float t) {
  const double time = static_cast<double>(t) * duration();
  // Copy: a child's callback may add to or kill parts of this sequence.
  const std::vector<Item> items = items_;
  if (time >= lastTime_) {
    for (const Item& item : items) {
      if (time >= item.position) item.tween->Goto(time - item.position);
    }
  } else {
    // Backwards (a yoyo, or a restart rewinding): latest first, so earlier children
    // get the last word on what they share, as they had it going forwards.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->tween->begun()) it->tween->Goto(time - it->position);
    }
  }
  lastTime_ = time;
}

}  // namespace platform

#pragma once
// Sequence: a tween made of tweens placed on one time line. Append puts a tween
// after everything so far, Join runs it alongside the last appended one, Insert
// places it at a given time, AppendInterval leaves a gap. A tween put in a sequence
// leaves its manager; the sequence maps its own time onto each child (child time =
// sequence time - child position), so the children's delays, loops and eases still
// hold, and the children are moved in time order: a large step finishes earlier
// children before later ones begin (and capture their start values).
//
//   auto pop = Tweens::NewSequence();
//   pop->Append(Tweens::LocalScale(node, {1.1f, 1.1f, 1.1f}, 0.075f)->SetEase(Ease::OutQuad))
//       .Append(Tweens::LocalScale(node, start, 0.075f)->SetEase(Ease::InQuad));
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

class Sequence final : public Tween {
 public:
  Sequence();

  Sequence& Append(TweenPtr tween);
  Sequence& Join(TweenPtr tween);
  Sequence& Insert(float position, TweenPtr tween);
  Sequence& AppendInterval(float seconds);

  std::size_t childCount() const { return items_.size(); }

 protected:
  void Update(float t) override;

 private:
  struct Item {
    double position;
    TweenPtr tween;
  };
  bool Adopt(const TweenPtr& tween);
  void Place(double position, TweenPtr tween);

  std::vector<Item> items_;  // by position; equal positions keep their order of placing
  double length_ = 0.0;
  double lastAppend_ = 0.0;  // where the last appended tween starts (for Join)
  double lastTime_ = 0.0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace platform

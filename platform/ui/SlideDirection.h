#pragma once
// SlideDirection: the way a slider's or scroll bar's value grows, and the axis
// arithmetic both share: where a point lies along a track, and placing a part
// (fill, knob, handle) over a span of the track through its anchors.
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

namespace slide {

inline bool Vertical(SlideDirection d) { return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom; }
inline bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }
inline float Along(SlideDirection d, Vector2 v) { return Vertical(d) ? v.y : v.x; }
inline float Start(SlideDirection d, const Rect& r) { return Vertical(d) ? r.y : r.x; }
inline float Length(SlideDirection d, const Rect& r) { return Vertical(d) ? r.height : r.width; }

// The fraction (0 at the start of the direction, 1 at its end) of `point` along
// `track`, unclamped; 0 for a track of no length.
float FractionAt(SlideDirection d, const Rect& track, Vector2 point);
// Anchors `part` from fraction `from` to `to` of its parent along the direction,
// leaving the other axis alone.
void Place(SlideDirection d, RectTransform& part, float from, float to);

}  // namespace slide
}  // namespace platform

/*
 * Converts points to fractions of a track and fractions to anchors, mirroring both for the
 * reversed directions.
 */
#include "platform/ui/SlideDirection.h"

#include "platform/ui/RectTransform.h"

namespace platform::slide {

float FractionAt(SlideDirection d, const Rect& track, Vector2 point) {
  const float length = Length(d, track);
  if (length <= 0.0f) return 0.0f;
  const float t = (Along(d, point) - Start(d, track)) / length;
  return Reversed(d) ? 1.0f - t : t;
}

void Place(SlideDirection d, RectTransform& part, float from, float to) {
  // Mirroring also swaps the ends so that lo stays the smaller: 0 to 0.3 becomes 0.7 to 1.
  const float lo = Reversed(d) ? 1.0f - to : from;
  const float hi = Reversed(d) ? 1.0f - from : to;
  float& min = Vertical(d) ? part.anchorMin.y : part.anchorMin.x;
  float& max = Vertical(d) ? part.anchorMax.y : part.anchorMax.x;
  min = lo;
  max = hi;
}

}  // namespace platform::slide

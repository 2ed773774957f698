#pragma once
// VideoImage: a canvas graphic that shows the picture a VideoPlayer is showing,
// stretched over its rectangle and tinted by its colour. Without a picture yet it
// draws nothing. The player is `player`, else the one on its own object.
#include "platform/core/Ref.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Graphic.h"

namespace platform {

class VideoImage final : public Graphic {
 public:
  Ref<VideoPlayer> player;

  // The player whose picture is drawn; null when there is none.
  const VideoPlayer* Source() const;
  void Populate(DrawContext& context, const CanvasNode& node) const override;
};

}  // namespace platform

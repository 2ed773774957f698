/*
 * Draws a player's current texture as one tinted rectangle, looking the player up anew each time.
 */
#include "platform/media/VideoImage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/DrawList.h"

namespace platform {

const VideoPlayer* VideoImage::Source() const {
  if (const VideoPlayer* set = player.get()) return set;
  return GetComponent<VideoPlayer>();
}

void VideoImage::Populate(DrawContext& context, const CanvasNode& node) const {
  const VideoPlayer* source = Source();
  // A player has no texture until its first picture has been shown.
  if (source == nullptr || source->texture() == nullptr) return;
  context.list.AddRect(node.matrix, node.rect, {}, ShownColor(), source->texture());
}

}  // namespace platform

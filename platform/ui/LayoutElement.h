#pragma once
// LayoutElement: what a child asks of the layout group above it. A negative value
// asks nothing: the group uses the child's own nested layout or current size.
// Flexible shares split the space left over between the children that have one.
#include "platform/core/Component.h"

namespace platform {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace platform

#pragma once
// Layers: the names of the 32 object layers, a setting of the whole runtime
// (cameras and rays select objects by layer number). Layers 0 to 7 are built in:
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game
// names its own among 8 to 31.
#include <string>
#include <string_view>

#include "platform/core/Status.h"

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kFirstUserLayer = 8;

  // The layer of that name (exact, case-sensitive); -1 when none has it.
  static int NameToLayer(std::string_view name);
  // "" for a layer without a name or a number out of range.
  static std::string LayerToName(int layer);
  // Names a user layer; a built-in layer, a number out of range or a name
  // another layer has is refused.
  static Status SetName(int layer, std::string name);
};

}  // namespace platform

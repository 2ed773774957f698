#pragma once
// AudioClipGroup: a content asset naming several clips that stand for one sound;
// one of them is picked at random each time it plays. Its file is JSON listing
// the clips' files beside it:  {"clips": ["Clack_1.wav", "Clack_2.wav"]}
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/media/AudioClip.h"

namespace platform {
class ContentSystem;
}

namespace toolkit {

class AudioClipGroup {
 public:
  static constexpr const char* kTypeName = "AudioClipGroup";

  // None for an empty group, the only clip of a group of one, else a uniform pick.
  std::shared_ptr<platform::AudioClip> PickAny(platform::Random& random) const;

  // Teaches `content` to read groups (each clip decoded by the current AudioDevice).
  static void RegisterType(platform::ContentSystem& content);

  std::string name;
  std::vector<std::shared_ptr<platform::AudioClip>> Clips;
};

}  // namespace toolkit

#pragma once
namespace platform {
class ContentSystem;
}

namespace toolkit {

// Teaches a content system the toolkit's asset types (picture lists, piece sets,
// sounds, clip groups and videos).
class ContentTypes {
 public:
  static void Register(platform::ContentSystem& content);
};

}  // namespace toolkit

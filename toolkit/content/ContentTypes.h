#pragma once
namespace platform {
class ContentSystem;
}

namespace toolkit {

// Teaches a content system the toolkit's asset types (picture lists, piece sets).
class ContentTypes {
 public:
  static void Register(platform::ContentSystem& content);
};

}  // namespace toolkit

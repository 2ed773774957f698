#pragma once
// LessonFlags: the lesson progress in the device's key-value store. A lesson's flag
// is its menu's key + the lesson's name and holds "unlocked" once the lesson was
// opened; nothing removes it. Any other non-empty value also counts as opened (a
// store written by another version), said once per flag in the log.
#include <string>

namespace lobby {

class LessonFlags {
 public:
  static constexpr const char* kUnlocked = "unlocked";

  static bool IsOpened(const std::string& flag);
  static void MarkOpened(const std::string& flag);
};

}  // namespace lobby

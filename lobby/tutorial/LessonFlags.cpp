/*
 * Reads and writes lesson flags through the device's key-value store, looked up afresh on each
 * call. Problems are logged and never reach the caller: without storage, reads answer "not opened"
 * and writes do nothing.
 */
#include "lobby/tutorial/LessonFlags.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"

namespace lobby {
namespace {

// None (said once) when the run has no device storage: the lessons then stay as on a fresh install.
platform::KeyValueStore* Store() {
  platform::DeviceServices* device = platform::DeviceServices::Current();
  if (device == nullptr) {
    static bool said = false;
    if (!said) platform::Log::Warning("LessonFlags - no device storage; lesson progress is not kept");
    said = true;
    return nullptr;
  }
  return &device->keyValueStore();
}

}  // namespace

bool LessonFlags::IsOpened(const std::string& flag) {
  const platform::KeyValueStore* store = Store();
  if (store == nullptr) return false;
  const std::string value = store->GetString(flag);
  // An empty value means the flag was not set, so it is not reported.
  if (!value.empty() && value != kUnlocked) {
    static std::set<std::string> reported;
    // insert tells whether the flag is new to the set, which limits the warning to one per flag
    // and run although menus read their flags at each focus.
    if (reported.insert(flag).second) {
      platform::Log::Warning("LessonFlags - " + flag + " holds an unknown value (" + value.substr(0, 40) +
                             "); the lesson counts as opened");
    }
  }
  return !value.empty();
}

void LessonFlags::MarkOpened(const std::string& flag) {
  platform::KeyValueStore* store = Store();
  if (store == nullptr) return;
  const platform::Status stored = store->SetString(flag, kUnlocked);
  // Save runs only after a successful write; otherwise the write's own status is carried on, so
  // the message below names the step that failed.
  const platform::Status saved = stored ? store->Save() : stored;
  if (!saved) platform::Log::Error("LessonFlags - cannot store " + flag + ": " + saved.message());
}

}  // namespace lobby

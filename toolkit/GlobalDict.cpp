/*
 * Keeps one process-wide map from prefixed names to weak references, which both these methods and
 * the header's templates reach through cache(). A lookup tries the map first and searches the
 * current runtime on a miss, storing what it finds. Since a destroyed object reads as null, its
 * entry counts as a miss.
 */
#include "toolkit/GlobalDict.h"

namespace toolkit {

std::unordered_map<std::string, platform::Ref<platform::Object>>& GlobalDict::cache() {
  static std::unordered_map<std::string, platform::Ref<platform::Object>> entries;
  return entries;
}

platform::Object* GlobalDict::Cached(const std::string& key) {
  auto it = cache().find(key);
  return it == cache().end() ? nullptr : it->second.get();
}

bool GlobalDict::Store(const std::string& key, platform::Object& value) {
  auto [it, added] = cache().try_emplace(key, platform::Ref<platform::Object>(&value));
  if (!added) {
    platform::Log::Error("GlobalDict: the key " + key + " is already cached");
    return false;
  }
  return true;
}

platform::GameObject* GlobalDict::Get(const std::string& name) {
  const std::string key = "GameObject_" + name;
  // The unchecked cast holds because keys with this prefix are written only here and in Register,
  // both times with a GameObject. Any new writer must keep to that.
  if (platform::Object* hit = Cached(key)) return static_cast<platform::GameObject*>(hit);
  platform::Runtime* runtime = platform::Runtime::Current();
  platform::GameObject* found = runtime != nullptr ? runtime->Find(name) : nullptr;
  // One entry per key: a found object replaces a destroyed one.
  if (found != nullptr) cache()[key] = platform::Ref<platform::Object>(found);
  return found;
}

bool GlobalDict::Register(platform::GameObject& go, std::string name) {
  if (name.empty()) name = go.name();
  if (name.empty()) {
    platform::Log::Error("GlobalDict: Unnamed GameObject CANNOT be added to cache!");
    return false;
  }
  return Store("GameObject_" + name, go);
}

}  // namespace toolkit

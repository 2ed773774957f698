#pragma once
// GlobalDict: a scene-wide cache of objects and components by name, over the
// current runtime. Keys: "GameObject_" + name, "Generic_" + full type name + name.
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeName.h"

namespace toolkit {

class GlobalDict {
 public:
  // An active object of the loaded scenes by name or path; cached; null (no log) when missing.
  static platform::GameObject* Get(const std::string& name);
  template <class T>
  static T* Get(const std::string& name);
  // Logs "CANNOT FIND " / "CANNOT FIND COMPONENT " + name when missing.
  template <class T>
  static T* GetUncached(const std::string& name);
  // An empty name means the object's name. A key already cached keeps its first
  // entry: the call logs an error and returns false.
  static bool Register(platform::GameObject& go, std::string name = {});
  template <class T>
  static bool Register(T& component, std::string name = {});
  static void Reset() { cache().clear(); }

 private:
  static std::unordered_map<std::string, platform::Ref<platform::Object>>& cache();
  static platform::Object* Cached(const std::string& key);
  static bool Store(const std::string& key, platform::Object& value);
};

template <class T>
T* GlobalDict::Get(const std::string& name) {
  const std::string key = "Generic_" + platform::TypeName<T>() + name;
  if (platform::Object* hit = Cached(key)) return dynamic_cast<T*>(hit);
  T* found = GetUncached<T>(name);
  if (found != nullptr) cache()[key] = platform::Ref<platform::Object>(found);
  return found;
}

template <class T>
T* GlobalDict::GetUncached(const std::string& name) {
  platform::Runtime* runtime = platform::Runtime::Current();
  platform::GameObject* object = runtime != nullptr ? runtime->Find(name) : nullptr;
  if (object == nullptr) {
    platform::Log::Error("CANNOT FIND " + name);
    return nullptr;
  }
  T* component = object->GetComponent<T>();
  if (component == nullptr) platform::Log::Error("CANNOT FIND COMPONENT " + name);
  return component;
}

template <class T>
bool GlobalDict::Register(T& component, std::string name) {
  if (name.empty()) name = component.gameObject().name();
  if (name.empty()) {
    platform::Log::Error("GlobalDict: Unnamed GameObject Component CANNOT be added to cache!");
    return false;
  }
  return Store("Generic_" + platform::TypeName<T>() + name, component);
}

}  // namespace toolkit

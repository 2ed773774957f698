#pragma once
// AtlasObjectDictionary: objects set on the scene object, looked up by name, by
// position, or at random.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace toolkit {

class AtlasObjectDictionary : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> AtlasObjectsInInspector;
  std::map<std::string, platform::Ref<platform::GameObject>> AtlasObjects;

  void OnCreate() override;

  platform::GameObject* GetByName(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    platform::GameObject* object = GetByName(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  platform::GameObject* GetByID(int id) const;
  platform::GameObject* GetRandom() const;
};

}  // namespace toolkit

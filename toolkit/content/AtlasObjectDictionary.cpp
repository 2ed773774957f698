/*
 * Serves objects by index or at random straight from the inspector list, and by name from a map
 * built out of it once in OnCreate. Objects added to the list or renamed later are not picked up
 * by the map.
 */
#include "toolkit/content/AtlasObjectDictionary.h"

#include "toolkit/util/Cleanbox.h"

namespace toolkit {

void AtlasObjectDictionary::OnCreate() {
  if (!AtlasObjects.empty()) return;
  for (const auto& object : AtlasObjectsInInspector) {
    // Dead references are skipped, and emplace keeps the first of two objects with the same name.
    if (platform::GameObject* live = object.get()) AtlasObjects.emplace(live->name(), object);
  }
}

platform::GameObject* AtlasObjectDictionary::GetByName(const std::string& name) const {
  auto found = AtlasObjects.find(name);
  return found == AtlasObjects.end() ? nullptr : found->second.get();
}

platform::GameObject* AtlasObjectDictionary::GetByID(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= AtlasObjectsInInspector.size()) return nullptr;
  return AtlasObjectsInInspector[static_cast<std::size_t>(id)].get();
}

platform::GameObject* AtlasObjectDictionary::GetRandom() const {
  if (AtlasObjectsInInspector.empty()) return nullptr;
  return Cleanbox::PickRandomFromList(AtlasObjectsInInspector).get();
}

}  // namespace toolkit

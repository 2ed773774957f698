/*
 * Keeps component types under two indexes: byName_ owns each entry and byType_ points to it, so an
 * entry has to enter and leave both together.
 */
#include "platform/core/ComponentRegistry.h"

namespace platform {

const ComponentField* ComponentType::FindField(std::string_view fieldName) const {
  for (const ComponentField& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

ComponentType& ComponentRegistry::Store(ComponentType entry) {
  // A type may return under another name, so its former name is looked up through the old entry
  // and removed.
  if (auto old = byType_.find(entry.type); old != byType_.end()) {
    byName_.erase(old->second->name);
    byType_.erase(old);
  }
  // Held on the heap so that the returned reference, which the builder keeps, survives later
  // registrations.
  auto stored = std::make_unique<ComponentType>(std::move(entry));
  ComponentType& result = *stored;
  byType_[result.type] = &result;
  byName_[result.name] = std::move(stored);
  return result;
}

// Puts the base's fields before the type's own: a, b and c become a, b, c when the base has a and
// b. Does nothing unless both types are registered.
void ComponentRegistry::CopyFields(std::type_index from, std::type_index to) {
  auto base = byType_.find(from);
  auto derived = byType_.find(to);
  if (base == byType_.end() || derived == byType_.end()) return;
  std::vector<ComponentField> fields = base->second->fields;
  for (ComponentField& own : derived->second->fields) fields.push_back(std::move(own));
  derived->second->fields = std::move(fields);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace platform

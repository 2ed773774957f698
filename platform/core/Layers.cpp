/*
 * Keeps one table of layer names for the whole process, indexed by layer number and guarded by its
 * mutex. SetName checks the range, then looks for a clash through NameToLayer, and only then
 * writes.
 */
#include "platform/core/Layers.h"

#include <array>
#include <mutex>

namespace platform {

namespace {

struct Table {
  std::mutex mutex;
  std::array<std::string, Layers::kCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

Table& TheTable() {
  // Built on the first call; C++ makes that initialisation thread-safe.
  static Table table;
  return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match a layer that has none.
  if (name.empty()) return -1;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (int i = 0; i < kCount; ++i) {
    if (table.names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return table.names[static_cast<std::size_t>(layer)];
}

Status Layers::SetName(int layer, std::string name) {
  if (layer < kFirstUserLayer || layer >= kCount) {
    return Status::Error("LAYER_NOT_USER", "layer " + std::to_string(layer) + " is not a user layer (8 to 31)");
  }
  // NameToLayer locks the mutex itself, and std::mutex is not recursive, so this call has to come
  // before the lock below.
  const int existing = NameToLayer(name);
  // A layer may be given its own name again. An empty name yields -1 and so clears the layer's
  // name.
  if (existing >= 0 && existing != layer) {
    return Status::Error("LAYER_NAME_TAKEN", "layer " + std::to_string(existing) + " is already named '" + name + "'");
  }
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.names[static_cast<std::size_t>(layer)] = std::move(name);
  return {};
}

}  // namespace platform

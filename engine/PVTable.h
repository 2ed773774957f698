#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct PVEntry {
  int move = 0;
  std::int64_t hash = 0;
};

// Principal-variation hash table: one always-replaced move per slot.
struct PVTable {
  std::vector<PVEntry> data;
  int numEntries = 0;
};

}  // namespace engine

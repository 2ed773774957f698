#pragma once
#include <unordered_map>

#include "platform/core/Object.h"

namespace platform {

// Original object to its clone, for one Instantiate: references inside the cloned
// hierarchy point at the clones, references outside it stay as they were.
class CloneMap {
 public:
  void Add(const Object* original, Object* clone) { map_[original] = clone; }
  Object* Map(Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace platform

// The configuration sections, under their full type names. One line per class.
#include "model/TypeRegistry.h"

namespace model {

void RegisterConfigTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace model

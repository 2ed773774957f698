// The records of players, tables and matches, and the two match messages they hold.
// One line per class.
#include "model/TypeRegistry.h"

namespace model {

void RegisterRecordTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace model

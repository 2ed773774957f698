// The request and reply classes of the message catalogue, so that an outermost
// "_class" resolves to them. One line per class, e.g.
//   registry.Register<RequestSetName>();
// (RequestMatchAction and ResponseMatchAction are listed in RecordTypes.cpp.)
#include "model/TypeRegistry.h"

namespace model {

void RegisterMessageTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace model

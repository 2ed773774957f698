/*
 * Requests the destruction of its own object from its creation callback.
 */
#include "toolkit/util/RemoveTestArt.h"

#include "platform/core/Runtime.h"

namespace toolkit {

void RemoveTestArt::OnCreate() { runtime().Destroy(gameObject()); }

}  // namespace toolkit

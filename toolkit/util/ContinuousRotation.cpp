/*
 * Adds one turn per fixed step without scaling by time, so visible speed follows the step rate.
 */
#include "toolkit/util/ContinuousRotation.h"

#include "platform/core/Transform.h"

namespace toolkit {

void ContinuousRotation::OnFixedUpdate() {
  platform::Transform& node = transform();
  node.SetLocalRotation(node.localRotation() * platform::Quaternion::AxisAngle({0.0f, 0.0f, 1.0f}, RotationSpeed));
}

}  // namespace toolkit

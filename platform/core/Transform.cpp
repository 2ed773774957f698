/*
 * Keeps the object hierarchy and converts poses between local and world space. Only the local pose
 * is stored; world position, rotation and scale are computed by walking up the parents, and world
 * setters convert back through the parent before they store. The matrix is the one cached result,
 * so each change of pose or parent must go through Invalidate. Parent and child links are changed
 * together in SetParent, which tells the runtime once both sides agree.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace platform {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Under the same parent only the order changes, so the pose stays and the runtime is not told.
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  // IsChildOf is true for the node itself, so parenting a node to itself is refused too.
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change, because these values are computed through the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  Transform* oldParent = parent_;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  Invalidate();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3::One();
    // World scale is the product of the scales up the chain, so dividing undoes it: world 6 under
    // a parent of 2 gives local 3. Where the parent's scale is zero the world value is kept as the
    // local one.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  runtime().OnParentChanged(gameObject(), oldParent);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "A//B" finds the same node as "A/B". A path with no names at
    // all never leaves this node and gives null.
    if (head.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : node->children_) {
      // The first child of that name is taken, with no return to a later one if the rest of the
      // path fails.
      if (child->gameObject().name() == head) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
  }
  return node == this ? nullptr : const_cast<Transform*>(node);
}

std::size_t Transform::GetSiblingIndex() const {
  if (parent_ != nullptr) {
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  }
  // Roots have no parent list, so their order comes from the scene; a template, being in no scene,
  // gives 0.
  if (Scene* scene = gameObject().scene()) {
    const auto& roots = scene->rootObjects();
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, when the list is one shorter. In [A, B, C], moving A to 3 leaves
  // [B, C], clamps to 2 and gives [B, C, A].
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size());
}

// Each SetParent call removes the child from children_, which ends the loop. Taking the last one
// leaves the others in place.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Transform& Transform::root() {
  Transform* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node != nullptr; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

std::string Transform::Path() const {
  std::string path = gameObject().name();
  for (const Transform* node = parent_; node != nullptr; node = node->parent_) {
    path = node->gameObject().name() + "/" + path;
  }
  return path;
}

Quaternion Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  // Solves parent * local = world for local; the inverse must stand on the left, as quaternion
  // products do not commute.
  SetLocalRotation(parent_ != nullptr ? parent_->rotation().Inverse() * world : world);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Normalizing keeps rounding errors from building up over many small turns.
    SetLocalRotation((localRotation_ * turn).Normalized());
  } else {
    SetRotation((turn * rotation()).Normalized());
  }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 direction = worldTarget - position();
  // Normalized gives exactly zero for a very short vector, so a target at or almost at this
  // position leaves the rotation alone.
  if (direction.Normalized() == Vector3::Zero()) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::lossyScale() const {
  return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then translation: with scale 2, no rotation and position (1,0,0), the
  // local point (3,0,0) becomes (7,0,0).
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 scale = lossyScale();
  const Vector3 unrotated = rotation().Inverse() * (world - position());
  // On an axis of zero scale all local values land on the same place, so 0 is returned instead of
  // dividing.
  auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

Vector3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

glm::mat4 Transform::localMatrix() const {
  // The glm constructor takes w first.
  const glm::quat rotation(localRotation_.w, localRotation_.x, localRotation_.y, localRotation_.z);
  glm::mat4 m = glm::translate(glm::mat4(1.0f), {localPosition_.x, localPosition_.y, localPosition_.z});
  m *= glm::mat4_cast(rotation);
  return glm::scale(m, {localScale_.x, localScale_.y, localScale_.z});
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Reading the parent's matrix rebuilds any dirty ancestors first, so a clean node has only
    // clean ancestors.
    world_ = parent_ != nullptr ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    worldDirty_ = false;
  }
  return world_;
}

void Transform::Invalidate() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->Invalidate();
}

}  // namespace platform

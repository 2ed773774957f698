#pragma once
// Transform: the node of a GameObject in the hierarchy (parent, ordered children)
// and its local position, rotation and scale. Every GameObject has exactly one.
//
// The local-to-world matrix is cached: every setter of the local pose and every
// change of parent marks the node and its subtree dirty, and the matrix is
// rebuilt from the parent's on the next read. A dirty node's subtree is always
// dirty too (a child's matrix can only be rebuilt through its parent's), so
// marking stops at a node that already is.
//
// Under a canvas (see platform/ui/Canvas.h) the local pose is an offset from the
// place the RectTransform lays the object out at, in canvas units; a canvas's
// drawing and its hit tests both apply it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

// The frame a rotation is given in: the object's own axes, or the world's.
enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Moves this node under `parent` (null: to the root of its scene), last among
  // its siblings. With worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child of that name, or a relative path "A/B/C" of direct children.
  Transform* Find(std::string_view path) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // "A/B/C" from the root of its hierarchy.
  std::string Path() const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    Invalidate();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion value) {
    localRotation_ = value;
    Invalidate();
  }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 value) {
    localScale_ = value;
    Invalidate();
  }

  // Translation * rotation * scale of the local pose.
  glm::mat4 localMatrix() const;
  // Parent's localToWorldMatrix times localMatrix; cached.
  const glm::mat4& localToWorldMatrix() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  // The object's own axes in world space: +z forward, +y up, +x right.
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  // Turns by Euler angles (degrees): in Self after the current rotation, in World before it.
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  // Turns so that forward points at `worldTarget` (nothing when it is this position).
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
  // A local point to world space.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class Runtime;
  friend class GameObject;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();

  void Invalidate();
  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
};

}  // namespace platform

#pragma once
// Base of everything the runtime owns (game objects and components). Each object
// shares a small liveness block with the handles that point at it, so a handle can
// tell a destroyed object from a live one without touching freed memory.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the run, in creation order.
  std::uint64_t id() const { return id_; }
  // Full type name of the dynamic type ("toolkit::ChildDict").
  const std::string& TypeName() const;
  // The object's name; a component answers with its game object's name.
  virtual const std::string& name() const = 0;
  // "name (Type)", the object's text form in log lines.
  std::string Description() const;

  // False from the moment the runtime has destroyed it (end of the frame of the request).
  bool alive() const { return life_->alive; }
  // True once Destroy was asked for, until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  const std::shared_ptr<Liveness>& liveness() const { return life_; }

 private:
  friend class Runtime;
  std::uint64_t id_;
  std::shared_ptr<Liveness> life_;
  bool destroyRequested_ = false;
};

}  // namespace platform

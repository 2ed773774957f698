/*
 * Gives each object an increasing id, starting at 1, and a shared liveness block that the
 * destructor marks dead, so remaining handles read null.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/TypeName.h"

namespace platform {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId.fetch_add(1)), life_(std::make_shared<Liveness>()) {}

Object::~Object() { life_->alive = false; }

const std::string& Object::TypeName() const { return TypeNameOf(typeid(*this)); }

std::string Object::Description() const { return name() + " (" + TypeName() + ")"; }

}  // namespace platform

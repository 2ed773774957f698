#pragma once
// Ref<T>: a weak handle to a runtime object. It reads as null once the object has
// been destroyed, so code may keep it across frames (a raw pointer may not be).
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object != nullptr) {
      life_ = static_cast<const Object*>(object)->liveness();
      ptr_ = object;
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }
  // True when the handle once pointed at an object that has since been destroyed.
  bool expired() const { return life_ && !life_->alive; }

 private:
  std::shared_ptr<const Liveness> life_;
  T* ptr_ = nullptr;
};

// A handle to a component or object of unknown type whose static type is known later.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace platform

#pragma once
// How a component field is read from a scene description and copied into a clone.
// Specialise FieldCodec<V> (in namespace platform) for a new field type:
//   static Status Read(const nlohmann::json& value, V& out, FieldContext& context);
//   static void Copy(const V& from, V& to, const CloneMap& map);
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Status.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

// Reading a scene: references are resolved once every object of the scene exists.
class FieldContext {
 public:
  using Resolver = std::function<GameObject*(std::string_view path)>;
  using Step = std::function<Status(const Resolver&)>;

  // The object whose fields are being read; a deferred step's error names it.
  void SetHolder(std::string path) { holder_ = std::move(path); }
  void Defer(Step step) { deferred_.push_back({holder_, std::move(step)}); }

  struct Deferred {
    std::string holder;
    Step step;
  };
  std::vector<Deferred>& deferred() { return deferred_; }

 private:
  std::string holder_;
  std::vector<Deferred> deferred_;
};

inline Status FieldTypeError(std::string_view expected) {
  return Status::Error("SCENE_BAD_VALUE", "expected " + std::string(expected));
}

template <class V, class = void>
struct FieldCodec;

template <class V>
struct FieldCopyByValue {
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : FieldCopyByValue<bool> {
  static Status Read(const nlohmann::json& value, bool& out, FieldContext&) {
    if (!value.is_boolean()) return FieldTypeError("true or false");
    out = value.get<bool>();
    return {};
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : FieldCopyByValue<V> {
  static Status Read(const nlohmann::json& value, V& out, FieldContext&) {
    if (!value.is_number_integer()) return FieldTypeError("an integer");
    // A value out of V's range would wrap silently: refuse it instead.
    const bool fits = value.is_number_unsigned()
                          ? std::in_range<V>(value.get<std::uint64_t>())
                          : std::in_range<V>(value.get<std::int64_t>());
    if (!fits) return FieldTypeError("an integer in range");
    out = value.get<V>();
    return {};
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : FieldCopyByValue<V> {
  static Status Read(const nlohmann::json& value, V& out, FieldContext&) {
    if (!value.is_number()) return FieldTypeError("a number");
    out = value.get<V>();
    return {};
  }
};

template <>
struct FieldCodec<std::string> : FieldCopyByValue<std::string> {
  static Status Read(const nlohmann::json& value, std::string& out, FieldContext&) {
    if (!value.is_string()) return FieldTypeError("a string");
    out = value.get<std::string>();
    return {};
  }
};

// Fixed-size arrays of numbers: [x, y], [x, y, z], [r, g, b, a].
Status ReadFloats(const nlohmann::json& value, float (&out)[4], std::size_t count, std::string_view what);

template <>
struct FieldCodec<Vector2> : FieldCopyByValue<Vector2> {
  static Status Read(const nlohmann::json& value, Vector2& out, FieldContext&) {
    float v[4] = {};
    Status status = ReadFloats(value, v, 2, "[x, y]");
    if (status) out = {v[0], v[1]};
    return status;
  }
};

template <>
struct FieldCodec<Vector3> : FieldCopyByValue<Vector3> {
  static Status Read(const nlohmann::json& value, Vector3& out, FieldContext&) {
    float v[4] = {};
    Status status = ReadFloats(value, v, 3, "[x, y, z]");
    if (status) out = {v[0], v[1], v[2]};
    return status;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : FieldCopyByValue<Quaternion> {
  static Status Read(const nlohmann::json& value, Quaternion& out, FieldContext&) {
    float v[4] = {};
    Status status = ReadFloats(value, v, 3, "[x, y, z] degrees");
    if (status) out = Quaternion::Euler({v[0], v[1], v[2]});
    return status;
  }
};

// Colours: [r, g, b] or [r, g, b, a], channels 0..1.
template <>
struct FieldCodec<Color> : FieldCopyByValue<Color> {
  static Status Read(const nlohmann::json& value, Color& out, FieldContext&) {
    float v[4] = {1, 1, 1, 1};
    const std::size_t count = value.is_array() && value.size() == 3 ? 3 : 4;
    Status status = ReadFloats(value, v, count, "[r, g, b] or [r, g, b, a]");
    if (status) out = {v[0], v[1], v[2], v[3]};
    return status;
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static Status Read(const nlohmann::json& value, std::vector<V>& out, FieldContext& context) {
    if (!value.is_array()) return FieldTypeError("a list");
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      Status status = FieldCodec<V>::Read(value[i], out[i], context);
      if (!status) return Status::Error(status.name(), "item " + std::to_string(i) + ": " + status.message());
    }
    return {};
  }
  static void Copy(const std::vector<V>& from, std::vector<V>& to, const CloneMap& map) {
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Copy(from[i], to[i], map);
  }
};

// References are written as the path of an object of the same scene ("Canvas/Panel"),
// or null. A component reference takes that object's component of the type.
template <class T>
struct FieldCodec<Ref<T>> {
  static Status Read(const nlohmann::json& value, Ref<T>& out, FieldContext& context) {
    if (value.is_null()) {
      out.reset();
      return {};
    }
    if (!value.is_string()) return FieldTypeError("an object path or null");
    context.Defer([&out, path = value.get<std::string>()](const FieldContext::Resolver& resolve) -> Status {
      GameObject* target = resolve(path);
      if (target == nullptr) return Status::Error("SCENE_BAD_REFERENCE", "no object at path '" + path + "'");
      if constexpr (std::is_same_v<T, GameObject>) {
        out = target;
      } else {
        T* component = target->GetComponent<T>();
        if (component == nullptr) {
          return Status::Error("SCENE_BAD_REFERENCE", "object '" + path + "' has no component of the referenced type");
        }
        out = component;
      }
      return {};
    });
    return {};
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    T* original = from.get();
    to = original == nullptr ? nullptr : dynamic_cast<T*>(map.Map(original));
  }
};

}  // namespace platform

/*
 * Turns the JSON of one animation clip into an AnimationClip, checking it on the way. Name and
 * length are read first, then both lists go through one template that calls the curve or event
 * reader on each item. Reading stops at the first failure, whose status gains its location as it
 * passes outward. A failed read can leave the clip partly filled.
 */
#include "platform/animation/AnimationClipCodec.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// The names accepted for a curve's property; matching is exact and case-sensitive.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 11> kProperties{{
    {"localPosition.x", AnimatedProperty::PositionX},
    {"localPosition.y", AnimatedProperty::PositionY},
    {"localPosition.z", AnimatedProperty::PositionZ},
    {"localScale.x", AnimatedProperty::ScaleX},
    {"localScale.y", AnimatedProperty::ScaleY},
    {"localScale.z", AnimatedProperty::ScaleZ},
    {"localEulerAngles.x", AnimatedProperty::RotationX},
    {"localEulerAngles.y", AnimatedProperty::RotationY},
    {"localEulerAngles.z", AnimatedProperty::RotationZ},
    {"alpha", AnimatedProperty::Alpha},
    {"active", AnimatedProperty::Active},
}};

// Puts the location before the message and keeps the status name, so callers still see the
// original kind of error. Nested calls build a path such as "clip 'Open' curve 2: keys: ...".
Status Wrong(std::string_view where, const Status& status) {
  return Status::Error(status.name(), std::string(where) + ": " + status.message());
}

// Only the keys listed; an unknown one is a typo that would silently animate nothing.
Status OnlyKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, item] : value.items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) return Status::Error("SCENE_UNKNOWN_FIELD", "unknown field '" + key + "'");
  }
  return {};
}

// Path is optional. ReadList passes a newly built binding, so without a path it stays empty and
// the curve animates the object itself.
Status ReadCurve(const nlohmann::json& value, AnimationBinding& out, FieldContext& context) {
  if (!value.is_object() || !value.contains("property") || !value.contains("keys")) {
    return FieldTypeError("{\"path\": ..., \"property\": ..., \"keys\": [[time, value], ...]}");
  }
  if (Status status = OnlyKeys(value, {"path", "property", "keys"}); !status) return status;
  if (value.contains("path")) {
    if (Status status = FieldCodec<std::string>::Read(value.at("path"), out.path, context); !status) return status;
  }
  std::string property;
  if (Status status = FieldCodec<std::string>::Read(value.at("property"), property, context); !status) return status;
  bool known = false;
  for (const auto& [name, which] : kProperties) {
    if (name == property) out.property = which, known = true;
  }
  if (!known) return Status::Error("SCENE_BAD_VALUE", "unknown animated property '" + property + "'");
  // Each [time, value] pair is read as a Vector2, with x as the time and y as the value.
  std::vector<Vector2> keys;
  if (Status status = FieldCodec<std::vector<Vector2>>::Read(value.at("keys"), keys, context); !status) {
    return Wrong("keys", status);
  }
  out.curve.keys.clear();
  for (const Vector2& key : keys) {
    // Equal times pass, so times 0, 0.5, 0.5 are accepted, while 0, 0.5, 0.4 are refused at the
    // third key.
    if (!out.curve.keys.empty() && key.x < out.curve.keys.back().time) {
      return Status::Error("SCENE_BAD_VALUE", "keys must be in time order");
    }
    out.curve.keys.push_back({key.x, key.y});
  }
  return {};
}

Status ReadEvent(const nlohmann::json& value, AnimationEvent& out, FieldContext& context) {
  if (!value.is_object() || !value.contains("time") || !value.contains("function")) {
    return FieldTypeError("{\"time\": seconds, \"function\": name, \"parameter\": text}");
  }
  if (Status status = OnlyKeys(value, {"time", "function", "parameter"}); !status) return status;
  if (Status status = FieldCodec<float>::Read(value.at("time"), out.time, context); !status) return status;
  if (Status status = FieldCodec<std::string>::Read(value.at("function"), out.function, context); !status) return status;
  // An absent parameter stays unset, which is distinct from a parameter given as empty text.
  out.parameter.reset();
  if (value.contains("parameter")) {
    std::string parameter;
    if (Status status = FieldCodec<std::string>::Read(value.at("parameter"), parameter, context); !status) return status;
    out.parameter = std::move(parameter);
  }
  return {};
}

// The optional list under `key`, each item read by `read`.
template <class Item>
Status ReadList(const nlohmann::json& value, const char* key, const char* what, const std::string& where,
                Status (*read)(const nlohmann::json&, Item&, FieldContext&), std::vector<Item>& out,
                FieldContext& context) {
  // Cleared before the key is looked up, so a missing list gives an empty one even when the clip
  // held items before.
  out.clear();
  if (!value.contains(key)) return {};
  const nlohmann::json& items = value.at(key);
  if (!items.is_array()) return Wrong(where, FieldTypeError(std::string("a list of ") + what + "s"));
  // The list gets its full size first, and each reader then fills a default-built item in place.
  out.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Status status = read(items[i], out[i], context); !status) {
      // The index counts from 0, so the third curve of clip 'Open' is reported as "clip 'Open'
      // curve 2".
      return Wrong(where + " " + what + " " + std::to_string(i), status);
    }
  }
  return {};
}

}  // namespace

// The name is read before the length and the lists because later messages quote it. Failures up to
// and including the length's type carry no clip name.
Status FieldCodec<AnimationClip>::Read(const nlohmann::json& value, AnimationClip& out, FieldContext& context) {
  if (!value.is_object() || !value.contains("name") || !value.contains("length")) {
    return FieldTypeError("{\"name\": ..., \"length\": seconds, \"curves\": [...], \"events\": [...]}");
  }
  if (Status status = OnlyKeys(value, {"name", "length", "curves", "events"}); !status) return status;
  if (Status status = FieldCodec<std::string>::Read(value.at("name"), out.name, context); !status) return status;
  if (Status status = FieldCodec<float>::Read(value.at("length"), out.length, context); !status) return status;
  // Zero is accepted; only lengths below it are refused.
  if (out.length < 0.0f) return Status::Error("SCENE_BAD_VALUE", "clip '" + out.name + "': a negative length");
  const std::string where = "clip '" + out.name + "'";
  if (Status status = ReadList(value, "curves", "curve", where, ReadCurve, out.curves, context); !status) return status;
  return ReadList(value, "events", "event", where, ReadEvent, out.events, context);
}

}  // namespace platform

/*
 * Reads a PersistentCall from its JSON object and copies one between components, leaving each
 * member to the codec of its own type.
 */
#pragma once
// How scene descriptions write a control's event calls.
#include "platform/core/FieldCodec.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// A scene-set click call: {"target": path, "method": name}.
template <>
struct FieldCodec<PersistentCall> {
  static Status Read(const nlohmann::json& value, PersistentCall& out, FieldContext& context) {
    if (!value.is_object() || !value.contains("target") || !value.contains("method")) {
      return FieldTypeError("{\"target\": path, \"method\": name}");
    }
    // Both required keys are known to be present here, so this loop rejects extra ones, such as a
    // misspelt addition, instead of ignoring them.
    for (const auto& [key, item] : value.items()) {
      if (key != "target" && key != "method") return Status::Error("SCENE_UNKNOWN_FIELD", "unknown field '" + key + "'");
    }
    Status status = FieldCodec<std::string>::Read(value.at("method"), out.method, context);
    if (!status) return status;
    return FieldCodec<Ref<GameObject>>::Read(value.at("target"), out.target, context);
  }
  // The target goes through the Ref codec with the clone map, while the method name is carried
  // over as plain text.
  static void Copy(const PersistentCall& from, PersistentCall& to, const CloneMap& map) {
    FieldCodec<Ref<GameObject>>::Copy(from.target, to.target, map);
    to.method = from.method;
  }
};

}  // namespace platform

#pragma once
// PropertyField: a scene field read and copied through the component's getter and
// setter (which may clamp or invalidate), for the registrations of the canvas types.
#include <string>
#include <utility>

#include "platform/core/ComponentRegistry.h"

namespace platform {

template <class V, class C, class Get, class Set>
void PropertyField(ComponentTypeBuilder<C>& type, std::string name, Get get, Set set) {
  type.Field(
      std::move(name),
      [set](const nlohmann::json& v, C& c, FieldContext& context) {
        V value{};
        Status s = FieldCodec<V>::Read(v, value, context);
        if (s) (c.*set)(std::move(value));
        return s;
      },
      [get, set](const C& from, C& to, const CloneMap&) { (to.*set)((from.*get)()); });
}

}  // namespace platform

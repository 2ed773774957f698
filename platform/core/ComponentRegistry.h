#pragma once
// The component types a scene description may name, with their fields. Scenes
// and Instantiate create components only through this registry, so a clone
// copies the registered fields and nothing else (it starts fresh).
//
//   registry.Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
//   registry.Register<Loader>("Loader").ExecutionOrder(-10);  // created before the rest
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeName.h"

namespace platform {

struct ComponentField {
  std::string name;
  std::function<Status(const nlohmann::json&, Component&, FieldContext&)> read;
  std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::vector<ComponentField> fields;
  // Lower runs first among a scene's creation hooks, and among the updates; default 0.
  int executionOrder = 0;
  const ComponentField* FindField(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& entry) : entry_(entry) {}

  template <class V, class C>
  ComponentTypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to the registered type or a base");
    entry_.fields.push_back(ComponentField{
        std::move(name),
        [member](const nlohmann::json& value, Component& c, FieldContext& context) {
          return FieldCodec<V>::Read(value, static_cast<T&>(c).*member, context);
        },
        [member](const Component& from, Component& to, const CloneMap& map) {
          FieldCodec<V>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        }});
    return *this;
  }
  // A field with its own reader and copier (for setters or computed state).
  ComponentTypeBuilder& Field(std::string name,
                              std::function<Status(const nlohmann::json&, T&, FieldContext&)> read,
                              std::function<void(const T&, T&, const CloneMap&)> copy) {
    entry_.fields.push_back(ComponentField{
        std::move(name),
        [read](const nlohmann::json& value, Component& c, FieldContext& context) {
          return read(value, static_cast<T&>(c), context);
        },
        [copy](const Component& from, Component& to, const CloneMap& map) {
          copy(static_cast<const T&>(from), static_cast<T&>(to), map);
        }});
    return *this;
  }
  ComponentTypeBuilder& ExecutionOrder(int order) {
    entry_.executionOrder = order;
    return *this;
  }

 private:
  ComponentType& entry_;
};

class ComponentRegistry {
 public:
  // Registers T under `name` (its short type name when empty). Registering a
  // type again replaces its entry.
  template <class T>
  ComponentTypeBuilder<T> Register(std::string name = {}) {
    static_assert(std::is_base_of_v<Component, T>, "Register<T>: T must derive from platform::Component");
    static_assert(std::is_default_constructible_v<T>, "Register<T>: T must be default-constructible");
    ComponentType entry;
    entry.name = name.empty() ? ShortTypeName(platform::TypeName<T>()) : std::move(name);
    entry.type = typeid(T);
    entry.make = [] { return std::make_unique<T>(); };
    ComponentType& stored = Store(std::move(entry));
    return ComponentTypeBuilder<T>(stored);
  }
  // Copies the fields of an already registered base into T's entry.
  template <class T, class Base>
  void InheritFields() {
    static_assert(std::is_base_of_v<Base, T>, "InheritFields: Base must be a base of T");
    CopyFields(typeid(Base), typeid(T));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;

 private:
  ComponentType& Store(ComponentType entry);
  void CopyFields(std::type_index from, std::type_index to);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace platform

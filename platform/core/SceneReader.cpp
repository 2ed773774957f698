/*
 * Builds a tree of template objects from parsed JSON in two phases. ReadObject first creates each
 * object, applies its own values, then adds its components and recurses into its children, while
 * fields that refer to other objects may leave a deferred step in context_. ResolveReferences then
 * runs those steps once the whole tree exists. Errors return upwards without cleaning up on the
 * way; the two public entry points call DiscardAll, so every root must be in roots_ before
 * anything below it can fail.
 */
#include "platform/core/SceneReader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace platform {

namespace {

Status Bad(const std::string& message) { return Status::Error("SCENE_BAD_DESCRIPTION", message); }

}  // namespace

// Keeps the cause's status name, so callers can still tell failures apart, and puts the place in
// front of its message, as in "menu.json: object 'Canvas/Title': ...".
Status SceneReader::Fail(const std::string& path, const Status& cause) const {
  return Status::Error(cause.name(), file_ + ": object '" + path + "': " + cause.message());
}

// Only roots are listed, because the other objects hang below them.
void SceneReader::DiscardAll() {
  for (GameObject* root : roots_) runtime_.DiscardTemplate(*root);
  roots_.clear();
}

Status SceneReader::ReadScene(const nlohmann::json& description, std::vector<GameObject*>& roots) {
  if (!description.is_object()) return Status::Error("SCENE_BAD_DESCRIPTION", file_ + ": expected an object");
  // Checked before anything is built, so these early returns have nothing to discard.
  for (const auto& [key, value] : description.items()) {
    if (key != "objects") return Status::Error("SCENE_BAD_DESCRIPTION", file_ + ": unknown key '" + key + "'");
  }
  const auto objects = description.find("objects");
  if (objects == description.end() || !objects->is_array()) {
    return Status::Error("SCENE_BAD_DESCRIPTION", file_ + ": expected \"objects\": [ ... ]");
  }
  for (std::size_t i = 0; i < objects->size(); ++i) {
    GameObject* root = nullptr;
    if (Status status = ReadObject((*objects)[i], nullptr, "", i, root); !status) {
      DiscardAll();
      return status;
    }
  }
  if (Status status = ResolveReferences(); !status) {
    DiscardAll();
    return status;
  }
  // The caller's list is written only on success. Clearing roots_ afterwards ends the reader's
  // hold on objects that now belong to the result.
  roots = roots_;
  roots_.clear();
  return {};
}

Status SceneReader::ReadTemplate(const nlohmann::json& object, GameObject*& root) {
  root = nullptr;
  // The half-built object stays in a local, so the caller sees null after a failure rather than a
  // discarded object.
  GameObject* built = nullptr;
  if (Status status = ReadObject(object, nullptr, "", 0, built); !status) {
    DiscardAll();
    return status;
  }
  if (Status status = ResolveReferences(); !status) {
    DiscardAll();
    return status;
  }
  root = built;
  roots_.clear();
  return {};
}

Status SceneReader::ReadObject(const nlohmann::json& object, Transform* parent, const std::string& parentPath,
                               std::size_t index, GameObject*& out) {
  // Stands in for the path until a name is known: the third child of "Canvas" is reported as
  // "Canvas/#2", and the first root as "#0".
  const std::string unnamed = (parentPath.empty() ? "" : parentPath + "/") + "#" + std::to_string(index);
  if (!object.is_object()) return Fail(unnamed, Bad("expected an object"));
  const auto name = object.find("name");
  if (name == object.end() || !name->is_string() || name->get<std::string>().empty()) {
    return Fail(unnamed, Bad("needs a non-empty \"name\""));
  }
  const std::string path = (parentPath.empty() ? "" : parentPath + "/") + name->get<std::string>();

  GameObject& built = runtime_.CreateTemplate(name->get<std::string>());
  if (parent != nullptr) {
    // The new object still has its default pose and the description gives local values, so there
    // is no world pose to keep.
    built.transform().SetParent(parent, false);
  } else {
    // Recorded at once, so a failure further down can still be undone by DiscardAll.
    roots_.push_back(&built);
  }
  out = &built;

  // The codecs require a context, but these plain values have no references to resolve, so it is
  // dropped afterwards.
  FieldContext ignored;
  for (const auto& [key, value] : object.items()) {
    Status status;
    if (key == "name") {
      continue;
    } else if (key == "active") {
      bool active = true;
      status = FieldCodec<bool>::Read(value, active, ignored);
      if (status) built.SetActive(active);
    } else if (key == "layer") {
      int layer = 0;
      status = FieldCodec<int>::Read(value, layer, ignored);
      if (status) built.SetLayer(layer);
    } else if (key == "position") {
      Vector3 position;
      status = FieldCodec<Vector3>::Read(value, position, ignored);
      if (status) built.transform().SetLocalPosition(position);
    } else if (key == "rotation") {
      Quaternion rotation;
      status = FieldCodec<Quaternion>::Read(value, rotation, ignored);
      if (status) built.transform().SetLocalRotation(rotation);
    } else if (key == "scale") {
      Vector3 scale;
      status = FieldCodec<Vector3>::Read(value, scale, ignored);
      if (status) built.transform().SetLocalScale(scale);
    } else if (key == "components" || key == "children") {
      // Only the kind is checked here. The loops below rely on it, and they run after this one so
      // that the object's own values are set before its components and children are read, whatever
      // the key order.
      if (!value.is_array()) status = Bad("expected a list");
    } else {
      return Fail(path, Bad("unknown key '" + key + "'"));
    }
    // Adds the key to the message, while Fail adds the file and the object path.
    if (!status) return Fail(path, Status::Error(status.name(), "\"" + key + "\": " + status.message()));
  }
  if (const auto components = object.find("components"); components != object.end()) {
    for (const nlohmann::json& component : *components) {
      if (Status status = ReadComponent(component, built, path); !status) return status;
    }
  }
  if (const auto children = object.find("children"); children != object.end()) {
    for (std::size_t i = 0; i < children->size(); ++i) {
      GameObject* child = nullptr;
      if (Status status = ReadObject((*children)[i], &built.transform(), path, i, child); !status) return status;
    }
  }
  return {};
}

Status SceneReader::ReadComponent(const nlohmann::json& component, GameObject& object, const std::string& path) {
  if (!component.is_object()) return Fail(path, Bad("a component must be an object"));
  const auto typeName = component.find("type");
  if (typeName == component.end() || !typeName->is_string()) return Fail(path, Bad("a component needs a \"type\""));
  const ComponentType* type = runtime_.registry().Find(typeName->get<std::string>());
  if (type == nullptr) {
    return Fail(path, Status::Error("SCENE_UNKNOWN_COMPONENT",
                                    "unknown component type '" + typeName->get<std::string>() + "'"));
  }
  // Names the object whose fields are read next; a deferred step that fails later is reported
  // under its holder's path.
  context_.SetHolder(path);
  std::unique_ptr<Component> made = type->make();
  // The object takes ownership before the fields are read, so a component with a bad field is
  // discarded together with its object.
  Component& added = object.AddComponent(std::move(made));
  for (const auto& [key, value] : component.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      bool enabled = true;
      FieldContext ignored;
      if (Status status = FieldCodec<bool>::Read(value, enabled, ignored); !status) {
        return Fail(path, Status::Error(status.name(), type->name + ".enabled: " + status.message()));
      }
      added.SetEnabled(enabled);
      continue;
    }
    const ComponentField* field = type->FindField(key);
    if (field == nullptr) {
      return Fail(path, Status::Error("SCENE_UNKNOWN_FIELD", "unknown field '" + key + "' of " + type->name));
    }
    if (Status status = field->read(value, added, context_); !status) {
      return Fail(path, Status::Error(status.name(), type->name + "." + key + ": " + status.message()));
    }
  }
  return {};
}

// Runs after all objects are built, so a reference may point to an object that comes later in the
// description.
Status SceneReader::ResolveReferences() {
  const FieldContext::Resolver resolve = [this](std::string_view path) -> GameObject* {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Only this description's roots are searched. For "Canvas/Panel/Title" the head "Canvas" picks
    // the root and Find gets "Panel/Title". If several roots share the name, the next one is tried
    // when the rest of the path is not found below the first.
    for (GameObject* root : roots_) {
      if (root->name() != head) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* hit = root->transform().Find(path.substr(slash + 1))) return &hit->gameObject();
    }
    return nullptr;
  };
  for (auto& [holder, step] : context_.deferred()) {
    if (Status status = step(resolve); !status) return Fail(holder, status);
  }
  return {};
}

}  // namespace platform

#pragma once
// Builds objects from a scene description:
//   {"objects": [ {"name": "Canvas", "active": true, "layer": 0,
//                  "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//                  "components": [ {"type": "Label", "enabled": true, "text": "Hi"} ],
//                  "children": [ ... ]} ]}
// Every key is checked: an unknown key, type or field, or a malformed value fails
// the whole description with the file and the object path, and what was built is freed.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Status.h"

namespace platform {

class Runtime;
class GameObject;
class Transform;

class SceneReader {
 public:
  SceneReader(Runtime& runtime, std::string file) : runtime_(runtime), file_(std::move(file)) {}

  // The roots of a scene, built as templates (in no scene) for the runtime to place.
  Status ReadScene(const nlohmann::json& description, std::vector<GameObject*>& roots);
  // One object and its subtree, as a template.
  Status ReadTemplate(const nlohmann::json& object, GameObject*& root);

 private:
  Status ReadObject(const nlohmann::json& object, Transform* parent, const std::string& parentPath, std::size_t index,
                    GameObject*& out);
  Status ReadComponent(const nlohmann::json& component, GameObject& object, const std::string& path);
  Status ResolveReferences();
  Status Fail(const std::string& path, const Status& cause) const;
  void DiscardAll();

  Runtime& runtime_;
  std::string file_;
  FieldContext context_;
  std::vector<GameObject*> roots_;
};

}  // namespace platform

#pragma once
// SceneLoader: reads scene descriptions (held in memory, else files of the scene
// folder), builds them through SceneReader, and switches to them at the end of a frame.
// A description may stand on another scene's: {"extends": "Base", "without": [root
// object names], "objects": [...]} is Base's objects but those named, then its own.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LoadHandle.h"
#include "platform/core/Status.h"

namespace platform {

class GameObject;
class Runtime;

enum class LoadSceneMode { Single, Additive };

// A scene read and built, its roots still templates until the switch.
struct BuiltScene {
  std::string name;
  std::vector<GameObject*> roots;
};

class SceneLoader {
 public:
  SceneLoader(Runtime& runtime, std::filesystem::path folder);
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;
  ~SceneLoader();

  void AddSource(std::string name, std::string jsonText);
  // Builds now; switches at the end of the frame.
  Status Load(const std::string& name, LoadSceneMode mode);
  // Builds at the end of this frame (progress 0.9), switches at the end of the next (1, done),
  // or of the first frame on which the handle allows the activation.
  LoadHandle LoadAsync(const std::string& name, LoadSceneMode mode);
  // The end-of-frame stage: builds waiting async loads, switches built ones.
  void ProcessLoads();
  void Clear();

 private:
  struct Pending;
  Status Build(const std::string& name, BuiltScene& out);
  // `depth`: how many scenes extend the one read.
  Status ReadSource(const std::string& name, nlohmann::json& out, std::string& file, int depth = 0) const;
  // Replaces an extending description by its whole list of objects.
  Status Extend(nlohmann::json& description, const std::string& file, int depth) const;

  Runtime& runtime_;
  std::filesystem::path folder_;
  std::map<std::string, std::string, std::less<>> sources_;
  std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace platform

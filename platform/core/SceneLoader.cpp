/*
 * Turns scene names into built object trees and hands them to the runtime at the end of a frame.
 * Source text is parsed, flattened when it extends another scene, and passed to SceneReader, which
 * makes template roots. Each request waits in pending_ until ProcessLoads. Load builds at once and
 * queues a finished result; LoadAsync queues only the name, so its build errors reach the caller
 * through the handle's shared state.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneReader.h"

namespace platform {

struct SceneLoader::Pending {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  BuiltScene built;
  bool isBuilt = false;
  std::shared_ptr<LoadHandle::State> state;  // null for Load
};

SceneLoader::SceneLoader(Runtime& runtime, std::filesystem::path folder)
    : runtime_(runtime), folder_(std::move(folder)) {}

// Defined here because destroying pending_ needs the complete Pending type.
SceneLoader::~SceneLoader() = default;

void SceneLoader::AddSource(std::string name, std::string jsonText) { sources_[std::move(name)] = std::move(jsonText); }

Status SceneLoader::ReadSource(const std::string& name, nlohmann::json& out, std::string& file, int depth) const {
  // Names come from code and saved options: keep them inside the scene folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    return Status::Error("SCENE_BAD_NAME", "scene name '" + name + "' is not a plain name");
  }
  std::string text;
  if (auto it = sources_.find(name); it != sources_.end()) {
    file = "<memory>/" + name + ".json";
    text = it->second;
  } else {
    const std::filesystem::path path = folder_ / (name + ".json");
    file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error("SCENE_NOT_FOUND", "scene '" + name + "': cannot read " + file);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) return Status::Error("SCENE_BAD_JSON", file + ": not valid JSON");
  // A base goes through this same path, so it comes back already flattened. JSON that is not an
  // object passes on to SceneReader.
  if (out.is_object() && out.contains("extends")) return Extend(out, file, depth);
  return {};
}

// Root objects keep their order, base first. With base objects Canvas, Light, Player, a "without"
// of Light and an own object Boss, the result is Canvas, Player, Boss.
Status SceneLoader::Extend(nlohmann::json& description, const std::string& file, int depth) const {
  constexpr int kMaxDepth = 4;  // deeper is a loop of scenes extending each other
  const nlohmann::json& base = description["extends"];
  if (!base.is_string()) return Status::Error("SCENE_BAD_DESCRIPTION", file + ": 'extends' is not a scene name");
  // The requested scene has depth 0, so a chain of five scenes passes if the fifth extends
  // nothing. A scene extending itself fails on its fifth read.
  if (depth >= kMaxDepth) return Status::Error("SCENE_BAD_DESCRIPTION", file + ": scenes extend each other too deeply");
  nlohmann::json built;
  std::string baseFile;
  if (Status status = ReadSource(base.get<std::string>(), built, baseFile, depth + 1); !status) {
    // Each level puts its own file in front, so the message shows the whole chain.
    return Status::Error(status.name(), file + ": " + status.message());
  }
  nlohmann::json objects = nlohmann::json::array();
  const nlohmann::json without = description.value("without", nlohmann::json::array());
  for (const auto& name : without) {
    const auto& bases = built["objects"];
    const bool found = name.is_string() && std::any_of(bases.begin(), bases.end(), [&](const nlohmann::json& object) {
                         return object.value("name", "") == name.get<std::string>();
                       });
    if (!found) return Status::Error("SCENE_BAD_DESCRIPTION", file + ": 'without' names no object of " + baseFile + ": " + name.dump());
  }
  for (const auto& object : built["objects"]) {
    if (std::find(without.begin(), without.end(), object.value("name", "")) == without.end()) objects.push_back(object);
  }
  for (const auto& object : description.value("objects", nlohmann::json::array())) objects.push_back(object);
  // Frees the value that base refers to, so base must not be used after this.
  description = nlohmann::json{{"objects", std::move(objects)}};
  return {};
}

Status SceneLoader::Build(const std::string& name, BuiltScene& out) {
  nlohmann::json description;
  std::string file;
  if (Status status = ReadSource(name, description, file); !status) return status;
  out.name = name;
  // Errors name the requested scene's file, even for an object inherited from a base.
  SceneReader reader(runtime_, file);
  return reader.ReadScene(description, out.roots);
}

Status SceneLoader::Load(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_unique<Pending>();
  load->name = name;
  load->mode = mode;
  if (Status status = Build(name, load->built); !status) {
    Log::Error(status.message());
    return status;
  }
  load->isBuilt = true;
  pending_.push_back(std::move(load));
  return {};
}

LoadHandle SceneLoader::LoadAsync(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_unique<Pending>();
  load->name = name;
  load->mode = mode;
  load->state = std::make_shared<LoadHandle::State>();
  LoadHandle handle(load->state);
  pending_.push_back(std::move(load));
  return handle;
}

void SceneLoader::ProcessLoads() {
  // Empties pending_ first, so a hook that asks for a load during ActivateScene cannot alter the
  // list being walked.
  auto loads = std::exchange(pending_, {});
  std::vector<std::unique_ptr<Pending>> later;
  for (auto& load : loads) {
    // Only async loads arrive unbuilt, so state is never null in this branch.
    if (!load->isBuilt) {
      // First frame of an async load: read and build, switch next frame.
      if (Status status = Build(load->name, load->built); !status) {
        Log::Error(status.message());
        load->state->status = status;
        // A failed load also counts as done, so code waiting on the handle goes on and finds the
        // error in status.
        load->state->done = true;
        continue;
      }
      load->isBuilt = true;
      load->state->progress = 0.9f;
      later.push_back(std::move(load));
      continue;
    }
    if (load->state && !load->state->allowActivation) {
      later.push_back(std::move(load));  // held at 0.9 until the caller allows it
      continue;
    }
    // Runs before the handle is updated, so code called during the switch still sees progress 0.9.
    runtime_.ActivateScene(std::move(load->built), load->mode);
    if (load->state) {
      load->state->progress = 1.0f;
      load->state->done = true;
    }
  }
  // Loads asked for by the hooks above wait for the next frame, after these.
  for (auto& load : pending_) later.push_back(std::move(load));
  pending_ = std::move(later);
}

void SceneLoader::Clear() { pending_.clear(); }

}  // namespace platform

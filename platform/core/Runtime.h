#pragma once
// Runtime: owns every object and the component lifecycle; the frame, the
// routines, the delayed calls and the scene loads are its parts (FrameLoop.h
// documents the order of one frame, Runtime::Step).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadHandle.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Status.h"
#include "platform/core/Time.h"

namespace platform {

class Runtime {
 public:
  struct Options {
    std::filesystem::path sceneFolder = "content/scenes";
    std::uint64_t seed = 0x5eed;
    int maxFixedStepsPerFrame = 8;  // beyond this, fixed time is dropped rather than chased
  };

  Runtime();
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The most recently created runtime still alive, for static helpers; null when none.
  static Runtime* Current();

  void Step(float dt) { frame_.Step(dt); }
  const Time& time() const { return frame_.time(); }
  void SetTimeScale(float scale) { frame_.SetTimeScale(scale); }
  void SetFixedDeltaTime(float seconds) { frame_.SetFixedDeltaTime(seconds); }

  // --- objects ---
  // Creating, destroying and loading off the main thread log an error and change
  // nothing (the calls that return an object throw std::logic_error too).
  // A new object in the active scene (under `parent` when given).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // A new object in no scene: a template for Instantiate; its hooks never run.
  GameObject& CreateTemplate(std::string name);
  // A fresh copy of `original` and its subtree: registered fields only, so no
  // code-added state. Under `parent` (local pose kept) or a root of the active scene.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Deferred to the end of the frame; the object and its subtree go together.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps the object's root (and its subtree) across single scene loads.
  void KeepAcrossLoads(GameObject& object);
  // An active object of the loaded scenes by name, or by path "A/B" from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  // Every component of type T the runtime holds: templates and objects being
  // built included, in creation order.
  template <class T>
  std::vector<T*> AllComponents() const;
  // Components of type T in loaded scenes (inactive ones when asked).
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // True when the object belongs to a loaded scene that has at least one root.
  static bool IsInLoadedScene(const GameObject& object);
  // Calls the handlers for `method` on every active object of the loaded scenes.
  void Broadcast(std::string_view method, const std::any& argument = {});
  std::size_t objectCount() const { return objects_.size(); }

  // --- scenes ---
  // Reads and builds content/scenes/<name>.json now (an error names the file and
  // the object path and leaves nothing behind); the switch happens at the end of
  // the frame. Single unloads every scene but the kept objects first.
  Status LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Over the next frames: read and built (progress 0.9), then switched (1, done) once
  // the handle allows the activation (it does unless told otherwise).
  LoadHandle LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // A scene description held in memory, found before the scene folder.
  void AddSceneSource(std::string name, std::string jsonText) { loader_.AddSource(std::move(name), std::move(jsonText)); }
  Scene* activeScene() const { return active_; }
  Scene* GetSceneByName(std::string_view name) const;
  std::vector<Scene*> loadedScenes() const;
  Scene& keptScene() const { return *kept_; }
  // Builds a template (no scene) from a description of one object; null on error (logged).
  GameObject* BuildTemplate(const nlohmann::json& description, const std::string& sourceName);
  // Frees a template and its subtree at once (no hooks ever ran on it).
  void DiscardTemplate(GameObject& root);

  ComponentRegistry& registry() { return registry_; }

  // The order its class was registered with (ComponentTypeBuilder::ExecutionOrder);
  // lower runs first, 0 for unregistered classes.
  int ExecutionOrderOf(const Component& component) const;

  // --- frame stages other layers plug into ---
  SystemId AddSystem(FrameStage stage, std::function<void(Runtime&)> system) {
    return frame_.AddSystem(stage, std::move(system));
  }
  void RemoveSystem(SystemId id) { frame_.RemoveSystem(id); }

  DispatchQueue& primaryQueue() { return *primaryQueue_; }
  DispatchQueue& secondaryQueue() { return *secondaryQueue_; }
  // Shared for threads that may outlive a frame's use of the reference.
  std::shared_ptr<DispatchQueue> primaryQueueShared() const { return primaryQueue_; }
  std::shared_ptr<DispatchQueue> secondaryQueueShared() const { return secondaryQueue_; }

  Random& random() { return random_; }

  // Calls `call` after `delaySeconds` of scaled time; skipped when `owner` is given and gone.
  void Delay(float delaySeconds, std::function<void()> call, Ref<Object> owner = {});

  // --- the main thread: the runtime's creator; only it creates, destroys or loads scene objects ---
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // False, with an error line naming `call`, off the main thread: the caller then changes nothing.
  bool CheckMainThread(const char* call) const;
  // As CheckMainThread, for calls that must hand back an object: throws std::logic_error off it.
  void RequireMainThread(const char* call) const;

  // --- used by Component and GameObject ---
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id) { routines_.Stop(id); }
  void StopRoutinesOf(const Component& owner) { routines_.StopAllOf(owner); }
  bool IsRoutineRunning(RoutineId id) const { return routines_.IsRunning(id); }
  void CancelDelayedCallsOf(const Object& owner) { delayed_.CancelAllOf(owner); }
  void OnComponentAttached(Component& component);
  void OnEnabledChanged(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnParentChanged(GameObject& object, Transform* oldParent);
  // Runs a hook, logging what it throws with the object's path. Returns false when it threw.
  bool RunHook(Component& component, const char* hook, void (Component::*method)());

 private:
  friend class SceneReader;
  friend class SceneLoader;
  friend class FrameLoop;

  GameObject& NewObject(std::string name);
  void RefreshActivation(GameObject& root);
  void CreateComponents(std::vector<Component*>& components);
  void Enable(Component& component);
  void Disable(Component& component);
  void Track(Component& component);
  void RunStarts();
  // One hook on every started, active and enabled component, in execution order.
  void RunTrackedHook(const char* hook, void (Component::*method)());
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Forget(const std::unordered_set<const Component*>& gone);
  void ShutDown();
  void ActivateScene(BuiltScene built, LoadSceneMode mode);
  void UnloadAllScenes();
  void SetRoot(GameObject& object, Scene* scene);
  void RemoveRoot(GameObject& object);
  GameObject& CloneTree(const GameObject& original, CloneMap& map, std::vector<std::pair<const Component*, Component*>>& copies);

  Options options_;
  std::thread::id mainThread_;
  FrameLoop frame_;
  Random random_;
  ComponentRegistry registry_;
  std::shared_ptr<DispatchQueue> primaryQueue_;
  std::shared_ptr<DispatchQueue> secondaryQueue_;

  std::map<std::uint64_t, std::unique_ptr<GameObject>> objects_;  // by id: creation order
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* kept_ = nullptr;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;

  std::vector<Component*> tracked_;       // created components, by (order, id)
  std::vector<Component*> trackLater_;    // created while tracked_ is walked
  bool walkingTracked_ = false;
  std::vector<Component*> pendingStart_;  // created, not started yet

  RoutineScheduler routines_;
  DelayedCalls delayed_;
  SceneLoader loader_;

  std::vector<std::pair<std::shared_ptr<Liveness>, Object*>> pendingDestroy_;
  bool shuttingDown_ = false;
};

template <class T>
std::vector<T*> Runtime::AllComponents() const {
  std::vector<T*> out;
  for (const auto& [id, object] : objects_) {
    for (const auto& component : object->components()) {
      if (auto* hit = dynamic_cast<T*>(component.get())) out.push_back(hit);
    }
  }
  return out;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& [id, object] : objects_) {
    if (!IsInLoadedScene(*object)) continue;
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (auto* hit = dynamic_cast<T*>(component.get())) out.push_back(hit);
    }
  }
  return out;
}

}  // namespace platform

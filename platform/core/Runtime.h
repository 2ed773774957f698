#pragma once
// Runtime: owns every object, runs the frame, loads scenes.
//
// One frame, Runtime::Step(dt), in this order (see Step in Runtime.cpp):
//   1. clocks          real time += dt; scaled time += dt * timeScale
//   2. input           systems of FrameStage::Input (pointer routing)
//   3. dispatch        the primary, then the secondary main-thread queue
//   4. fixed steps     OnFixedUpdate for every fixed step now due
//   5. starts          OnStart of components that became ready since last frame
//   6. updates         OnUpdate, in execution order
//   7. routines        waits that are due resume
//   8. delayed calls   calls that are due run
//   9. tweens          systems of FrameStage::Tweens
//  10. end of frame    deferred destroys, then scene loads (and async load steps)
//  11. render          systems of FrameStage::Render (none when headless)
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadHandle.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Status.h"
#include "platform/core/Time.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };
enum class FrameStage { Input, Tweens, Render };
using SystemId = std::uint64_t;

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

  void Step(float dt);
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  void SetFixedDeltaTime(float seconds);

  // --- objects ---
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
  // Over the next frames: read and built (progress 0.9), then switched (1, done).
  LoadHandle LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // A scene description held in memory, found before the scene folder.
  void AddSceneSource(std::string name, std::string jsonText);
  Scene* activeScene() const { return active_; }
  Scene* GetSceneByName(std::string_view name) const;
  std::vector<Scene*> loadedScenes() const;
  Scene& keptScene() const { return *kept_; }
  // Builds a template (no scene) from a description of one object; null on error (logged).
  GameObject* BuildTemplate(const nlohmann::json& description, const std::string& sourceName);
  // Frees a template and its subtree at once (no hooks ever ran on it).
  void DiscardTemplate(GameObject& root);

  ComponentRegistry& registry() { return registry_; }

  // --- execution order: per class (short type name); lower runs first, default 0 ---
  void SetExecutionOrder(const std::string& shortTypeName, int order);
  int ExecutionOrderOf(const Component& component) const;

  // --- frame stages other layers plug into ---
  SystemId AddSystem(FrameStage stage, std::function<void(Runtime&)> system);
  void RemoveSystem(SystemId id);

  DispatchQueue& primaryQueue() { return *primaryQueue_; }
  DispatchQueue& secondaryQueue() { return *secondaryQueue_; }
  // Shared for threads that may outlive a frame's use of the reference.
  std::shared_ptr<DispatchQueue> primaryQueueShared() const { return primaryQueue_; }
  std::shared_ptr<DispatchQueue> secondaryQueueShared() const { return secondaryQueue_; }

  Random& random() { return random_; }

  // Calls `call` after `delaySeconds` of scaled time; skipped when `owner` is given and gone.
  void Delay(float delaySeconds, std::function<void()> call, Ref<Object> owner = {});

  // --- used by Component and GameObject ---
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(RoutineId id) const;
  void CancelDelayedCallsOf(const Object& owner);
  void OnComponentAttached(Component& component);
  void OnEnabledChanged(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnParentChanged(GameObject& object, Transform* oldParent);
  // Runs a hook, logging what it throws with the object's path. Returns false when it threw.
  bool RunHook(Component& component, const char* hook, void (Component::*method)());

 private:
  friend class SceneReader;
  struct RoutineEntry;
  struct DelayedCall;
  struct System;
  struct PendingLoad;
  struct BuiltScene;

  GameObject& NewObject(std::string name);
  void RefreshActivation(GameObject& root);
  void CreateComponents(std::vector<Component*>& components);
  void Enable(Component& component);
  void Disable(Component& component);
  void Track(Component& component);
  void RunStarts();
  void RunUpdates();
  void RunFixedSteps();
  // One hook on every started, active and enabled component, in execution order.
  void RunTrackedHook(const char* hook, void (Component::*method)());
  void RunRoutines();
  void ResumeRoutine(RoutineEntry& entry);
  void SweepRoutines();
  void RunDelayedCalls();
  void RunSystems(FrameStage stage);
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Forget(const std::unordered_set<const Component*>& gone);
  void ProcessSceneLoads();
  void ShutDown();
  Status BuildScene(const std::string& name, BuiltScene& out);
  Status ReadSceneSource(const std::string& name, nlohmann::json& out, std::string& file) const;
  void ActivateScene(BuiltScene built, LoadSceneMode mode);
  void UnloadAllScenes();
  void SetRoot(GameObject& object, Scene* scene);
  void RemoveRoot(GameObject& object);
  GameObject& CloneTree(const GameObject& original, CloneMap& map, std::vector<std::pair<const Component*, Component*>>& copies);

  Options options_;
  Time time_;
  double fixedAccumulator_ = 0.0;
  Random random_;
  ComponentRegistry registry_;
  std::shared_ptr<DispatchQueue> primaryQueue_;
  std::shared_ptr<DispatchQueue> secondaryQueue_;

  std::map<std::uint64_t, std::unique_ptr<GameObject>> objects_;  // by id: creation order
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* kept_ = nullptr;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  std::map<std::string, std::string, std::less<>> sceneSources_;

  std::unordered_map<std::string, int> orderByName_;
  mutable std::unordered_map<std::type_index, int> orderByType_;

  std::vector<Component*> tracked_;       // created components, by (order, id)
  std::vector<Component*> trackLater_;    // created while tracked_ is walked
  bool walkingTracked_ = false;
  std::vector<Component*> pendingStart_;  // created, not started yet

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
  std::uint64_t nextSequence_ = 1;
  std::vector<std::unique_ptr<System>> systems_;
  SystemId nextSystemId_ = 1;

  std::vector<std::pair<std::shared_ptr<Liveness>, Object*>> pendingDestroy_;
  std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;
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

#include "platform/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/SceneReader.h"
#include "platform/core/TypeName.h"

namespace platform {

namespace {

// Classes that must be created before the rest of their scene. Everything else is 0.
struct OrderEntry {
  const char* shortTypeName;
  int order;
};
constexpr OrderEntry kDefaultExecutionOrder[] = {
    {"ModManager", -100},
    {"LocalizationDictionary", -100},
    {"GameClientModel", -2},
    {"CX_Manager", -1},
};

Runtime* gCurrent = nullptr;

std::string Describe(const Component& component) {
  return component.TypeName() + " on '" + component.gameObject().transform().Path() + "'";
}

void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectPreOrder(child->gameObject(), out);
}

void CollectPostOrder(GameObject& object, std::vector<GameObject*>& out) {
  for (Transform* child : object.transform().children()) CollectPostOrder(child->gameObject(), out);
  out.push_back(&object);
}

bool IsLive(const GameObject& object) { return object.scene() != nullptr && object.scene()->isLoaded(); }

}  // namespace

struct Runtime::RoutineEntry {
  RoutineId id = 0;
  Component* owner = nullptr;
  std::shared_ptr<Liveness> ownerLife;
  Routine::Handle root;
  bool stopped = false;
  bool running = false;

  void DestroyFrame() {
    if (root) {
      root.destroy();
      root = {};
    }
  }
  ~RoutineEntry() { DestroyFrame(); }
};

struct Runtime::DelayedCall {
  double due = 0.0;
  std::uint64_t sequence = 0;
  std::function<void()> call;
  Ref<Object> owner;
  bool hasOwner = false;
  bool cancelled = false;
};

struct Runtime::System {
  SystemId id = 0;
  FrameStage stage = FrameStage::Input;
  std::function<void(Runtime&)> run;
  bool removed = false;
};

struct Runtime::BuiltScene {
  std::string name;
  std::vector<GameObject*> roots;
};

struct Runtime::PendingLoad {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  BuiltScene built;
  bool isBuilt = false;
  std::shared_ptr<LoadHandle::State> state;  // null for LoadScene
};

// ---------------------------------------------------------------------------
// Construction

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      primaryQueue_(std::make_shared<DispatchQueue>("primary")),
      secondaryQueue_(std::make_shared<DispatchQueue>("secondary")) {
  for (const OrderEntry& entry : kDefaultExecutionOrder) orderByName_[entry.shortTypeName] = entry.order;
  auto kept = std::make_unique<Scene>("KeptAcrossLoads", nextSceneHandle_++);
  kept->loaded_ = true;
  kept_ = kept.get();
  scenes_.push_back(std::move(kept));
  // An empty scene to hold objects created before any scene is loaded.
  auto first = std::make_unique<Scene>("Untitled", nextSceneHandle_++);
  first->loaded_ = true;
  active_ = first.get();
  scenes_.push_back(std::move(first));
  gCurrent = this;
}

Runtime::~Runtime() {
  ShutDown();
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::Current() { return gCurrent; }

void Runtime::ShutDown() {
  shuttingDown_ = true;
  // Scene objects get their disable and destroy hooks; templates have none.
  std::vector<GameObject*> roots;
  for (const auto& scene : scenes_) {
    for (GameObject* root : scene->roots_) roots.push_back(root);
  }
  std::vector<std::shared_ptr<Liveness>> lives;
  for (GameObject* root : roots) lives.push_back(root->liveness());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (lives[i]->alive) DestroyNow(*roots[i]);
  }
  routines_.clear();
  delayed_.clear();
  pendingLoads_.clear();
  pendingDestroy_.clear();
  tracked_.clear();
  trackLater_.clear();
  pendingStart_.clear();
  for (auto& [id, object] : objects_) {
    for (auto& component : object->components_) component->life_->alive = false;
    object->life_->alive = false;
  }
  objects_.clear();
}

// ---------------------------------------------------------------------------
// The frame

void Runtime::Step(float dt) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // also catches NaN

  // 1. clocks
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  // 2. input
  RunSystems(FrameStage::Input);

  // 3. work other threads posted for the main thread
  primaryQueue_->Drain();
  secondaryQueue_->Drain();

  // 4. fixed steps due
  RunFixedSteps();

  // 5. start hooks of components that became ready
  RunStarts();

  // 6. updates
  RunUpdates();

  // 7. routines
  RunRoutines();

  // 8. delayed calls
  RunDelayedCalls();

  // 9. tweens
  RunSystems(FrameStage::Tweens);

  // 10. end of frame: destroys, then scene switches
  FlushDestroys();
  ProcessSceneLoads();

  // 11. render
  RunSystems(FrameStage::Render);
}

void Runtime::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) time_.fixedDeltaTime = seconds;
}

void Runtime::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  // A small tolerance so that float frame times that add up to a step count as one.
  while (fixedAccumulator_ + 1e-9 >= step) {
    if (steps == options_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    ++steps;
    RunTrackedHook("OnFixedUpdate", &Component::OnFixedUpdate);
  }
}

void Runtime::RunStarts() {
  std::vector<Component*> ready;
  std::vector<Component*> waiting;
  for (Component* c : std::exchange(pendingStart_, {})) {
    if (c->started_) continue;
    if (c->enabled_ && c->owner_->activeInHierarchy_ && !c->destroyRequested()) {
      ready.push_back(c);
    } else {
      waiting.push_back(c);
    }
  }
  // Components created by the start hooks below start next frame.
  pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
  std::stable_sort(ready.begin(), ready.end(),
                   [this](Component* a, Component* b) { return ExecutionOrderOf(*a) < ExecutionOrderOf(*b); });
  std::vector<std::shared_ptr<Liveness>> lives;
  for (Component* c : ready) lives.push_back(c->liveness());
  for (std::size_t i = 0; i < ready.size(); ++i) {
    Component& c = *ready[i];
    // An earlier start hook may have deactivated it; it then starts when active again.
    if (!lives[i]->alive || c.started_) continue;
    if (!c.isActiveAndEnabled()) {
      pendingStart_.push_back(&c);
      continue;
    }
    c.started_ = true;
    RunHook(c, "OnStart", &Component::OnStart);
  }
}

void Runtime::RunUpdates() { RunTrackedHook("OnUpdate", &Component::OnUpdate); }

void Runtime::RunTrackedHook(const char* hook, void (Component::*method)()) {
  // Components created by these hooks are tracked once the walk is over, so the
  // order of tracked_ does not change under it; they get this hook next time.
  walkingTracked_ = true;
  for (std::size_t i = 0; i < tracked_.size(); ++i) {
    Component& c = *tracked_[i];
    if (c.started_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyRequested()) RunHook(c, hook, method);
  }
  walkingTracked_ = false;
  for (Component* c : std::exchange(trackLater_, {})) Track(*c);
}

void Runtime::RunSystems(FrameStage stage) {
  const std::size_t count = systems_.size();
  for (std::size_t i = 0; i < count; ++i) {
    System& system = *systems_[i];
    if (system.removed || system.stage != stage) continue;
    try {
      system.run(*this);
    } catch (const std::exception& e) {
      Log::Error(std::string("frame system failed: ") + e.what());
    } catch (...) {
      Log::Error("frame system failed");
    }
  }
  std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->removed; });
}

SystemId Runtime::AddSystem(FrameStage stage, std::function<void(Runtime&)> system) {
  auto entry = std::make_unique<System>();
  entry->id = nextSystemId_++;
  entry->stage = stage;
  entry->run = std::move(system);
  const SystemId id = entry->id;
  systems_.push_back(std::move(entry));
  return id;
}

void Runtime::RemoveSystem(SystemId id) {
  for (auto& system : systems_) {
    if (system->id == id) system->removed = true;
  }
}

bool Runtime::RunHook(Component& component, const char* hook, void (Component::*method)()) {
  try {
    (component.*method)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + Describe(component) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of " + Describe(component) + " failed");
  }
  return false;
}

// ---------------------------------------------------------------------------
// Execution order

void Runtime::SetExecutionOrder(const std::string& shortTypeName, int order) {
  orderByName_[shortTypeName] = order;
  orderByType_.clear();
}

int Runtime::ExecutionOrderOf(const Component& component) const {
  const std::type_index type = typeid(component);
  if (auto it = orderByType_.find(type); it != orderByType_.end()) return it->second;
  int order = 0;
  if (auto it = orderByName_.find(ShortTypeName(component.TypeName())); it != orderByName_.end()) order = it->second;
  orderByType_.emplace(type, order);
  return order;
}

void Runtime::Track(Component& component) {
  if (walkingTracked_) {
    trackLater_.push_back(&component);
    return;
  }
  const int order = ExecutionOrderOf(component);
  auto at = std::upper_bound(tracked_.begin(), tracked_.end(), &component, [this, order](Component* a, Component* b) {
    const int other = ExecutionOrderOf(*b);
    return order != other ? order < other : a->id() < b->id();
  });
  tracked_.insert(at, &component);
}

// ---------------------------------------------------------------------------
// Objects and activation

GameObject& Runtime::NewObject(std::string name) {
  auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
  GameObject& result = *object;
  objects_.emplace(result.id(), std::move(object));
  return result;
}

GameObject& Runtime::CreateGameObject(std::string name, Transform* parent) {
  GameObject& object = NewObject(std::move(name));
  if (parent != nullptr) {
    object.transform().SetParent(parent, false);
  } else {
    SetRoot(object, active_);
    RefreshActivation(object);
  }
  return object;
}

GameObject& Runtime::CreateTemplate(std::string name) { return NewObject(std::move(name)); }

void Runtime::SetRoot(GameObject& object, Scene* scene) {
  std::vector<GameObject*> subtree;
  CollectPreOrder(object, subtree);
  for (GameObject* o : subtree) o->scene_ = scene;
  if (scene != nullptr) scene->roots_.push_back(&object);
}

void Runtime::RemoveRoot(GameObject& object) {
  if (object.scene_ != nullptr) std::erase(object.scene_->roots_, &object);
}

void Runtime::OnParentChanged(GameObject& object, Transform* oldParent) {
  Transform* parent = object.transform().parent();
  if (oldParent == nullptr) RemoveRoot(object);
  if (parent == nullptr) {
    SetRoot(object, object.scene_);
  } else {
    std::vector<GameObject*> subtree;
    CollectPreOrder(object, subtree);
    for (GameObject* o : subtree) o->scene_ = parent->gameObject().scene_;
  }
  RefreshActivation(object);
}

void Runtime::OnActiveChanged(GameObject& object) { RefreshActivation(object); }

void Runtime::RefreshActivation(GameObject& top) {
  const Transform* parent = top.transform().parent();
  const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
  std::vector<GameObject*> subtree;
  CollectPreOrder(top, subtree);
  std::vector<GameObject*> deactivated;
  // Pre-order, so a parent's new flag is set before its children read it.
  for (GameObject* o : subtree) {
    const Transform* p = o->transform().parent();
    const bool above = o == &top ? parentActive : p->gameObject().activeInHierarchy_;
    const bool now = o->activeSelf_ && above;
    if (o->activeInHierarchy_ && !now) deactivated.push_back(o);
    o->activeInHierarchy_ = now;
  }
  for (GameObject* o : deactivated) {
    for (const auto& c : o->components_) {
      if (c->enableNotified_) Disable(*c);
      StopRoutinesOf(*c);
    }
  }
  if (!IsLive(top)) return;
  std::vector<Component*> toCreate;
  std::vector<Component*> toEnable;
  for (GameObject* o : subtree) {
    if (!o->activeInHierarchy_) continue;
    for (const auto& c : o->components_) {
      if (!c->created_) {
        toCreate.push_back(c.get());
      } else if (c->enabled_ && !c->enableNotified_) {
        toEnable.push_back(c.get());
      }
    }
  }
  CreateComponents(toCreate);
  for (Component* c : toEnable) {
    if (c->alive() && c->isActiveAndEnabled() && !c->enableNotified_) Enable(*c);
  }
}

void Runtime::CreateComponents(std::vector<Component*>& components) {
  std::stable_sort(components.begin(), components.end(),
                   [this](Component* a, Component* b) { return ExecutionOrderOf(*a) < ExecutionOrderOf(*b); });
  std::vector<std::shared_ptr<Liveness>> lives;
  for (Component* c : components) lives.push_back(c->liveness());
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    // Earlier hooks may have destroyed or deactivated it: then it waits for activation.
    if (!lives[i]->alive || c.created_ || !c.owner_->activeInHierarchy_ || !IsLive(*c.owner_)) continue;
    c.created_ = true;
    Track(c);
    pendingStart_.push_back(&c);
    RunHook(c, "OnCreate", &Component::OnCreate);
    if (c.isActiveAndEnabled() && !c.enableNotified_) Enable(c);
  }
}

void Runtime::Enable(Component& component) {
  component.enableNotified_ = true;
  RunHook(component, "OnEnable", &Component::OnEnable);
}

void Runtime::Disable(Component& component) {
  component.enableNotified_ = false;
  RunHook(component, "OnDisable", &Component::OnDisable);
}

void Runtime::OnComponentAttached(Component& component) {
  if (!IsLive(*component.owner_) || !component.owner_->activeInHierarchy_) return;
  std::vector<Component*> one{&component};
  CreateComponents(one);
}

void Runtime::OnEnabledChanged(Component& component) {
  if (!component.created_ || shuttingDown_) return;
  if (component.isActiveAndEnabled() && !component.enableNotified_) {
    Enable(component);
  } else if (!component.isActiveAndEnabled() && component.enableNotified_) {
    Disable(component);
  }
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    for (GameObject* root : scene->roots_) {
      if (!root->activeInHierarchy_) continue;
      if (slash != std::string_view::npos) {
        if (root->name() != nameOrPath.substr(0, slash)) continue;
        Transform* hit = root->transform().Find(nameOrPath.substr(slash + 1));
        if (hit != nullptr && hit->gameObject().activeInHierarchy_) return &hit->gameObject();
        continue;
      }
      std::vector<GameObject*> subtree;
      CollectPreOrder(*root, subtree);
      for (GameObject* o : subtree) {
        if (o->activeInHierarchy_ && o->name() == nameOrPath) return o;
      }
    }
  }
  return nullptr;
}

bool Runtime::IsInLoadedScene(const GameObject& object) {
  return object.scene() != nullptr && object.scene()->isLoaded() && object.scene()->rootCount() > 0;
}

void Runtime::Broadcast(std::string_view method, const std::any& argument) {
  std::vector<Ref<GameObject>> roots;
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    for (GameObject* root : scene->roots_) roots.emplace_back(root);
  }
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* object = root.get()) object->BroadcastMessage(method, argument);
  }
}

void Runtime::KeepAcrossLoads(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (root.scene_ == kept_) return;
  if (root.isTemplate()) {
    Log::Error("KeepAcrossLoads: '" + root.name() + "' is not in a scene");
    return;
  }
  RemoveRoot(root);
  SetRoot(root, kept_);
}

// ---------------------------------------------------------------------------
// Instantiate

GameObject& Runtime::CloneTree(const GameObject& original, CloneMap& map,
                               std::vector<std::pair<const Component*, Component*>>& copies) {
  GameObject& clone = NewObject(original.name());
  map.Add(&original, &clone);
  map.Add(original.transform_, clone.transform_);
  clone.activeSelf_ = original.activeSelf_;
  clone.layer_ = original.layer_;
  clone.transform_->localPosition_ = original.transform_->localPosition_;
  clone.transform_->localRotation_ = original.transform_->localRotation_;
  clone.transform_->localScale_ = original.transform_->localScale_;
  for (const auto& component : original.components_) {
    if (component.get() == original.transform_) continue;
    const Component& source = *component;
    const ComponentType* type = registry_.Find(std::type_index(typeid(source)));
    if (type == nullptr) {
      Log::Error("Instantiate: " + Describe(*component) + " is not a registered component type; the clone goes without it");
      continue;
    }
    std::unique_ptr<Component> fresh = type->make();
    fresh->enabled_ = component->enabled_;
    Component& added = clone.Attach(std::move(fresh));
    map.Add(component.get(), &added);
    copies.emplace_back(component.get(), &added);
  }
  for (const Transform* child : original.transform_->children_) {
    GameObject& childClone = CloneTree(child->gameObject(), map, copies);
    childClone.transform_->parent_ = clone.transform_;
    clone.transform_->children_.push_back(childClone.transform_);
  }
  return clone;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> copies;
  GameObject& clone = CloneTree(original, map, copies);
  for (const auto& [from, to] : copies) {
    const ComponentType* type = registry_.Find(std::type_index(typeid(*from)));
    for (const ComponentField& field : type->fields) field.copy(*from, *to, map);
  }
  RefreshActivation(clone);  // a template still: only the flags
  if (parent != nullptr) {
    clone.transform().SetParent(parent, false);
  } else {
    SetRoot(clone, active_);
    RefreshActivation(clone);
  }
  return clone;
}

// ---------------------------------------------------------------------------
// Destroy

void Runtime::Destroy(GameObject& object) {
  if (object.destroyRequested_ || !object.alive()) return;
  object.destroyRequested_ = true;
  for (const auto& c : object.components_) c->destroyRequested_ = true;
  pendingDestroy_.emplace_back(object.liveness(), &object);
}

void Runtime::Destroy(Component& component) {
  if (&component == component.owner_->transform_) {
    Log::Error("Destroy: the Transform of '" + component.owner_->transform().Path() + "' goes only with its object");
    return;
  }
  if (component.destroyRequested_ || !component.alive()) return;
  component.destroyRequested_ = true;
  pendingDestroy_.emplace_back(component.liveness(), &component);
}

void Runtime::FlushDestroys() {
  while (!pendingDestroy_.empty()) {
    auto batch = std::exchange(pendingDestroy_, {});
    for (auto& [life, object] : batch) {
      if (!life->alive) continue;
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*gameObject);
      } else {
        DestroyComponentNow(static_cast<Component&>(*object));
      }
    }
  }
}

void Runtime::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectPostOrder(object, subtree);
  std::vector<std::shared_ptr<Liveness>> lives;
  for (GameObject* o : subtree) lives.push_back(o->liveness());
  // Children first: each object's components are disabled, then destroyed.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    if (!lives[i]->alive) continue;
    for (std::size_t k = 0; k < subtree[i]->components_.size(); ++k) {
      Component& c = *subtree[i]->components_[k];
      if (c.enableNotified_) Disable(c);
    }
  }
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    if (!lives[i]->alive) continue;
    for (std::size_t k = 0; k < subtree[i]->components_.size(); ++k) {
      Component& c = *subtree[i]->components_[k];
      StopRoutinesOf(c);
      CancelDelayedCallsOf(c);
      if (c.created_) {
        c.created_ = false;  // once only, even if a hook destroys again
        RunHook(c, "OnDestroy", &Component::OnDestroy);
      }
    }
  }
  if (!object.alive()) return;
  // Hooks may have added children; they go too, without hooks of their own.
  subtree.clear();
  CollectPostOrder(object, subtree);
  if (Transform* parent = object.transform_->parent_) {
    std::erase(parent->children_, object.transform_);
    object.transform_->parent_ = nullptr;
  } else {
    RemoveRoot(object);
  }
  std::unordered_set<const Component*> gone;
  for (GameObject* o : subtree) {
    for (const auto& c : o->components_) {
      StopRoutinesOf(*c);
      CancelDelayedCallsOf(*c);
      c->life_->alive = false;
      gone.insert(c.get());
    }
    o->life_->alive = false;
  }
  Forget(gone);
  for (GameObject* o : subtree) objects_.erase(o->id());
}

void Runtime::DestroyComponentNow(Component& component) {
  if (component.enableNotified_) Disable(component);
  StopRoutinesOf(component);
  CancelDelayedCallsOf(component);
  if (component.created_) {
    component.created_ = false;
    RunHook(component, "OnDestroy", &Component::OnDestroy);
  }
  if (!component.alive()) return;
  component.life_->alive = false;
  Forget({&component});
  auto& list = component.owner_->components_;
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Runtime::Forget(const std::unordered_set<const Component*>& gone) {
  auto isGone = [&gone](Component* c) { return gone.count(c) != 0; };
  std::erase_if(tracked_, isGone);
  std::erase_if(trackLater_, isGone);
  std::erase_if(pendingStart_, isGone);
}

// ---------------------------------------------------------------------------
// Routines

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return 0;
  if (!owner.owner_->activeInHierarchy_ || !owner.alive()) {
    Log::Error("StartRoutine: " + Describe(owner) + " is inactive; the routine does not run");
    return 0;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &owner;
  entry->ownerLife = owner.liveness();
  entry->root = routine.Release();
  entry->root.promise().clock = &time_;
  RoutineEntry& started = *entry;
  routines_.push_back(std::move(entry));
  ResumeRoutine(started);
  return started.id;
}

void Runtime::ResumeRoutine(RoutineEntry& entry) {
  Routine::promise_type* leaf = &entry.root.promise();
  while (leaf->child != nullptr) leaf = leaf->child;
  leaf->wait = {};
  entry.running = true;
  Routine::Handle::from_promise(*leaf).resume();
  entry.running = false;
  if (entry.root.done()) {
    if (entry.root.promise().error && entry.ownerLife->alive) {
      try {
        std::rethrow_exception(entry.root.promise().error);
      } catch (const std::exception& e) {
        Log::Error("routine of " + Describe(*entry.owner) + " failed: " + e.what());
      } catch (...) {
        Log::Error("routine of " + Describe(*entry.owner) + " failed");
      }
    }
    entry.stopped = true;
  }
  if (entry.stopped) entry.DestroyFrame();
}

void Runtime::RunRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *routines_[i];
    if (entry.stopped || !entry.root) continue;
    if (!entry.ownerLife->alive) {
      entry.stopped = true;
      entry.DestroyFrame();
      continue;
    }
    Routine::promise_type* leaf = &entry.root.promise();
    while (leaf->child != nullptr) leaf = leaf->child;
    const detail::RoutineWait& wait = leaf->wait;
    bool ready = false;
    switch (wait.kind) {
      case detail::WaitKind::None:
      case detail::WaitKind::NextFrame:
        ready = time_.frameCount > wait.frame;
        break;
      case detail::WaitKind::ScaledSeconds:
        ready = time_.frameCount > wait.frame && time_.time + 1e-9 >= wait.until;
        break;
      case detail::WaitKind::RealSeconds:
        ready = time_.frameCount > wait.frame && time_.unscaledTime + 1e-9 >= wait.until;
        break;
      case detail::WaitKind::Condition:
        if (time_.frameCount > wait.frame) {
          try {
            ready = wait.condition();
          } catch (const std::exception& e) {
            Log::Error("routine of " + Describe(*entry.owner) + " failed in its wait: " + e.what());
            entry.stopped = true;
            entry.DestroyFrame();
            continue;
          } catch (...) {
            Log::Error("routine of " + Describe(*entry.owner) + " failed in its wait");
            entry.stopped = true;
            entry.DestroyFrame();
            continue;
          }
        }
        break;
      case detail::WaitKind::Child:
        break;
    }
    if (ready) ResumeRoutine(entry);
  }
  SweepRoutines();
}

void Runtime::SweepRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->running; });
}

void Runtime::StopRoutine(RoutineId id) {
  for (auto& entry : routines_) {
    if (entry->id != id || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) entry->DestroyFrame();  // a running frame is destroyed when it suspends
  }
}

void Runtime::StopRoutinesOf(const Component& owner) {
  for (auto& entry : routines_) {
    if (entry->owner != &owner || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) entry->DestroyFrame();
  }
}

bool Runtime::IsRoutineRunning(RoutineId id) const {
  for (const auto& entry : routines_) {
    if (entry->id == id) return !entry->stopped && entry->root && !entry->root.done();
  }
  return false;
}

// ---------------------------------------------------------------------------
// Delayed calls

void Runtime::Delay(float delaySeconds, std::function<void()> call, Ref<Object> owner) {
  auto entry = std::make_unique<DelayedCall>();
  entry->due = time_.time + std::max(0.0f, delaySeconds);
  entry->sequence = nextSequence_++;
  entry->call = std::move(call);
  entry->hasOwner = owner != nullptr;
  entry->owner = std::move(owner);
  delayed_.push_back(std::move(entry));
}

void Runtime::CancelDelayedCallsOf(const Object& owner) {
  for (auto& call : delayed_) {
    if (call->hasOwner && call->owner.get() == &owner) call->cancelled = true;
  }
}

void Runtime::RunDelayedCalls() {
  std::vector<DelayedCall*> due;
  for (auto& call : delayed_) {
    if (!call->cancelled && call->due <= time_.time + 1e-9) due.push_back(call.get());
  }
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall* a, const DelayedCall* b) {
    return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
  });
  // Entries stay in delayed_ while they run, so that a call may cancel a later one.
  for (DelayedCall* call : due) {
    if (call->cancelled) continue;
    call->cancelled = true;
    if (call->hasOwner && call->owner == nullptr) continue;
    try {
      call->call();
    } catch (const std::exception& e) {
      Log::Error(std::string("delayed call failed: ") + e.what());
    } catch (...) {
      Log::Error("delayed call failed");
    }
  }
  std::erase_if(delayed_, [](const std::unique_ptr<DelayedCall>& c) { return c->cancelled; });
}

// ---------------------------------------------------------------------------
// Scenes

void Runtime::AddSceneSource(std::string name, std::string jsonText) { sceneSources_[std::move(name)] = std::move(jsonText); }

Status Runtime::ReadSceneSource(const std::string& name, nlohmann::json& out, std::string& file) const {
  // Names come from code and saved options: keep them inside the scene folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    return Status::Error("SCENE_BAD_NAME", "scene name '" + name + "' is not a plain name");
  }
  std::string text;
  if (auto it = sceneSources_.find(name); it != sceneSources_.end()) {
    file = "<memory>/" + name + ".json";
    text = it->second;
  } else {
    const std::filesystem::path path = options_.sceneFolder / (name + ".json");
    file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error("SCENE_NOT_FOUND", "scene '" + name + "': cannot read " + file);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) return Status::Error("SCENE_BAD_JSON", file + ": not valid JSON");
  return {};
}

Status Runtime::BuildScene(const std::string& name, BuiltScene& out) {
  nlohmann::json description;
  std::string file;
  if (Status status = ReadSceneSource(name, description, file); !status) return status;
  out.name = name;
  SceneReader reader(*this, file);
  return reader.ReadScene(description, out.roots);
}

GameObject* Runtime::BuildTemplate(const nlohmann::json& description, const std::string& sourceName) {
  SceneReader reader(*this, sourceName);
  GameObject* root = nullptr;
  if (Status status = reader.ReadTemplate(description, root); !status) {
    Log::Error(status.message());
    return nullptr;
  }
  return root;
}

Status Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_unique<PendingLoad>();
  load->name = name;
  load->mode = mode;
  if (Status status = BuildScene(name, load->built); !status) {
    Log::Error(status.message());
    return status;
  }
  load->isBuilt = true;
  pendingLoads_.push_back(std::move(load));
  return {};
}

LoadHandle Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_unique<PendingLoad>();
  load->name = name;
  load->mode = mode;
  load->state = std::make_shared<LoadHandle::State>();
  LoadHandle handle(load->state);
  pendingLoads_.push_back(std::move(load));
  return handle;
}

void Runtime::ProcessSceneLoads() {
  auto loads = std::exchange(pendingLoads_, {});
  std::vector<std::unique_ptr<PendingLoad>> later;
  for (auto& load : loads) {
    if (!load->isBuilt) {
      // First frame of an async load: read and build, switch next frame.
      if (Status status = BuildScene(load->name, load->built); !status) {
        Log::Error(status.message());
        load->state->status = status;
        load->state->done = true;
        continue;
      }
      load->isBuilt = true;
      load->state->progress = 0.9f;
      later.push_back(std::move(load));
      continue;
    }
    ActivateScene(std::move(load->built), load->mode);
    if (load->state) {
      load->state->progress = 1.0f;
      load->state->done = true;
    }
  }
  // Loads asked for by the hooks above wait for the next frame, after these.
  for (auto& load : pendingLoads_) later.push_back(std::move(load));
  pendingLoads_ = std::move(later);
}

void Runtime::UnloadAllScenes() {
  for (const auto& scene : scenes_) {
    if (scene.get() == kept_) continue;
    scene->loaded_ = false;
  }
  for (const auto& scene : scenes_) {
    if (scene.get() == kept_) continue;
    // Marked unloaded first, so hooks that look for screens or objects no longer see them.
    std::vector<Ref<GameObject>> roots(scene->roots_.begin(), scene->roots_.end());
    for (const Ref<GameObject>& root : roots) {
      if (GameObject* object = root.get()) DestroyNow(*object);
    }
  }
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) { return s.get() != kept_; });
  active_ = nullptr;
}

void Runtime::ActivateScene(BuiltScene built, LoadSceneMode mode) {
  for (GameObject* root : built.roots) {
    if (!root->alive()) return;  // discarded while waiting (runtime shutting down)
  }
  if (mode == LoadSceneMode::Single) UnloadAllScenes();
  auto scene = std::make_unique<Scene>(built.name, nextSceneHandle_++);
  scene->loaded_ = true;
  Scene* target = scene.get();
  scenes_.push_back(std::move(scene));
  if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = target;
  for (GameObject* root : built.roots) SetRoot(*root, target);
  // Creation hooks of the whole scene together, in execution order.
  std::vector<Component*> toCreate;
  for (GameObject* root : built.roots) {
    std::vector<GameObject*> subtree;
    CollectPreOrder(*root, subtree);
    for (GameObject* o : subtree) {
      if (!o->activeInHierarchy_) continue;
      for (const auto& c : o->components_) toCreate.push_back(c.get());
    }
  }
  CreateComponents(toCreate);
}

Scene* Runtime::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->loaded_ && scene->name_ == name) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> Runtime::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : scenes_) {
    if (scene->loaded_) out.push_back(scene.get());
  }
  return out;
}

void Runtime::DiscardTemplate(GameObject& root) {
  if (!root.isTemplate() || !root.alive()) return;
  DestroyNow(root);
}

}  // namespace platform

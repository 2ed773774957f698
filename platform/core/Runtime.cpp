/*
 * Takes scene objects and their components through creation, activation, start and destruction,
 * and swaps scenes in and out. New objects begin in no scene; SetRoot or a parent gives them one,
 * and RefreshActivation then works out the active flags and runs the hooks that have become due.
 * OnCreate comes first, OnEnable right after it, and OnStart later from RunStarts. Destroy only
 * marks and queues, while DestroyNow runs the last hooks and frees the memory. Hooks can call back
 * into nearly all of this, so loops here work on copied lists, set state flags before calling a
 * hook, and recheck state at each turn.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/SceneReader.h"

namespace platform {

namespace {

// Not owning. Each constructor overwrites it, and a destructor clears it only if it still points
// at the runtime being destroyed, so destroying an older runtime leaves a newer one in place.
Runtime* gCurrent = nullptr;

// Parents before children: A with children B and D, and C under B, gives A, B, C, D. Callers walk
// the resulting list instead of the tree, so hooks may reparent objects meanwhile.
void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectPreOrder(child->gameObject(), out);
}

// Children before parents: the same tree gives C, B, D, A, which is the order DestroyNow needs for
// its hooks.
void CollectPostOrder(GameObject& object, std::vector<GameObject*>& out) {
  for (Transform* child : object.transform().children()) CollectPostOrder(child->gameObject(), out);
  out.push_back(&object);
}

// False for templates, which have no scene, and for objects whose scene is already marked
// unloaded. Both keep their flags but get no creation or enable hooks.
bool IsLive(const GameObject& object) { return object.scene() != nullptr && object.scene()->isLoaded(); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

Runtime::Runtime() : Runtime(Options{}) {}

// Members are initialized in declaration order, so options_ is filled before frame_, random_ and
// loader_ read it, and frame_ exists before routines_ takes its time. The constructing thread
// becomes the main thread for every later check.
Runtime::Runtime(Options options)
    : options_(std::move(options)),
      mainThread_(std::this_thread::get_id()),
      frame_(*this, options_.maxFixedStepsPerFrame),
      random_(options_.seed),
      primaryQueue_(std::make_shared<DispatchQueue>("primary")),
      secondaryQueue_(std::make_shared<DispatchQueue>("secondary")),
      routines_(frame_.time()),
      loader_(*this, options_.sceneFolder) {
  // The kept scene takes handle 1 and the first place in scenes_, so searches that walk scenes_
  // see kept objects first. It is marked loaded here and UnloadAllScenes skips it, so it stays
  // loaded.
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
  // Set before any hook runs: from here on OnEnabledChanged ignores changes made by the hooks
  // below.
  shuttingDown_ = true;
  // Scene objects get their disable and destroy hooks; templates have none.
  std::vector<GameObject*> roots;
  // Copied first because DestroyNow removes each root from its scene's roots_ list.
  for (const auto& scene : scenes_) {
    for (GameObject* root : scene->roots_) roots.push_back(root);
  }
  std::vector<std::shared_ptr<Liveness>> lives;
  // A Liveness is shared and outlives its object, so it can still be asked after the object is
  // freed. A hook may have moved a later root under an earlier one, and it is then already gone at
  // its turn.
  for (GameObject* root : roots) lives.push_back(root->liveness());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (lives[i]->alive) DestroyNow(*roots[i]);
  }
  // Cleared after the hooks, so routines, delayed calls and destroy requests the hooks added are
  // dropped as well.
  routines_.Clear();
  delayed_.Clear();
  loader_.Clear();
  pendingDestroy_.clear();
  tracked_.clear();
  trackLater_.clear();
  pendingStart_.clear();
  // Templates and other leftovers are marked dead before any of them is freed, so whoever holds a
  // Liveness reads false rather than following a stale pointer.
  for (auto& [id, object] : objects_) {
    for (auto& component : object->components_) component->life_->alive = false;
    object->life_->alive = false;
  }
  objects_.clear();
}

// ---------------------------------------------------------------------------
// Component lifecycle

void Runtime::RunStarts() {
  std::vector<Component*> ready;
  std::vector<Component*> waiting;
  // Taking the whole list leaves pendingStart_ empty, so additions made while hooks run collect
  // there for the next call. Components already started simply drop out.
  for (Component* c : std::exchange(pendingStart_, {})) {
    if (c->started_) continue;
    if (c->enabled_ && c->owner_->activeInHierarchy_ && !c->destroyRequested()) {
      ready.push_back(c);
    } else {
      // Disabled, inactive or destroy-marked components stay on the list and are looked at again
      // on the next call.
      waiting.push_back(c);
    }
  }
  // Components created by the start hooks below start next frame.
  pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
  // Stable, so components of equal execution order start in the order they were created.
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
    // Set before the hook: an OnStart that throws is logged and not tried again, and the component
    // still gets the tracked hooks.
    c.started_ = true;
    RunHook(c, "OnStart", &Component::OnStart);
  }
}

void Runtime::RunTrackedHook(const char* hook, void (Component::*method)()) {
  // Components created by these hooks are tracked once the walk is over, so the
  // order of tracked_ does not change under it; they get this hook next time.
  walkingTracked_ = true;
  for (std::size_t i = 0; i < tracked_.size(); ++i) {
    // State is read at each component's turn, so one that an earlier hook in this walk disabled or
    // marked for destruction is skipped at once.
    Component& c = *tracked_[i];
    if (c.started_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyRequested()) RunHook(c, hook, method);
  }
  // Must be cleared before the drain below, or Track would put each component straight back into
  // trackLater_.
  walkingTracked_ = false;
  for (Component* c : std::exchange(trackLater_, {})) Track(*c);
}

// Exceptions end here, so one failing component cannot stop the loop that called its hook. Callers
// set their flags beforehand and do not undo them on failure.
bool Runtime::RunHook(Component& component, const char* hook, void (Component::*method)()) {
  try {
    (component.*method)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + component.Describe() + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of " + component.Describe() + " failed");
  }
  return false;
}

// ---------------------------------------------------------------------------
// Execution order

int Runtime::ExecutionOrderOf(const Component& component) const {
  // typeid on a reference to a polymorphic object gives its dynamic class, so the lookup finds the
  // derived component's registration.
  const ComponentType* type = registry_.Find(std::type_index(typeid(component)));
  return type != nullptr ? type->executionOrder : 0;
}

void Runtime::Track(Component& component) {
  if (walkingTracked_) {
    trackLater_.push_back(&component);
    return;
  }
  const int order = ExecutionOrderOf(component);
  // Keeps tracked_ sorted by order, then id. With (0, id 4), (0, id 9), (10, id 2) present, a
  // component of order 0 and id 7 goes between ids 4 and 9. The id matters because components are
  // not always created in id order, for example when an old object is activated late.
  auto at = std::upper_bound(tracked_.begin(), tracked_.end(), &component, [this, order](Component* a, Component* b) {
    const int other = ExecutionOrderOf(*b);
    return order != other ? order < other : a->id() < b->id();
  });
  tracked_.insert(at, &component);
}

// ---------------------------------------------------------------------------
// Objects and activation

GameObject& Runtime::NewObject(std::string name) {
  // objects_ owns the object through a unique_ptr, so the returned reference stays valid until the
  // object's entry is erased. The object has no scene yet, so no hooks can run on it.
  auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
  GameObject& result = *object;
  objects_.emplace(result.id(), std::move(object));
  return result;
}

bool Runtime::CheckMainThread(const char* call) const {
  if (IsMainThread()) return true;
  Log::Error(std::string(call) + " called off the main thread; scene objects belong to the main thread, nothing done");
  return false;
}

void Runtime::RequireMainThread(const char* call) const {
  if (!CheckMainThread(call)) throw std::logic_error(std::string(call) + " called off the main thread");
}

GameObject& Runtime::CreateGameObject(std::string name, Transform* parent) {
  RequireMainThread("CreateGameObject");
  GameObject& object = NewObject(std::move(name));
  if (parent != nullptr) {
    object.transform().SetParent(parent, false);
  } else {
    // The scene has to be set before the refresh, because RefreshActivation runs creation hooks
    // only for objects in a loaded scene.
    SetRoot(object, active_);
    RefreshActivation(object);
  }
  return object;
}

GameObject& Runtime::CreateTemplate(std::string name) {
  RequireMainThread("CreateTemplate");
  return NewObject(std::move(name));
}

// Gives the whole subtree the scene but adds only the top object to the root list. It does not
// take the object out of an earlier list: callers moving a root call RemoveRoot first. A null
// scene leaves the subtree without one.
void Runtime::SetRoot(GameObject& object, Scene* scene) {
  std::vector<GameObject*> subtree;
  CollectPreOrder(object, subtree);
  for (GameObject* o : subtree) o->scene_ = scene;
  if (scene != nullptr) scene->roots_.push_back(&object);
}

void Runtime::RemoveRoot(GameObject& object) {
  if (object.scene_ != nullptr) std::erase(object.scene_->roots_, &object);
}

// Expects the hierarchy to be changed already, since it reads the new parent from the transform.
void Runtime::OnParentChanged(GameObject& object, Transform* oldParent) {
  Transform* parent = object.transform().parent();
  // Has to come before scene_ is overwritten, because RemoveRoot finds the list through the
  // object's current scene.
  if (oldParent == nullptr) RemoveRoot(object);
  if (parent == nullptr) {
    // An object detached from its parent stays in the scene it was in and becomes a root there.
    SetRoot(object, object.scene_);
  } else {
    std::vector<GameObject*> subtree;
    CollectPreOrder(object, subtree);
    // The subtree follows its new parent's scene; under a template that is null, and the subtree
    // becomes part of the template.
    for (GameObject* o : subtree) o->scene_ = parent->gameObject().scene_;
  }
  RefreshActivation(object);
}

void Runtime::OnActiveChanged(GameObject& object) { RefreshActivation(object); }

// Works in three steps: set all flags in the subtree, disable what became inactive, then create or
// enable what is now active. Hooks wait until every flag is final, so none sees a half-updated
// subtree.
void Runtime::RefreshActivation(GameObject& top) {
  const Transform* parent = top.transform().parent();
  const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
  std::vector<GameObject*> subtree;
  CollectPreOrder(top, subtree);
  std::vector<GameObject*> deactivated;
  // Pre-order, so a parent's new flag is set before its children read it.
  for (GameObject* o : subtree) {
    const Transform* p = o->transform().parent();
    // Only the top object looks outside the subtree. If its parent is inactive, everything below
    // gets false even where activeSelf_ is true.
    const bool above = o == &top ? parentActive : p->gameObject().activeInHierarchy_;
    const bool now = o->activeSelf_ && above;
    if (o->activeInHierarchy_ && !now) deactivated.push_back(o);
    o->activeInHierarchy_ = now;
  }
  for (GameObject* o : deactivated) {
    for (const auto& c : o->components_) {
      if (c->enableNotified_) Disable(*c);
      // Routines stop for every component of a deactivated object, including disabled ones that
      // get no OnDisable.
      StopRoutinesOf(*c);
    }
  }
  if (!IsLive(top)) return;
  std::vector<Component*> toCreate;
  std::vector<Component*> toEnable;
  for (GameObject* o : subtree) {
    if (!o->activeInHierarchy_) continue;
    for (const auto& c : o->components_) {
      // Disabled components are collected too: OnCreate depends only on the object being active,
      // while OnEnable also needs enabled_. Components created earlier only need OnEnable again.
      if (!c->created_) {
        toCreate.push_back(c.get());
      } else if (c->enabled_ && !c->enableNotified_) {
        toEnable.push_back(c.get());
      }
    }
  }
  CreateComponents(toCreate);
  for (Component* c : toEnable) {
    // Checked again because the creation hooks just run may have disabled this component,
    // deactivated its object or already enabled it.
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
    // Set before OnCreate so that a hook which triggers another activation pass cannot create the
    // component twice.
    c.created_ = true;
    Track(c);
    pendingStart_.push_back(&c);
    RunHook(c, "OnCreate", &Component::OnCreate);
    // OnEnable follows its own OnCreate directly, before the next component's OnCreate. The flag
    // is checked because OnCreate may have toggled enabled_, and OnEnabledChanged then has already
    // sent OnEnable.
    if (c.isActiveAndEnabled() && !c.enableNotified_) Enable(c);
  }
}

void Runtime::Enable(Component& component) {
  // Set before the hook, so a component that disables itself inside OnEnable still gets its
  // matching OnDisable.
  component.enableNotified_ = true;
  RunHook(component, "OnEnable", &Component::OnEnable);
}

void Runtime::Disable(Component& component) {
  component.enableNotified_ = false;
  RunHook(component, "OnDisable", &Component::OnDisable);
}

void Runtime::OnComponentAttached(Component& component) {
  // On a template or an inactive object nothing happens yet; RefreshActivation creates the
  // component once the object is active in a loaded scene.
  if (!IsLive(*component.owner_) || !component.owner_->activeInHierarchy_) return;
  std::vector<Component*> one{&component};
  CreateComponents(one);
}

void Runtime::OnEnabledChanged(Component& component) {
  // Before creation the change stays in enabled_ alone, and CreateComponents reads it after
  // OnCreate.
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
        // For "A/B/C" the root must be named "A" and "B/C" is looked up below it. When that fails
        // the search goes on, so several roots with the same name are tried in turn.
        if (root->name() != nameOrPath.substr(0, slash)) continue;
        Transform* hit = root->transform().Find(nameOrPath.substr(slash + 1));
        if (hit != nullptr && hit->gameObject().activeInHierarchy_) return &hit->gameObject();
        continue;
      }
      std::vector<GameObject*> subtree;
      CollectPreOrder(*root, subtree);
      for (GameObject* o : subtree) {
        // Pre-order, so a parent wins over a descendant of the same name, and an earlier root over
        // a later one.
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
    // Collected in full before any handler runs, since handlers may add or remove roots. Each Ref
    // is asked again at its turn, which skips roots that are gone by then.
    for (GameObject* root : scene->roots_) roots.emplace_back(root);
  }
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* object = root.get()) object->BroadcastMessage(method, argument);
  }
}

void Runtime::KeepAcrossLoads(GameObject& object) {
  if (!CheckMainThread("KeepAcrossLoads")) return;
  GameObject& root = object.transform().root().gameObject();
  if (root.scene_ == kept_) return;
  if (root.isTemplate()) {
    Log::Error("KeepAcrossLoads: '" + root.name() + "' is not in a scene");
    return;
  }
  // Removal comes first because SetRoot overwrites the scene that RemoveRoot needs. No activation
  // pass follows: both scenes count as loaded, and the flags do not depend on the scene.
  RemoveRoot(root);
  SetRoot(root, kept_);
}

// ---------------------------------------------------------------------------
// Instantiate

GameObject& Runtime::CloneTree(const GameObject& original, CloneMap& map,
                               std::vector<std::pair<const Component*, Component*>>& copies) {
  GameObject& clone = NewObject(original.name());
  // The map pairs each original with its copy. Instantiate hands it to the field copies, which can
  // then look up the clone's counterpart of an object inside the subtree.
  map.Add(&original, &clone);
  map.Add(original.transform_, clone.transform_);
  clone.activeSelf_ = original.activeSelf_;
  clone.layer_ = original.layer_;
  clone.transform_->localPosition_ = original.transform_->localPosition_;
  clone.transform_->localRotation_ = original.transform_->localRotation_;
  clone.transform_->localScale_ = original.transform_->localScale_;
  for (const auto& component : original.components_) {
    // NewObject has already given the clone a Transform, and its pose was copied above.
    if (component.get() == original.transform_) continue;
    const Component& source = *component;
    const ComponentType* type = registry_.Find(std::type_index(typeid(source)));
    if (type == nullptr) {
      Log::Error("Instantiate: " + component->Describe() + " is not a registered component type; the clone goes without it");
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
    // Linked directly instead of through SetParent: the copied pose is local already, and scene
    // and activation are settled once for the finished tree in Instantiate. Children keep their
    // order.
    childClone.transform_->parent_ = clone.transform_;
    clone.transform_->children_.push_back(childClone.transform_);
  }
  return clone;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
  RequireMainThread("Instantiate");
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> copies;
  GameObject& clone = CloneTree(original, map, copies);
  // Fields are copied only once the whole tree exists. A component on the root may refer to one on
  // a child, and that child's copy is not made until CloneTree has gone deeper. The type is always
  // found here because CloneTree lists only registered components.
  for (const auto& [from, to] : copies) {
    const ComponentType* type = registry_.Find(std::type_index(typeid(*from)));
    for (const ComponentField& field : type->fields) field.copy(*from, *to, map);
  }
  RefreshActivation(clone);  // a template still: only the flags
  if (parent != nullptr) {
    clone.transform().SetParent(parent, false);
  } else {
    SetRoot(clone, active_);
    // The flags are already right; this second pass finds the clone in a scene and runs its
    // creation and enable hooks, with all fields filled in.
    RefreshActivation(clone);
  }
  return clone;
}

// ---------------------------------------------------------------------------
// Destroy

void Runtime::Destroy(GameObject& object) {
  if (!CheckMainThread("Destroy")) return;
  // Repeated requests are ignored, so an object is queued once.
  if (object.destroyRequested_ || !object.alive()) return;
  object.destroyRequested_ = true;
  // Marks this object's own components, which RunStarts and RunTrackedHook then skip. Components
  // on child objects are not marked and keep running until the flush.
  for (const auto& c : object.components_) c->destroyRequested_ = true;
  pendingDestroy_.emplace_back(object.liveness(), &object);
}

void Runtime::Destroy(Component& component) {
  if (!CheckMainThread("Destroy")) return;
  if (&component == component.owner_->transform_) {
    Log::Error("Destroy: the Transform of '" + component.owner_->transform().Path() + "' goes only with its object");
    return;
  }
  if (component.destroyRequested_ || !component.alive()) return;
  component.destroyRequested_ = true;
  pendingDestroy_.emplace_back(component.liveness(), &component);
}

void Runtime::FlushDestroys() {
  // Repeats until nothing is queued, so what an OnDestroy hook asks to destroy goes in this same
  // flush.
  while (!pendingDestroy_.empty()) {
    auto batch = std::exchange(pendingDestroy_, {});
    for (auto& [life, object] : batch) {
      // Must be checked before the pointer is touched: if an object and one of its components are
      // both queued, the object may have taken the component with it.
      if (!life->alive) continue;
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*gameObject);
      } else {
        DestroyComponentNow(static_cast<Component&>(*object));
      }
    }
  }
}

// Runs OnDisable over the whole subtree, then OnDestroy over the whole subtree, and only then
// unlinks and frees it. In an OnDestroy hook the other objects of the subtree therefore normally
// still exist.
void Runtime::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectPostOrder(object, subtree);
  std::vector<std::shared_ptr<Liveness>> lives;
  for (GameObject* o : subtree) lives.push_back(o->liveness());
  // Children first: each object's components are disabled, then destroyed.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    if (!lives[i]->alive) continue;
    // By index, with the size read each time, because a hook may attach components and reallocate
    // the list.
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
  // Unlinked before freeing, so neither the parent's child list nor the scene's root list keeps a
  // dangling pointer. For a parentless template RemoveRoot does nothing.
  if (Transform* parent = object.transform_->parent_) {
    std::erase(parent->children_, object.transform_);
    object.transform_->parent_ = nullptr;
  } else {
    RemoveRoot(object);
  }
  std::unordered_set<const Component*> gone;
  for (GameObject* o : subtree) {
    for (const auto& c : o->components_) {
      // A second time, because the object still counted as alive and active during its hooks, and
      // those may have started routines or delayed calls.
      StopRoutinesOf(*c);
      CancelDelayedCallsOf(*c);
      c->life_->alive = false;
      gone.insert(c.get());
    }
    o->life_->alive = false;
  }
  // Has to come before the erase: tracked_, trackLater_ and pendingStart_ hold raw pointers to
  // these components.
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
  // Frees the component, so the reference must not be used after this line.
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Compares addresses only and never looks into a component. pendingDestroy_ is left alone because
// its entries carry a Liveness that FlushDestroys checks.
void Runtime::Forget(const std::unordered_set<const Component*>& gone) {
  auto isGone = [&gone](Component* c) { return gone.count(c) != 0; };
  std::erase_if(tracked_, isGone);
  std::erase_if(trackLater_, isGone);
  std::erase_if(pendingStart_, isGone);
}

// ---------------------------------------------------------------------------
// Routines and delayed calls

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  // 0 means no routine was started. An empty or finished routine gives it silently; an inactive
  // owner also logs an error.
  if (!routine.valid() || routine.done()) return 0;
  if (!owner.owner_->activeInHierarchy_ || !owner.alive()) {
    Log::Error("StartRoutine: " + owner.Describe() + " is inactive; the routine does not run");
    return 0;
  }
  return routines_.Start(owner, std::move(routine));
}

void Runtime::Delay(float delaySeconds, std::function<void()> call, Ref<Object> owner) {
  // Negative delays count as zero. At time 12.0 a delay of 0.5 is due at 12.5, and a delay of -3
  // at 12.0.
  delayed_.Add(time().time + std::max(0.0f, delaySeconds), std::move(call), std::move(owner));
}

// ---------------------------------------------------------------------------
// Scenes

Status Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!CheckMainThread("LoadScene")) return Status::Error("OFF_MAIN_THREAD", "LoadScene called off the main thread");
  return loader_.Load(name, mode);
}

LoadHandle Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!CheckMainThread("LoadSceneAsync")) {
    LoadHandle refused;
    refused.state()->status = Status::Error("OFF_MAIN_THREAD", "LoadSceneAsync called off the main thread");
    // Marked done together with the error, so a caller that polls the handle stops waiting and
    // finds the status.
    refused.state()->done = true;
    return refused;
  }
  return loader_.LoadAsync(name, mode);
}

GameObject* Runtime::BuildTemplate(const nlohmann::json& description, const std::string& sourceName) {
  if (!CheckMainThread("BuildTemplate")) return nullptr;
  SceneReader reader(*this, sourceName);
  GameObject* root = nullptr;
  if (Status status = reader.ReadTemplate(description, root); !status) {
    Log::Error(status.message());
    return nullptr;
  }
  return root;
}

void Runtime::UnloadAllScenes() {
  // All scenes are marked before the first hook runs, so a hook in one scene cannot find objects
  // in another that is about to go.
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
  // Scenes are freed after their objects, because DestroyNow still reaches the root list through
  // the object's scene.
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) { return s.get() != kept_; });
  active_ = nullptr;
}

void Runtime::ActivateScene(BuiltScene built, LoadSceneMode mode) {
  for (GameObject* root : built.roots) {
    if (!root->alive()) return;  // discarded while waiting (runtime shutting down)
  }
  // Has to run before the new scene joins scenes_, or it would be unloaded along with the old
  // ones.
  if (mode == LoadSceneMode::Single) UnloadAllScenes();
  auto scene = std::make_unique<Scene>(built.name, nextSceneHandle_++);
  scene->loaded_ = true;
  Scene* target = scene.get();
  scenes_.push_back(std::move(scene));
  // An additive load leaves the active scene as it is, unless there is none.
  if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = target;
  for (GameObject* root : built.roots) SetRoot(*root, target);
  // Creation hooks of the whole scene together, in execution order.
  std::vector<Component*> toCreate;
  for (GameObject* root : built.roots) {
    std::vector<GameObject*> subtree;
    CollectPreOrder(*root, subtree);
    for (GameObject* o : subtree) {
      // Components on inactive objects are left out; RefreshActivation creates them when their
      // object is activated.
      if (!o->activeInHierarchy_) continue;
      for (const auto& c : o->components_) toCreate.push_back(c.get());
    }
  }
  // One call for all roots, so the sort spans the scene: a component of order -10 under the last
  // root gets OnCreate before one of order 0 under the first.
  CreateComponents(toCreate);
}

Scene* Runtime::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    // With several loaded scenes of the same name, the one added first is returned.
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
  if (!CheckMainThread("DiscardTemplate")) return;
  if (!root.isTemplate() || !root.alive()) return;
  // No hooks run for a template whose components were never created or enabled, since DestroyNow
  // checks those flags before each hook.
  DestroyNow(root);
}

}  // namespace platform

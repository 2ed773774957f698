/*
 * Builds an object around its Transform, attaches components and delivers named messages to them.
 * SetActive and Attach change the object first and then tell the Runtime. SendMessage and
 * BroadcastMessage share DeliverMessage, which returns how many components handled the message; a
 * count of zero is an error only when a receiver was required.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

GameObject::GameObject(Key, Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  // The Transform is set up here and not through Attach, so it takes the first slot and
  // OnComponentAttached is not called for it.
  transform->owner_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  runtime_->OnActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  runtime_->RequireMainThread("AddComponent");
  Component& result = *component;
  result.owner_ = this;
  components_.push_back(std::move(component));
  runtime_->OnComponentAttached(result);
  return result;
}

int GameObject::DeliverMessage(std::string_view method, const std::any& argument, bool recurse) {
  int receivers = 0;
  // Handlers may add components or children; walk over what was there at the start.
  std::vector<Ref<Component>> targets;
  targets.reserve(components_.size());
  for (const auto& component : components_) targets.emplace_back(component.get());
  for (const Ref<Component>& target : targets) {
    // An earlier handler may have destroyed this component or asked for its destruction, so both
    // are checked just before the call.
    if (Component* component = target.get(); component != nullptr && !component->destroyRequested()) {
      receivers += component->HandleMessage(method, argument) ? 1 : 0;
    }
  }
  if (recurse) {
    std::vector<Ref<GameObject>> children;
    // Listed after this object's own handlers have run, so an active child that one of them added
    // still gets the message.
    for (Transform* child : transform_->children()) children.emplace_back(&child->gameObject());
    for (const Ref<GameObject>& child : children) {
      if (GameObject* object = child.get(); object != nullptr && object->activeInHierarchy()) {
        receivers += object->DeliverMessage(method, argument, true);
      }
    }
  }
  return receivers;
}

void GameObject::SendMessage(std::string_view method, const std::any& argument, bool requireReceiver) {
  // An inactive object delivers nothing, which counts as no receiver.
  const int receivers = activeInHierarchy_ ? DeliverMessage(method, argument, false) : 0;
  if (receivers == 0 && requireReceiver) {
    Log::Error("SendMessage " + std::string(method) + " has no receiver on " + transform_->Path());
  }
}

void GameObject::BroadcastMessage(std::string_view method, const std::any& argument, bool requireReceiver) {
  const int receivers = activeInHierarchy_ ? DeliverMessage(method, argument, true) : 0;
  if (receivers == 0 && requireReceiver) {
    Log::Error("BroadcastMessage " + std::string(method) + " has no receiver under " + transform_->Path());
  }
}

}  // namespace platform

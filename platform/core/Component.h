#pragma once
// Component: behaviour attached to a GameObject. The runtime calls its hooks:
//   OnCreate      once, when its object is first active in a loaded scene
//                 (a scene's components in increasing execution order)
//   OnEnable      after OnCreate and whenever it becomes active and enabled
//   OnStart       once, before its first update (at the start stage of a frame)
//   OnFixedUpdate each fixed step due, OnUpdate each frame, while active and enabled
//   OnDisable     whenever it stops being active and enabled
//   OnDestroy     when it is destroyed (end of the frame of the request), if OnCreate ran
// A hook that throws is caught and logged with the object's path; the frame goes on.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Runtime;

using RoutineId = std::uint64_t;
using MessageHandler = std::function<void(const std::any&)>;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const std::string& name() const override;
  // "Type on 'A/B'", how log lines name a component.
  std::string Describe() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;

  // Runs `routine` at once up to its first wait; the runtime resumes it on later
  // frames. It stops when this component is destroyed or its object deactivated.
  // Starting on an inactive object logs an error and returns 0.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Calls `call` after `delaySeconds` of scaled time, unless this component is gone by then.
  void Invoke(std::function<void()> call, float delaySeconds);
  void CancelInvokes();

  // Declares a handler for messages sent by method name (GameObject::SendMessage,
  // BroadcastMessage, Runtime::Broadcast).
  void ReceiveMessage(std::string method, MessageHandler handler);
  bool HandleMessage(std::string_view method, const std::any& argument);

  // Hooks; public so the runtime and tests may call them, overridden by components.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class Runtime;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not since
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

}  // namespace platform

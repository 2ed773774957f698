#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// A loaded scene: a named set of root objects. The runtime owns the objects.
class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class Runtime;
  std::string name_;
  int handle_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace platform

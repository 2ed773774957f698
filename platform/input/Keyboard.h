#pragma once
// Keyboard: the keys as scene code reads them, by SDL's key names ("Escape",
// "Return", "A", "Left"). Held keys, and the keys that went down or up during this
// frame (the window presses them before each step; tests press keys directly).
#include <set>
#include <string>
#include <string_view>

namespace platform {

class Runtime;

class Keyboard {
 public:
  static Keyboard& Of(Runtime& runtime);

  bool GetKey(std::string_view name) const { return held_.contains(std::string(name)); }
  bool GetKeyDown(std::string_view name) const { return down_.contains(std::string(name)); }
  bool GetKeyUp(std::string_view name) const { return up_.contains(std::string(name)); }

  // After the render stage: this frame's downs and ups are forgotten.
  void EndFrame();
  void Press(const std::string& name);
  void Release(const std::string& name);

 private:
  std::set<std::string> held_;
  std::set<std::string> down_;
  std::set<std::string> up_;
};

}  // namespace platform

#pragma once
// A component that writes its hooks into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform::testing {

struct Journal {
  std::vector<std::string> lines;
  void Clear() { lines.clear(); }
};

inline Journal& SharedJournal() {
  static Journal journal;
  return journal;
}

class Recorder : public Component {
 public:
  std::string tag;  // written in front of each hook; the object's name when empty
  int updates = 0;
  int fixedUpdates = 0;

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { ++updates; }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { SharedJournal().lines.push_back((tag.empty() ? name() : tag) + ":" + hook); }
};

// Named after a class of the execution-order table, so it runs at -1.
class CX_Manager : public Recorder {};
class ModManager : public Recorder {};

}  // namespace platform::testing

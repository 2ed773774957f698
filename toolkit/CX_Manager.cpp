#include "toolkit/CX_Manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/ComponentEx.h"

#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

namespace {

const char* StageName(int stage) {
  switch (stage) {
    case 1: return "PreInit";
    case 2: return "Init";
    case 3: return "InitNext";
    default: return "Reset";
  }
}

}  // namespace

std::vector<ComponentEx*> CX_Manager::GetAllObjectsOnlyInScene() const {
  std::vector<ComponentEx*> out;
  for (ComponentEx* component : runtime().AllComponents<ComponentEx>()) {
    if (platform::Runtime::IsInLoadedScene(component->gameObject())) out.push_back(component);
  }
  return out;
}

void CX_Manager::All_Init() {
  UIScreenManager::ResetScreenStack();
  UIScreenManager::CollectAllScreens();
  for (int stage = 1; stage <= ComponentEx::kStageCount; ++stage) {
    // Gathered anew per pass: a component created during a pass joins the next
    // one and runs the stages it missed there.
    for (ComponentEx* component : GetAllObjectsOnlyInScene()) {
      // A stage that throws costs only its own component: logged, and that
      // component stays at its last completed stage (its start hook tries again).
      try {
        component->EnsureInitialized(stage);
      } catch (const std::exception& e) {
        platform::Log::Error(std::string("CX_Manager: ") + StageName(std::max(component->InitProgress(), 0) + 1) + " of " +
                             component->TypeName() + " on '" + component->gameObject().name() + "' failed: " + e.what());
      } catch (...) {
        platform::Log::Error(std::string("CX_Manager: ") + StageName(std::max(component->InitProgress(), 0) + 1) + " of " +
                             component->TypeName() + " on '" + component->gameObject().name() + "' failed");
      }
    }
  }
}

void CX_Manager::All_Reset(platform::Transform*) {
  platform::Runtime* runtime = platform::Runtime::Current();
  if (runtime == nullptr) return;
  for (ComponentEx* component : runtime->AllComponents<ComponentEx>()) component->Reset();
}

}  // namespace toolkit

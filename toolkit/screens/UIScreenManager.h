#pragma once
// UIScreenManager: the registry of the loaded scenes' screens, by object name and
// by type, and the one screen stack of the game. Pushing puts a screen over the
// others (which stay visible); popping hides the top and gives the focus back to
// the one below; changing empties the stack and starts again with one screen.
// Names or types that are not registered log an error and the operation does
// nothing. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "toolkit/ChildDict.h"
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

class UIScreenManager {
 public:
  // The screen last made current; none when the stack emptied.
  static UIScreen* CurrentScreen() { return current_.get(); }
  static UIScreen* PreviousScreen() { return previous_.get(); }
  // Bottom first; the last is the screen in front.
  static std::vector<UIScreen*> ScreenStack();

  // Forgets the stack and the current screen; hides nothing.
  static void ResetScreenStack();
  // Registers every screen of the loaded scenes, inactive ones included.
  static void CollectAllScreens();

  static UIScreen* Get(const std::string& screenname);
  // Whether the loaded scenes have that screen (no error line when not).
  static bool Has(const std::string& screenname);
  template <class T>
  static T* Get();
  template <class T>
  static T* TryFind();
  template <class T>
  static T* Get(const std::string& screenname, const std::string& childname);

  static void PushScreen(UIScreen* screen);
  static void PushScreen(const std::string& screenname) { PushScreen(Get(screenname)); }
  template <class T>
  static void PushScreen() {
    PushScreen(Get<T>());
  }

  static void PopScreen();

  static void PropagateScreenPop(UIScreen* screen);
  static void PropagateScreenPop(const std::string& screenname) { PropagateScreenPop(Get(screenname)); }
  template <class T>
  static void PropagateScreenPop() {
    PropagateScreenPop(Get<T>());
  }

  static void ChangeScreen(UIScreen* screen);
  static void ChangeScreen(const std::string& screenname) { ChangeScreen(Get(screenname)); }
  template <class T>
  static void ChangeScreen() {
    ChangeScreen(Get<T>());
  }

  static void HideAll();

 private:
  static void SetCurrent(UIScreen* screen);
  static UIScreen* ByType(const std::string& typeName, bool logMissing);

  static inline platform::Ref<UIScreen> current_;
  static inline platform::Ref<UIScreen> previous_;
  static inline std::vector<platform::Ref<UIScreen>> stack_;
  static inline std::map<std::string, platform::Ref<UIScreen>> ScreenInstances;
  static inline std::map<std::string, std::string> ScreensByTypeOf;
};

template <class T>
T* UIScreenManager::Get() {
  return dynamic_cast<T*>(ByType(platform::TypeName<T>(), true));
}

template <class T>
T* UIScreenManager::TryFind() {
  return dynamic_cast<T*>(ByType(platform::TypeName<T>(), false));
}

template <class T>
T* UIScreenManager::Get(const std::string& screenname, const std::string& childname) {
  UIScreen* screen = Get(screenname);
  if (screen == nullptr) return nullptr;
  return ChildDict::FindChild<T>(screen->gameObject(), childname);
}

}  // namespace toolkit

/*
 * Finds screens and runs the screen stack through static state shared by all callers.
 * CollectAllScreens fills two maps, and lookups find nothing until it has run, so it must come
 * before pushing by name or type. A type resolves to an object name, and the name to a screen.
 * Push, pop and change edit the stack, then record the front screen through SetCurrent.
 */
#include "toolkit/screens/UIScreenManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace toolkit {

std::vector<UIScreen*> UIScreenManager::ScreenStack() {
  std::vector<UIScreen*> out;
  for (const auto& screen : stack_) {
    if (UIScreen* live = screen.get()) out.push_back(live);
  }
  return out;
}

// Keeps one step of history; previous_ must be assigned first or the old current screen is lost.
void UIScreenManager::SetCurrent(UIScreen* screen) {
  previous_ = current_;
  current_ = screen;
}

void UIScreenManager::ResetScreenStack() {
  current_.reset();
  previous_.reset();
  stack_.clear();
}

void UIScreenManager::CollectAllScreens() {
  // Emptied before the runtime check, so without a runtime the registry ends up empty rather than
  // stale.
  ScreenInstances.clear();
  ScreensByTypeOf.clear();
  platform::Runtime* runtime = platform::Runtime::Current();
  if (runtime == nullptr) return;
  for (UIScreen* screen : runtime->AllComponents<UIScreen>()) {
    if (!platform::Runtime::IsInLoadedScene(screen->gameObject())) continue;
    // When two screens share an object name or a type, the last one met wins.
    ScreenInstances[screen->gameObject().name()] = screen;
    ScreensByTypeOf[screen->TypeName()] = screen->gameObject().name();
  }
}

UIScreen* UIScreenManager::Get(const std::string& screenname) {
  auto found = ScreenInstances.find(screenname);
  UIScreen* screen = found == ScreenInstances.end() ? nullptr : found->second.get();
  if (screen == nullptr) platform::Log::Error("Could not find screen: '" + screenname + "' in scene.");
  return screen;
}

bool UIScreenManager::Has(const std::string& screenname) {
  auto found = ScreenInstances.find(screenname);
  return found != ScreenInstances.end() && found->second.get() != nullptr;
}

UIScreen* UIScreenManager::ByType(const std::string& typeName, bool logMissing) {
  auto found = ScreensByTypeOf.find(typeName);
  if (found == ScreensByTypeOf.end()) {
    if (logMissing) platform::Log::Error("COULD NOT FIND UI SCREEN BY TYPE: " + typeName);
    return nullptr;
  }
  // A registered type whose screen has since been destroyed still logs here, even when logMissing
  // is false.
  return Get(found->second);
}

void UIScreenManager::PushScreen(UIScreen* screen) {
  // Null arrives from a failed Get, which has already logged the error.
  if (screen == nullptr || screen == current_.get()) return;
  screen->IsAnimating = false;  // so that the show transition runs even during a fade-out
  screen->IsShown = true;
  screen->OnShow();
  screen->ShowTransition();
  stack_.emplace_back(screen);
  SetCurrent(screen);
  screen->GetFocus();
}

void UIScreenManager::PopScreen() {
  // Screens destroyed since they were pushed are dropped on the way.
  while (!stack_.empty() && !stack_.back()) stack_.pop_back();
  if (stack_.empty()) return;
  UIScreen* top = stack_.back().get();
  // Removed before Hide, so code run by the hide sees the stack without this screen.
  stack_.pop_back();
  top->Hide(true);
  while (!stack_.empty() && !stack_.back()) stack_.pop_back();
  UIScreen* below = stack_.empty() ? nullptr : stack_.back().get();
  SetCurrent(below);
  if (below != nullptr) below->GetFocus();
}

void UIScreenManager::PropagateScreenPop(UIScreen* screen) {
  if (screen == nullptr) return;
  // Checked first because the loop below would otherwise empty the whole stack looking for it.
  // With A, B, C stacked and B given, C and B are hidden and A becomes current.
  const bool onStack =
      std::any_of(stack_.begin(), stack_.end(), [screen](const auto& s) { return s.get() == screen; });
  if (!onStack) return;
  while (!stack_.empty()) {
    UIScreen* top = stack_.back().get();
    stack_.pop_back();
    if (top == nullptr) continue;
    top->Hide(false);
    if (top == screen) {
      while (!stack_.empty() && !stack_.back()) stack_.pop_back();
      SetCurrent(stack_.empty() ? nullptr : stack_.back().get());
      return;
    }
  }
}

void UIScreenManager::ChangeScreen(UIScreen* screen) {
  if (screen == nullptr) return;
  // A copy: the hide hooks may push or pop screens.
  const std::vector<platform::Ref<UIScreen>> shown = stack_;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (UIScreen* s = it->get()) s->Hide(true);
  }
  stack_.clear();
  PushScreen(screen);
  SetCurrent(screen);
}

// Covers every screen of the loaded scenes, stacked or not, and leaves the stack entries in place.
void UIScreenManager::HideAll() {
  if (UIScreen* current = current_.get()) current->LoseFocus();
  platform::Runtime* runtime = platform::Runtime::Current();
  if (runtime == nullptr) return;
  for (UIScreen* screen : runtime->AllComponents<UIScreen>()) {
    if (!platform::Runtime::IsInLoadedScene(screen->gameObject())) continue;
    screen->IsShown = false;
    screen->OnHide();
    screen->gameObject().SetActive(false);
  }
}

}  // namespace toolkit

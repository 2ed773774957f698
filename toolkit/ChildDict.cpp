/*
 * Looks up descendants by name and hangs behaviour on them: click callbacks with a sound, pointer
 * events, label text, a press animation and a row of clones. Named lookups go through one
 * recursive search, and Get keeps its hits in a cache. Each button bound here is remembered, so
 * that destroying the component can take the listeners off again. The sound hooks are static and
 * thus shared by all instances.
 */
#include "toolkit/ChildDict.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Label.h"

namespace toolkit {

// The node itself is not tested, only what lies below it. With duplicates, sibling order beats
// depth: if the root's children are A and B, a match at A/X/Label is returned before B/Label.
platform::Transform* ChildDict::FindChild(const platform::Transform& node, std::string_view childName) {
  if (platform::Transform* direct = node.Find(childName)) return direct;
  for (platform::Transform* child : node.children()) {
    if (platform::Transform* hit = FindChild(*child, childName)) return hit;
  }
  return nullptr;
}

platform::GameObject* ChildDict::FindChild(const platform::GameObject& object, std::string_view childName) {
  platform::Transform* hit = FindChild(object.transform(), childName);
  return hit != nullptr ? &hit->gameObject() : nullptr;
}

// An entry whose reference has become empty reads as a miss, so the caller searches again and
// overwrites it.
platform::Object* ChildDict::FindInCache(const std::string& cachename) const {
  auto it = CachedDictionary.find(cachename);
  return it == CachedDictionary.end() ? nullptr : it->second.get();
}

// The static_cast relies on only GameObjects being stored under the "Transform_" prefix; the typed
// Get uses another prefix for its components. Misses are not cached, so a child created later is
// still found.
platform::GameObject* ChildDict::Get(const std::string& name) {
  const std::string key = "Transform_" + name;
  if (platform::Object* cached = FindInCache(key)) return static_cast<platform::GameObject*>(cached);
  platform::GameObject* found = FindChild(gameObject(), name);
  if (found != nullptr) CachedDictionary[key] = platform::Ref<platform::Object>(found);
  return found;
}

void ChildDict::SetLabel(const std::string& name, const std::string& text) {
  platform::GameObject* target = Get(name);
  if (target == nullptr) return;
  if (auto* label = target->GetComponent<platform::Label>()) label->SetText(text);
}

// Searches the tree on each call and does not touch the cache. A missing button is logged here,
// while BindSlider passes over a missing object silently.
void ChildDict::BindButton(const std::string& buttonname, Callback callback) {
  platform::GameObject* found = FindChild(gameObject(), buttonname);
  if (found == nullptr) {
    platform::Log::Error("BUTTON GameObject NOT FOUND: '" + buttonname + "' -------------- UNABLE TO BIND BUTTON in " +
                         gameObject().name());
    return;
  }
  BindButton(found, std::move(callback));
}

void ChildDict::BindButton(platform::GameObject* ButtonGO, Callback callback) {
  if (ButtonGO == nullptr) return;
  auto* button = ButtonGO->GetComponent<platform::Button>();
  if (button == nullptr) {
    platform::Log::Error("BUTTON Component NOT FOUND: '" + ButtonGO->name() +
                         "' -------------- UNABLE TO BIND BUTTON in " + gameObject().name());
    return;
  }
  // The sound listener goes first, so the click sound starts before the callback runs.
  BindButtonAudio(*button, "");
  button->onClick.AddListener(std::move(callback));
  // A button bound twice gets both callbacks but only one entry here, so boundButtonCount counts
  // buttons, not bindings.
  const bool known = std::any_of(BoundButtons.begin(), BoundButtons.end(),
                                 [button](const platform::Ref<platform::Button>& b) { return b.get() == button; });
  if (!known) BoundButtons.emplace_back(button);
}

void ChildDict::BindButtonAudio(platform::Button& button, const std::string& audioName) {
  // This is asked once, at binding time; a hook installed later does not affect buttons already
  // bound.
  if (ButtonHasAudio(button.gameObject())) return;  // the button plays its own sound
  // The name is captured by copy because the reference ends with this call, long before a click.
  button.onClick.AddListener([audioName] { ButtonAudioPlay(audioName); });
}

// Without a hook the answer is false, so the default sound listener is added.
bool ChildDict::ButtonHasAudio(const platform::GameObject& object) { return hasAudio_ && hasAudio_(object); }

void ChildDict::ButtonAudioPlay(const std::string& audioName) {
  // The default name is read at click time: the sound service may set it late.
  const std::string& name = audioName.empty() ? audioName_ : audioName;
  // Stays silent while no name or no play hook is set.
  if (!name.empty() && audioPlay_) audioPlay_(name);
}

// Takes off every listener of the button, the click sound and those added elsewhere included, and
// then forgets the button.
void ChildDict::ClearButtonListeners(platform::GameObject* ButtonGO) {
  if (ButtonGO == nullptr) return;
  auto* button = ButtonGO->GetComponent<platform::Button>();
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  std::erase_if(BoundButtons, [button](const platform::Ref<platform::Button>& b) { return b.get() == button; });
}

void ChildDict::BindSlider(const std::string& slidername, PointerCallback callback,
                           platform::PointerEventType eventType) {
  AddEventTrigger(FindChild(gameObject(), slidername), std::move(callback), eventType);
}

void ChildDict::AddEventTrigger(platform::GameObject* object, PointerCallback callback,
                                platform::PointerEventType eventType) {
  if (object == nullptr) return;
  object->AddComponent<platform::EventTrigger>().AddListener(eventType, std::move(callback));
}

// Each duration is halved: 0.2 to expand and 0.3 to shrink give 0.1 up and 0.15 down, 0.25 seconds
// in all. The scale ends at one, whatever it was before.
void ChildDict::AnimateButtonDefault(const std::string& buttonname, float maxscale, float expandduration,
                                     float shrinkduration) {
  platform::GameObject* target = Get(buttonname);
  if (target == nullptr) return;
  platform::Transform& node = target->transform();
  auto up = platform::Tweens::LocalScale(node, {maxscale, maxscale, maxscale}, expandduration * 0.5f);
  up->SetEase(platform::Ease::OutQuad);
  auto down = platform::Tweens::LocalScale(node, platform::Vector3::One(), shrinkduration * 0.5f);
  down->SetEase(platform::Ease::InQuad);
  platform::Tweens::NewSequence(runtime())->Append(up).Append(down);
}

// Children are switched on or off, never destroyed, so a row can shrink and grow again cheaply.
// With five children and three wanted, 0 to 2 are on and 3 and 4 off. With two children and four
// wanted, both are switched on and two clones of the first are added.
void ChildDict::EnsureCollectionMatches(platform::Transform& parent, int desiredcount) {
  const int existing = static_cast<int>(parent.childCount());
  // Zero wanted also ends here and switches every child off, so an empty parent is an error only
  // when at least one child is wanted.
  if (existing >= desiredcount) {
    for (int i = 0; i < existing; ++i) parent.GetChild(static_cast<std::size_t>(i)).gameObject().SetActive(i < desiredcount);
    return;
  }
  if (existing == 0) {
    platform::Log::Error("No children to clone!");
    return;
  }
  platform::Transform& original = parent.GetChild(0);
  platform::Runtime& runtime = parent.gameObject().runtime();
  for (int i = 0; i < desiredcount; ++i) {
    if (i < existing) {
      parent.GetChild(static_cast<std::size_t>(i)).gameObject().SetActive(true);
      continue;
    }
    platform::GameObject& clone = runtime.Instantiate(original.gameObject(), &parent);
    // Clones take the first child's place, so they lie on top of it until something lays out the
    // row.
    clone.transform().SetPosition(original.position());
    clone.transform().SetRotation(original.rotation());
    clone.transform().SetLocalScale(original.localScale());
    clone.SetActive(true);
  }
}

// The buttons may outlive this component, and their callbacks may refer to it, so the listeners
// are removed now. Buttons already gone are skipped.
void ChildDict::OnDestroy() {
  CachedDictionary.clear();
  for (const platform::Ref<platform::Button>& button : BoundButtons) {
    if (button) button->onClick.RemoveAllListeners();
  }
  BoundButtons.clear();
}

}  // namespace toolkit

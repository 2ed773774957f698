/*
 * Keeps one selected item among its children and shows it by switching two named sub-objects and
 * by scale. Clicks and both SetSelected calls meet in Select, which remembers the old item and
 * redraws just the two concerned; of these, only a click notifies the subscribers. PopulateOptions
 * fills the children from sprites, then shows all as unselected, applies the default and binds the
 * buttons, in the same order as OnStart. Setup has to come before either of them for its default
 * to be applied there.
 */
#include "toolkit/widgets/ChoiceListing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "toolkit/ChildDict.h"

namespace toolkit {

using platform::GameObject;

namespace {

// Sprite names shown on two lines.
std::string CaptionOf(const std::string& spriteName) {
  if (spriteName == "AmericanShorthair") return "American\nShorthair";
  if (spriteName == "Winter_Wonderland") return "Winter\nWonderland";
  return spriteName;
}

// The buttons of `object` and of its active descendants, depth first.
void CollectButtons(const GameObject& object, std::vector<platform::Button*>& out) {
  for (platform::Button* button : object.GetComponents<platform::Button>()) out.push_back(button);
  for (const platform::Transform* child : object.transform().children()) {
    if (child->gameObject().activeSelf()) CollectButtons(child->gameObject(), out);
  }
}

}  // namespace

// Only stores the values: items already shown keep their look until ShowItem next runs for them.
void ChoiceListing::Setup(int defaultselection, const std::string& turnon, const std::string& turnoff) {
  DefaultSelection = defaultselection;
  ChildToTurnOn = turnon;
  ChildToTurnOff = turnoff;
}

void ChoiceListing::OnStart() {
  // Cleared first because Select ignores an item that is already current, and the default would
  // then not be shown as selected.
  PreviouslySelected.reset();
  CurrentSelected.reset();
  ShowAllUnselected();
  ApplyDefaultSelection();
  UpdateButtonBindings();
}

void ChoiceListing::ApplyDefaultSelection() {
  // A negative DefaultSelection means that nothing is selected at the start.
  if (DefaultSelection >= 0) SetSelected(DefaultSelection);
}

void ChoiceListing::ShowAllUnselected() {
  for (platform::Transform* child : transform().children()) ShowItem(child->gameObject(), false);
}

void ChoiceListing::UpdateButtonBindings() {
  // The map is keyed by address, so entries of dead buttons must go before a new button at the
  // same address could match an old listener id.
  std::erase_if(bound_, [](const auto& entry) { return !entry.second.first; });
  for (platform::Transform* child : transform().children()) {
    auto* button = child->gameObject().GetComponent<platform::Button>();
    if (button == nullptr) continue;
    // Removing the earlier handler lets this method run repeatedly and still leave one handler per
    // button. Listeners added by others stay.
    if (auto found = bound_.find(button); found != bound_.end()) button->onClick.RemoveListener(found->second.second);
    // The handler may outlive the listing or the item, so it holds both by Ref and checks them at
    // each click.
    platform::Ref<ChoiceListing> self(this);
    platform::Ref<GameObject> item(&child->gameObject());
    const auto id = button->onClick.AddListener([self, item] {
      if (self && item) self->OnItemClicked(*item.get());
    });
    bound_[button] = {platform::Ref<platform::Button>(button), id};
  }
}

void ChoiceListing::SetSelected(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= transform().childCount()) {
    platform::Log::Error("ChoiceListing " + gameObject().name() + " has no item " + std::to_string(id) + " to select");
    return;
  }
  Select(&transform().GetChild(static_cast<std::size_t>(id)).gameObject());
}

void ChoiceListing::SetSelected(GameObject* newlyselected) { Select(newlyselected); }

// A null item clears the selection: the old item is shown unselected and nothing takes its place.
void ChoiceListing::Select(GameObject* item) {
  if (item == CurrentSelected.get()) return;
  PreviouslySelected = CurrentSelected;
  CurrentSelected = item;
  if (GameObject* old = PreviouslySelected.get()) ShowItem(*old, false);
  if (item != nullptr) ShowItem(*item, true);
}

void ChoiceListing::SubscribeToChangedEvent(Notification notification) { Callback.push_back(std::move(notification)); }

// Subscribers hear of every click, even on the selected item, and before the selection moves, so
// CurrentSelected is still the old item while they run.
void ChoiceListing::OnItemClicked(GameObject& item) {
  const std::vector<Notification> subscribers = Callback;  // a subscriber may subscribe more
  for (const Notification& notify : subscribers) {
    if (notify) notify(&item);
  }
  // Tested after the callbacks, since one of them may have selected this item already; in that
  // case the view is not centred either.
  if (&item == CurrentSelected.get()) return;
  Select(&item);
  if (!CenterOnSelected) return;
  if (auto* rect = item.GetComponent<platform::RectTransform>()) CenterOnItem(*rect);
}

// An empty name leaves that sub-object out. A name that is not found is logged, and the rest of
// the item is still updated.
void ChoiceListing::ShowItem(GameObject& item, bool selected) {
  GameObject* on = nullptr;
  GameObject* off = nullptr;
  if (!ChildToTurnOn.empty()) {
    on = ChildDict::FindChild(item, ChildToTurnOn);
    if (on == nullptr) {
      platform::Log::Error("ChildToTurnOn is not found: " + gameObject().name() + " :: " + item.name() + " :: " +
                           ChildToTurnOn);
    }
  }
  if (!ChildToTurnOff.empty()) {
    off = ChildDict::FindChild(item, ChildToTurnOff);
    if (off == nullptr) {
      platform::Log::Error("ChildToTurnOff is not found: " + gameObject().name() + " :: " + item.name() + " :: " +
                           ChildToTurnOff);
    }
  }
  if (on != nullptr) on->SetActive(selected);
  if (off != nullptr) off->SetActive(!selected);
  // A scale of exactly 1 turns the scaling off.
  if (ScaleUpWhenSelected == 1.0f) return;
  const float target = selected ? ScaleUpWhenSelected : 1.0f;
  // Items already at their target get no tween, so ShowAllUnselected does not start one for each
  // item at rest.
  if (std::abs(item.transform().localScale().x - target) > 0.01f) {
    platform::Tweens::LocalScale(item.transform(), {target, target, target}, 0.2f)->SetEase(platform::Ease::OutBack);
  }
}

void ChoiceListing::PopulateOptions(const std::vector<platform::Sprite>& sprites, Notification notification,
                                    const std::string& imagename, const std::string& captionname) {
  ChildDict::EnsureCollectionMatches(transform(), static_cast<int>(sprites.size()));
  // Kept for PopulateOptions_GetSelectedSprite, which looks up the image under this name later.
  imageName_ = imagename;
  captionName_ = captionname;
  // The smaller count keeps both indexes in range should the numbers of children and sprites
  // differ.
  const std::size_t count = std::min(sprites.size(), transform().childCount());
  for (std::size_t i = 0; i < count; ++i) {
    GameObject& child = transform().GetChild(i).gameObject();
    const std::string& sprite = sprites[i].name;
    // The object's name doubles as the option's value: PopulateOptions_GetSelectedName returns it,
    // and GetChoiceItem can look the item up by it.
    child.SetName(sprite);
    if (!captionname.empty()) {
      if (auto* caption = ChildDict::FindChild<platform::Label>(child, captionname)) caption->SetText(CaptionOf(sprite));
    }
    if (!imagename.empty()) {
      // The image gets its own copy of the sprite, so the caller's vector need not outlive this
      // call.
      if (auto* image = ChildDict::FindChild<platform::Image>(child, imagename)) image->sprite = std::make_shared<const platform::Sprite>(sprites[i]);
    }
    std::vector<platform::Button*> buttons;
    CollectButtons(child, buttons);
    // A button on the item itself comes first in the list, so one more entry is enough to report.
    // The item is still used.
    if (buttons.size() > 1) {
      platform::Log::Error(gameObject().name() + " " + sprite + " " + buttons[1]->gameObject().name() +
                           ": There are sub buttons in this ChoiceList item which may block the main button");
    }
  }
  ShowAllUnselected();
  ApplyDefaultSelection();
  // Joins the earlier subscribers and does not replace them. The default selection above notifies
  // no one.
  if (notification) SubscribeToChangedEvent(std::move(notification));
  // Bound with or without a notification: the copies made above need the handler too.
  UpdateButtonBindings();
}

std::string ChoiceListing::PopulateOptions_GetSelectedName() const {
  const GameObject* selected = CurrentSelected.get();
  return selected == nullptr ? std::string() : selected->name();
}

std::optional<platform::Sprite> ChoiceListing::PopulateOptions_GetSelectedSprite() const {
  const GameObject* selected = CurrentSelected.get();
  // There is no sprite to give without a selection, or before PopulateOptions has been called with
  // an image name.
  if (selected == nullptr || imageName_.empty()) return std::nullopt;
  const auto* image = ChildDict::FindChild<platform::Image>(*selected, imageName_);
  if (image == nullptr || image->sprite == nullptr) return std::nullopt;
  return *image->sprite;
}

void ChoiceListing::SetSubElementVisible(const std::string& optionelementname, const std::string& name, bool visible) {
  SetSubElementVisible(ChildDict::FindChild(gameObject(), optionelementname), name, visible);
}

void ChoiceListing::SetSubElementVisible(GameObject* optionelement, const std::string& name, bool visible) {
  // A null item stands for the listing itself, so an unknown optionelementname makes the search
  // for the element start there.
  GameObject& item = optionelement != nullptr ? *optionelement : gameObject();
  if (GameObject* element = ChildDict::FindChild(item, name)) element->SetActive(visible);
}

GameObject* ChoiceListing::GetChoiceItem(const std::string& optionelementname) const {
  return ChildDict::FindChild(gameObject(), optionelementname);
}

// Expects the listing inside a viewport inside the object with the ScrollRect, and does nothing
// otherwise.
void ChoiceListing::CenterOnItem(platform::RectTransform& target) {
  platform::Transform* viewport = transform().parent();
  platform::Transform* view = viewport == nullptr ? nullptr : viewport->parent();
  auto* scroll = view == nullptr ? nullptr : view->gameObject().GetComponent<platform::ScrollRect>();
  if (scroll == nullptr) return;
  const platform::Rect canvas = platform::EventSystem::Of(runtime()).canvas();
  const platform::Rect outer = platform::RectTransform::WorldRectOf(view->gameObject(), canvas);
  const platform::Rect content = platform::RectTransform::WorldRectOf(gameObject(), canvas);
  // Points from the item to the centre of the viewport: negative x when the item lies to the right
  // of it.
  const platform::Vector2 difference = platform::RectTransform::WorldRectOf(viewport->gameObject(), canvas).center() -
                                       platform::RectTransform::WorldRectOf(target.gameObject(), canvas).center();
  const platform::Vector2 current = scroll->normalizedPosition();
  platform::Vector2 next = current;
  // An axis the view does not scroll, or whose content is as wide as the view, keeps its position.
  const auto step = [](float diff, float contentSize, float viewSize, float& value) {
    // The normalized position runs from 0 to 1 over the hidden part only. With content 1000 and
    // view 400, 600 is hidden, so an item 150 to the right of the centre adds 150 / 600 = 0.25.
    const float hidden = contentSize - viewSize;
    if (hidden == 0.0f) return;
    const float moved = value - diff / hidden;
    if (std::isfinite(moved)) value = moved;
  };
  if (scroll->horizontal) step(difference.x, content.width, outer.width, next.x);
  if (scroll->vertical) step(difference.y, content.height, outer.height, next.y);
  // An item near either end cannot be centred without showing space beyond the content, so the
  // view stops at the edge unless movement is unrestricted.
  if (scroll->movementType != platform::MovementType::Unrestricted) {
    next.x = std::clamp(next.x, 0.0f, 1.0f);
    next.y = std::clamp(next.y, 0.0f, 1.0f);
  }
  if (next == current) return;
  platform::Ref<platform::ScrollRect> ref(scroll);
  // The scroll view may go away during the quarter second, so both functions check the Ref before
  // using it.
  platform::Tweens::To<platform::Vector2>(
      [ref] { return ref ? ref->normalizedPosition() : platform::Vector2{}; },
      [ref](platform::Vector2 value) {
        if (ref) ref->SetNormalizedPosition(value);
      },
      next, 0.25f)
      ->SetTarget(*scroll);
}

void ChoiceListing::OnDestroy() {
  std::vector<platform::Button*> buttons;
  CollectButtons(gameObject(), buttons);
  // Takes every listener off these buttons, not only those UpdateButtonBindings added.
  for (platform::Button* button : buttons) button->onClick.RemoveAllListeners();
  Callback.clear();
}

}  // namespace toolkit

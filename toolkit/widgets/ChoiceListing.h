#pragma once
// ChoiceListing: the direct children of its object as a group of buttons of which
// one is selected. The selected item shows its ChildToTurnOn and hides its
// ChildToTurnOff (and the other way round when not selected), and scales to
// ScaleUpWhenSelected. The items can be filled from a list of sprites, and every
// click on an item tells the change-event subscribers first, also when it
// reselects the selected item; a click on another item then selects it (and,
// with CenterOnSelected, scrolls it to the middle of the enclosing scroll view).
// An item's object name is its identity.
//
//   listing->SubscribeToChangedEvent([](GameObject* item) { ... item->name() ... });
//   listing->PopulateOptions(sprites, onPicked, "Image", "Item Name");
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/content/Texture.h"
#include "platform/ui/Button.h"

namespace platform {
class RectTransform;
}

namespace toolkit {

class ChoiceListing final : public platform::Component {
 public:
  using Notification = std::function<void(platform::GameObject* item)>;

  platform::Ref<platform::GameObject> PreviouslySelected;
  platform::Ref<platform::GameObject> CurrentSelected;
  std::string ChildToTurnOn;
  std::string ChildToTurnOff;
  float ScaleUpWhenSelected = 1.0f;
  int DefaultSelection = -1;
  bool CenterOnSelected = false;
  std::vector<Notification> Callback;

  // Before the listing starts.
  void Setup(int defaultselection, const std::string& turnon, const std::string& turnoff);
  // Every direct child's button carries the listing's click handler exactly once.
  void UpdateButtonBindings();
  // The child at that sibling index; an index outside the children logs an error and changes nothing.
  void SetSelected(int id);
  // Selects `newlyselected` (null clears the selection) without telling the subscribers.
  void SetSelected(platform::GameObject* newlyselected);
  platform::GameObject* GetSelected() const { return CurrentSelected.get(); }
  // Duplicates allowed: a subscriber added twice runs twice.
  void SubscribeToChangedEvent(Notification notification);

  // One item per sprite: the children are made to match, each takes its sprite's
  // name, shows the sprite in its image `imagename` and the name in its label
  // `captionname` ("" skips either).
  void PopulateOptions(const std::vector<platform::Sprite>& sprites, Notification notification,
                       const std::string& imagename, const std::string& captionname);
  std::string PopulateOptions_GetSelectedName() const;
  // The sprite of the selected item's image found by the populated image name; none
  // when nothing is selected, there is no such image or it shows no populated sprite.
  std::optional<platform::Sprite> PopulateOptions_GetSelectedSprite() const;

  void SetSubElementVisible(const std::string& optionelementname, const std::string& name, bool visible);
  // A null item means the listing's own object.
  void SetSubElementVisible(platform::GameObject* optionelement, const std::string& name, bool visible);
  platform::GameObject* GetChoiceItem(const std::string& optionelementname) const;
  // Scrolls the scroll view on the listing's grandparent so that `target` is in the middle.
  void CenterOnItem(platform::RectTransform& target);

  const std::string& imageName() const { return imageName_; }
  const std::string& captionName() const { return captionName_; }

  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowItem(platform::GameObject& item, bool selected);
  void ShowAllUnselected();
  void Select(platform::GameObject* item);
  void OnItemClicked(platform::GameObject& item);
  void ApplyDefaultSelection();

  std::string imageName_;
  std::string captionName_;
  // The listing's handler on each item button, so rebinding replaces it.
  std::map<const platform::Button*, std::pair<platform::Ref<platform::Button>, platform::UIEvent::ListenerId>> bound_;
};

}  // namespace toolkit

#pragma once
// Selectable: implemented by the controls that can be the event system's selected
// object (Button, Toggle, Slider, InputField, Scrollbar). A press selects the
// nearest one from the hit object up; the previous one is told it lost the
// selection first. Key and text input go to the selected object.
namespace platform {

class Selectable {
 public:
  virtual ~Selectable() = default;
  virtual bool IsInteractable() const = 0;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

}  // namespace platform

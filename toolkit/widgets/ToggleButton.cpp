/*
 * Clicks advance an index into the state list, and the text found there goes to CurrentState and
 * the label. OnCreate connects the click, and OnStart lines the index up with the starting text.
 */
#include "toolkit/widgets/ToggleButton.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace toolkit {

void ToggleButton::OnCreate() {
  Button = GetComponent<platform::Button>();
  platform::Ref<ToggleButton> self(this);
  if (Button) {
    Button->onClick.AddListener([self] {
      if (self) self->Clicked();
    });
  }
  if (!Text) Text = gameObject().GetComponentInChildren<platform::Label>();
}

void ToggleButton::OnStart() {
  const auto found = std::find(States.begin(), States.end(), CurrentState);
  // The first of duplicate texts wins; without a match SelectedID stays as set.
  if (found != States.end()) SelectedID = static_cast<int>(found - States.begin());
}

void ToggleButton::Clicked() {
  const int count = static_cast<int>(States.size());
  if (count == 0) {
    // Nothing to step through: show nothing rather than take a remainder by zero.
    SelectedID = 0;
    CurrentState.clear();
  } else {
    // The second remainder keeps a negative SelectedID in range: with 3 states, 2 goes to 0, and
    // -5 gives -1, then 2.
    SelectedID = ((SelectedID + 1) % count + count) % count;
    CurrentState = States[static_cast<std::size_t>(SelectedID)];
  }
  if (platform::Label* label = Text.get()) label->SetText(CurrentState);
}

}  // namespace toolkit

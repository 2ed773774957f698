// The canvas components as scene descriptions name them.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

// Stands in for game code that scene events call. The handler is bound in the constructor to this
// very instance, so every Counter counts its own messages and ignores their payload.
class Counter : public Component {
 public:
  int hits = 0;
  Counter() {
    ReceiveMessage("OnPressed", [this](const std::any&) { ++hits; });
  }
};

// The button names its target by path from the scene root and the handler by message name. Menu
// has half alpha both in its group and in its image colour, which the test uses to see the two
// multiplied.
constexpr const char* kScene = R"({"objects": [
  {"name": "Menu", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "CanvasGroup", "alpha": 0.5, "interactable": true},
     {"type": "Image", "color": [0, 0, 0, 0.5], "sprite": "bg"},
     {"type": "Counter"}],
   "children": [
     {"name": "Btn Go", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [300, 80]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Menu", "method": "OnPressed"}]}],
      "children": [
        {"name": "Text", "components": [
           {"type": "Label", "text": "<b>Go</b>", "fontSize": 40, "raycastTarget": false}]}]}]}
]})";

// Types are registered before a test loads its scene, since the scene text refers to them by name;
// Counter is known only to these tests.
class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() {
    UiComponents::Register(runtime.registry());
    runtime.registry().Register<Counter>("Counter");
  }
  Runtime runtime;
  LogCapture log;
};

TEST_F(UiSceneTest, ASceneBuildsTheCanvasAndItsSceneSetClicks) {
  // Stored under its key before the load, so the scene's "bg" can be found without a file on disk.
  SpriteAssets::Put(SpriteAssets::Whole(std::make_shared<Texture>(), "bg"));
  runtime.AddSceneSource("Menu", kScene);
  ASSERT_TRUE(runtime.LoadScene("Menu"));
  runtime.Step(0.016f);
  GameObject* menu = runtime.Find("Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->GetComponent<CanvasGroup>()->alpha(), 0.5f);
  ASSERT_NE(menu->GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(menu->GetComponent<Image>()->sprite->name, "bg");
  // Image alpha 0.5 times group alpha 0.5.
  EXPECT_FLOAT_EQ(menu->GetComponent<Image>()->ShownAlpha(), 0.25f);
  const Label* label = runtime.Find("Menu/Btn Go/Text")->GetComponent<Label>();
  // The bold tags are markup and do not count as shown text.
  EXPECT_EQ(label->ShownText(), "Go");
  EXPECT_FLOAT_EQ(label->fontSize(), 40.0f);
  EXPECT_EQ(runtime.Find("Menu/Btn Go")->GetComponent<RectTransform>()->sizeDelta, (Vector2{300, 80}));

  // The path click goes through the event system, finds the button's handler and sends OnPressed
  // to Menu.
  EXPECT_TRUE(EventSystem::Of(runtime).Click("Menu/Btn Go").handled());
  EXPECT_EQ(menu->GetComponent<Counter>()->hits, 1);

  // A copy's scene calls point into the copy.
  GameObject& copy = runtime.Instantiate(*menu);
  // With the copy renamed, a call that still looked for "Menu" by name would reach the original,
  // and the counts below would show it.
  copy.SetName("Copy");
  runtime.Step(0.016f);
  // Calls the button directly, which leaves hit testing and the event system out of this check.
  copy.transform().Find("Btn Go")->gameObject().GetComponent<Button>()->OnPointer(PointerEventData{});
  EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
  // The original stays at 1, so the press reached the copy's counter alone.
  EXPECT_EQ(menu->GetComponent<Counter>()->hits, 1);
}

TEST_F(UiSceneTest, BadCanvasFieldsFailTheLoadNamingThePath) {
  struct Case {
    const char* text;
    const char* named;  // what the error must name
  };
  // In order: a value of the wrong type, an unknown field, a call without its method, a call with
  // an extra field, a target that does not exist, and a vector with too few numbers. Unknown names
  // are errors instead of being ignored, so a typing mistake in a scene is found at load time.
  const Case bad[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "CanvasGroup", "alpha": "opaque"}]}]})", "A"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Label", "txt": "x"}]}]})", "txt"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A"}]}]}]})", "A"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "method": "M", "x": 1}]}]}]})", "x"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "Nope", "method": "M"}]}]}]})", "Nope"},
      {R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "pivot": [1]}]}]})", "A"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    // The same scene name is used for every case, so each load has to see the text given last.
    runtime.AddSceneSource("Bad", c.text);
    const Status status = runtime.LoadScene("Bad");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find(c.named), std::string::npos) << status.message();
    // The step gives anything still waiting to be created its chance to appear. A failed load must
    // leave no object behind, not even the valid parts.
    runtime.Step(0.016f);
    EXPECT_EQ(runtime.Find("A"), nullptr);
  }
}

// Several values go past their limits on purpose: 12.5 on a 0..10 slider and six letters in a
// field limited to four. Graphic, content and textComponent point at children described later in
// the text, so references can be resolved only once the objects exist. The group allows none on,
// because Sound is its only toggle and is switched off later. The slider and the input field both
// report to the Counter on Settings.
constexpr const char* kControls = R"({"objects": [
  {"name": "Settings", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Counter"}, {"type": "ToggleGroup", "allowSwitchOff": true}],
   "children": [
     {"name": "Music", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 12.5,
         "direction": "BottomToTop", "onValueChanged": [{"target": "Settings", "method": "OnPressed"}]}]},
     {"name": "Sound", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "Image"},
        {"type": "Toggle", "isOn": true, "graphic": "Settings/Sound/Mark", "group": "Settings"}],
      "children": [{"name": "Mark", "components": [{"type": "Image"}]}]},
     {"name": "List", "components": [
        {"type": "RectTransform"},
        {"type": "ScrollRect", "content": "Settings/List/Content", "horizontal": false,
         "movementType": "Clamped", "verticalScrollbarVisibility": "AutoHide"}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
     {"name": "Password Input", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -300]}, {"type": "Image"},
        {"type": "InputField", "contentType": "Password", "characterLimit": 4, "text": "secret",
         "textComponent": "Settings/Password Input/Text", "onEndEdit": [{"target": "Settings", "method": "OnPressed"}]}],
      "children": [{"name": "Text", "components": [{"type": "Label"}]}]}]}
]})";

TEST_F(UiSceneTest, ControlsTakeTheirFieldsAndEventCallsFromTheScene) {
  runtime.AddSceneSource("Settings", kControls);
  ASSERT_TRUE(runtime.LoadScene("Settings"));
  runtime.Step(0.016f);
  const Slider* music = runtime.Find("Settings/Music")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(music->value(), 10.0f);  // clamped into the range when created
  EXPECT_EQ(music->direction, SlideDirection::BottomToTop);
  const Toggle* sound = runtime.Find("Settings/Sound")->GetComponent<Toggle>();
  EXPECT_TRUE(sound->isOn());
  // The scene gives the path of an object, and the field receives the ToggleGroup component on it.
  EXPECT_EQ(sound->group(), runtime.Find("Settings")->GetComponent<ToggleGroup>());
  EXPECT_TRUE(sound->graphic->enabled());
  const ScrollRect* list = runtime.Find("Settings/List")->GetComponent<ScrollRect>();
  EXPECT_FALSE(list->horizontal);
  EXPECT_EQ(list->movementType, MovementType::Clamped);
  EXPECT_EQ(list->verticalScrollbarVisibility, ScrollbarVisibility::AutoHide);
  EXPECT_EQ(list->content.get(), runtime.Find("Settings/List/Content")->GetComponent<RectTransform>());

  const InputField* password = runtime.Find("Settings/Password Input")->GetComponent<InputField>();
  // "secret" is cut to its first four characters, so the limit holds for text from the scene too.
  EXPECT_EQ(password->text(), "secr");
  EXPECT_EQ(password->contentType, ContentType::Password);
  // The real text stays in the field, while the label gets one star for each character.
  EXPECT_EQ(password->textComponent->text(), "****");

  EXPECT_TRUE(EventSystem::Of(runtime).Click("Settings/Sound").handled());
  EXPECT_FALSE(sound->isOn());
  runtime.Find("Settings/Music")->GetComponent<Slider>()->SetValue(3);
  // Exactly one hit, from the move from 10 to 3. Clamping 12.5 at creation sent no event, and
  // Sound has no calls of its own in the scene.
  EXPECT_EQ(runtime.Find("Settings")->GetComponent<Counter>()->hits, 1);
  // The click gives the field the keyboard; Return then ends the edit, which sends onEndEdit and
  // brings the counter to 2.
  EventSystem::Of(runtime).Click("Settings/Password Input");
  EventSystem::Of(runtime).KeyDown({Key::Return});
  EXPECT_EQ(runtime.Find("Settings")->GetComponent<Counter>()->hits, 2);

  const char* badDirection =
      R"({"objects": [{"name": "A", "components": [{"type": "Slider", "direction": "Sideways"}]}]})";
  runtime.AddSceneSource("Bad", badDirection);
  const Status status = runtime.LoadScene("Bad");
  EXPECT_FALSE(status.ok());
  // LeftToRight does not occur in the scene text, so finding it shows that the message lists the
  // accepted names and does not merely repeat the bad one.
  EXPECT_NE(status.message().find("LeftToRight"), std::string::npos) << status.message();
}

}  // namespace
}  // namespace platform

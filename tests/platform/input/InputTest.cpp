// The window's events as a player makes them (pushed into SDL's queue), through
// SdlInput into the canvas, the 3D hook and the keyboard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "tests/platform/input/SdlEventFixture.h"

namespace platform {
namespace {

// Runs mouse, key and quit events through SDL's queue and checks what they do to the canvas, the
// world hook, the polled pointer and the keyboard. Each test starts from this scene: a red
// Background over the upper half of the display and a blue button in front of it. Mouse and Key
// only queue events, so nothing reacts until Frame or Pump takes them. On a 1080 x 1920 display
// with y upwards, the button's centre is (540, 960 + 400) = (540, 1360), and it spans x 390 to 690
// and y 1285 to 1435.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Background", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Btn Color", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [300, 150]},
       {"type": "Image", "color": [0, 0, 1, 1]},
       {"type": "Button"}]}]}
]})";

class InputTest : public SdlEventFixture {
 protected:
  void SetUp() override {
    SdlEventFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check
    // Start would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Start(kScene);
  }
};

TEST_F(InputTest, AClickOnTheNamedButtonChangesWhatIsDrawn) {
  GameObject* background = runtime->Find("Canvas/Background");
  runtime->Find("Canvas/Btn Color")->GetComponent<Button>()->onClick.AddListener(
      [background] { background->GetComponent<Image>()->SetColor({0, 1, 0, 1}); });
  const Screenshot before = Shot("input_click_before");
  // Screenshot rows count from the top, so (20, 20) lies in the Background's upper left corner,
  // clear of the button.
  EXPECT_TRUE(before.Near(20, 20, {1, 0, 0, 1}));

  const Vector2 button = ToWindow({540, 1360});  // the button's centre on the display
  Mouse(SDL_MOUSEBUTTONDOWN, button);
  Mouse(SDL_MOUSEBUTTONUP, button);
  Frame();
  const Screenshot after = Shot("input_click_after");
  EXPECT_TRUE(after.Near(20, 20, {0, 1, 0, 1}));
  // The button is still blue: the listener recoloured only the Background behind it.
  EXPECT_TRUE(after.Near(static_cast<int>(button.x), static_cast<int>(button.y), {0, 0, 1, 1}));
}

TEST_F(InputTest, ReleasingAwayFromThePressedButtonIsNoClick) {
  int clicks = 0;
  runtime->Find("Canvas/Btn Color")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow({540, 1360}));
  // (100, 1800) is outside the button but still on the Background, so the release does land on a
  // graphic, just not the pressed one.
  Mouse(SDL_MOUSEBUTTONUP, ToWindow({100, 1800}));
  Frame();
  EXPECT_EQ(clicks, 0);
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow({540, 1360}));
  // Five units of movement on each axis stay inside the button and still count as a click. A total
  // of 1 also shows that the abandoned press left nothing behind.
  Mouse(SDL_MOUSEBUTTONUP, ToWindow({545, 1365}));
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, WhatNoGraphicTakesGoesToTheWorldHook) {
  std::vector<PointerEventType> world;
  std::vector<Vector2> points;
  // The hook holds references to the two local vectors, so they must outlive every event sent in
  // this test.
  EventSystem::Of(*runtime).SetWorldHook([&](const PointerEventData& data) {
    world.push_back(data.type);
    points.push_back(data.position);
    return true;
  });
  // The lower half of the display has no graphic.
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow({300, 400}));
  Mouse(SDL_MOUSEBUTTONUP, ToWindow({300, 400}));
  Frame();
  EXPECT_EQ(world, (std::vector<PointerEventType>{PointerEventType::PointerDown, PointerEventType::PointerUp,
                                                  PointerEventType::PointerClick}));
  // Stops the test here if nothing arrived, since points[0] on an empty vector is undefined.
  ASSERT_FALSE(points.empty());
  EXPECT_NEAR(points[0].x, 300, 2);
  EXPECT_NEAR(points[0].y, 400, 2);
  world.clear();
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow({540, 1360}));  // the button takes this one
  Mouse(SDL_MOUSEBUTTONUP, ToWindow({540, 1360}));
  Frame();
  EXPECT_TRUE(world.empty());
}

TEST_F(InputTest, ADragGoesToWhatWasPressed) {
  std::vector<PointerEventType> got;
  auto& trigger = runtime->Find("Canvas/Btn Color")->AddComponent<EventTrigger>();
  for (PointerEventType type : {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag}) {
    trigger.AddListener(type, [&got](const PointerEventData& data) { got.push_back(data.type); });
  }
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow({540, 1360}));
  Mouse(SDL_MOUSEMOTION, ToWindow({542, 1361}));  // within the threshold: no drag yet
  // This single move must yield both BeginDrag and Drag, as the expected list has one of each and
  // the earlier move gives none.
  Mouse(SDL_MOUSEMOTION, ToWindow({700, 1000}));  // off the button, still its drag
  Mouse(SDL_MOUSEBUTTONUP, ToWindow({700, 1000}));
  Frame();
  EXPECT_EQ(got, (std::vector<PointerEventType>{PointerEventType::BeginDrag, PointerEventType::Drag,
                                                PointerEventType::EndDrag}));
}

TEST_F(InputTest, ThePolledPointerIsWhereItWasPressedHeldAndMoved) {
  auto near = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 3.0f && std::abs(a.y - b.y) < 3.0f; };
  Mouse(SDL_MOUSEMOTION, ToWindow({100, 200}));  // hovering: it moves, not held
  Frame();
  EXPECT_FALSE(input->pointer().held);
  EXPECT_TRUE(near(input->pointer().position, {100, 200}));
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow({540, 1360}));
  Frame();
  EXPECT_TRUE(input->pointer().pressedThisFrame);
  EXPECT_TRUE(input->pointer().held);
  EXPECT_TRUE(near(input->pointer().position, {540, 1360}));
  Mouse(SDL_MOUSEMOTION, ToWindow({700, 1000}));
  Frame();
  EXPECT_FALSE(input->pointer().pressedThisFrame) << "only on the frame it went down";
  EXPECT_TRUE(input->pointer().held);
  EXPECT_TRUE(near(input->pointer().position, {700, 1000}));
  // The release has no motion event before it, so the new position must come from the button event
  // itself.
  Mouse(SDL_MOUSEBUTTONUP, ToWindow({710, 990}));
  Frame();
  EXPECT_FALSE(input->pointer().held);
  EXPECT_TRUE(near(input->pointer().position, {710, 990}));
}

TEST_F(InputTest, KeysAreDownForTheFrameTheyWentDownIn) {
  Keyboard& keys = Keyboard::Of(*runtime);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  // Pump is called without Frame because Frame also steps the runtime, and the step ends the key's
  // down state before it could be checked.
  input->Pump(renderer->WindowLetterbox());
  EXPECT_TRUE(keys.GetKeyDown("Escape"));
  EXPECT_TRUE(keys.GetKey("Escape"));
  runtime->Step(0.016f);
  EXPECT_FALSE(keys.GetKeyDown("Escape"));
  EXPECT_TRUE(keys.GetKey("Escape"));
  Key(SDL_KEYUP, SDLK_ESCAPE);
  input->Pump(renderer->WindowLetterbox());
  EXPECT_TRUE(keys.GetKeyUp("Escape"));
  EXPECT_FALSE(keys.GetKey("Escape"));
}

TEST_F(InputTest, ClosingTheWindowAsksTheLoopToStop) {
  EXPECT_FALSE(input->closeRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its queue, so a local variable is enough.
  SDL_PushEvent(&quit);
  input->Pump(renderer->WindowLetterbox());
  EXPECT_TRUE(input->closeRequested());
}

}  // namespace
}  // namespace platform

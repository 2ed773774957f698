/*
 * Clicks a button by calling OnPointer directly and checks which handlers ran and in what order.
 * Handlers come in two kinds, calls that name a target object and a message, and listeners added
 * from code, and both append to one shared list of strings. That list is static, so the fixture
 * empties it before each test. A runtime supplies the objects, and captured log text shows what
 * happened to a listener's exception.
 */
#include "platform/ui/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Stands for a scene-set receiver of a click.
class Receiver : public Component {
 public:
  Receiver() {
    // The handler is registered under the message name, which must match the name in the
    // PersistentCall for the click to arrive.
    ReceiveMessage("OnOk", [](const std::any&) { Calls().push_back("scene"); });
  }
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  PointerEventData Click() const { return PointerEventData{}; }
  Runtime runtime;
  LogCapture log;
};

TEST_F(ButtonTest, SceneCallsAndCodeListenersAreKeptApart) {
  GameObject& target = runtime.CreateGameObject("Target");
  target.AddComponent<Receiver>();
  auto& button = runtime.CreateGameObject("Btn").AddComponent<Button>();
  button.onClick.persistentCalls().push_back(PersistentCall{&target, "OnOk"});
  button.onClick.AddListener([] { Calls().push_back("code"); });
  button.OnPointer(Click());
  // Calls set in the scene run before listeners added from code.
  EXPECT_THAT(Calls(), ElementsAre("scene", "code"));

  Calls().clear();
  button.onClick.RemoveAllListeners();  // code listeners only
  button.OnPointer(Click());
  EXPECT_THAT(Calls(), ElementsAre("scene"));
  EXPECT_EQ(button.onClick.persistentCalls().size(), 1u);
}

TEST_F(ButtonTest, AClickRunsTheListenersItStartedWithEvenIfOneRemovesOthers) {
  auto& button = runtime.CreateGameObject("Btn").AddComponent<Button>();
  // Captured by reference, because the id is known only once the second listener has been added,
  // after this lambda is made.
  UIEvent::ListenerId second = 0;
  button.onClick.AddListener([&] {
    Calls().push_back("first");
    button.onClick.RemoveListener(second);
    button.onClick.AddListener([] { Calls().push_back("added"); });
  });
  second = button.onClick.AddListener([] { Calls().push_back("second"); });
  button.OnPointer(Click());
  EXPECT_THAT(Calls(), ElementsAre("first", "second"));
  Calls().clear();
  button.OnPointer(Click());
  // The second click runs what the first one left behind: "second" is gone and one "added" has
  // joined. The "added" listener registered during this click has to wait for the next.
  EXPECT_THAT(Calls(), ElementsAre("first", "added"));
}

TEST_F(ButtonTest, AListenerThatThrowsIsLoggedAndTheRestRun) {
  auto& button = runtime.CreateGameObject("Btn").AddComponent<Button>();
  button.onClick.AddListener([] { throw std::runtime_error("bad listener"); });
  button.onClick.AddListener([] { Calls().push_back("after"); });
  button.OnPointer(Click());
  EXPECT_THAT(Calls(), ElementsAre("after"));
  EXPECT_TRUE(log.ContainsSubstring("bad listener"));
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicks) {
  auto& button = runtime.CreateGameObject("Btn").AddComponent<Button>();
  button.onClick.AddListener([] { Calls().push_back("click"); });
  button.interactable = false;
  button.OnPointer(Click());
  // Made interactable again first, so the second click is refused only because the component is
  // disabled.
  button.interactable = true;
  button.SetEnabled(false);
  button.OnPointer(Click());
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace platform

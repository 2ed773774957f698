// The settings and the account in the game's window against the stand-in server on
// loopback: the settings screen with its switch and sliders, the e-mail form with a
// typed address and a masked password, the binding's reward with its picture, the conflict screen
// (the address bound again after a logout belongs to this very account), and a
// rename seen on the main menu. Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "lobby/account/AccountBindingScreen.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Runtime.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;   // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};
const platform::Color kBrown{0.45f, 0.28f, 0.16f, 1.0f};
const platform::Color kOrange{0.95f, 0.58f, 0.25f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kSiameseThumbnail{0.22f, 0.17f, 0.20f, 1.0f};  // the dark half of its generated picture

// False while there is no current screen, so it can be polled during start-up and between screens.
bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen;
}

class AccountWalkthroughTest : public ::testing::Test {
 protected:
  // Clicks, waits for the named screen to become the current one, then lets its transition finish
  // so that later screenshots and clicks meet a settled screen. The ASSERT macros return from the
  // function they stand in, which is why these helpers return void; a failure here ends the
  // helper, not the test body.
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  // Fills the field through SetText rather than key events, so no click or selection is needed
  // first.
  void Type(const std::string& path, const std::string& text) {
    platform::GameObject* object = game.runtime().Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<platform::InputField>()->SetText(text);
  }
  std::string Message() { return LabelText(game.runtime(), "Canvas/GenericPopupScreen/Panel/Generic Text"); }
  // Both conditions count: the popup has to be the current screen, and its label has to hold the
  // expected text, so a message left in a popup that is not showing does not match.
  void WaitForMessage(const std::string& text) {
    ASSERT_TRUE(game.RunUntil([&] { return Showing("GenericPopupScreen") && Message() == text; }, kPatience))
        << "the message box says \"" << Message() << "\"";
    game.RunFor(kTransition);
  }
  // Must start on the settings screen, and stops with the form filled in but not sent. The test
  // sends it itself because the two uses end differently: the first binding leads to the reward,
  // the second, with the same address, to the conflict screen.
  void Register() {
    ClickInto("Canvas/SettingScreen/loginwithfacebook", "AccountBindingScreen");
    ClickInto("Canvas/AccountBindingScreen/Panel/Container/Email Button", "EmailRegistrationScreen");
    Type("Canvas/EmailRegistrationScreen/Panel/Email Input", "tabby@example.com");
    Type("Canvas/EmailRegistrationScreen/Panel/Password Input", "whiskers1");
  }
  // Being a fixture member, it exists before the test body runs and is destroyed after the body's
  // local server object.
  GameDriver game;
};

TEST_F(AccountWalkthroughTest, SettingsBindingTheConflictAndARename) {
  // The order matters: the server gets a folder that already exists, and the game needs the
  // running server's URL to start.
  std::filesystem::create_directories(game.home() / "server");
  e2e::ServerProcess server(game.home() / "server");
  ASSERT_EQ(server.StartError(), "");
  ASSERT_TRUE(game.Start(server.Url()));
  platform::Runtime& runtime = game.runtime();
  ASSERT_TRUE(game.RunUntil(
      [&] {
        net::GameClientModel* model = net::GameClientModel::Instance();
        // The label must be filled as well as equal: a player without a name gives "", which an
        // empty label would match before anything had been shown.
        return model != nullptr && model->player() && !LabelText(runtime, "Canvas/MainScreen/Username").empty() &&
               LabelText(runtime, "Canvas/MainScreen/Username") == model->player()->playerBaseName.value_or("");
      },
      kPatience));
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  game.RunFor(kTransition);
  // Taken after the welcome screens have closed, since this picture and the name's rectangle are
  // the baseline for the rename check at the very end.
  const platform::Screenshot menuBefore = game.Shot("app_account_menu_before_rename");
  const auto nameRect = game.DrawnRect("Canvas/MainScreen/Username");
  ASSERT_TRUE(nameRect);

  // The settings: the hints' mark, the two sliders full, the account's name and id.
  ClickInto("Canvas/MainScreen/SettingButton", "SettingScreen");
  const platform::Screenshot settings = game.Shot("app_settings");
  // Measured while the mark is on; the same rectangle is examined again once the switch is off and
  // the mark should be gone.
  const auto mark = game.DrawnRect("Canvas/SettingScreen/showpossibleMoves/Background/Checkmark");
  const auto effects = game.DrawnRect("Canvas/SettingScreen/Soundeffectsliider/Fill Area/Fill");
  const auto user = game.DrawnRect("Canvas/SettingScreen/UserName");
  ASSERT_TRUE(mark && effects && user);
  // Solid shapes have to cover more than half of their rectangle: a mark of 40 by 30 needs over
  // 600 matching pixels. Text fills only part of its rectangle, so the checks on labels use small
  // fixed counts.
  EXPECT_GT(CountNear(settings, *mark, kBrown), static_cast<int>(mark->width * mark->height / 2)) << "no mark drawn";
  EXPECT_GT(CountNear(settings, *effects, kOrange), static_cast<int>(effects->width * effects->height / 2));
  EXPECT_GT(CountNear(settings, *user, kInk), 30) << "the name is not drawn";
  ASSERT_TRUE(game.Click("Canvas/SettingScreen/showpossibleMoves"));
  game.RunFor(0.2);
  const platform::Screenshot hintsOff = game.Shot("app_settings_hints_off");
  EXPECT_FALSE(net::OuterGameOptions::ShowPossibleMoves);
  EXPECT_LT(CountNear(hintsOff, *mark, kBrown), 10) << "the mark is still drawn";
  // The second click puts the hints back on, so the switch is tested in both directions and the
  // rest of the walk runs with the setting as it was found.
  ASSERT_TRUE(game.Click("Canvas/SettingScreen/showpossibleMoves"));
  EXPECT_TRUE(net::OuterGameOptions::ShowPossibleMoves);

  // The e-mail form: the address as typed, the password masked.
  Register();
  const platform::Screenshot form = game.Shot("app_email_form");
  const auto address = game.DrawnRect("Canvas/EmailRegistrationScreen/Panel/Email Input/Text");
  const auto secret = game.DrawnRect("Canvas/EmailRegistrationScreen/Panel/Password Input/Text");
  ASSERT_TRUE(address && secret);
  EXPECT_GT(CountNear(form, *address, kInk), 60) << "the address is not drawn";
  EXPECT_GT(CountNear(form, *secret, kInk), 20) << "the mask is not drawn";
  // The pixel count shows only that something is drawn in the field; the label's text shows that
  // it is not the password.
  const std::string shown = LabelText(runtime, "Canvas/EmailRegistrationScreen/Panel/Password Input/Text");
  EXPECT_EQ(shown.find("whiskers"), std::string::npos) << "the password shows as typed: " << shown;
  ASSERT_TRUE(game.Click("Canvas/EmailRegistrationScreen/Panel/Register Button"));
  // The reward on the purchase result box, with the rewarded set's thumbnail drawn.
  ASSERT_TRUE(game.RunUntil(
      [&] {
        // Waits for the reward wording too, so the purchase box opening with any other message
        // runs into the time limit.
        return Showing("PurchaseCompletedScreen") &&
               LabelText(runtime, "Canvas/PurchaseCompletedScreen/Container/MessageLabel") ==
                   lobby::AccountBindingScreen::kBoundWithReward;
      },
      kPatience));
  game.RunFor(kTransition);
  const platform::Screenshot reward = game.Shot("app_binding_reward");
  const auto picture = game.DrawnRect("Canvas/PurchaseCompletedScreen/Container/PurchaseItem_Image");
  const auto message = game.DrawnRect("Canvas/PurchaseCompletedScreen/Container/MessageLabel");
  ASSERT_TRUE(picture && message);
  EXPECT_GT(CountNear(reward, *message, kInk), 100) << "the message is not drawn";
  // The tolerance is given here because this colour lies near kInk: red and green differ by 0.03
  // and 0.01, and only blue, 0.20 against 0.10, sets them clearly apart.
  EXPECT_GT(CountNear(reward, *picture, kSiameseThumbnail, 0.05f), 1000) << "the set's picture is not drawn";
  ASSERT_TRUE(game.Click("Canvas/PurchaseCompletedScreen/Container/OKButton"));
  ASSERT_TRUE(game.RunUntil([] { return Showing("SettingScreen"); }, kPatience));
  game.RunFor(kTransition);

  // Logged out on this device only, the same address belongs to this very account.
  ASSERT_TRUE(game.Click("Canvas/SettingScreen/Logout"));
  ASSERT_TRUE(game.RunUntil([] { return Showing("GenericPopupScreen"); }, kPatience));
  game.RunFor(kTransition);
  ASSERT_TRUE(game.Click("Canvas/GenericPopupScreen/Panel/Button Container/YesButton"));
  // The popup was the current screen until now, so this waits for it to close and hand back to the
  // settings, where Register has to begin.
  ASSERT_TRUE(game.RunUntil([] { return Showing("SettingScreen"); }, kPatience));
  game.RunFor(kTransition);
  Register();
  ClickInto("Canvas/EmailRegistrationScreen/Panel/Register Button", "AccountConflictScreen");
  const platform::Screenshot conflict = game.Shot("app_account_conflict");
  const auto title = game.DrawnRect("Canvas/AccountConflictScreen/Panel/Title");
  const auto mine = game.DrawnRect("Canvas/AccountConflictScreen/Panel/CurrentAccount/USERNAME/Text");
  const auto theirs = game.DrawnRect("Canvas/AccountConflictScreen/Panel/RegisteredAccount/USERNAME/Text");
  // The repeated RegisteredAccount is intended: the marks sit in a child that has the same name as
  // its parent.
  const auto emailMark = game.DrawnRect("Canvas/AccountConflictScreen/Panel/RegisteredAccount/RegisteredAccount/EMAIL");
  ASSERT_TRUE(title && mine && theirs && emailMark);
  EXPECT_GT(CountNear(conflict, *title, kInk), 100) << "no title drawn";
  EXPECT_GT(CountNear(conflict, *mine, kWhite), 20) << "this account's name is not drawn";
  EXPECT_GT(CountNear(conflict, *theirs, kWhite), 20) << "the other account's name is not drawn";
  EXPECT_GT(CountNear(conflict, *emailMark, kOrange), 100) << "the e-mail mark is not drawn";
  // DrawnRect gives nullopt for what is not drawn. Only an e-mail address was bound, so the FB
  // mark must be absent beside the e-mail one.
  EXPECT_EQ(game.DrawnRect("Canvas/AccountConflictScreen/Panel/RegisteredAccount/RegisteredAccount/FB"), std::nullopt);
  ASSERT_TRUE(game.Click("Canvas/AccountConflictScreen/Panel/CurrentAccount"));
  // This binding ends in the generic popup with kBound, where the first one ended in the purchase
  // box with kBoundWithReward.
  WaitForMessage(lobby::AccountBindingScreen::kBound);
  ASSERT_TRUE(game.Click("Canvas/GenericPopupScreen/Panel/Button Container/OkButton"));
  ASSERT_TRUE(game.RunUntil([] { return Showing("SettingScreen"); }, kPatience));
  game.RunFor(kTransition);

  // Renamed from the main menu's profile button.
  ClickInto("Canvas/SettingScreen/CloseButton", "MainScreen");
  ClickInto("Canvas/MainScreen/Profile/Button", "ChangeUserNameScreen");
  Type("Canvas/ChangeUserNameScreen/Panel/Username Input", "Whiskers");
  game.Shot("app_rename");
  ASSERT_TRUE(game.Click("Canvas/ChangeUserNameScreen/Panel/ConfirmButton"));
  // The menu's label is found by its path, so this waits for the new name itself and not for a
  // screen; the run after it lets the transition finish before the picture is taken.
  ASSERT_TRUE(game.RunUntil([&] { return LabelText(runtime, "Canvas/MainScreen/Username") == "Whiskers"; }, kPatience));
  game.RunFor(kTransition);
  const platform::Screenshot renamed = game.Shot("app_account_menu_renamed");
  EXPECT_GT(CountNear(renamed, *nameRect, kInk), 30) << "the new name is not drawn";
  // The ink count alone would also pass with the old name still drawn. Comparing with the first
  // menu picture, inside the old name's rectangle, proves that the pixels there changed.
  EXPECT_GT(CountChanged(menuBefore, renamed, *nameRect), 30) << "the drawn name did not change";
}

}  // namespace
}  // namespace app

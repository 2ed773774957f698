// The account screens of the menu scene against the stand-in game server on loopback:
// an e-mail address bound to a guest, a second device (its own storage and device id)
// binding the same address and meeting the conflict screen, the conflict resolved
// both ways, and a rename. The devices take turns, each with the menu as it ships.
#include <gmock/gmock.h>

#include <memory>

#include "ServerLobbyFixture.h"
#include "lobby/LobbyHooks.h"
#include "lobby/account/AccountHooks.h"
#include "lobby/account/AccountBindingScreen.h"
#include "lobby/account/AccountConflictScreen.h"
#include "lobby/account/SettingScreen.h"
#include "net/LoginKeys.h"
#include "net/NetworkController.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "toolkit/ChildDict.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

using net::LoginKeys;

// Plays several devices one after another against a server that outlives them, so an address bound
// on one is still taken when the next tries it. Each test starts as a fresh guest on the first
// device, drives the menu by clicks and typed fields, and waits for the screen that the server's
// answer brings up. The outcome is then read from the client model: who is logged in, by which
// vendor, and which login or binding keys are saved. The spelling of the address matters, since
// the saved login id is compared with it letter for letter.
constexpr const char* kEmail = "Tabby@Example.com";
constexpr const char* kPassword = "whiskers-and-tuna";

class AccountEndToEndTest : public ServerLobbyFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first; if it fails fatally, no device is started.
    ASSERT_NO_FATAL_FAILURE(ServerLobbyFixture::SetUp());
    StartDevice("first-device");
  }

  // A device of its own (storage, id) with the menu loaded, logged in as its guest.
  void StartDevice(const std::string& id) {
    // The id is set before the device is opened and logged in, so that both happen under it.
    deviceId_ = id;
    net::NetworkHooks hooks = net::NetworkHooks::Of(std::make_shared<LobbyHooks>());
    // The lobby's hooks fill the set first and the account part is then replaced, so that account
    // events reach the account screens.
    hooks.account = std::make_shared<AccountHooks>();
    OpenDevice(std::move(hooks));
    LogInOnTheMenu();
  }
  void SwitchDevice(const std::string& id) {
    // The running device must be closed before the next is started, as both use the same fixture
    // members and only one runtime is current. The server is left alone and keeps its accounts.
    CloseDevice();
    StartDevice(id);
  }
  std::string Message() const { return LabelText("GenericPopupScreen/Panel/Generic Text"); }
  // The popup has to be the current screen as well, so text left in a popup that is not in front
  // does not count.
  bool MessageIs(const std::string& text) { return CurrentName() == "GenericPopupScreen" && Message() == text; }
  void Type(const std::string& path, const std::string& text) {
    platform::GameObject* object = runtime_->Find("Canvas/" + path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<platform::InputField>()->SetText(text);
  }
  bool HasPlatform(const std::string& platform) {
    const auto& platforms = model().player()->playerLoginPlatforms;
    // A player without a list of platforms counts as not bound.
    return platforms && std::find(platforms->begin(), platforms->end(), platform) != platforms->end();
  }
  std::string PlayerId() { return model().player()->_id.value_or(""); }

  // Settings -> binding screen -> the e-mail form, typed and registered.
  void BindEmail(const std::string& password = kPassword) {
    Click("MainScreen", "SettingButton");
    // The frames give each screen time to open before the next click looks for its button.
    Frames(8);
    Click("SettingScreen", "loginwithfacebook");
    Frames(8);
    Click("AccountBindingScreen", "Email Button");
    Frames(8);
    Type("EmailRegistrationScreen/Panel/Email Input", kEmail);
    Type("EmailRegistrationScreen/Panel/Password Input", password);
    // There is no wait after this click, because the outcome differs by test: the reward box, the
    // conflict screen or a refusal. The caller waits for the one it expects.
    Click("EmailRegistrationScreen", "Register Button");
  }
  void ClickOk() {
    Click("GenericPopupScreen", "Button Container/OkButton");
    Frames(8);
  }
  std::string Reward() const { return LabelText("PurchaseCompletedScreen/Container/MessageLabel"); }
  bool RewardShown() const {
    return CurrentName() == "PurchaseCompletedScreen" && Reward() == AccountBindingScreen::kBoundWithReward;
  }
  void CloseReward() {
    Click("PurchaseCompletedScreen", "Container/OKButton");
    Frames(8);
  }
  // The texture of the picture the reward box shows; "" when it shows none.
  std::string RewardPicture() const {
    const platform::GameObject* image = runtime_->Find("Canvas/PurchaseCompletedScreen/Container/PurchaseItem_Image");
    // A missing image, sprite or texture all end in an empty name, so the comparison fails with a
    // readable message and not with a crash.
    const auto& sprite = image != nullptr ? image->GetComponent<platform::Image>()->sprite : nullptr;
    return sprite && sprite->texture ? sprite->texture->name : "";
  }
  // The first device's account, bound to the address, its reward shown and closed.
  std::string FirstAccountWithTheAddress() {
    // The id is read before the binding and handed back, so a test can later tell this account
    // from the one on another device.
    const std::string first = PlayerId();
    BindEmail();
    EXPECT_TRUE(Wait([&] { return RewardShown(); })) << Message();
    EXPECT_EQ(RewardPicture(), "skin_Siamese") << "the rewarded set's thumbnail";
    EXPECT_TRUE(HasPlatform("USERNAME"));
    CloseReward();
    return first;
  }
};

TEST_F(AccountEndToEndTest, AnAddressIsBoundToTheGuestWithTheRewardAndBecomesItsLogin) {
  // This is a copy taken before the binding, as the model's own value changes with the reward: a
  // player with 100 coins must end with 150.
  const auto coins = model().player()->playerCoins;
  FirstAccountWithTheAddress();
  EXPECT_EQ(model().player()->playerCoins, coins + 50);
  const auto& sets = model().player()->playerUnlockedPieceSkins;
  EXPECT_NE(std::find(sets->begin(), sets->end(), "Siamese"), sets->end()) << "the reward's piece set";
  EXPECT_EQ(model().GetCurrentVendor(), "username");
  EXPECT_EQ(model().GetUserIdByVendor("username", LoginKeys::kLoginType), kEmail);
  // During the binding the address is kept under a separate key type. Once bound it must be found
  // under the login type only.
  EXPECT_EQ(model().GetUserIdByVendor("username", LoginKeys::kBindingType), "") << "no binding keys left";
  // The binding screen and the e-mail form are gone from the stack, and the player is back in the
  // settings where the binding began.
  EXPECT_THAT(StackNames(), ::testing::ElementsAre("MainScreen", "SettingScreen"));
  EXPECT_TRUE(runtime_->Find("Canvas/SettingScreen/Logout") != nullptr) << "the settings show a bound account";
}

TEST_F(AccountEndToEndTest, ASecondDeviceTakesTheFirstPlayerOverThroughTheConflictScreen) {
  const std::string first = FirstAccountWithTheAddress();
  // The name has to be saved before the switch, since the model then holds the second device's
  // guest.
  const std::string firstName = model().player()->playerName.value_or("");
  SwitchDevice("second-device");
  const std::string second = PlayerId();
  // With equal ids the takeover below would prove nothing, so the test stops here.
  ASSERT_NE(second, first);
  BindEmail();
  ASSERT_TRUE(Wait([&] { return CurrentName() == "AccountConflictScreen"; })) << Message();
  EXPECT_EQ(LabelText("AccountConflictScreen/Panel/RegisteredAccount/USERNAME/Text"), firstName);
  EXPECT_EQ(LabelText("AccountConflictScreen/Panel/Title"),
            "THERE SEEMS TO BE ANOTHER ACCOUNT REGISTERED WITH THIS EMAIL ACCOUNT");
  // Choosing the registered account changes who is logged in on this device: the player id turns
  // from the second guest's into the first account's.
  Click("AccountConflictScreen", "RegisteredAccount");
  // The account taken over had its binding rewarded: the reward box says so.
  ASSERT_TRUE(Wait([&] { return PlayerId() == first && RewardShown(); })) << Message();
  CloseReward();
  EXPECT_EQ(model().GetCurrentVendor(), "username");
  EXPECT_EQ(model().GetUserIdByVendor("username", LoginKeys::kLoginType), kEmail);
  EXPECT_EQ(model().GetUserIdByVendor("username", LoginKeys::kBindingType), "");
  // One more frame lets the main screen's label take over the new player's name.
  Frames(1);
  EXPECT_EQ(LabelText("MainScreen/Username"), firstName);
}

TEST_F(AccountEndToEndTest, KeepingTheSecondAccountTakesTheAddressAwayFromTheFirst) {
  const std::string first = FirstAccountWithTheAddress();
  SwitchDevice("second-device");
  const std::string second = PlayerId();
  BindEmail();
  ASSERT_TRUE(Wait([&] { return CurrentName() == "AccountConflictScreen"; })) << Message();
  // The opposite choice: the player id stays the second guest's and the address moves over to it.
  Click("AccountConflictScreen", "CurrentAccount");
  // The reward box and the platform in the player's data are awaited together, so the checks below
  // do not run on half-updated data.
  ASSERT_TRUE(Wait([&] { return RewardShown() && HasPlatform("USERNAME"); })) << Message();
  EXPECT_EQ(PlayerId(), second);
  CloseReward();
  // The first device logs in again with its saved keys: the address now opens the second account.
  SwitchDevice("first-device");
  auto* controller = net::NetworkController::Instance();
  // The same address and password that once belonged to the first account are sent from the first
  // device. The answer must be the second account's id, which shows that the server moved the
  // address and did not just add it to both.
  controller->_RequestLogin("username", kEmail, kPassword, "Linux", "first-device");
  ASSERT_TRUE(Wait([&] { return PlayerId() == second; }));
}

TEST_F(AccountEndToEndTest, AWrongPasswordForABoundAddressIsRefusedAndTheGuestStays) {
  FirstAccountWithTheAddress();
  SwitchDevice("second-device");
  const std::string second = PlayerId();
  BindEmail("not-the-password");
  ASSERT_TRUE(Wait([&] {
    // A search at position 0 tests for a prefix, so the message may go on with a reason after the
    // fixed text.
    return CurrentName() == "GenericPopupScreen" && Message().rfind(AccountBindingScreen::kBindingFailed, 0) == 0;
  })) << Message();
  ClickOk();
  EXPECT_EQ(PlayerId(), second);
  EXPECT_FALSE(HasPlatform("USERNAME"));
  // A refused binding must leave nothing behind: the same guest, no new platform, no binding key,
  // and the guest vendor still current.
  EXPECT_EQ(model().GetUserIdByVendor("username", LoginKeys::kBindingType), "");
  EXPECT_EQ(model().GetCurrentVendor(), "guest");
}

TEST_F(AccountEndToEndTest, ThePlayerIsRenamedFromTheProfileButton) {
  Click("MainScreen", "Profile/Button");
  Frames(8);
  ASSERT_EQ(CurrentName(), "ChangeUserNameScreen");
  Type("ChangeUserNameScreen/Panel/Username Input", "Whiskers");
  Click("ChangeUserNameScreen", "ConfirmButton");
  // The label on the main screen is awaited first; by then the model must hold the new name too.
  ASSERT_TRUE(Wait([&] { return LabelText("MainScreen/Username") == "Whiskers"; }));
  EXPECT_EQ(model().player()->playerName, "Whiskers");
  Click("MainScreen", "Profile/Button");
  Frames(8);
  // This name breaks the rule twice, by its space and by its exclamation mark. The message has to
  // come up and the earlier name has to stay in the model.
  Type("ChangeUserNameScreen/Panel/Username Input", "no spaces!");
  Click("ChangeUserNameScreen", "ConfirmButton");
  ASSERT_TRUE(Wait([&] { return MessageIs("Name can only contain alphanumeric characters."); }));
  EXPECT_EQ(model().player()->playerName, "Whiskers");
}

}  // namespace
}  // namespace lobby::testing

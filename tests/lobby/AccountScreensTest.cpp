// The settings, the account binding and the rename screen of the menu scene, with the
// network controller on a recording socket: what each screen sends, stores and shows.
#include <gmock/gmock.h>

#include <thread>
#include <typeinfo>

#include "LobbyFixture.h"
#include "RecordingSocket.h"
#include "lobby/LobbyHooks.h"
#include "lobby/account/AccountBindingScreen.h"
#include "lobby/account/AccountConflictScreen.h"
#include "lobby/account/SettingScreen.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/config/ConfigMain.h"
#include "model/config/GameConfig.h"
#include "model/request/RequestBindLogin.h"
#include "model/request/RequestCheckLogin.h"
#include "model/request/RequestLogin.h"
#include "model/request/RequestSetName.h"
#include "model/response/ResponseCheckLogin.h"
#include "model/response/ResponseServerStatus.h"
#include "net/LoginKeys.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/media/AudioSource.h"
#include "platform/services/StandInSocialLogin.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "toolkit/ChildDict.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

using ::testing::ElementsAre;
using net::LoginKeys;

// The mixed case matters: the address must reach the server and the key-value store exactly as
// typed, so lower-casing it on the way would fail the comparisons with kEmail below.
constexpr const char* kEmail = "Tabby@Example.com";
// Nine characters, so it passes the eight-character minimum. The server gets its SHA-1, while the
// local login data keeps the plain text, and the tests compare against both forms.
constexpr const char* kPassword = "whiskers1";

// Builds a player whose last login platform is the last entry of `platforms`: {"GUEST",
// "USERNAME"} gives "USERNAME", and an empty list falls back to "GUEST" because back() needs at
// least one element.
model::Ref<model::Player> MakePlayer(const std::string& id, const std::string& name,
                                     const std::vector<std::string>& platforms) {
  auto player = std::make_shared<model::Player>();
  player->_id = id;
  player->playerName = name;
  player->playerBaseName = name;
  player->playerLoginPlatforms = std::vector<model::Text>(platforms.begin(), platforms.end());
  player->loginPlayer = std::make_shared<model::Player::LoginPlayer>();
  player->loginPlayer->lastLoginPlatform = platforms.empty() ? "GUEST" : platforms.back();
  return player;
}

// A social login that answers on a thread of its own, as a real one may.
class ThreadedSocialLogin final : public platform::SocialLogin {
 public:
  bool IsInitialized() const override { return true; }
  void Init(std::function<void(bool)> done) override {
    if (done) done(true);
  }
  void ActivateApp() override {}
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const platform::SocialLoginResult&)> onResult) override {
    // The join makes the answer arrive on a foreign thread yet before this call returns, so a test
    // can check the state right after the click without a race. A std::thread destroyed while
    // still joinable would end the process.
    std::thread([onResult] { onResult({true, "fb-user", "fb-token", ""}); }).join();
  }
};

class AccountScreensTest : public RecordedLobbyFixture {
 protected:
  // The hints option is a static that outlives a test, so it is set to a known value both here and
  // in TearDown. Otherwise a test that switches it off would change the start of the next one.
  void SetUp() override {
    RecordedLobbyFixture::SetUp();
    net::OuterGameOptions::ShowPossibleMoves = true;
  }
  void TearDown() override {
    RecordedLobbyFixture::TearDown();
    // The tests register a social login that is a local of the test body. It is gone by now, so
    // the global pointer must be cleared before another test can reach it.
    platform::SocialLogin::SetCurrent(nullptr);
    net::OuterGameOptions::ShowPossibleMoves = true;
  }

  // The menu, connected and logged in as `player` (a guest of this device by default).
  void LogIn(model::Ref<model::Player> player = nullptr) {
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // line.
    ASSERT_NO_FATAL_FAILURE(LoadMenuAndConnect());
    AnswerLogin(player ? player : MakePlayer("guest-1", "Cat0001", {"GUEST"}));
    ASSERT_TRUE(net::NetworkController::Instance()->IsConnectedAndAuthorized());
  }
  // A successful login reply for `player`, with a binding reward in the configuration.
  model::Ref<model::ResponseLogin> AnswerLogin(const model::Ref<model::Player>& player, std::string status = "SUCCESS") {
    auto config = std::make_shared<model::GameConfig>();
    // The reward is a piece skin with the detail "Siamese". The binding test later looks for the
    // thumbnail "skin_Siamese" on the result box, so the two names have to change together.
    config->configMain = std::make_shared<model::ConfigMain>();
    auto reward = std::make_shared<model::GameCurrency>();
    reward->currencyType = "PIECE_SKIN";
    reward->currencyTypeDetail = "Siamese";
    config->configMain->configBindAccountRewards = std::vector<model::Ref<model::GameCurrency>>{reward};
    auto reply = std::make_shared<model::ResponseLogin>();
    reply->responseStatus = std::move(status);
    // Player and configuration travel inside the reply as compressed JSON strings, so a test's
    // player passes through encoding and decoding and the client ends up with its own copy.
    reply->responsePlayerData = model::JsonUtil::CompressJsonAsString(*player);
    reply->responseGameConfigData = model::JsonUtil::CompressJsonAsString(*config);
    // The reply is handed straight to the socket's listener, as if it had just arrived. The same
    // entry point answers a first login, a binding and a switch of accounts; the status and the
    // state of the binding screen decide what comes of it.
    socket_->listener()->OnResponseLogin(nullptr, reply);
    Frames(2);
    return reply;
  }

  // The object at `path` under a screen ("SettingScreen/Logout"), hidden or not.
  static platform::GameObject* Object(const std::string& path) {
    // Splits at the first slash: "SettingScreen/Logout" becomes the screen "SettingScreen" and the
    // child path "Logout", which may hold further slashes. Without a slash, substr(0, npos) is the
    // whole string and the result is the screen's own object.
    const std::size_t slash = path.find('/');
    toolkit::UIScreen* screen = toolkit::UIScreenManager::Get(path.substr(0, slash));
    if (screen == nullptr) return nullptr;
    if (slash == std::string::npos) return &screen->gameObject();
    return toolkit::ChildDict::FindChild(screen->gameObject(), path.substr(slash + 1));
  }
  // Gives null both for a missing object and for one without a T. Callers that dereference the
  // result directly rely on the scene having that path.
  template <class T>
  static T* Find(const std::string& path) {
    platform::GameObject* object = Object(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  // Reads the object's own flag, so it can be true while a parent or the whole screen is hidden. A
  // path that matches nothing also reads as not shown, so a false result does not prove that the
  // object exists.
  static bool Shown(const std::string& path) {
    const platform::GameObject* object = Object(path);
    return object != nullptr && object->activeSelf();
  }
  // Unlike Shown, this also needs the parents to be active. The conflict screen's platform badges
  // are checked this way.
  static bool Active(const std::string& path) {
    const platform::GameObject* object = Object(path);
    return object != nullptr && object->activeInHierarchy();
  }
  platform::KeyValueStore& store() { return device_->keyValueStore(); }
  // -1 stands for a missing audio system or channel. It equals none of the volumes expected here,
  // so a missing channel fails the comparison instead of looking like silence.
  float Channel(const std::string& name) {
    auto* audio = toolkit::AudioSystem::Instance();
    return audio != nullptr && audio->Channels[name] ? audio->Channels[name]->volume() : -1.0f;
  }
  // The requests of that class sent so far, oldest first.
  // The server's answer to a login check: the account that owns the login, or none.
  void AnswerCheck(const model::Ref<model::Player>& owner, std::string status = "SUCCESS") {
    auto reply = std::make_shared<model::ResponseCheckLogin>();
    reply->_class = std::string(model::ResponseCheckLogin::kTypeName);
    reply->responseStatus = std::move(status);
    // With no owner the player data stays unset, which is how the server says that the login
    // belongs to nobody. With an owner, the binding screen compares that account with the current
    // one.
    if (owner) reply->responsePlayerData = model::JsonUtil::CompressJsonAsString(*owner);
    socket_->listener()->OnResponseMessage(nullptr, reply);
    Frames(2);
  }
  // The pointers do not own the requests; the entries of sent_ keep them alive. The list covers
  // the whole test so far, so loops compare counts or take back() instead of expecting a fresh
  // list.
  template <class T>
  std::vector<const T*> Sent() const {
    std::vector<const T*> out;
    for (const SentRequest& s : sent_) {
      // Exactly T: a login is a check-login too, by its class.
      if (s.request && typeid(*s.request) == typeid(T)) out.push_back(static_cast<const T*>(s.request.get()));
    }
    return out;
  }
  std::string Message() const { return LabelText("GenericPopupScreen/Panel/Generic Text"); }
  void ClickOk() { Click("GenericPopupScreen", "Button Container/OkButton"); Frames(2); }
  AccountBindingScreen& binding() { return *toolkit::UIScreenManager::Get<AccountBindingScreen>(); }
  // Joins id and token with a bar, so a lone "|" means that both are empty. Credentials wait under
  // kBindingType while a binding is in progress and move to kLoginType once the server confirms,
  // which is why tests look at both types.
  std::string Stored(const std::string& vendor, std::string_view type) {
    return model().GetUserIdByVendor(vendor, type) + "|" + model().GetUserTokenByVendor(vendor, type);
  }

  // Settings -> binding screen.
  void OpenBinding() {
    // Starts from the main screen, so a loop that binds more than once has to return there first.
    // The button opens the binding screen for both the e-mail and the social login, whatever its
    // name suggests.
    Click("MainScreen", "SettingButton");
    Frames(2);
    Click("SettingScreen", "loginwithfacebook");
    Frames(2);
  }
  // ... -> e-mail form, with an address and password typed and registered.
  void RegisterEmail(const std::string& email = kEmail, const std::string& password = kPassword) {
    OpenBinding();
    Click("AccountBindingScreen", "Email Button");
    Frames(2);
    // The texts are set on the fields directly, without key events. Register then checks them, and
    // if they pass, stores the credentials under the binding keys and sends a check-login request.
    Find<platform::InputField>("EmailRegistrationScreen/Panel/Email Input")->SetText(email);
    Find<platform::InputField>("EmailRegistrationScreen/Panel/Password Input")->SetText(password);
    Click("EmailRegistrationScreen", "Register Button");
    Frames(2);
  }
};

// ---------------------------------------------------------------- settings

TEST_F(AccountScreensTest, AFreshInstallShowsTheHintsAndPlaysAtFullVolume) {
  // No connection is needed: these settings come from the device's key-value store, not from the
  // server.
  LoadMenu();
  EXPECT_TRUE(net::OuterGameOptions::ShowPossibleMoves);
  EXPECT_TRUE(Shown("SettingScreen/showpossibleMoves/Background/Checkmark"));
  EXPECT_FLOAT_EQ(Channel("SFX"), 1.0f);
  EXPECT_FLOAT_EQ(Channel("BGM"), 1.0f) << "the stored default, over the scene's own 0.6";
}

TEST_F(AccountScreensTest, StoredSettingsTakeEffectWhenTheMenuStartsBeforeTheScreenOpens) {
  // The values must be stored before LoadMenu, because the menu reads them as it starts. The first
  // checks run before the settings screen opens, so they show that the channels and the option do
  // not depend on that screen.
  store().SetFloat(SettingScreen::kSfxVolumeKey, 0.25f);
  store().SetFloat(SettingScreen::kBgmVolumeKey, 0.5f);
  store().SetInt(SettingScreen::kShowPossibleMovesKey, 0);
  LoadMenu();
  EXPECT_FLOAT_EQ(Channel("SFX"), 0.25f);
  EXPECT_FLOAT_EQ(Channel("BGM"), 0.5f);
  EXPECT_FALSE(net::OuterGameOptions::ShowPossibleMoves);
  Click("MainScreen", "SettingButton");
  Frames(8);
  EXPECT_EQ(CurrentName(), "SettingScreen");
  EXPECT_FALSE(Shown("SettingScreen/showpossibleMoves/Background/Checkmark"));
  EXPECT_FLOAT_EQ(Find<platform::Slider>("SettingScreen/Soundeffectsliider")->value(), 0.25f);
  EXPECT_FLOAT_EQ(Find<platform::Slider>("SettingScreen/Musicslider")->value(), 0.5f);
}

TEST_F(AccountScreensTest, TheHintsSwitchFlipsTheMatchOptionAndIsStored) {
  LoadMenu();
  Click("MainScreen", "SettingButton");
  Frames(8);
  Click("SettingScreen", "showpossibleMoves");
  EXPECT_FALSE(net::OuterGameOptions::ShowPossibleMoves);
  // The fallback of 7 is neither 0 nor 1, so a key that was not written cannot pass for a stored
  // value.
  EXPECT_EQ(store().GetInt(SettingScreen::kShowPossibleMovesKey, 7), 0);
  EXPECT_FALSE(Shown("SettingScreen/showpossibleMoves/Background/Checkmark"));
  Click("SettingScreen", "showpossibleMoves");
  EXPECT_TRUE(net::OuterGameOptions::ShowPossibleMoves);
  EXPECT_EQ(store().GetInt(SettingScreen::kShowPossibleMovesKey, 7), 1);
  EXPECT_TRUE(Shown("SettingScreen/showpossibleMoves/Background/Checkmark"));
}

TEST_F(AccountScreensTest, AVolumeIsTakenWhenThePointerLetsGoOfItsSlider) {
  LoadMenu();
  Click("MainScreen", "SettingButton");
  Frames(8);
  // Both sliders go through the same steps in one scene. On the second pass BGM must still be at
  // 1.0, which also shows that letting go of the effects slider left the music channel alone.
  for (const auto& [slider, key, channel] : {std::tuple{"Soundeffectsliider", SettingScreen::kSfxVolumeKey, "SFX"},
                                             std::tuple{"Musicslider", SettingScreen::kBgmVolumeKey, "BGM"}}) {
    Find<platform::Slider>(std::string("SettingScreen/") + slider)->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Channel(channel), 1.0f) << slider << ": dragging alone changes nothing";
    // The pointer release is delivered straight to the slider's event trigger. This is the event
    // that copies the slider's value to the channel and the store; SetValue does neither.
    platform::PointerEventData up;
    up.type = platform::PointerEventType::PointerUp;
    Find<platform::EventTrigger>(std::string("SettingScreen/") + slider)->OnPointer(up);
    EXPECT_FLOAT_EQ(Channel(channel), 0.4f) << slider;
    EXPECT_FLOAT_EQ(store().GetFloat(key, -1.0f), 0.4f) << slider;
  }
}

// ---------------------------------------------------------------- the account shown

TEST_F(AccountScreensTest, TheBindingOrTheLogoutShowsByThePlayersPlatforms) {
  struct Case {
    std::vector<std::string> platforms;
    bool bindShown;
  };
  LoadMenu();
  auto* settings = toolkit::UIScreenManager::Get<SettingScreen>();
  ASSERT_NE(settings, nullptr);
  // Binding is offered for an empty list or a single "GUEST"; one other platform, or a second
  // entry, brings the logout instead. {"GUEST", "GUEST"} pins down that the number of entries
  // counts, not just whether a platform other than GUEST is among them.
  for (const Case& c : {Case{{"GUEST"}, true}, Case{{"GUEST", "FB"}, false}, Case{{"USERNAME"}, false},
                        Case{{"GUEST", "GUEST"}, false}, Case{{}, true}}) {
    GivePlayer("p-7", "Tabby")->playerLoginPlatforms = std::vector<model::Text>(c.platforms.begin(), c.platforms.end());
    // The player is replaced behind the screen's back, so the redraw is asked for by hand.
    settings->UpdateUI();
    EXPECT_EQ(Shown("SettingScreen/loginwithfacebook"), c.bindShown) << c.platforms.size();
    EXPECT_EQ(Shown("SettingScreen/Logout"), !c.bindShown) << c.platforms.size();
    EXPECT_FALSE(Shown("SettingScreen/RestorePurchase"));
  }
  EXPECT_EQ(Find<platform::Label>("SettingScreen/UserName")->text(), "Tabby");
  EXPECT_EQ(Find<platform::Label>("SettingScreen/AccountID")->text(), "p-7");
}

TEST_F(AccountScreensTest, APlayerBoundEverywhereIsToldSo) {
  // FB and USERNAME together leave nothing to bind, even without GUEST. A player with GUEST and FB
  // can still bind an address, as ALaterBindingIsConfirmedWithoutTheReward does.
  LogIn(MakePlayer("p-2", "Tabby", {"FB", "USERNAME"}));
  Click("MainScreen", "SettingButton");
  Frames(2);
  EXPECT_FALSE(Shown("SettingScreen/loginwithfacebook"));
  // The button is hidden for a bound player; what it would do:
  Find<platform::Button>("SettingScreen/loginwithfacebook")->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(Message(), SettingScreen::kAllPlatformsBound);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen", "GenericPopupScreen"));
}

TEST_F(AccountScreensTest, LoggingOutOnlyEmptiesTheClientsCopyOfThePlatforms) {
  LogIn(MakePlayer("p-3", "Tabby", {"GUEST", "FB"}));
  Click("MainScreen", "SettingButton");
  Frames(2);
  Click("SettingScreen", "Logout");
  Frames(2);
  EXPECT_EQ(Message(), SettingScreen::kLogoutQuestion);
  // Counted before the answer Yes, so that a request caused by the logout itself would show up in
  // the comparison below.
  const std::size_t sentBefore = sent_.size();
  Click("GenericPopupScreen", "Button Container/YesButton");
  Frames(4);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen"));
  EXPECT_TRUE(model().player()->playerLoginPlatforms->empty());
  // The binding screen remembers the platforms the account had before the logout.
  // AfterALogoutThePlatformTheAccountHadIsRefused depends on that copy, since the player's own
  // list is now empty.
  EXPECT_THAT(*binding().cachedLoginPlatform, ElementsAre("GUEST", "FB"));
  EXPECT_EQ(sent_.size(), sentBefore) << "nothing is sent";
  EXPECT_TRUE(Shown("SettingScreen/loginwithfacebook")) << "redrawn on focus";
}

// ---------------------------------------------------------------- the forms

TEST_F(AccountScreensTest, TheFormRefusesABadAddressAndAShortPassword) {
  LogIn();
  struct Case {
    std::string email, password, message;
  };
  // The long address is well formed and refused for its length. The seven-character password is
  // one short of the limit. The last password is twelve bytes but three UTF-8 characters of four
  // bytes each, so a length counted in bytes would wrongly let it through.
  const Case cases[] = {
      {"not-an-address", kPassword, "Invalid email!"},
      {std::string(100000, 'c') + "@example.com", kPassword, "Invalid email!"},
      {kEmail, "", "Password needs to be at least 8 characters long!"},
      {kEmail, "1234567", "Password needs to be at least 8 characters long!"},
      {kEmail, "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1", "Password needs to be at least 8 characters long!"},
  };
  for (const Case& c : cases) {
    RegisterEmail(c.email, c.password);
    EXPECT_EQ(Message(), c.message) << c.email.size() << " " << c.password;
    EXPECT_TRUE(Sent<model::RequestCheckLogin>().empty());
    ClickOk();
    // RegisterEmail starts at the main screen's settings button, so each refused case has to leave
    // the form before the next one.
    toolkit::UIScreenManager::ChangeScreen("MainScreen");
    Frames(2);
  }
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|") << "nothing stored";
  RegisterEmail(kEmail, "12345678");
  ASSERT_EQ(Sent<model::RequestCheckLogin>().size(), 1u) << "eight characters are enough";
  toolkit::UIScreenManager::ChangeScreen("MainScreen");
  Frames(2);
  // There is no upper limit at this length, and the digest keeps the token in the request at a
  // fixed size however long the password is.
  RegisterEmail(kEmail, std::string(10000, 'p'));
  ASSERT_EQ(Sent<model::RequestCheckLogin>().size(), 2u);
  EXPECT_EQ(Sent<model::RequestCheckLogin>().back()->requestLoginAccessToken,
            model::CodecUtil::Sha1(std::string(10000, 'p'))) << "a long password goes hashed";
}

TEST_F(AccountScreensTest, ANameOf3To19CharactersAsTypedGoesToTheServer) {
  LogIn();
  struct Case {
    std::string name;
    bool sent;
  };
  // Both limits are tested from each side: 2 and 20 characters are refused, 3 and 19 are sent. "
  // Tabby " counts as seven characters with its spaces and has to arrive with them.
  const Case cases[] = {{"ab", false}, {std::string(20, 'n'), false}, {std::string(10000, 'n'), false},
                        {"abc", true}, {std::string(19, 'n'), true}, {" Tabby ", true}};
  for (const Case& c : cases) {
    toolkit::UIScreenManager::PushScreen("ChangeUserNameScreen");
    Frames(2);
    Find<platform::InputField>("ChangeUserNameScreen/Panel/Username Input")->SetText(c.name);
    // Requests pile up over the cases, so each one is judged by the change in the count: plus one
    // if sent, unchanged if refused.
    const std::size_t before = Sent<model::RequestSetName>().size();
    Click("ChangeUserNameScreen", "ConfirmButton");
    Frames(2);
    if (c.sent) {
      ASSERT_EQ(Sent<model::RequestSetName>().size(), before + 1) << c.name.size();
      EXPECT_EQ(Sent<model::RequestSetName>().back()->requestPlayerName, c.name) << "not trimmed";
      // An accepted name closes the screen by itself. A refused one leaves it open under the
      // message, which is why the other branch goes back to the main screen.
      EXPECT_EQ(CurrentName(), "MainScreen");
    } else {
      EXPECT_EQ(Sent<model::RequestSetName>().size(), before) << c.name.size();
      EXPECT_EQ(Message(), "Your new name must be between 3-19 characters long");
      ClickOk();
      toolkit::UIScreenManager::ChangeScreen("MainScreen");
      Frames(2);
    }
  }
}

TEST_F(AccountScreensTest, TheRenameScreenShowsTheNameAsItsPlaceholder) {
  LogIn(MakePlayer("p-9", "Mittens", {"GUEST"}));
  toolkit::UIScreenManager::PushScreen("ChangeUserNameScreen");
  Frames(2);
  EXPECT_EQ(LabelText("ChangeUserNameScreen/Panel/Username Input/Placeholder"), "Mittens");
}

// ---------------------------------------------------------------- binding an e-mail address

TEST_F(AccountScreensTest, AnAddressNobodyHasIsBoundAndOnlyThenBecomesTheLogin) {
  // The full sequence: the form sends a check-login, the answer that nobody owns the address
  // triggers a bind request, and the login reply to that request completes the binding.
  // Credentials move from the binding keys to the login keys at the last step.
  LogIn();
  RegisterEmail();
  const auto checks = Sent<model::RequestCheckLogin>();
  ASSERT_EQ(checks.size(), 1u);
  // The server's name for the platform is "USERNAME", while the local store and GetCurrentVendor
  // use "username".
  EXPECT_EQ(checks[0]->requestLoginPlatform, "USERNAME");
  EXPECT_EQ(checks[0]->requestLoginUserID, kEmail);
  EXPECT_EQ(checks[0]->requestLoginAccessToken, model::CodecUtil::Sha1(kPassword));
  EXPECT_TRUE(analytics_.events().empty() || analytics_.events().back().name != "account_binded")
      << "nothing is bound yet";

  AnswerCheck(nullptr);
  const auto binds = Sent<model::RequestBindLogin>();
  ASSERT_EQ(binds.size(), 1u);
  // A bind request names two logins: the one the player holds now, here the guest with the
  // device's id, and the new one to add. Nobody owns the address, so there is no previous player
  // to unbind.
  EXPECT_EQ(binds[0]->requestExistingPlatform, "GUEST");
  EXPECT_EQ(binds[0]->requestExistingUserID, deviceId_);
  EXPECT_FALSE(binds[0]->requestUnbindPreviousPlayer);
  EXPECT_EQ(binds[0]->requestLoginUserID, kEmail);
  EXPECT_EQ(Stored("username", LoginKeys::kLoginType), "|") << "not the login before the server confirms";

  auto bound = MakePlayer("guest-1", "Cat0001", {"GUEST", "USERNAME"});
  // The player who logged in had no claim date and this reply has one. That change marks the
  // reward as just granted and brings up the result box; with a date on both sides the plain
  // confirmation appears instead.
  bound->playerBindAccountRewardClaimDate = model::DateTime{};
  // The result box takes its picture from the gallery's thumbnails, which fill in over several
  // frames. They must be there before the reply arrives, or the check of the picture would depend
  // on loading time.
  ASSERT_TRUE(RunUntil([] {
    const auto* gallery = toolkit::AllGallerySpriteList::Instance();
    return gallery != nullptr && gallery->SkinThumbnails && !gallery->SkinThumbnails->ClientAvailableSpriteList.empty();
  })) << "the gallery's thumbnails";
  AnswerLogin(bound);
  Frames(2);
  // The reward on the purchase result box, with the rewarded set's thumbnail.
  EXPECT_EQ(LabelText("PurchaseCompletedScreen/Container/MessageLabel"), AccountBindingScreen::kBoundWithReward);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen", "PurchaseCompletedScreen"));
  const auto* picture = runtime_->Find("Canvas/PurchaseCompletedScreen/Container/PurchaseItem_Image");
  ASSERT_NE(picture, nullptr);
  const auto& sprite = picture->GetComponent<platform::Image>()->sprite;
  ASSERT_TRUE(sprite && sprite->texture);
  EXPECT_EQ(sprite->texture->name, "skin_Siamese");
  EXPECT_EQ(Stored("username", LoginKeys::kLoginType), std::string(kEmail) + "|" + kPassword);
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|") << "the binding keys go";
  EXPECT_EQ(model().GetCurrentVendor(), "username");
  ASSERT_FALSE(analytics_.events().empty());
  const auto& event = analytics_.events().back();
  EXPECT_EQ(event.name, "account_binded");
  EXPECT_EQ(event.Get("provider"), "email");
  EXPECT_EQ(event.Get("user_id"), "guest-1") << "the account's id, never the address";
  EXPECT_TRUE(Shown("SettingScreen/Logout"));
}

TEST_F(AccountScreensTest, ALaterBindingIsConfirmedWithoutTheReward) {
  // The claim date is already set before the binding, so the reply's date is no news and no reward
  // is announced.
  auto rewarded = MakePlayer("guest-1", "Cat0001", {"GUEST", "FB"});
  rewarded->playerBindAccountRewardClaimDate = model::DateTime{};
  LogIn(rewarded);
  RegisterEmail();
  AnswerCheck(nullptr);
  auto bound = MakePlayer("guest-1", "Cat0001", {"GUEST", "FB", "USERNAME"});
  bound->playerBindAccountRewardClaimDate = model::DateTime{};
  AnswerLogin(bound);
  EXPECT_EQ(Message(), AccountBindingScreen::kBound);
  ClickOk();
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen"));
}

TEST_F(AccountScreensTest, ARefusedBindingSaysWhyClosesTheBindingScreensAndLeavesNoCredential) {
  LogIn();
  RegisterEmail();
  AnswerCheck(nullptr);
  // A refused bind comes back as a login reply with an error status, and the status text goes into
  // the message as it is.
  AnswerLogin(MakePlayer("guest-1", "Cat0001", {"GUEST"}), "ERR_PLATFORM_ALREADY_BOUND");
  EXPECT_EQ(Message(), "Error binding your account due to ERR_PLATFORM_ALREADY_BOUND");
  ClickOk();
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen"));
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|");
  EXPECT_EQ(Stored("username", LoginKeys::kLoginType), "|");
  EXPECT_EQ(model().GetCurrentVendor(), "guest") << "the old account is still the login";
}

TEST_F(AccountScreensTest, AConnectionLostMidBindingEndsIt) {
  LogIn();
  RegisterEmail();
  AnswerCheck(nullptr);
  // Makes sure that the connection drops while the bind request is open, not during the earlier
  // check.
  ASSERT_EQ(binding().awaiting(), AccountBindingScreen::Awaiting::BindLogin);
  socket_->Drop();
  Frames(2);
  EXPECT_EQ(Message(), std::string(AccountBindingScreen::kBindingFailed) + AccountBindingScreen::kConnectionLost);
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|");
  EXPECT_EQ(Stored("username", LoginKeys::kLoginType), "|");
  // The screen must stop waiting, or a login reply after a reconnect could be taken for the answer
  // to the abandoned binding.
  EXPECT_EQ(binding().awaiting(), AccountBindingScreen::Awaiting::Nothing);
  ClickOk();
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen"));
}

TEST_F(AccountScreensTest, ACheckWithoutAnswerIsGivenUp) {
  LogIn();
  RegisterEmail();
  ASSERT_EQ(binding().awaiting(), AccountBindingScreen::Awaiting::CheckLogin);
  // Counts 0.05 seconds a frame. With N frames of patience, the two frames inside RegisterEmail
  // and these N - 5 make N - 3, just short of the limit; the ten that follow make N + 7, just past
  // it.
  Frames(static_cast<int>(AccountBindingScreen::kReplyPatienceSeconds / 0.05f) - 5);
  EXPECT_EQ(binding().awaiting(), AccountBindingScreen::Awaiting::CheckLogin) << "still within its patience";
  Frames(10);
  EXPECT_EQ(Message(), std::string(AccountBindingScreen::kBindingFailed) + AccountBindingScreen::kNoAnswer);
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|");
  // This answer would lead to a bind request if it came in time. The binding was given up and its
  // credentials removed, so it has to be ignored.
  AnswerCheck(nullptr);
  EXPECT_TRUE(Sent<model::RequestBindLogin>().empty()) << "a late answer binds nothing";
}

TEST_F(AccountScreensTest, ARefusedCheckSaysWhyAndBindsNothing) {
  LogIn();
  RegisterEmail();
  // Like the answer for a free address, this reply carries no player. The status is the one
  // difference, so it has to be looked at before the missing player is read as "nobody owns it".
  AnswerCheck(nullptr, "ERR_AUTHENTICATION_FAILED");
  EXPECT_EQ(Message(), "Error binding your account due to ERR_AUTHENTICATION_FAILED");
  EXPECT_TRUE(Sent<model::RequestBindLogin>().empty()) << "a refused check is not a login of nobody";
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|");
  ClickOk();
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen"));
}

TEST_F(AccountScreensTest, RepliesNobodyAwaitsChangeNothing) {
  LogIn();
  // During a binding, the first reply would open the conflict screen and the second would confirm
  // success. With nothing awaited, the login reply refreshes the player at most and no screen
  // reacts.
  AnswerCheck(MakePlayer("other", "Other", {"USERNAME"}));
  AnswerLogin(MakePlayer("guest-1", "Cat0001", {"GUEST"}));
  Frames(2);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen")) << "no conflict screen, no message";
  EXPECT_TRUE(Sent<model::RequestBindLogin>().empty());
}

TEST_F(AccountScreensTest, BindingKeysLeftByAnEarlierRunAreForgottenWhenTheMenuStarts) {
  // Stands for a run that ended halfway through a binding. The keys are written before LoadMenu,
  // since the clean-up is part of the menu's start and has to cover both vendors.
  model().SaveLoginData("username", kEmail, kPassword, LoginKeys::kBindingType);
  model().SaveLoginData("fb", "fb-user", "fb-token", LoginKeys::kBindingType);
  LoadMenu();
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|");
  EXPECT_EQ(Stored("fb", LoginKeys::kBindingType), "|");
}

// ---------------------------------------------------------------- the conflict screen

TEST_F(AccountScreensTest, AnAddressOfAnotherAccountOpensTheConflictWithBothAccountsFigures) {
  // The two accounts differ in each figure, so a swapped column would fail. This player has no
  // friends list at all, and the screen has to show that as 0.
  auto me = MakePlayer("guest-2", "Cat0002", {"GUEST"});
  me->playerCoins = 120;
  me->playerUnlockedBoardSkins = std::vector<model::Text>{"Forest"};
  me->playerUnlockedPieceSkins = std::vector<model::Text>{"Persian"};
  LogIn(me);
  RegisterEmail();
  auto other = MakePlayer("first", "Whiskers", {"GUEST", "USERNAME"});
  other->playerCoins = 4321;
  other->playerUnlockedBoardSkins = std::vector<model::Text>{"Forest", "Crimson"};
  other->playerUnlockedPieceSkins = std::vector<model::Text>{"Persian", "Siamese", "Bengal"};
  other->playerFriends = std::vector<model::Text>{"a", "b", "c", "d"};
  AnswerCheck(other);
  Frames(2);
  EXPECT_EQ(CurrentName(), "AccountConflictScreen");
  EXPECT_EQ(LabelText("AccountConflictScreen/Panel/Title"),
            "THERE SEEMS TO BE ANOTHER ACCOUNT REGISTERED WITH THIS EMAIL ACCOUNT");
  // The badge has to match the login being bound: the e-mail one is visible and the other two are
  // hidden.
  EXPECT_TRUE(Active("AccountConflictScreen/Panel/RegisteredAccount/RegisteredAccount/EMAIL"));
  EXPECT_FALSE(Active("AccountConflictScreen/Panel/RegisteredAccount/RegisteredAccount/FB"));
  EXPECT_FALSE(Active("AccountConflictScreen/Panel/RegisteredAccount/RegisteredAccount/APPLE"));
  const std::pair<const char*, const char*> figures[] = {
      {"USERNAME", "Cat0002|Whiskers"}, {"AMOUNTOFRARAVUROZS", "120|4321"}, {"NUMBEROFBOARDSKIN", "1|2"},
      {"NUMBEROFCHESSSKIN", "1|3"}, {"NUMBEROFFRIENDS", "0|4"}};
  for (const auto& [row, expected] : figures) {
    // Each row is read from both panels and joined as current|registered, so "120|4321" means 120
    // coins here and 4321 on the other account.
    EXPECT_EQ(LabelText(std::string("AccountConflictScreen/Panel/CurrentAccount/") + row + "/Text") + "|" +
                  LabelText(std::string("AccountConflictScreen/Panel/RegisteredAccount/") + row + "/Text"),
              expected)
        << row;
  }
}

TEST_F(AccountScreensTest, KeepingThisAccountTakesTheLoginOverToIt) {
  LogIn();
  RegisterEmail();
  AnswerCheck(MakePlayer("first", "Whiskers", {"GUEST", "USERNAME"}));
  Frames(2);
  Click("AccountConflictScreen", "CurrentAccount");
  const auto binds = Sent<model::RequestBindLogin>();
  ASSERT_EQ(binds.size(), 1u);
  // The address belongs to another account, so the request asks the server to take it away from
  // there first. For a free address the same flag is false.
  EXPECT_TRUE(binds[0]->requestUnbindPreviousPlayer);
  EXPECT_EQ(binds[0]->requestLoginUserID, kEmail);
}

TEST_F(AccountScreensTest, SwitchingLogsInToTheOtherAccountAndKeepsItsLoginOnlyOnSuccess) {
  LogIn();
  RegisterEmail();
  AnswerCheck(MakePlayer("first", "Whiskers", {"GUEST", "USERNAME"}));
  Frames(2);
  // Choosing the other account sends an ordinary login with the typed credentials and no bind
  // request. They stay out of the login keys until the reply, so a failed switch does not replace
  // the guest's login.
  Click("AccountConflictScreen", "RegisteredAccount");
  const auto logins = Sent<model::RequestLogin>();
  ASSERT_FALSE(logins.empty());
  // Connecting may already have sent logins for the guest, so the last one is the one to check.
  EXPECT_EQ(logins.back()->requestLoginPlatform, "USERNAME");
  EXPECT_EQ(logins.back()->requestLoginUserID, kEmail);
  EXPECT_EQ(logins.back()->requestLoginAccessToken, model::CodecUtil::Sha1(kPassword));
  EXPECT_TRUE(Sent<model::RequestBindLogin>().empty());
  EXPECT_EQ(Stored("username", LoginKeys::kLoginType), "|");
  const std::size_t events = analytics_.events().size();
  AnswerLogin(MakePlayer("first", "Whiskers", {"GUEST", "USERNAME"}));
  EXPECT_EQ(model().player()->_id, "first");
  EXPECT_EQ(Stored("username", LoginKeys::kLoginType), std::string(kEmail) + "|" + kPassword);
  EXPECT_EQ(model().GetCurrentVendor(), "username");
  EXPECT_EQ(analytics_.events().size(), events) << "no binding happened";
}

TEST_F(AccountScreensTest, ALoginOfTheCurrentAccountEndsInSuccessWithTheReplysPlatformsEitherWay) {
  LogIn(MakePlayer("me", "Tabby", {"GUEST"}));
  // The owner in the reply has the same id as the current player, so there is nothing to take over
  // or switch to. The conflict screen still opens, but either choice ends in the plain
  // confirmation without a bind request.
  for (const char* choice : {"CurrentAccount", "RegisteredAccount"}) {
    // The previous pass replaced the list with the reply's platforms. Putting back GUEST alone
    // lets the second choice start from the same state.
    model().player()->playerLoginPlatforms = std::vector<model::Text>{"GUEST"};
    RegisterEmail();
    AnswerCheck(MakePlayer("me", "Tabby", {"GUEST", "USERNAME"}));
    Frames(2);
    EXPECT_EQ(LabelText("AccountConflictScreen/Panel/RegisteredAccount/USERNAME/Text"), "Tabby");
    Click("AccountConflictScreen", choice);
    Frames(2);
    EXPECT_EQ(Message(), AccountBindingScreen::kBound) << choice;
    ClickOk();
    EXPECT_THAT(*model().player()->playerLoginPlatforms, ElementsAre("GUEST", "USERNAME")) << choice;
    EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "SettingScreen")) << choice;
    EXPECT_TRUE(Sent<model::RequestBindLogin>().empty()) << choice;
    EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|") << choice;
    toolkit::UIScreenManager::ChangeScreen("MainScreen");
    Frames(2);
  }
}

TEST_F(AccountScreensTest, AfterALogoutThePlatformTheAccountHadIsRefused) {
  LogIn(MakePlayer("me", "Tabby", {"GUEST", "USERNAME"}));
  // Called directly, without the question on the settings screen. The player's list is now empty,
  // but the binding screen still remembers GUEST and USERNAME, so the address is refused even
  // though the server says it is free.
  binding().Logout();
  RegisterEmail();
  AnswerCheck(nullptr);
  EXPECT_EQ(Message(), AccountBindingScreen::kAlreadyBound);
  EXPECT_TRUE(Sent<model::RequestBindLogin>().empty());
  EXPECT_EQ(Stored("username", LoginKeys::kBindingType), "|");
}

// ---------------------------------------------------------------- the social login

TEST_F(AccountScreensTest, TheSocialLoginsAnswerIsTakenOnTheMainThread) {
  // SetCurrent takes a plain pointer, so the service has to live until the end of the test;
  // TearDown then clears the pointer.
  ThreadedSocialLogin service;
  platform::SocialLogin::SetCurrent(&service);
  LogIn();
  OpenBinding();
  Click("AccountBindingScreen", "Facebook Button");
  // The service's thread has answered and been joined by the time Click returns. An empty list
  // therefore shows that the answer was queued for a later frame, and the next frame is enough to
  // send it.
  EXPECT_TRUE(Sent<model::RequestCheckLogin>().empty()) << "not on the service's thread";
  Frames(1);
  const auto checks = Sent<model::RequestCheckLogin>();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]->requestLoginPlatform, "FB");
  EXPECT_EQ(checks[0]->requestLoginUserID, "fb-user");
  EXPECT_EQ(binding().loginPlatform(), "fb");
  AnswerCheck(nullptr);
  AnswerLogin(MakePlayer("guest-1", "Cat0001", {"GUEST", "FB"}));
  ASSERT_FALSE(analytics_.events().empty());
  EXPECT_EQ(analytics_.events().back().Get("provider"), "facebook");
  // For the social login the event carries the service's user id, unlike the e-mail binding, which
  // reports the id of the game account.
  EXPECT_EQ(analytics_.events().back().Get("user_id"), "fb-user");
}

TEST_F(AccountScreensTest, TheStandInSocialLoginDeclinesWithItsMessage) {
  platform::StandInSocialLogin service;
  service.Init(nullptr);
  platform::SocialLogin::SetCurrent(&service);
  LogIn();
  OpenBinding();
  Click("AccountBindingScreen", "Facebook Button");
  Frames(2);
  // The refusal reaches the player as the service's own message, and without credentials there is
  // nothing to check with the server.
  EXPECT_EQ(Message(), platform::StandInSocialLogin::kUnavailable);
  EXPECT_TRUE(Sent<model::RequestCheckLogin>().empty());
}

}  // namespace
}  // namespace lobby::testing

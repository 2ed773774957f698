/*
 * Ties a Facebook or e-mail login to the current player through a chain of server requests.
 * CheckLogin stores the new keys as binding keys and asks whether the login is taken; the answer
 * leads to BindLogin or to the conflict screen, and the login reply ends in Succeed or Fail.
 * awaiting_ holds the one request in flight: replies that do not match it are dropped, and
 * OnUpdate fails it on a lost connection or a long silence. Binding keys are temporary, and only
 * Succeed turns them into login keys.
 */
#include "lobby/account/AccountBindingScreen.h"

#include <algorithm>

#include "lobby/account/AccountConflictScreen.h"
#include "lobby/account/EmailRegistrationScreen.h"
#include "lobby/account/PlayerPlatforms.h"
#include "lobby/account/SettingScreen.h"
#include "lobby/store/GalleryPictures.h"
#include "lobby/store/PurchaseCompletedScreen.h"
#include "net/FacebookSDKManager.h"
#include "net/GameClientModel.h"
#include "net/LoginKeys.h"
#include "net/NetworkController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/services/Analytics.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {
namespace {

// ForgetBinding walks this list. A vendor whose binding keys can be saved must stand here, or its
// keys would outlast the attempt.
constexpr const char* kBindingVendors[] = {"username", "fb", "apple"};
// The client model keeps keys per vendor and per type. The binding type holds the login being
// tried, the login type the one the client really uses, so a failed attempt leaves the latter
// untouched.
constexpr std::string_view kBinding = net::LoginKeys::kBindingType;
constexpr std::string_view kLogin = net::LoginKeys::kLoginType;

net::GameClientModel* Model() { return net::GameClientModel::Instance(); }

// Null when there is no client model as well as when no player is known, so callers need a single
// test.
model::Ref<model::Player> CurrentPlayer() {
  net::GameClientModel* model = Model();
  return model != nullptr ? model->player() : nullptr;
}

// The gallery's thumbnail lists as the client model reads them.
std::vector<net::GameClientModel::Thumbnail> GalleryThumbnails(net::GameClientModel::ThumbnailList which) {
  std::vector<net::GameClientModel::Thumbnail> thumbnails;
  const toolkit::AllGallerySpriteList* gallery = toolkit::AllGallerySpriteList::Instance();
  if (gallery == nullptr) return thumbnails;
  const auto& list =
      which == net::GameClientModel::ThumbnailList::PieceSets ? gallery->SkinThumbnails : gallery->BoardThumbnails;
  if (!list) return thumbnails;
  for (const platform::Sprite& sprite : list->ClientAvailableSpriteList) {
    // A sprite without a texture is left out, since its entry needs the texture's name.
    if (sprite.texture) thumbnails.push_back({sprite.name, sprite.texture->name});
  }
  return thumbnails;
}

}  // namespace

void AccountBindingScreen::Init() {
  BindButton("Facebook Button", [this] { BindFacebook(); });
  BindButton("Email Button", [this] { BindEmail(); });
  // A way back for a player who binds nothing.
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
  if (platform::GameObject* apple = Get("Apple Sign In Button")) apple->SetActive(false);
  // A free function is handed over, with no pointer to this screen, so the source does not depend
  // on the screen's lifetime.
  net::GameClientModel::SetThumbnailSource(&GalleryThumbnails);
  // A binding never outlives the run that started it.
  ForgetBinding();
}

void AccountBindingScreen::OnShow() {
  UIScreen::OnShow();
  const model::Ref<model::Player> player = CurrentPlayer();
  // Taken when the screen opens and kept as it was: Succeed compares it with the player's claim
  // date after the reply to tell a first reward from an old one.
  accountBinded = player && player->playerBindAccountRewardClaimDate.has_value();
  platform::Log::Warning(std::string("AccountBindingScreen - accountBinded: ") + (accountBinded ? "true" : "false"));
}

void AccountBindingScreen::OnHide() {
  UIScreen::OnHide();
  // Closed before an answer came: whatever comes later is no binding's.
  awaiting_ = Awaiting::Nothing;
  ForgetBinding();
}

void AccountBindingScreen::UpdateButtonVisibility() {
  const model::Ref<model::Player> player = CurrentPlayer();
  if (platform::GameObject* button = Get("Facebook Button")) {
    // A platform's button shows only while the platform is allowed and the player does not have it
    // yet.
    button->SetActive(allowFacebook && !PlayerPlatforms::Has(player, "FB"));
  }
  if (platform::GameObject* button = Get("Email Button")) {
    button->SetActive(allowEmail && !PlayerPlatforms::Has(player, "USERNAME"));
  }
  if (platform::GameObject* button = Get("Apple Sign In Button")) button->SetActive(false);
}

bool AccountBindingScreen::CanShow() {
  // The buttons must be brought up to date first, because the answer below is read from their
  // active flags.
  UpdateButtonVisibility();
  const platform::GameObject* container = Get("Container");
  if (container == nullptr) return false;
  for (const platform::Transform* child : container->transform().children()) {
    // activeSelf is the child's own flag, so the test works while the screen itself is hidden. One
    // active child of the container is enough, whichever it is.
    if (child->gameObject().activeSelf()) return true;
  }
  return false;
}

// ---------------------------------------------------------------- starting a binding

void AccountBindingScreen::BindFacebook() {
  loginPlatform_ = "fb";
  // The login service answers where it likes; the binding goes on on the main thread.
  std::shared_ptr<platform::DispatchQueue> queue = runtime().primaryQueueShared();
  // The login may take long and the screen may be gone by then, so the callbacks hold a Ref and
  // test it once they run on the queue. The shared pointer keeps the queue itself alive until
  // then.
  platform::Ref<AccountBindingScreen> self(this);
  net::FacebookSDKManager::FBLogin(
      [queue, self](const std::string& userId, const std::string& accessToken) {
        queue->Post([self, userId, accessToken] {
          if (AccountBindingScreen* screen = self.get()) screen->CheckLogin("fb", userId, accessToken);
        });
      },
      [queue, self](const std::string& error) {
        queue->Post([self, error] {
          if (self.get() != nullptr) Message(error);
        });
      });
}

void AccountBindingScreen::BindEmail() {
  loginPlatform_ = "username";
  auto* form = toolkit::UIScreenManager::Get<EmailRegistrationScreen>();
  if (form == nullptr) return;
  platform::Ref<AccountBindingScreen> self(this);
  // The form may answer after this screen is gone, hence the same test of the Ref before the check
  // starts.
  form->Prompt([self](const std::string& email, const std::string& password) {
    if (AccountBindingScreen* screen = self.get()) screen->CheckLogin("username", email, password);
  });
}

void AccountBindingScreen::CheckLogin(const std::string& vendor, const std::string& userId,
                                      const std::string& token) {
  net::NetworkController* controller = net::NetworkController::Instance();
  net::GameClientModel* model = Model();
  // A result that arrives after closing, or while another request is in flight, is dropped without
  // a message. One request at a time is what lets awaiting_ identify its reply.
  if (!IsShown || awaiting_ != Awaiting::Nothing || model == nullptr) return;
  if (controller == nullptr || !controller->IsConnectedAndAuthorized()) {
    // Message and not Fail: no keys have been saved yet, and the screen stays open for another
    // try.
    Message(kBindingFailed + std::string(kConnectionLost));
    return;
  }
  // Saved before the request goes out, because BindLogin, Login and Succeed do not get the keys
  // passed on: they read them back from the model by vendor and binding type.
  model->SaveLoginData(vendor, userId, token, kBinding);
  controller->_RequestCheckLogin(vendor, userId, token);
  Await(Awaiting::CheckLogin);
}

void AccountBindingScreen::Await(Awaiting what) {
  awaiting_ = what;
  awaitingSince_ = runtime().time().time;
  const net::NetworkController* controller = net::NetworkController::Instance();
  // The socket is remembered along with the time, so that OnUpdate can tell the connection that
  // carried the request from a later one.
  awaitingSocket_ = controller != nullptr ? controller->authorizedSocketID() : std::string();
}

void AccountBindingScreen::OnUpdate() {
  if (awaiting_ == Awaiting::Nothing) return;
  const net::NetworkController* controller = net::NetworkController::Instance();
  // Being connected is not enough. If the client dropped and logged in again between two updates,
  // the socket's id differs and the request counts as lost, without waiting for the time limit.
  const bool connected = controller != nullptr && controller->IsConnectedAndAuthorized() &&
                         controller->authorizedSocketID() == awaitingSocket_;
  if (!connected) {
    Fail(kConnectionLost);
  } else if (runtime().time().time - awaitingSince_ > kReplyPatienceSeconds) {
    Fail(kNoAnswer);
  }
}

// ---------------------------------------------------------------- the check's answer

void AccountBindingScreen::OnResponseCheckLogin(const model::Ref<model::Player>& responsePlayerData) {
  if (!IsShown || awaiting_ != Awaiting::CheckLogin) return;
  // Cleared before acting on the answer, so a duplicate reply is dropped by the test above and
  // BindLogin can set the next wait.
  awaiting_ = Awaiting::Nothing;
  // No player means that nobody has this login yet, so it can be bound straight away. Otherwise
  // the conflict screen receives the player found and the vendor tried.
  if (!responsePlayerData) {
    BindLogin(nullptr);
  } else if (auto* conflict = toolkit::UIScreenManager::Get<AccountConflictScreen>()) {
    conflict->SetUp(responsePlayerData, loginPlatform_);
  }
}

void AccountBindingScreen::OnCheckLoginFailed(const std::string& status) {
  if (!IsShown || awaiting_ != Awaiting::CheckLogin) return;
  Fail(status);
}

void AccountBindingScreen::BindLogin(const model::Ref<model::Player>& registeredPlayer) {
  const model::Ref<model::Player> player = CurrentPlayer();
  net::GameClientModel* model = Model();
  if (model == nullptr) return;
  // The login already belongs to the current player: nothing is requested, and on confirmation the
  // platform list found by the check replaces the local one.
  if (registeredPlayer && player && registeredPlayer->_id == player->_id) {
    ForgetBinding();
    Message(kBound, [registeredPlayer] {
      // The current player is fetched again when the popup is confirmed, as it may have changed
      // while the popup was open.
      if (const model::Ref<model::Player> current = CurrentPlayer()) {
        current->playerLoginPlatforms = registeredPlayer->playerLoginPlatforms;
      }
      if (auto* settings = toolkit::UIScreenManager::TryFind<SettingScreen>()) settings->UpdateUI();
      CloseWithEverythingAbove();
    });
    return;
  }
  // Logout fills this list with the platforms of the account being left. With FB and USERNAME in
  // it and a registered player who has USERNAME, shared becomes true and the binding is refused;
  // the platform being bound is refused in the same way if it is listed.
  if (cachedLoginPlatform) {
    const std::vector<std::string> registered = PlayerPlatforms::Names(registeredPlayer);
    bool shared = false;
    for (const std::string& name : registered) {
      if (std::find(cachedLoginPlatform->begin(), cachedLoginPlatform->end(), name) != cachedLoginPlatform->end()) {
        shared = true;
      }
    }
    const std::string platform = PlayerPlatforms::PlatformOf(loginPlatform_);
    if (shared ||
        std::find(cachedLoginPlatform->begin(), cachedLoginPlatform->end(), platform) != cachedLoginPlatform->end()) {
      ForgetBinding();
      Message(kAlreadyBound);
      return;
    }
  }
  // The last argument is true when the login already has a player, which asks the server to unbind
  // that one.
  BindLogin(model->GetUserIdByVendor(loginPlatform_, kBinding), model->GetUserTokenByVendor(loginPlatform_, kBinding),
            loginPlatform_, registeredPlayer != nullptr);
}

void AccountBindingScreen::BindLogin(const std::string& userId, const std::string& userToken,
                                     const std::string& newVendor, bool unbindPreviousPlayer) {
  net::NetworkController* controller = net::NetworkController::Instance();
  net::GameClientModel* model = Model();
  if (controller == nullptr || model == nullptr) return;
  if (!controller->IsConnectedAndAuthorized()) {
    Fail(kConnectionLost);
    return;
  }
  // The current vendor and its login key name the account to extend; the new vendor, id and token
  // name the login to add to it.
  const std::string existingVendor = model->GetCurrentVendor();
  controller->_RequestBindLogin(model->GetUserIdByVendor(existingVendor, kLogin), existingVendor,
                                unbindPreviousPlayer, newVendor, userId, userToken, "");
  Await(Awaiting::BindLogin);
}

// Logs in with the binding keys of the chosen vendor instead of adding them to the current
// account. Waiting as SwitchLogin lets Succeed tell the two apart.
void AccountBindingScreen::Login() {
  net::NetworkController* controller = net::NetworkController::Instance();
  net::GameClientModel* model = Model();
  platform::DeviceServices* device = platform::DeviceServices::Current();
  if (controller == nullptr || model == nullptr || device == nullptr) return;
  if (!controller->IsConnectedAndAuthorized()) {
    Fail(kConnectionLost);
    return;
  }
  controller->_RequestLogin(loginPlatform_, model->GetUserIdByVendor(loginPlatform_, kBinding),
                            model->GetUserTokenByVendor(loginPlatform_, kBinding), device->deviceInfo().PlatformName(),
                            device->deviceInfo().UniqueIdentifier());
  Await(Awaiting::SwitchLogin);
}

void AccountBindingScreen::Logout() {
  const model::Ref<model::Player> player = CurrentPlayer();
  // The names are copied before the player's own list is emptied; the other way round the copy
  // would be empty and BindLogin could refuse nothing.
  cachedLoginPlatform = PlayerPlatforms::Names(player);
  if (player) player->playerLoginPlatforms = std::vector<model::Text>{};
}

// ---------------------------------------------------------------- the login reply

void AccountBindingScreen::OnResponseLogin(const model::ResponseLogin& responseLogin) {
  // Login replies that this screen did not ask for are ignored, whatever their status.
  if (!IsShown || (awaiting_ != Awaiting::BindLogin && awaiting_ != Awaiting::SwitchLogin)) return;
  // A reply without a status becomes an empty string and so counts as a failure.
  const std::string status = responseLogin.responseStatus.value_or("");
  if (status != "SUCCESS") {
    Fail(status);
    return;
  }
  Succeed();
}

void AccountBindingScreen::Succeed() {
  net::GameClientModel* model = Model();
  // Read before awaiting_ is cleared, since the event below is logged for a binding and not for a
  // switched login.
  const bool bound = awaiting_ == Awaiting::BindLogin;
  awaiting_ = Awaiting::Nothing;
  // Both keys must be read before ForgetBinding deletes them.
  const std::string userId = model->GetUserIdByVendor(loginPlatform_, kBinding);
  const std::string token = model->GetUserTokenByVendor(loginPlatform_, kBinding);
  // The server has taken the login: from now on the client logs in with it.
  if (!userId.empty() && !token.empty()) model->SaveLoginData(loginPlatform_, userId, token, kLogin);
  ForgetBinding();
  const model::Ref<model::Player> player = model->player();
  if (bound) {
    // The account's own id, never the e-mail address.
    const bool social = loginPlatform_ == "fb";
    platform::Analytics::Current().LogEvent(
        {"account_binded",
         {{"provider", social ? "facebook" : "email"},
          {"user_id", social ? userId : (player ? player->_id.value_or("") : std::string())}}});
  }
  if (auto* settings = toolkit::UIScreenManager::TryFind<SettingScreen>()) settings->UpdateUI();
  const auto& config = model->gameConfig();
  // A reward is announced only if the claim date was missing when the screen opened and is there
  // now. A player who had claimed earlier gets the plain message. The test for an empty list comes
  // last and guards front() below.
  const bool rewarded = !accountBinded && player && player->playerBindAccountRewardClaimDate && config &&
                        config->configMain && config->configMain->configBindAccountRewards &&
                        !config->configMain->configBindAccountRewards->empty();
  if (rewarded) {
    // Closing comes first: it takes everything above this screen along, and would take the reward
    // box too if that were already pushed.
    CloseWithEverythingAbove();
    ShowReward(*config->configMain->configBindAccountRewards->front());
    return;
  }
  Message(kBound, &CloseWithEverythingAbove);
}

void AccountBindingScreen::ShowReward(const model::GameCurrency& reward) {
  auto* box = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>();
  // Without the reward box the same text goes into the ordinary popup, without a picture.
  if (box == nullptr) {
    Message(kBoundWithReward);
    return;
  }
  box->Setup(kBoundWithReward, RewardPicture(reward));
  toolkit::UIScreenManager::PushScreen(box);
}

std::shared_ptr<const platform::Sprite> AccountBindingScreen::RewardPicture(const model::GameCurrency& reward) {
  const net::GameClientModel* model = Model();
  const std::optional<std::string> key = model != nullptr ? model->GetRewardThumbnail(reward) : std::nullopt;
  // No model or no thumbnail key gives a null picture, which Setup then receives.
  if (!key) return nullptr;
  const GalleryPictures::List list =
      reward.currencyType == model::EnumName(model::GameCurrency::CurrencyType::BOARD_SKIN)
          ? GalleryPictures::List::BoardThumbnails
          : GalleryPictures::List::SkinThumbnails;
  return GalleryPictures::Find(list, *key);
}

void AccountBindingScreen::Fail(const std::string& status) {
  // Cleared at once, or OnUpdate would report the same failure again on the next update while the
  // popup is open.
  awaiting_ = Awaiting::Nothing;
  ForgetBinding();
  platform::Log::Warning("AccountBindingScreen - the binding failed: " + status);
  Message(kBindingFailed + status, &CloseWithEverythingAbove);
}

void AccountBindingScreen::ForgetBinding() {
  net::GameClientModel* model = Model();
  // Init, OnHide, Succeed and Fail all call this, so it has to bear being repeated and being
  // called without a model or device services, when it does nothing.
  if (model == nullptr || platform::DeviceServices::Current() == nullptr) return;
  for (const char* vendor : kBindingVendors) model->DeleteLoginData(vendor, kBinding);
}

// Static, so it can be handed to a popup as a plain function that holds no pointer to this screen.
void AccountBindingScreen::CloseWithEverythingAbove() {
  toolkit::UIScreenManager::PropagateScreenPop<AccountBindingScreen>();
}

void AccountBindingScreen::Message(const std::string& text, std::function<void()> ok) {
  // Where the scene has no popup, the text is not shown and ok is not called.
  if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) box->SetUp(text, std::move(ok));
}

}  // namespace lobby

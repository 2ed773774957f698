// The store and ad managers of the menu scene over the sandbox store and the stand-in
// ad network: set up once a run, their callbacks taken on the main thread, the store's
// failures on the result box, rewarded ads that complete once and only when watched,
// and the ad sample that no scene uses.
#include <gmock/gmock.h>

#include <thread>

#include "LobbyFixture.h"
#include "RecordingSocket.h"
#include "lobby/LobbyHooks.h"
#include "lobby/store/AdManager.h"
#include "lobby/store/AdmobManager.h"
#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/PurchasePromptScreen.h"
#include "lobby/store/StoreHooks.h"
#include "lobby/store/TabbyAdManager.h"
#include "lobby/store/TabbyIAPManager.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestExchangeCurrency.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponseLogin.h"
#include "platform/media/VideoDecoder.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/services/StandInAdOverlay.h"
#include "platform/ui/Button.h"
#include "tests/platform/media/SteadyVideos.h"
#include "toolkit/ChildDict.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

using Mode = platform::SandboxStore::Mode;

// Counts the set-ups it passes on to the sandbox.
class CountingStore final : public platform::StoreService {
 public:
  // The wrapped sandbox is borrowed, so it must outlive every call made through this wrapper.
  explicit CountingStore(platform::SandboxStore& inner) : inner_(inner) {}
  void Initialize(std::shared_ptr<platform::StoreListener> listener, std::vector<std::string> ids) override {
    // Counted before the call is passed on, so a set-up that the sandbox later refuses counts as
    // well.
    ++initializations;
    inner_.Initialize(std::move(listener), std::move(ids));
  }
  int initializations = 0;

 private:
  platform::SandboxStore& inner_;
};

// A test chooses its services by calling UseStore or UseAds before LoadMenu, so that they are
// current by the time the menu's managers look for them. A test that calls neither runs with no
// store and no ad network.
class PurchaseManagersTest : public LobbyFixture {
 protected:
  // The order matters. SetCurrent was given raw pointers, so both are cleared before the objects
  // behind them are freed. The base fixture goes down while the store and the network still exist,
  // and only then are they released.
  void TearDown() override {
    platform::StoreService::SetCurrent(nullptr);
    platform::AdNetwork::SetCurrent(nullptr);
    LobbyFixture::TearDown();
    store_.reset();
    network_.reset();
    // The decoder is installed through a static call, so one left behind by UseAds would carry
    // over into later tests.
    platform::VideoDecoder::Install(nullptr);
  }
  // The counting wrapper becomes the current store, so the managers' set-ups are counted, while
  // tests flush and inspect store_ directly. A second call in one test replaces the store but
  // names the same store.json.
  void UseStore(Mode mode) {
    store_ = std::make_unique<platform::SandboxStore>(folder_ / "store.json",
                                                      std::vector<platform::StoreProduct>{{"iap_wk_64_coins", "64 coins", 99}},
                                                      mode);
    counting_ = std::make_unique<CountingStore>(*store_);
    platform::StoreService::SetCurrent(counting_.get());
  }
  void UseAds(bool fill) {
    platform::VideoDecoder::Install(std::make_shared<platform::testing::SteadyVideos>(10));
    // The network asks this callback for a clip. With fill false it gets null, which the managers
    // report as the network's kNoFill error. The callback reads clip_ through the fixture, so the
    // network must not outlive it.
    network_ = std::make_unique<platform::StandInAdNetwork>("test ads", [this, fill] {
      return fill ? clip_ : nullptr;
    });
    platform::AdNetwork::SetCurrent(network_.get());
  }
  // Frames until the store's and the network's threads have answered.
  void Settle() {
    // Each round waits for the worker threads, then runs a frame in which the main thread takes
    // their answers. Such an answer can start new work, such as loading the next ad after a close,
    // so one round is not enough. Three is a fixed limit, not a wait until idle.
    for (int i = 0; i < 3; ++i) {
      if (store_) store_->Flush();
      if (network_) network_->Flush();
      Frames(1);
    }
  }
  // Dereferences the instance unchecked, so a menu with a living manager must be loaded first.
  TabbyIAPManager& Store() { return *TabbyIAPManager::Instance(); }

  std::unique_ptr<platform::SandboxStore> store_;
  std::unique_ptr<CountingStore> counting_;
  std::unique_ptr<platform::StandInAdNetwork> network_;
  // The payload is plain text rather than a video. It plays only because UseAds installs a test
  // decoder.
  std::shared_ptr<platform::VideoClip> clip_ =
      std::make_shared<platform::VideoClip>("Lesson", std::make_shared<std::string>("video"));
};

TEST_F(PurchaseManagersTest, TheStoreIsSetUpOnceARunAndAnswersOnTheMainThread) {
  UseStore(Mode::Approve);
  LoadMenu();
  Settle();
  ASSERT_NE(TabbyIAPManager::Instance(), nullptr);
  EXPECT_EQ(Store().status, IAPManagerStatus::Initialized);
  EXPECT_TRUE(log_.Contains("TabbyIAPManager - Initialized complete!"));
  // Loading the scene again brings a second manager with it. The first must survive and the copy
  // must go without setting the store up again, so both the set-up count and the object count stay
  // at 1.
  ASSERT_TRUE(runtime_->LoadScene("AllScreens").ok());
  Frames(12);
  Settle();
  EXPECT_EQ(counting_->initializations, 1) << "the reloaded menu's copy destroys itself";
  EXPECT_EQ(runtime_->FindObjectsOfType<TabbyIAPManager>(true).size(), 1u);

  // A purchase is held for the server, and stays in the store until it settles it.
  Store().PurchaseItem("iap_wk_64_coins");
  Settle();
  EXPECT_EQ(Store().exchangeID, "iap_wk_64_coins");
  // The manager's own count and the store's pending list must agree: with no server to answer, the
  // purchase stays open on both sides.
  EXPECT_EQ(Store().unsettledCount(), 1u);
  EXPECT_EQ(store_->PendingPurchases().size(), 1u);
}

// A definitive answer lets the purchase be settled with the store, so it must be one that a retry
// could not change. Timeouts, network errors and an empty status say nothing about the receipt.
// Calling one of them definitive would close a paid purchase that might never have been credited.
TEST_F(PurchaseManagersTest, OnlyAnswersThatCanNeverChangeSettleAForwardedReceipt) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"SUCCESS", true},           {"ERR_EXCHANGE_DUPLICATE_IAP_RECEIPT", true}, {"ERR_EXCHANGE_INVALID_IAP_RECEIPT", true},
      {"ERR_EXCHANGE_NOT_FOUND", true}, {"ERR_TIMEOUT", false},               {"ERR_NETWORK_ERROR", false},
      {"UNINITIALIZED", false},    {"", false}};
  for (const auto& [status, definitive] : cases) EXPECT_EQ(TabbyIAPManager::IsDefinitiveAnswer(status), definitive) << status;
}

TEST_F(PurchaseManagersTest, TheStoresRefusalsReachTheResultBox) {
  const std::vector<std::pair<Mode, std::string>> cases = {
      {Mode::Cancel, "Failed to purchase due to UserCancelled"},
      {Mode::Decline, "Failed to purchase due to PaymentDeclined"},
      {Mode::Fail, "Failed to purchase due to ERR_IAP_NOT_INITIALIZED"}};
  // Cancel and Decline let the set-up succeed and refuse the purchase itself. Fail refuses the
  // set-up, so the purchase ends with ERR_IAP_NOT_INITIALIZED instead of a store reason.
  for (const auto& [mode, message] : cases) {
    UseStore(mode);
    LoadMenu();
    Settle();
    Store().PurchaseItem("iap_wk_64_coins");
    Settle();
    EXPECT_EQ(CurrentName(), "PurchaseCompletedScreen") << message;
    EXPECT_EQ(LabelText("PurchaseCompletedScreen/Container/MessageLabel"), message);
    // A refused purchase leaves nothing to forward or to retry.
    EXPECT_EQ(Store().unsettledCount(), 0u);
    // The next case starts a fresh run.
    for (auto* manager : runtime_->FindObjectsOfType<TabbyIAPManager>(true)) runtime_->Destroy(manager->gameObject());
    // The destruction needs this frame. If the old manager were still there at the next LoadMenu,
    // the new copy would give way to it and the next mode would never be set up.
    Frames(1);
  }
  // This line comes from the Fail case, the only one whose set-up is refused.
  EXPECT_TRUE(log_.Contains("TabbyIAPManager - Initialized failed! error: PurchasingUnavailable"));
}

// The manager keeps a single completion. A later call replaces it even when that call itself
// fails, so the ad already playing pays the later caller: first stays 0 and second becomes 1.
TEST_F(PurchaseManagersTest, ARewardedAdCompletesOnceWhenWatchedAndOnlyTheLastCallersCompletion) {
  UseAds(true);
  LoadMenu();
  Settle();
  ASSERT_NE(TabbyAdManager::Instance(), nullptr);
  int first = 0, second = 0;
  std::vector<std::string> errors;
  auto onError = [&errors](const std::string& text) { errors.push_back(text); };
  TabbyAdManager::Instance()->ShowRewardedAds([&first] { ++first; }, onError);
  Frames(1);
  ASSERT_NE(runtime_->Find("StandInAd"), nullptr) << "the ad plays full window";
  TabbyAdManager::Instance()->ShowRewardedAds([&second] { ++second; }, onError);
  EXPECT_EQ(errors.size(), 1u) << "one ad at a time: the second finds none loaded";
  Frames(30);  // past its second
  // The video has ended by now, so this close counts as watched. The same click after only 3
  // frames, further down, does not.
  runtime_->Find("StandInAd/Close")->GetComponent<platform::Button>()->onClick.Invoke();
  Settle();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "the last completion replaced the first";
  // Cleared once it has run, so the same reward cannot be paid twice.
  EXPECT_EQ(TabbyAdManager::Instance()->onRewardedAdsCompleted, nullptr);

  // A fresh ad loaded after the close; closed early it earns nothing.
  TabbyAdManager::Instance()->ShowRewardedAds([&first] { ++first; }, onError);
  Frames(3);
  runtime_->Find("StandInAd/Close")->GetComponent<platform::Button>()->onClick.Invoke();
  Settle();
  EXPECT_EQ(first, 0);
  EXPECT_NE(TabbyAdManager::Instance()->onRewardedAdsCompleted, nullptr) << "kept after an early close";
}

// Two separate causes are told apart: a network that has no ad to give, and no AdmobManager to
// ask. Both errors arrive within the call itself, as no frame runs before they are checked.
TEST_F(PurchaseManagersTest, AdsThatCannotPlaySayWhy) {
  UseAds(false);
  LoadMenu();
  Settle();
  std::string error;
  TabbyAdManager::Instance()->ShowRewardedAds([] {}, [&error](const std::string& text) { error = text; });
  EXPECT_EQ(error, std::string("no ad could be loaded (") + platform::StandInAdNetwork::kNoFill + ")");

  // Only the driver goes; TabbyAdManager stays alive and has to notice that it is missing.
  runtime_->Destroy(AdmobManager::instance()->gameObject());
  Frames(1);
  TabbyAdManager::Instance()->ShowRewardedAds([] {}, [&error](const std::string& text) { error = text; });
  EXPECT_EQ(error, TabbyAdManager::kNoDriver);
}

TEST_F(PurchaseManagersTest, TheSampleAdManagerShowsTheTestUnitsAsTheyLoadAndIsPartOfNoScene) {
  UseAds(true);
  LoadMenu();
  Settle();
  EXPECT_TRUE(runtime_->FindObjectsOfType<AdManager>(true).empty()) << "attached to nothing";
  EXPECT_EQ(runtime_->FindObjectsOfType<platform::StandInAdOverlay>().size(), 0u);

  // As no scene carries the sample, it is attached by hand. It then needs a frame to start and
  // Settle for its loads to be answered.
  runtime_->CreateGameObject("Ad sample").AddComponent<AdManager>();
  Frames(1);
  Settle();
  EXPECT_TRUE(network_->initialized());
  EXPECT_TRUE(log_.ContainsSubstring(std::string("AdManager - banner failed to load: ") +
                                     platform::StandInAdNetwork::kNoBanners));
  EXPECT_TRUE(log_.Contains("AdManager - interstitial loaded, showing it"));
  EXPECT_TRUE(log_.Contains("AdManager - rewarded ad loaded, showing it"));
  const auto overlays = runtime_->FindObjectsOfType<platform::StandInAdOverlay>();
  ASSERT_EQ(overlays.size(), 2u) << "the interstitial and the rewarded ad play";
  Frames(30);  // both videos to their end
  // Both overlays have a child named Close, so the search is made inside each overlay; a lookup by
  // path could not tell them apart. An overlay without the button is skipped here, but the final
  // count of 0 would still catch it.
  for (auto* overlay : overlays) {
    if (platform::GameObject* close = toolkit::ChildDict::FindChild(overlay->gameObject(), "Close")) {
      close->GetComponent<platform::Button>()->onClick.Invoke();
    }
  }
  Settle();
  EXPECT_TRUE(log_.Contains("AdManager - rewarded ad: reward earned"));
  EXPECT_EQ(runtime_->FindObjectsOfType<platform::StandInAdOverlay>().size(), 0u);
}

// UseAds is not called, so no network is current. The prompt is set up before it is pushed, and
// the manager's error text appears after the popup's own prefix.
TEST_F(PurchaseManagersTest, TheWatchAdOfferWithoutAnAdNetworkSaysSoInTheMessageBox) {
  LoadMenu();
  auto* prompt = toolkit::UIScreenManager::Get<PurchasePromptScreen>();
  ASSERT_NE(prompt, nullptr);
  prompt->SetupWatchAd("20", nullptr, "WATCH_AD_FOR_COINS");
  toolkit::UIScreenManager::PushScreen(prompt);
  Frames(8);
  Click("PurchasePromptScreen", "YesButton");
  Frames(8);
  EXPECT_EQ(CurrentName(), "GenericPopupScreen");
  EXPECT_EQ(LabelText("GenericPopupScreen/Panel/Generic Text"), "Unable to play ads! Error: no ad network is available");
}

// A forwarded receipt answered by the network controller's reply dispatch, on a
// recording socket.
class ForwardedReceiptTest : public RecordedLobbyFixture {
 protected:
  // The hooks start as the lobby's own set, and only the store entry is replaced, so that replies
  // to a forwarded receipt reach the purchase manager. This is done before LogIn loads the menu
  // and connects.
  void SetUp() override {
    RecordedLobbyFixture::SetUp();
    net::NetworkHooks hooks = net::NetworkHooks::Of(std::make_shared<LobbyHooks>());
    hooks.store = std::make_shared<StoreHooks>();
    net::NetworkController::SetHooks(std::move(hooks));
    store_ = std::make_unique<platform::SandboxStore>(
        folder_ / "store.json", std::vector<platform::StoreProduct>{{"iap_wk_64_coins", "64 coins", 99}}, Mode::Approve);
    platform::StoreService::SetCurrent(store_.get());
  }
  void TearDown() override {
    platform::StoreService::SetCurrent(nullptr);
    RecordedLobbyFixture::TearDown();
    store_.reset();
  }
  // A failed assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  void LogIn() {
    ASSERT_NO_FATAL_FAILURE(LoadMenuAndConnect());
    auto player = std::make_shared<model::Player>();
    player->_id = "guest-1";
    player->playerName = "Cat0001";
    auto reply = std::make_shared<model::ResponseLogin>();
    reply->responseStatus = "SUCCESS";
    // The player travels inside the reply as compressed JSON, so the reply handler has to decode
    // it as it would a real one.
    reply->responsePlayerData = model::JsonUtil::CompressJsonAsString(*player);
    socket_->listener()->OnResponseLogin(nullptr, reply);
    Frames(2);
    ASSERT_TRUE(net::NetworkController::Instance()->IsConnectedAndAuthorized());
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      store_->Flush();
      Frames(1);
    }
  }
  // Picks the exchange requests out of everything sent so far, in sending order, so index 0 is the
  // first forward and index 1 the repeat. The pointers belong to the requests in sent_ and are
  // valid only while those are kept.
  std::vector<const model::RequestExchangeCurrency*> Forwarded() const {
    std::vector<const model::RequestExchangeCurrency*> out;
    for (const SentRequest& s : sent_) {
      if (auto* exchange = dynamic_cast<const model::RequestExchangeCurrency*>(s.request.get())) out.push_back(exchange);
    }
    return out;
  }
  void Answer(const model::RequestExchangeCurrency& request, const std::string& status) {
    auto reply = std::make_shared<model::ResponseExchangeCurrency>();
    // The request's own ID is copied so that the reply is matched to the receipt it answers.
    reply->requestID = request.requestID;
    reply->responseStatus = status;
    socket_->listener()->OnResponseMessage(nullptr, reply);
    Frames(2);
  }
  std::unique_ptr<platform::SandboxStore> store_;
};

TEST_F(ForwardedReceiptTest, AnAnswerThatSettlesNothingKeepsThePurchasePendingAndSaysSoThenItGoesAgain) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  Settle();
  TabbyIAPManager::Instance()->PurchaseItem("iap_wk_64_coins");
  Settle();
  ASSERT_EQ(Forwarded().size(), 1u);
  EXPECT_EQ(Forwarded()[0]->requestExchangeID, "iap_wk_64_coins");
  // A missing receipt is turned into an empty one, so both cases fail here.
  EXPECT_FALSE(Forwarded()[0]->requestIAPReceipt.value_or("").empty());

  // A busy server has decided nothing, so the purchase must stay open with the manager and with
  // the store while the player is told it is pending.
  Answer(*Forwarded()[0], "ERR_SERVER_BUSY");
  EXPECT_EQ(CurrentName(), "PurchaseCompletedScreen");
  EXPECT_EQ(LabelText("PurchaseCompletedScreen/Container/MessageLabel"),
            std::string(PurchaseCompletedScreen::kPending) + "ERR_SERVER_BUSY");
  EXPECT_EQ(TabbyIAPManager::Instance()->unsettledCount(), 1u);
  EXPECT_EQ(store_->PendingPurchases().size(), 1u) << "not confirmed to the store";
  Click("PurchaseCompletedScreen", "Container/OKButton");
  Frames(8);

  // The next run: the store delivers it again, it is forwarded once more and settles.
  for (auto* manager : runtime_->FindObjectsOfType<TabbyIAPManager>(true)) runtime_->Destroy(manager->gameObject());
  Frames(1);
  LoadMenu();
  Settle();
  // sent_ still holds the first run's request, so 2 means exactly one new forward.
  ASSERT_EQ(Forwarded().size(), 2u);
  Answer(*Forwarded()[1], "SUCCESS");
  EXPECT_EQ(store_->PendingPurchases().size(), 0u);
  EXPECT_EQ(TabbyIAPManager::Instance()->unsettledCount(), 0u);
  // rfind with position 0 returns 0 only when the text starts with the prefix, so this checks that
  // the box does not report a failure.
  EXPECT_NE(LabelText("PurchaseCompletedScreen/Container/MessageLabel").rfind("Failed to purchase", 0), 0u);
}

}  // namespace
}  // namespace lobby::testing

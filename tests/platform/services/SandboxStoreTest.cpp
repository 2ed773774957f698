// The sandbox store: its receipts, its modes, its pending transactions kept in the
// device's store file until confirmed and delivered again at the next start, its
// callbacks on its own thread, and its dialog in the window.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/Runtime.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/SandboxStoreDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using Mode = SandboxStore::Mode;

// Prices are in cents: the dialog test expects 499 to read "$4.99". Open also asks for
// iap_wk_3200_coins, which is left out here so that buying it must fail as unavailable.
std::vector<StoreProduct> Catalogue() {
  return {{"iap_wk_64_coins", "64 coins", 99}, {"iap_wk_320_coins", "320 coins", 499}};
}

// Records every callback and the thread it came on.
class Recorder final : public StoreListener {
 public:
  // What ProcessPurchase returns to the store. Pending leaves the purchase waiting for a
  // confirmation; a test that wants Complete sets it before opening the store.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;

  void OnInitializeFailed(StoreInitFailure reason) override { Note("init failed " + std::string(NameOf(reason))); }
  PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) override {
    // Note takes mutex_ itself and has to return before the lock below is taken, since a
    // std::mutex cannot be locked twice by one thread.
    Note("purchase " + purchase.productID);
    std::lock_guard lock(mutex_);
    purchases.push_back(purchase);
    return answer;
  }
  void OnPurchaseFailed(const std::string& productID, StorePurchaseFailure reason) override {
    Note("failed " + productID + " " + std::string(NameOf(reason)));
  }
  void OnInitialized(StoreController& c) override {
    // Stored before the event is noted, so a test that sees "initialized" also finds the
    // controller set. The pointer does not own the store and is good only while that store lives.
    controller = &c;
    Note("initialized");
  }

  // Returns a copy made under the lock, so the caller can compare it while the store's thread goes
  // on recording. The public vectors have no such guard; the tests read them after Flush.
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return events;
  }
  std::vector<StorePurchase> purchases;
  std::vector<std::thread::id> threads;
  StoreController* controller = nullptr;

 private:
  // Adds the event and its thread under one lock, so both vectors stay the same length and in the
  // same order.
  void Note(std::string event) {
    std::lock_guard lock(mutex_);
    events.push_back(std::move(event));
    threads.push_back(std::this_thread::get_id());
  }
  std::mutex mutex_;
  std::vector<std::string> events;
};

class SandboxStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time in separate folders.
    // Clearing the folder first removes what an earlier run with the same id may have left, so
    // each test starts without a store file.
    folder_ = std::filesystem::temp_directory_path() / ("sandbox-store-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ledger_ = folder_ / "store.json";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Flushes before returning, so the set-up result and any purchases delivered again are already
  // recorded. Opening twice within a test uses the same ledger_, which is how a restart of the
  // game is played out.
  std::unique_ptr<SandboxStore> Open(Mode mode, const std::shared_ptr<Recorder>& recorder) {
    auto store = std::make_unique<SandboxStore>(ledger_, Catalogue(), mode);
    store->Initialize(recorder, {"iap_wk_64_coins", "iap_wk_320_coins", "iap_wk_3200_coins"});
    store->Flush();
    return store;
  }
  // Reads the file from disk each time, so checks see what was really written and not the store's
  // memory. Parsing throws if the file is missing or malformed.
  nlohmann::json File() const {
    std::ifstream in(ledger_);
    return nlohmann::json::parse(in);
  }

  std::filesystem::path folder_;
  std::filesystem::path ledger_;
};

TEST_F(SandboxStoreTest, APurchaseIsDeliveredOnTheStoresThreadWithASandboxReceiptAndKeptUntilConfirmed) {
  auto recorder = std::make_shared<Recorder>();
  auto store = Open(Mode::Approve, recorder);
  store->InitiatePurchase("iap_wk_320_coins");
  store->Flush();
  ASSERT_THAT(recorder->Events(), ElementsAre("initialized", "purchase iap_wk_320_coins"));
  for (const auto& thread : recorder->threads) EXPECT_NE(thread, std::this_thread::get_id());

  const StorePurchase& purchase = recorder->purchases.at(0);
  const auto receipt = nlohmann::json::parse(purchase.receipt);
  EXPECT_EQ(receipt["store"], "Sandbox");
  EXPECT_EQ(receipt["productID"], "iap_wk_320_coins");
  EXPECT_EQ(receipt["transactionID"], purchase.transactionID);
  // Exactly the three fields checked above, so an added field fails here.
  EXPECT_EQ(receipt.size(), 3u);

  ASSERT_EQ(store->PendingPurchases().size(), 1u);
  EXPECT_EQ(File()["pending"].size(), 1u) << "written to the device before the game heard of it";
  // Masks out the read bit for other users: mode 0600 gives none, while 0644 would leave 0004 and
  // fail.
  EXPECT_EQ(std::filesystem::status(ledger_).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  // No Flush follows, so the confirmation must have left both the list and the file by the time
  // the call returns.
  store->ConfirmPendingPurchase(purchase.transactionID);
  EXPECT_TRUE(store->PendingPurchases().empty());
  EXPECT_TRUE(File()["pending"].empty());
}

TEST_F(SandboxStoreTest, WhatIsStillPendingIsDeliveredAgainAtTheNextStartOnlyUntilConfirmed) {
  // Kept outside the block as a copy, because the first recorder and its purchases are gone when
  // the ids are compared.
  std::string transaction;
  {
    auto recorder = std::make_shared<Recorder>();
    auto store = Open(Mode::Approve, recorder);
    store->InitiatePurchase("iap_wk_64_coins");
    store->Flush();
    transaction = recorder->purchases.at(0).transactionID;
  }  // the game ends before it confirms
  auto recorder = std::make_shared<Recorder>();
  auto store = Open(Mode::Approve, recorder);
  ASSERT_THAT(recorder->Events(), ElementsAre("initialized", "purchase iap_wk_64_coins"));
  EXPECT_EQ(recorder->purchases.at(0).transactionID, transaction);
  // Confirms through the controller handed to the listener, the way a game would, and before the
  // reset below ends the store it points to.
  recorder->controller->ConfirmPendingPurchase(transaction);
  // Ends the second store before the third opens, so the two never hold the same file at once.
  store.reset();

  auto third = std::make_shared<Recorder>();
  store = Open(Mode::Approve, third);
  EXPECT_THAT(third->Events(), ElementsAre("initialized")) << "confirmed: never delivered again";
}

TEST_F(SandboxStoreTest, APurchaseTheGameFinishesAtOnceIsNotKept) {
  auto recorder = std::make_shared<Recorder>();
  recorder->answer = PurchaseProcessingResult::Complete;
  auto store = Open(Mode::Approve, recorder);
  store->InitiatePurchase("iap_wk_64_coins");
  store->Flush();
  EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(SandboxStoreTest, ItsModesAndBadRequestsFailWithTheStoresReasons) {
  struct Case {
    Mode mode;
    std::string product;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {Mode::Decline, "iap_wk_64_coins", {"initialized", "failed iap_wk_64_coins PaymentDeclined"}},
      {Mode::Cancel, "iap_wk_64_coins", {"initialized", "failed iap_wk_64_coins UserCancelled"}},
      {Mode::Approve, "iap_wk_3200_coins", {"initialized", "failed iap_wk_3200_coins ProductUnavailable"}},
      {Mode::Approve, "no_such_pack", {"initialized", "failed no_such_pack ProductUnavailable"}},
      // A failed set-up leaves the store unable to sell.
      {Mode::Fail, "iap_wk_64_coins",
       {"init failed PurchasingUnavailable", "failed iap_wk_64_coins PurchasingUnavailable"}},
  };
  // The cases share one store file, each store ending with its turn of the loop. None leaves a
  // pending purchase, so no case starts with a delivery from the one before, and the full event
  // lists can be compared.
  for (const Case& c : cases) {
    auto recorder = std::make_shared<Recorder>();
    auto store = Open(c.mode, recorder);
    store->InitiatePurchase(c.product);
    store->Flush();
    EXPECT_EQ(recorder->Events(), c.events) << c.product;
    EXPECT_TRUE(store->PendingPurchases().empty());
  }
  EXPECT_EQ(SandboxStore::ModeNamed("decline"), Mode::Decline);
  // Names are matched by case: the capitalised form gives no mode.
  EXPECT_EQ(SandboxStore::ModeNamed("Approve"), std::nullopt);
}

TEST_F(SandboxStoreTest, AStoreFileThatDoesNotReadIsSetAsideNotOverwritten) {
  {
    // The inner block closes the stream, so the bad text is on disk before the store opens the
    // file.
    std::ofstream out(ledger_);
    out << "{not json";
  }
  auto recorder = std::make_shared<Recorder>();
  auto store = Open(Mode::Approve, recorder);
  EXPECT_THAT(recorder->Events(), ElementsAre("initialized"));
  EXPECT_TRUE(store->PendingPurchases().empty());
  store->InitiatePurchase("iap_wk_64_coins");
  store->Flush();
  // The old content moves to store.json.unreadable, byte for byte, while a new store.json takes
  // the next purchase.
  std::ifstream aside(ledger_.string() + ".unreadable");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{not json");
  EXPECT_EQ(File()["pending"].size(), 1u);
}

class SandboxStoreDialogTest : public SandboxStoreTest {
 protected:
  void SetUp() override {
    SandboxStoreTest::SetUp();
    UiComponents::Register(runtime_.registry());
  }
  // Gives null when the path finds no object or the object has no Button.
  Button* ButtonAt(const std::string& path) {
    GameObject* object = runtime_.Find(path);
    return object != nullptr ? object->GetComponent<Button>() : nullptr;
  }
  Runtime runtime_;
};

TEST_F(SandboxStoreDialogTest, TheDialogShowsTheProductAndItsPriceAndItsAnswerDecides) {
  auto recorder = std::make_shared<Recorder>();
  auto store = Open(Mode::Ask, recorder);
  store->InitiatePurchase("iap_wk_320_coins");
  runtime_.Step(0.016f);
  ASSERT_NE(runtime_.Find("SandboxStoreDialog"), nullptr);
  EXPECT_EQ(runtime_.Find("SandboxStoreDialog/Panel/Product")->GetComponent<Label>()->text(), "320 coins");
  EXPECT_EQ(runtime_.Find("SandboxStoreDialog/Panel/Price")->GetComponent<Label>()->text(), "$4.99");

  // The first purchase still waits for its answer, so a second is refused at once. That is why its
  // failure comes before the purchase of 320 coins in the events below.
  store->InitiatePurchase("iap_wk_64_coins");
  store->Flush();
  EXPECT_THAT(recorder->Events(), ElementsAre("initialized", "failed iap_wk_64_coins ExistingPurchasePending"));

  ButtonAt("SandboxStoreDialog/Panel/Buy")->onClick.Invoke();
  // The step lets the dialog act on the click and close; the Flush then waits for the store's
  // callback to be recorded.
  runtime_.Step(0.016f);
  store->Flush();
  EXPECT_EQ(runtime_.Find("SandboxStoreDialog"), nullptr) << "it closes on its answer";
  EXPECT_THAT(recorder->Events(), ElementsAre("initialized", "failed iap_wk_64_coins ExistingPurchasePending",
                                              "purchase iap_wk_320_coins"));

  // The 320 coins are bought but unconfirmed, and a new purchase may still begin: only an
  // unanswered dialog blocks one.
  store->InitiatePurchase("iap_wk_64_coins");
  runtime_.Step(0.016f);
  ButtonAt("SandboxStoreDialog/Panel/Cancel")->onClick.Invoke();
  runtime_.Step(0.016f);
  store->Flush();
  EXPECT_EQ(recorder->Events().back(), "failed iap_wk_64_coins UserCancelled");
  // The one left is the 320 coins, never confirmed here; the cancelled purchase adds nothing.
  EXPECT_EQ(store->PendingPurchases().size(), 1u);
}

}  // namespace
}  // namespace platform

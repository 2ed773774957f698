#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/toolkit/content/ContentFixture.h"
#include "toolkit/content/ChessPieceSetBundle.h"
#include "toolkit/content/ChessPieceSetLoader.h"
#include "toolkit/content/ChessPiecesDisplayContainer.h"
#include "toolkit/util/PointerInput.h"

namespace toolkit {
namespace {

using platform::testing::StepUntil;

class ChessPieceSetTest : public testing::ContentFixture {
 protected:
  void SetUp() override {
    // Sets are found through the catalogue, so it has to be read before a test asks for one.
    StartModManager();
    loader_ = &runtime_.CreateGameObject("CurrentChessPieceSet").AddComponent<ChessPieceSetLoader>();
    platform::GameObject& showcase = runtime_.CreateGameObject("Showcase");
    // One slot for each kind of piece. Slots() reports them in the order they are created here.
    for (int i = 0; i < 6; ++i) runtime_.CreateGameObject("Slot " + std::to_string(i), &showcase.transform());
    container_ = &showcase.AddComponent<ChessPiecesDisplayContainer>();
    runtime_.Step(0.016f);
  }

  // The names of the pieces under each slot, slot by slot ("" for an empty slot).
  std::vector<std::string> Slots() const {
    std::vector<std::string> out;
    for (platform::Transform* slot : container_->transform().children()) {
      std::string names;
      for (platform::Transform* piece : slot->children()) {
        // A piece marked for destruction can still hang under its slot until a later frame, so it
        // is not counted. Several pieces in one slot are joined, as in "a+b", which makes a double
        // placement visible.
        if (!piece->gameObject().destroyRequested()) names += (names.empty() ? "" : "+") + piece->gameObject().name();
      }
      out.push_back(names);
    }
    return out;
  }

  // The showcase's set name serves as the sign that the pieces have been placed.
  bool Shows(const std::string& set) {
    return StepUntil(runtime_, [&] { return container_->CurrentSetName == set; });
  }

  ChessPieceSetLoader* loader_ = nullptr;
  ChessPiecesDisplayContainer* container_ = nullptr;
};

TEST_F(ChessPieceSetTest, GetPieceMapsEachTypeToItsTemplate) {
  platform::ContentHandle load = loader_->LoadSet("Persian");
  ASSERT_TRUE(Finish(load));
  auto bundle = load.Result<ChessPieceSetBundle>();
  ASSERT_NE(bundle, nullptr) << load.status().message();
  // Types run from 1 for the pawn to 6 for the king, an order of their own that differs from both
  // the file and the slots.
  const std::pair<int, const char*> types[] = {{1, "pawn"}, {2, "knight"}, {3, "bishop"},
                                               {4, "rook"}, {5, "queen"}, {6, "king"}};
  for (const auto& [type, piece] : types) {
    ASSERT_NE(bundle->GetPiece(true, type), nullptr) << piece;
    EXPECT_EQ(bundle->GetPiece(true, type)->name(), std::string("Persian white ") + piece);
    EXPECT_EQ(bundle->GetPiece(false, type)->name(), std::string("Persian black ") + piece);
  }
  // The file lists bishop, king, knight and so on, which puts the king at index 1 although its
  // type is 6. GetPiece therefore has to map the type and cannot use it as an index.
  EXPECT_EQ(bundle->GetPiece(true, 6), bundle->WhitePieces[1].get());
  for (int outside : {0, 7, -1}) EXPECT_EQ(bundle->GetPiece(true, outside), nullptr) << outside;
  // The unknown renderer of the king was left out, the rest built.
  EXPECT_EQ(bundle->GetPiece(true, 6)->components().size(), 1u);
}

TEST_F(ChessPieceSetTest, TheSetHeldComesBackWithoutALoad) {
  platform::ContentHandle first = loader_->LoadSet("Persian");
  ASSERT_TRUE(Finish(first));
  EXPECT_EQ(loader_->CurrentSet, "Persian");
  // Taken after the first load has finished, so any read the second call started would show up as
  // a difference.
  const auto reads = content_.readsStarted();
  platform::ContentHandle again = loader_->LoadSet("Persian");
  EXPECT_TRUE(again.isDone());
  EXPECT_EQ(again.Result<ChessPieceSetBundle>(), first.Result<ChessPieceSetBundle>());
  EXPECT_EQ(content_.readsStarted(), reads);

  platform::LogCapture log;
  platform::ContentHandle other = loader_->LoadSet("Siamese");
  // Checked before stepping: the old set is released inside LoadSet itself, not when the new one
  // arrives.
  EXPECT_FALSE(first.valid());  // the held set was given back
  EXPECT_TRUE(log.Contains("Set Unload Completed Persian"));
  ASSERT_TRUE(Finish(other));
  EXPECT_EQ(loader_->CurrentSet, "Siamese");
  EXPECT_TRUE(log.Contains("ChessPieceSetLoader - Set Load Completed Siamese"));
}

TEST_F(ChessPieceSetTest, ANewerLoadSupersedesOneStillRunning) {
  platform::ContentHandle older = loader_->LoadSet("Persian");
  platform::ContentHandle newer = loader_->LoadSet("Siamese");
  // The second call releases the first while it is still running. The older handle says so at
  // once, and it stays without a result even after the newer load has finished.
  EXPECT_EQ(older.status().name(), "CONTENT_RELEASED");
  ASSERT_TRUE(Finish(newer));
  EXPECT_EQ(older.Result<ChessPieceSetBundle>(), nullptr);
  EXPECT_EQ(loader_->CurrentSet, "Siamese");
}

TEST_F(ChessPieceSetTest, AMissingSetFailsCleanly) {
  platform::LogCapture log;
  platform::ContentHandle load = loader_->LoadSet("Sphynx");
  // A missing set still ends its load, so waiting on the handle does not hang; only succeeded()
  // tells the difference.
  ASSERT_TRUE(Finish(load));
  EXPECT_FALSE(load.succeeded());
  EXPECT_TRUE(log.Contains("Asset ChessPieceSet_Sphynx not be found in Default"));
  EXPECT_EQ(loader_->CurrentSet, "");
}

TEST_F(ChessPieceSetTest, TheShowcasePlacesOnePiecePerSlotInSlotOrder) {
  container_->LoadSet("Persian", false);
  ASSERT_TRUE(Shows("Persian"));
  // Slots go bishop, rook, knight, queen, king, pawn.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Persian black bishop", "Persian black rook", "Persian black knight",
                                               "Persian black queen", "Persian black king", "Persian black pawn"}));
  // The same set in the same colour: nothing happens.
  platform::LogCapture log;
  container_->LoadSet("Persian", false);
  EXPECT_TRUE(log.Contains("Already loaded chess set, ignoring new load request"));
  // The other colour unloads and places again.
  container_->LoadSet("Persian", true);
  // The set name is "Persian" before and after the change, so the colour has to be part of the
  // condition.
  ASSERT_TRUE(StepUntil(runtime_, [&] { return container_->CurrentColor && container_->CurrentSetName == "Persian"; }));
  runtime_.Step(0.016f);
  EXPECT_EQ(Slots()[4], "Persian white king");
}

TEST_F(ChessPieceSetTest, OverlappingShowcaseLoadsPlaceOnlyTheNewest) {
  container_->LoadSet("Persian", true);
  container_->LoadSet("Siamese", true);
  ASSERT_TRUE(Shows("Siamese"));
  // The condition is never true, so this steps for the full 100 ms and gives the superseded
  // Persian load time to place its pieces if it wrongly could.
  StepUntil(runtime_, [] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Siamese white bishop", "Siamese white rook", "Siamese white knight",
                                               "Siamese white queen", "Siamese white king", "Siamese white pawn"}));
}

TEST_F(ChessPieceSetTest, UnloadingEmptiesEverySlot) {
  container_->LoadSet("Persian", true);
  ASSERT_TRUE(Shows("Persian"));
  // A second object under a slot goes too, not only the first.
  runtime_.CreateGameObject("Extra", &container_->transform().GetChild(0));
  EXPECT_EQ(Slots()[0], "Persian white bishop+Extra");
  container_->UnloadSet();
  runtime_.Step(0.016f);
  // The six slots themselves remain; only what was under them is gone.
  EXPECT_EQ(Slots(), std::vector<std::string>(6, ""));
  EXPECT_EQ(container_->CurrentSetName, "");
  EXPECT_EQ(loader_->CurrentSet, "");
}

TEST_F(ChessPieceSetTest, DraggingTurnsTheShowcaseAndLettingGoEasesItBack) {
  PointerInput::State pointer;
  PointerInput::SetReader([&] { return pointer; });
  pointer = {true, true, {100, 100}};
  runtime_.Step(0.016f);
  pointer = {false, true, {300, 100}};  // 200 pixels to the right
  runtime_.Step(0.016f);
  const platform::Quaternion turned = container_->transform().localRotation();
  const platform::Quaternion expected = platform::Quaternion::Euler({0, -50.0f, 0});  // a quarter degree a pixel
  EXPECT_NEAR(turned.y, expected.y, 1e-5f);
  EXPECT_NEAR(turned.w, expected.w, 1e-5f);
  pointer = {false, false, {300, 100}};
  for (int i = 0; i < 200; ++i) runtime_.Step(0.016f);
  const platform::Quaternion eased = container_->transform().localRotation();
  EXPECT_LT(std::fabs(eased.y), std::fabs(turned.y) * 0.2f);
  EXPECT_GT(std::fabs(eased.y), 0.0f);  // an exponential return: never quite there
  PointerInput::SetReader({});
}

}  // namespace
}  // namespace toolkit

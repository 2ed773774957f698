// The gallery and the store in the game's window against the stand-in server on
// loopback: a new guest's collections (owned, locked, hidden), a board's and a piece
// set's detail views (the set drawn in its showcase and turned by a drag), the store's featured, board and piece-set tabs, and a piece set
// and a board gained, picked in the lobby and played with in a match against the
// engine. Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

// Drives one new guest through gallery, store, lobby and match in a single long test, so each part
// starts from the screens and purchases the part before it left behind. Clicks go by scene path,
// and a step counts as done when the expected screen is current and its transition is over. What
// is drawn is judged by counting pixels of a known colour inside an element's rectangle, while
// prices, names and ownership are read from labels and the client model. Siamese and Crimson have
// to be gained before the lobby part, which picks them and then looks for their colours on the
// match board.
constexpr double kPatience = 30.0;   // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};
const match::Square kE2{4, 1};

// Screens are told apart by the name of their game object. With no current screen the answer is
// false, so this can be polled while screens change.
bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen;
}

platform::Vector3 TileCentre(match::Square square) {
  const match::ChessBoard* board = match::ChessBoard::Instance();
  // The board itself maps the square, so the point follows its placement in the match scene.
  // Without a board the result is the origin, which is no square's centre to rely on; the test
  // asks only after the match has started.
  return board != nullptr ? board->GridToWorldPosition(square) : platform::Vector3{};
}

class StoreWalkthroughTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
  // it in ASSERT_NO_FATAL_FAILURE, or the test would go on clicking on the wrong screen. The extra
  // second at the end lets the fade finish, so that a screenshot taken next shows the final
  // colours.
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  // The server's directory lies under the game's home and is created before the process starts.
  // The caller owns the process and has to hold the pointer for the whole test; as a local of the
  // test body it goes before the fixture's game does.
  std::unique_ptr<e2e::ServerProcess> StartServer() {
    std::filesystem::create_directories(game.home() / "server");
    return std::make_unique<e2e::ServerProcess>(game.home() / "server", 0, "");
  }
  GameDriver game;
};

// The generated pictures' colours (tools/content-gen).
const platform::Color kPersianDark{0.36f, 0.22f, 0.14f, 1.0f};
const platform::Color kSiameseWhite{0.85f, 0.90f, 0.96f, 1.0f};
const platform::Color kForestDark{184 / 255.0f, 102 / 255.0f, 46 / 255.0f, 1.0f};   // the palette's ginger
const platform::Color kDesertLight{234 / 255.0f, 196 / 255.0f, 140 / 255.0f, 1.0f};  // the palette's sand
const platform::Color kLockOrange{242 / 255.0f, 148 / 255.0f, 64 / 255.0f, 1.0f};
const platform::Color kOwnedGreen{70 / 255.0f, 150 / 255.0f, 80 / 255.0f, 1.0f};
const platform::Color kSaleRed{214 / 255.0f, 60 / 255.0f, 52 / 255.0f, 1.0f};
const platform::Color kShowcaseBackground{0.93f, 0.85f, 0.72f, 1.0f};  // the piece view's window

TEST_F(StoreWalkthroughTest, TheGalleryAndTheStoreShowEverySkinAndThePickedSkinsAreTheMatchs) {
  const auto server = StartServer();
  ASSERT_EQ(server->StartError(), "");
  ASSERT_TRUE(game.Start(server->Url()));
  platform::Runtime& runtime = game.runtime();
  ASSERT_TRUE(game.RunUntilStoreIsIn(kPatience)) << "no login, offers or pictures";
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  // Counts the pixels near a colour within one element. An element that is not drawn gives -1, so
  // it fails every \"more than\" check below instead of passing for an empty one.
  auto drawn = [&](const platform::Screenshot& shot, const std::string& path, platform::Color colour) {
    const auto rect = game.DrawnRect(path);
    return rect ? CountNear(shot, *rect, colour, 0.06f) : -1;
  };

  // The gallery: owned sets first, the offered one locked, Bengal (offered nowhere) hidden.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BottomBar/BottomBarMenu/GalleryButton", "GalleryScreen"));
  game.Shot("store_gallery");
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/GalleryScreen/ViewSkins", "SkinCollectionScreen"));
  const platform::Screenshot skins = game.Shot("store_skin_collection");
  const std::string skinList = "Canvas/SkinCollectionScreen/ChoiceList/";
  EXPECT_GT(drawn(skins, skinList + "Persian/Image", kPersianDark), 500) << "the owned set's picture";
  EXPECT_GT(drawn(skins, skinList + "Siamese/Lock", kLockOrange), 300) << "the offered set's lock";
  // Here a missing rectangle is the expected result: the entry must not be drawn at all, not
  // merely be locked.
  EXPECT_FALSE(game.DrawnRect(skinList + "Bengal")) << "a set offered nowhere is hidden";
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/SkinCollectionScreen/Btn Detailed View", "DetailedViewScreen_Pieces"));
  EXPECT_EQ(LabelText(runtime, "Canvas/DetailedViewScreen_Pieces/Chess Set Name"), "Persian Pieces");
  // The showcase's own camera draws the set into the window; a drag turns it.
  const std::string showcase = "Canvas/DetailedViewScreen_Pieces/ChessPiecesDisplayContainer/";
  // The screen opens before its models are there. The pawn's slot has no child until the set is
  // loaded, so a shot taken earlier could show an empty window.
  ASSERT_TRUE(game.RunUntil([&] { return runtime.Find(showcase + "store_pawn")->transform().childCount() > 0; }, kPatience))
      << "the set did not load";
  game.RunFor(kTransition);
  const platform::Screenshot still = game.Shot("store_piece_showcase");
  const auto window = game.DrawnRect("Canvas/DetailedViewScreen_Pieces/Showcase Window");
  ASSERT_TRUE(window);
  const int area = static_cast<int>(window->width * window->height);
  // Everything that is not background counts as a piece, whatever the set's colours. In a window
  // of 400 by 300 the area is 120000, and more than 6000 such pixels are required.
  const int pieces = area - CountNear(still, *window, kShowcaseBackground, 0.03f);
  EXPECT_GT(pieces, area / 20) << "no pieces drawn in the showcase";
  // The drag runs 240 pixels to the right and 60 down in 20 steps, and the pointer stays down
  // while the screenshot is taken. The release further on is at the same end point, so it adds no
  // movement of its own.
  game.DragHeld(window->center() - platform::Vector2{120, 0}, window->center() + platform::Vector2{120, 60}, 20);
  const platform::Screenshot turned = game.Shot("store_piece_showcase_turned");
  // The limit follows the size of the drawn set, not of the window: with 20000 piece pixels, more
  // than 10000 have to change. A large background thus does not hide a set that stood still.
  EXPECT_GT(CountChanged(still, turned, *window), pieces / 2) << "the drag did not turn the set";
  game.Release(window->center() + platform::Vector2{120, 60});
  ASSERT_TRUE(game.Click("Canvas/DetailedViewScreen_Pieces/Piece Selection Btn Container/Btn Knight"));
  // True once the knight's model is loaded and its scale is within 0.001 of 1.3. The narrow
  // tolerance makes the wait last until the growth has ended, so the detail shot does not catch it
  // halfway.
  auto knightInFront = [&] {
    const platform::GameObject* knight = runtime.Find("Canvas/DetailedViewScreen_Pieces/ChessPiecesDisplayContainer/store_knight");
    return knight != nullptr && knight->transform().childCount() > 0 &&
           std::abs(knight->transform().GetChild(0).localScale().x - 1.3f) < 1e-3f;
  };
  EXPECT_TRUE(game.RunUntil(knightInFront, kPatience)) << "the knight did not come to the front";
  const platform::Screenshot detail = game.Shot("store_piece_detail");
  EXPECT_GT(drawn(detail, "Canvas/DetailedViewScreen_Pieces/Chess Set Name", kInk), 30);
  // The same detail screen serves gallery and store. Opened from the gallery it must have no buy
  // button; opened from a store tile, later in this test, it must have one.
  EXPECT_FALSE(game.DrawnRect("Canvas/DetailedViewScreen_Pieces/Btn Buy")) << "the gallery sells nothing";
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/DetailedViewScreen_Pieces/Btn Back", "SkinCollectionScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/SkinCollectionScreen/Btn Back", "GalleryScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/GalleryScreen/ViewBoards", "BoardCollectionScreen"));
  const platform::Screenshot boards = game.Shot("store_board_collection");
  const std::string boardList = "Canvas/BoardCollectionScreen/ChoiceList/";
  EXPECT_GT(drawn(boards, boardList + "Forest/Board", kForestDark), 500);
  EXPECT_GT(drawn(boards, boardList + "Crimson/Lock", kLockOrange), 300);
  EXPECT_FALSE(game.DrawnRect(boardList + "Desert")) << "sold only in a bundle: hidden here";
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BoardCollectionScreen/Btn Select Board", "DetailedViewScreen_Board"));
  const platform::Screenshot board = game.Shot("store_board_detail");
  // The preview is far larger than a list tile, hence a limit of 5000 where the list entry needed
  // 500.
  EXPECT_GT(drawn(board, "Canvas/DetailedViewScreen_Board/ChessBoardPreview", kForestDark), 5000);
  EXPECT_FALSE(game.DrawnRect("Canvas/DetailedViewScreen_Board/Btn Buy"));

  // The store's three tabs.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BottomBar/BottomBarMenu/StoreButton", "StoreScreen"));
  const platform::Screenshot featured = game.Shot("store_featured");
  EXPECT_GT(drawn(featured, "Canvas/StoreScreen/StoreBrowser_Featured/BUNDLE_DESERT_SIAMESE/Image", kDesertLight), 500);
  EXPECT_EQ(LabelText(runtime, "Canvas/StoreScreen/StoreBrowser_Featured/PIECE_SKIN_SIAMESE/State/Not Owned/Amount"), "80");
  // A tab changes the content inside StoreScreen and opens no new screen, so there is no screen
  // name to wait for; a fixed pause covers the transition.
  ASSERT_TRUE(game.Click("Canvas/StoreScreen/Tab Btns/Btn Boards"));
  game.RunFor(kTransition);
  const platform::Screenshot boardTab = game.Shot("store_boards_tab");
  EXPECT_GT(drawn(boardTab, "Canvas/StoreScreen/StoreBrowser_Boards/Items Display/Display Container/Board", kForestDark), 2000);
  EXPECT_GT(drawn(boardTab, "Canvas/StoreScreen/StoreBrowser_Boards/Boards/Forest/Owned", kOwnedGreen), 300);
  ASSERT_TRUE(game.Click("Canvas/StoreScreen/Tab Btns/Btn Pieces"));
  game.RunFor(kTransition);
  const platform::Screenshot pieceTab = game.Shot("store_pieces_tab");
  EXPECT_GT(drawn(pieceTab, "Canvas/StoreScreen/StoreBrowser_Pieces/Pieces/Siamese/Sale", kSaleRed), 300);

  // Siamese bought from its featured tile: its detail view comes in front of the store,
  // its buy button asks, and the result box says what came.
  ASSERT_TRUE(game.Click("Canvas/StoreScreen/Tab Btns/Btn Featured"));
  game.RunFor(kTransition);
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/StoreScreen/StoreBrowser_Featured/PIECE_SKIN_SIAMESE", "DetailedViewScreen_Pieces"));
  EXPECT_EQ(LabelText(runtime, "Canvas/DetailedViewScreen_Pieces/Chess Set Name"), "Siamese Pieces");
  const platform::Screenshot offer = game.Shot("store_featured_detail");
  // The label's text could be right even with the store drawn over it. Only ink pixels in the
  // screenshot show that the view is really in front.
  EXPECT_GT(drawn(offer, "Canvas/DetailedViewScreen_Pieces/Chess Set Name", kInk), 30) << "the detail view is behind the store";
  EXPECT_EQ(LabelText(runtime, "Canvas/DetailedViewScreen_Pieces/Btn Buy/Amount"), "80");
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/DetailedViewScreen_Pieces/Btn Buy", "PurchasePromptScreen"));
  ASSERT_TRUE(game.Click("Canvas/PurchasePromptScreen/Container/YesButton"));
  // No transition pause is needed here, because the next checks read the label and the model and
  // not pixels.
  ASSERT_TRUE(game.RunUntil([] { return Showing("PurchaseCompletedScreen"); }, kPatience));
  EXPECT_EQ(LabelText(runtime, "Canvas/PurchaseCompletedScreen/Container/MessageLabel"), "Successfully purchased Siamese!");
  EXPECT_TRUE(net::GameClientModel::Instance()->player()->PlayerHasPieceSkin("Siamese"));
  // The box closes back onto the detail view the purchase started from, and that view must already
  // have dropped its buy button.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/PurchaseCompletedScreen/Container/OKButton", "DetailedViewScreen_Pieces"));
  EXPECT_FALSE(game.DrawnRect("Canvas/DetailedViewScreen_Pieces/Btn Buy")) << "an owned set is not sold again";
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/DetailedViewScreen_Pieces/Btn Back", "StoreScreen"));
  // The lessons' reward brings Crimson as well (its Siamese is owned already).
  net::NetworkController::Instance()->_RequestExchangeCurrency("TUTORIAL_REWARD", model::Text{});
  // Ownership in the model is awaited first and the result box second, so a timeout tells whether
  // the board or only its announcement failed to come.
  ASSERT_TRUE(game.RunUntil([] { return net::GameClientModel::Instance()->player()->PlayerHasBoardSkin("Crimson"); },
                            kPatience));
  // The featured tab stands behind the one in view and reports what came.
  ASSERT_TRUE(game.RunUntil([] { return Showing("PurchaseCompletedScreen"); }, kPatience));
  // The message names Crimson alone, although the reward also holds Siamese: a set already owned
  // is not announced as new.
  EXPECT_EQ(LabelText(runtime, "Canvas/PurchaseCompletedScreen/Container/MessageLabel"), "Successfully purchased Crimson!");
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/PurchaseCompletedScreen/Container/OKButton", "StoreScreen"));

  // Picked in the lobby, played in the match.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BottomBar/BottomBarMenu/PlayButton", "ModeSelectionScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/ModeSelectionScreen/AIBUTTON", "AIPlayerScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/AIPlayerScreen/SelectSkinBtn", "SkinSelectionScreen"));
  // Clicking an entry only marks it. The select button below confirms the choice and leads back to
  // the lobby screen, where the label must show the new name.
  ASSERT_TRUE(game.Click("Canvas/SkinSelectionScreen/ChoiceList/Siamese"));
  game.RunFor(kTransition);
  game.Shot("store_skin_picker");
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/SkinSelectionScreen/Btn Select Skin", "AIPlayerScreen"));
  EXPECT_EQ(LabelText(runtime, "Canvas/AIPlayerScreen/SelectSkinBtn/Selected Skin Name"), "Siamese");
  const platform::Screenshot lobby = game.Shot("store_lobby_with_siamese");
  EXPECT_GT(drawn(lobby, "Canvas/AIPlayerScreen/SelectSkinBtn/Selected Skin Image", kSiameseWhite), 500);
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/AIPlayerScreen/Select Board Btn", "BoardSelectionScreen"));
  ASSERT_TRUE(game.Click("Canvas/BoardSelectionScreen/ChoiceList/Crimson"));
  game.RunFor(kTransition);
  game.Shot("store_board_picker");
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BoardSelectionScreen/Btn Select Board", "AIPlayerScreen"));
  EXPECT_EQ(LabelText(runtime, "Canvas/AIPlayerScreen/Select Board Btn/Selected Board Name"), "Crimson");
  ASSERT_TRUE(game.Click("Canvas/AIPlayerScreen/Btn Start Game"));
  // Three things have to hold together: the match scene is loaded, all 32 pieces exist, and the
  // player's overlay is the current screen. Any one alone can come true while the rest is still
  // being set up.
  auto started = [&] {
    const match::ChessMatch* chess = match::ChessMatch::Instance();
    return runtime.GetSceneByName("InnerGame") != nullptr && chess != nullptr && chess->ChessPieceList.size() == 32 &&
           Showing("PlayerVersusOverlayScreen");
  };
  ASSERT_TRUE(game.RunUntil(started, kPatience)) << "the match did not start";
  game.RunFor(kTransition);
  const platform::Screenshot match = game.Shot("store_match_with_siamese");
  // Siamese's white is a cool white; the default set's is warm.
  const auto e2 = game.WindowPixelOf(TileCentre(kE2) + platform::Vector3{0, 0.3f, 0});
  ASSERT_TRUE(e2);
  const platform::Screenshot::Pixel pawn = match.At(static_cast<int>(e2->x), static_cast<int>(e2->y));
  // One pixel is enough because only the order of its channels matters. kSiameseWhite has blue
  // 0.96 over red 0.85, and shading that darkens both alike keeps blue ahead, whereas a warm white
  // has red ahead.
  EXPECT_GT(pawn.b, pawn.r) << "the white pawn is not drawn in the Siamese colours";
  // a3, an empty dark square: Crimson's dark red, not the default board's green.
  const auto a3 = game.WindowPixelOf(TileCentre(match::Square{0, 2}));
  ASSERT_TRUE(a3);
  const platform::Screenshot::Pixel square = match.At(static_cast<int>(a3->x), static_cast<int>(a3->y));
  // Red must be more than twice green: red 120 with green 50 passes, as 120 > 100, while any green
  // square fails.
  EXPECT_GT(square.r, 2 * square.g) << "the board is not drawn in the Crimson colours";
}

}  // namespace
}  // namespace app

// The menu scene: the start flow, the main menu, the bottom bar, the mode choice,
// the lobby's start of a match, and the small screens.
#include <gmock/gmock.h>

#include "LobbyFixture.h"
#include "lobby/AIPlayerScreen.h"
#include "lobby/ChessBoardPreview.h"
#include "lobby/MainScreen.h"
#include "model/codec/CodecUtil.h"
#include "model/config/ConfigCurrency.h"
#include "model/config/GameConfig.h"
#include "model/request/RequestJoinTable.h"
#include "model/response/ResponseLogin.h"
#include "net/OuterGameOptions.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ToggleButton.h"

namespace lobby::testing {
namespace {

using ::testing::ElementsAre;
using net::OuterGameOptions;

// Drives the menu scene through its buttons and reads the result from labels, sprites, the screen
// stack, the cached join request and the recorded analytics.
class LobbyScreensTest : public LobbyFixture {
 protected:
  // Null when the object is missing or hidden, since the runtime's Find passes over inactive
  // objects. Use it to change a label; LabelText is the one for comparing texts.
  platform::Label* Label(const std::string& path) {
    platform::GameObject* object = runtime_->Find("Canvas/" + path);
    return object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
  }
  toolkit::ToggleButton* Toggle(const std::string& path) {
    platform::GameObject* object = runtime_->Find("Canvas/" + path);
    return object != nullptr ? object->GetComponent<toolkit::ToggleButton>() : nullptr;
  }
  // Takes the player's way in, so the mode button sets VersusAI and reports its event. The push
  // gets 8 frames, 0.4 s, to finish before a test clicks in the lobby.
  void OpenLobby(bool versusAI) {
    Click("BottomBar", "PlayButton");
    Frames(2);
    Click("ModeSelectionScreen", versusAI ? "AIBUTTON" : "VERSUS BUTTON");
    Frames(8);
  }
  // The join request the lobby left, after its start and the scene switch.
  const model::RequestJoinTable* StartGame() {
    Click("AIPlayerScreen", "Btn Start Game");
    Frames(10);  // the 0.3 s wait, then the switch
    // The request belongs to the model's cache and is good until that is replaced. It is null if
    // the lobby refused to start and nothing was cached before. The 10 frames make 0.5 s, enough
    // for the wait and the switch.
    return model().cachedRequestJoinTable().get();
  }
  // The sprite an image of the lobby shows.
  std::string Sprite(const std::string& path) const {
    // The path is relative to the lobby screen. A missing image gives a text naming the path, and
    // an image without a sprite gives an empty string, so the two can be told apart.
    platform::GameObject* object = runtime_->Find("Canvas/AIPlayerScreen/" + path);
    const auto* image = object != nullptr ? object->GetComponent<platform::Image>() : nullptr;
    if (image == nullptr) return "<no image at " + path + ">";
    return image->sprite != nullptr ? image->sprite->name : std::string();
  }
  bool InMatchScene() const { return runtime_->Find("MatchMarker") != nullptr; }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics_.events()) names.push_back(event.name);
    return names;
  }
};

TEST_F(LobbyScreensTest, TheMenuOpensOnTheMainScreenAlone) {
  LoadMenu();
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
  EXPECT_TRUE(runtime_->Find("Canvas/MainScreen") != nullptr);
  EXPECT_EQ(runtime_->Find("Canvas/AIPlayerScreen"), nullptr) << "hidden screens are inactive";
}

TEST_F(LobbyScreensTest, EveryPictureTheMenuNamesIsInTheGeneratedContent) {
  LoadMenu();
  int named = 0;
  // The two mode pictures sit on a screen that is hidden at this point, so the search has to take
  // in inactive objects too.
  for (const platform::Image* image : runtime_->FindObjectsOfType<platform::Image>(true)) {
    if (image->sprite == nullptr || image->sprite->name.empty()) continue;
    ++named;
    EXPECT_TRUE(toolkit::ModManager::GetAssetLocation(image->sprite->name).has_value()) << image->sprite->name;
  }
  // Without a lower bound the test would pass on a scene where no image names a sprite.
  EXPECT_GE(named, 8);  // the logo, the avatar, the two modes, the four bar icons
}

TEST_F(LobbyScreensTest, WithoutAGameServerTheMainScreenSaysItIsOffline) {
  LoadMenu();
  EXPECT_EQ(LabelText("MainScreen/Connection Status"), MainScreen::kOffline);
}

TEST_F(LobbyScreensTest, AfterALobbyMatchTheMenuOpensTheLobbyOverTheModeChoice) {
  // SetUp clears these options and the start-up reads them, so they are set between the two.
  OuterGameOptions::ScreenToReturnToFromInnerGame = "AIPlayerScreen";
  OuterGameOptions::VersusAI = true;
  LoadMenu();
  EXPECT_THAT(StackNames(), ElementsAre("ModeSelectionScreen", "AIPlayerScreen"));
  EXPECT_EQ(LabelText("AIPlayerScreen/Title"), "AI LOBBY");
  Click("AIPlayerScreen", "Btn Back");
  Frames(8);
  // Back removes the lobby and uncovers the mode choice that was put beneath it, not the main
  // screen.
  EXPECT_THAT(StackNames(), ElementsAre("ModeSelectionScreen"));
  EXPECT_EQ(CurrentName(), "ModeSelectionScreen");
}

TEST_F(LobbyScreensTest, TheModeChoiceOpensTheLobbyAndReportsItWithoutAPlayer) {
  LoadMenu();
  OpenLobby(true);
  EXPECT_TRUE(OuterGameOptions::VersusAI);
  EXPECT_THAT(StackNames(), ElementsAre("ModeSelectionScreen", "AIPlayerScreen"));
  EXPECT_EQ(LabelText("AIPlayerScreen/Title"), "AI LOBBY");
  EXPECT_NE(runtime_->Find("Canvas/AIPlayerScreen/Versus AI Container"), nullptr);
  // Find gives null for an inactive object, so this says that the other mode's container is
  // hidden.
  EXPECT_EQ(runtime_->Find("Canvas/AIPlayerScreen/Versus Player Container"), nullptr);
  // ASSERT rather than EXPECT, because the next line indexes the first event.
  ASSERT_THAT(EventNames(), ElementsAre("play_vs_ai"));
  EXPECT_EQ(analytics_.events()[0].Get("player_id"), "") << "no player yet: an empty id";

  // The player arrives between the two choices, so the second event must carry an id that the
  // first could not have.
  GivePlayer("p-42", "Tabby");
  Click("AIPlayerScreen", "Btn Back");
  Frames(8);
  Click("ModeSelectionScreen", "VERSUS BUTTON");
  Frames(8);
  EXPECT_FALSE(OuterGameOptions::VersusAI);
  EXPECT_EQ(LabelText("AIPlayerScreen/Title"), "PLAYER LOBBY");
  EXPECT_EQ(runtime_->Find("Canvas/AIPlayerScreen/Versus AI Container"), nullptr);
  EXPECT_NE(runtime_->Find("Canvas/AIPlayerScreen/Versus Player Container"), nullptr);
  // Events add up over the test: the engine's event stays at index 0 and the new one is read at
  // index 1.
  ASSERT_THAT(EventNames(), ElementsAre("play_vs_ai", "play_vs_player"));
  EXPECT_EQ(analytics_.events()[1].Get("player_id"), "p-42");
}

TEST_F(LobbyScreensTest, StartingAgainstTheEngineCachesTheJoinRequestOfTheColourLabel) {
  struct Case {
    const char* colourLabel;
    std::int32_t colour;
  };
  // RANDOM is not a state of the toggle, which holds WHITE and BLACK, so the loop writes the label
  // itself. The request must follow the label's text: WHITE gives 1, BLACK 2 and RANDOM 0.
  for (const Case& c : {Case{"WHITE", 1}, Case{"BLACK", 2}, Case{"RANDOM", 0}}) {
    SCOPED_TRACE(c.colourLabel);
    // The round before left "AIPlayerScreen" here, and the menu would then open on the lobby
    // instead of the main screen.
    OuterGameOptions::ScreenToReturnToFromInnerGame.clear();
    // Otherwise the three events of the round before would still be in the list compared below.
    analytics_.Clear();
    LoadMenu();
    OpenLobby(true);
    Label("AIPlayerScreen/Versus AI Container/Choose Color Btn/Label")->SetText(c.colourLabel);
    // The expected level is MEDIUM in all three rounds, so the toggle must start at EASY after
    // each load. If it went on from the last round's MEDIUM, this click would give HARD.
    Click("AIPlayerScreen", "Difficulty Level Btn");  // EASY -> MEDIUM
    const model::RequestJoinTable* request = StartGame();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->requestLobbyType, model::Lobby::LobbyType::BOT);
    EXPECT_EQ(request->requestLobbyNum, 1);
    EXPECT_EQ(request->requestColour, c.colour);
    EXPECT_EQ(OuterGameOptions::DifficultyLevel, "MEDIUM");
    EXPECT_EQ(OuterGameOptions::ScreenToReturnToFromInnerGame, "AIPlayerScreen");
    EXPECT_TRUE(InMatchScene());
    // The mode is reported on entering the lobby, the skin and the board on starting the match, in
    // that order.
    EXPECT_THAT(EventNames(), ElementsAre("play_vs_ai", "chess_skin_used", "chess_board_used"));
    EXPECT_EQ(analytics_.events()[1].Get("chess_skin_name"), OuterGameOptions::SelectedSkinName);
    EXPECT_EQ(analytics_.events()[2].Get("chess_board_name"), OuterGameOptions::SelectedBoardName);
  }
}

TEST_F(LobbyScreensTest, TheDifficultyToggleHoldsTheEngineLevels) {
  LoadMenu();
  OpenLobby(true);
  toolkit::ToggleButton* difficulty = Toggle("AIPlayerScreen/Versus AI Container/Difficulty Level Btn");
  ASSERT_NE(difficulty, nullptr);
  // The order counts as well as the names, since a click moves to the next state.
  EXPECT_THAT(difficulty->States, ElementsAre("EASY", "MEDIUM", "HARD"));
  EXPECT_THAT(Toggle("AIPlayerScreen/Versus AI Container/Choose Color Btn")->States, ElementsAre("WHITE", "BLACK"));
}

TEST_F(LobbyScreensTest, StartingAgainstAPlayerCachesANormalTableAndClearsTheFriend) {
  LoadMenu();
  // A match against a person is refused without a player, so one is given before the start.
  GivePlayer("p-1", "Tabby");
  // Leaves an old friend invitation in the cache. The start must replace its FRIEND request with a
  // NORMAL one and drop the friend's id; with an empty cache the second check would prove nothing.
  model().SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::FRIEND, 1, 0),
                                    std::string("friend-9"));
  OpenLobby(false);
  const model::RequestJoinTable* request = StartGame();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->requestLobbyType, model::Lobby::LobbyType::NORMAL);
  EXPECT_EQ(request->requestLobbyNum, 1);
  EXPECT_EQ(request->requestColour, 0);
  EXPECT_EQ(OuterGameOptions::DifficultyLevel, "HUMAN");
  EXPECT_FALSE(model().cachedInviteFriendID().has_value());
  EXPECT_TRUE(InMatchScene());
}

TEST_F(LobbyScreensTest, StartingAgainstAPlayerBeforeTheLoginRefusesWithAMessage) {
  LoadMenu();
  OpenLobby(false);
  // The model is new in this test and nothing was cached, so null means that the lobby made no
  // request.
  EXPECT_EQ(StartGame(), nullptr);
  EXPECT_FALSE(InMatchScene());
  EXPECT_EQ(CurrentName(), "GenericPopupScreen");
  EXPECT_EQ(LabelText("GenericPopupScreen/Panel/Generic Text"), std::string(AIPlayerScreen::kNotLoggedIn));
  Click("GenericPopupScreen", "OkButton");
  Frames(8);
  EXPECT_EQ(CurrentName(), "AIPlayerScreen") << "the lobby stays usable";
}

TEST_F(LobbyScreensTest, WithoutAServerAMatchAgainstTheEngineRefusesWithAMessage) {
  LoadMenu();
  runtime_->Destroy(*runtime_->Find("GameClientModel"));  // the game without a server has none
  Frames(1);
  OpenLobby(true);
  // StartGame is not used here: it ends by reading model(), which dereferences the instance that
  // was just destroyed. The click and the frames are written out instead.
  Click("AIPlayerScreen", "Btn Start Game");
  Frames(10);
  EXPECT_FALSE(InMatchScene());
  EXPECT_EQ(CurrentName(), "GenericPopupScreen");
  EXPECT_EQ(LabelText("GenericPopupScreen/Panel/Generic Text"), std::string(AIPlayerScreen::kNoServer));
  Click("GenericPopupScreen", "OkButton");
  Frames(8);
  EXPECT_EQ(CurrentName(), "AIPlayerScreen") << "the lobby stays usable";
}

TEST_F(LobbyScreensTest, TheColourToggleRedrawsThePreviewInTheChosenColour) {
  LoadMenu();
  OpenLobby(true);
  // The scene shows the default set from the white side until then.
  EXPECT_EQ(Sprite("ChessBoardPreview/MyPieces"), "Yourself_Persian_White");
  Click("AIPlayerScreen", "Choose Color Btn");  // WHITE -> BLACK
  // The pictures load on a worker, so this waits on the real clock. The opponent is drawn in the
  // other colour: choosing BLACK gives "Yourself_Persian_Black" against "Opponent_Persian_White".
  EXPECT_TRUE(RunUntil([&] { return Sprite("ChessBoardPreview/MyPieces") == "Yourself_Persian_Black"; }));
  EXPECT_EQ(Sprite("ChessBoardPreview/OpponentPieces"), "Opponent_Persian_White");
  EXPECT_EQ(Sprite("ChessBoardPreview/MyPieces"), "Yourself_Persian_Black");
  Click("AIPlayerScreen", "Choose Color Btn");  // BLACK -> WHITE
  EXPECT_TRUE(RunUntil([&] { return Sprite("ChessBoardPreview/MyPieces") == "Yourself_Persian_White"; }));
  // Only the player's own pieces are waited for; the opponent's picture must have changed by the
  // time they have.
  EXPECT_EQ(Sprite("ChessBoardPreview/OpponentPieces"), "Opponent_Persian_Black");
  EXPECT_EQ(Sprite("ChessBoardPreview/MyPieces"), "Yourself_Persian_White");
}

TEST_F(LobbyScreensTest, APreviewThatDoesNotLoadIsLoggedAndKeepsThePicture) {
  LoadMenu();
  OpenLobby(true);
  // Changed after the lobby has opened, so the Persian pictures are already showing and the next
  // redraw is the first to ask for this set.
  OuterGameOptions::SelectedSkinName = "Manx";  // no such set in the content
  log_.Clear();
  Click("AIPlayerScreen", "Choose Color Btn");
  Frames(8);
  // The names are built from side, set and colour. The click chose BLACK, so the failed loads are
  // the opponent in white and the player in black.
  EXPECT_TRUE(log_.Contains(std::string(ChessBoardPreview::kLoadFailed) + "Opponent_Manx_White"));
  EXPECT_TRUE(log_.Contains(std::string(ChessBoardPreview::kLoadFailed) + "Yourself_Manx_Black"));
  // The old picture stays as it was, colour included: still the black opponent of the view from
  // the white side.
  EXPECT_EQ(Sprite("ChessBoardPreview/OpponentPieces"), "Opponent_Persian_Black");
}

TEST_F(LobbyScreensTest, TheLobbyShowsTheChosenSetAndBoardWhenItGetsTheFocus) {
  // Name and sprite are separate choices: the name goes into the label and the names of the piece
  // pictures, while the sprite is what the button shows.
  OuterGameOptions::SelectedSkinName = "Siamese";
  OuterGameOptions::SelectedSkinSprite = "Skin_Siamese";
  OuterGameOptions::SelectedBoardName = "Forest";
  OuterGameOptions::SelectedBoardSprite = "Board_Forest";
  LoadMenu();
  OpenLobby(true);
  EXPECT_TRUE(RunUntil([&] { return Sprite("ChessBoardPreview/MyPieces") == "Yourself_Siamese_White"; }));
  EXPECT_EQ(LabelText("AIPlayerScreen/SelectSkinBtn/Selected Skin Name"), "Siamese");
  EXPECT_EQ(Sprite("SelectSkinBtn/Selected Skin Image"), "Skin_Siamese");
  EXPECT_EQ(LabelText("AIPlayerScreen/Select Board Btn/Selected Board Name"), "Forest");
  EXPECT_EQ(Sprite("Select Board Btn"), "Board_Forest");
  // The board's sprite appears twice, on the select button and as the background of the preview.
  EXPECT_EQ(Sprite("ChessBoardPreview"), "Board_Forest");
  EXPECT_EQ(Sprite("ChessBoardPreview/OpponentPieces"), "Opponent_Siamese_Black");
  EXPECT_EQ(Sprite("ChessBoardPreview/MyPieces"), "Yourself_Siamese_White");
}

TEST_F(LobbyScreensTest, TheBottomBarChangesScreensButNotToTheOneShown) {
  LoadMenu();
  log_.Clear();
  // Home is already showing, so the click must neither push a second main screen nor log a failed
  // lookup.
  Click("BottomBar", "HomeButton");
  Frames(2);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
  EXPECT_FALSE(log_.ContainsSubstring("Could not find screen"));
  Click("BottomBar", "PlayButton");
  Frames(2);
  // The stack holds the new screen alone: the bar replaces what was there, so Back has nothing to
  // return to.
  EXPECT_THAT(StackNames(), ElementsAre("ModeSelectionScreen"));
  Click("BottomBar", "PlayButton");
  Frames(2);
  EXPECT_THAT(StackNames(), ElementsAre("ModeSelectionScreen"));
  Click("BottomBar", "StoreButton");
  Frames(2);
  EXPECT_THAT(StackNames(), ElementsAre("StoreScreen"));
  Click("BottomBar", "GalleryButton");
  Frames(2);
  EXPECT_THAT(StackNames(), ElementsAre("GalleryScreen"));
  EXPECT_FALSE(log_.ContainsSubstring("Could not find screen"));
  Click("BottomBar", "HomeButton");
  Frames(2);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
}

TEST_F(LobbyScreensTest, RenameIsOfferedByTheRightsAndTheCoins) {
  struct Case {
    const char* name;
    bool canRename;
    bool freeRename;
    std::int64_t coins;
    const char* message;  // null: the rename screen is asked for
  };
  const std::int64_t cost = 50;
  // The right to rename comes first: without it, 1000 coins do not help. A free rename ignores the
  // coins. Otherwise the coins must reach the cost, so 50 of 50 is enough and 49 is refused.
  for (const Case& c : {Case{"not allowed, rich", false, false, 1000, MainScreen::kNotAllowedToRename},
                        Case{"free, no coins", true, true, 0, nullptr}, Case{"coins equal", true, false, cost, nullptr},
                        Case{"one coin short", true, false, cost - 1, MainScreen::kNotEnoughCoinsToRename}}) {
    SCOPED_TRACE(c.name);
    LoadMenu();
    model::ResponseLogin login;
    // The login reply carries the game's settings as compressed JSON, so the cost reaches the main
    // screen the way a real reply would bring it, through the model.
    login.responseGameConfigData = *model::CodecUtil::CompressAsString(
        R"({"configCurrency":{"configRenameCoinCost":)" + std::to_string(cost) + "}}");
    ASSERT_TRUE(model().UpdateWithResponseLogin(login).ok());
    auto player = GivePlayer("p-1", "Tabby");
    // The player is shared with the model, so setting the fields after GivePlayer is enough; the
    // click reads them.
    player->playerCanRename = c.canRename;
    player->playerFreeRename = c.freeRename;
    player->playerCoins = c.coins;
    log_.Clear();
    Click("MainScreen", "Profile/Button");
    Frames(2);
    if (c.message != nullptr) {
      EXPECT_EQ(CurrentName(), "GenericPopupScreen");
      EXPECT_EQ(LabelText("GenericPopupScreen/Panel/Generic Text"), c.message);
    } else {
      EXPECT_EQ(CurrentName(), "ChangeUserNameScreen");
    }
  }
}

TEST_F(LobbyScreensTest, TheMenuSceneKeepsTheSessionOptionsPlayerUpToDate) {
  LoadMenu();
  auto player = std::make_shared<model::Player>();
  player->_id = "p-4";
  // GivePlayer is avoided here because it writes the session option itself; with the model alone
  // updated, the scene's listener must have done it.
  model().UpdatePlayer(player);
  EXPECT_EQ(OuterGameOptions::Player, player) << "the scene's OuterGameOptions listens to the client model";
}

TEST_F(LobbyScreensTest, RenameDoesNothingBeforeAPlayerIsKnown) {
  LoadMenu();
  Click("MainScreen", "Profile/Button");
  Frames(2);
  // With no player there are no rights or coins to judge, so the click opens neither the rename
  // screen nor a message.
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
}

TEST_F(LobbyScreensTest, PlayerUpdatedShowsANewNameAndLeavesAnUnchangedOneAlone) {
  LoadMenu();
  GivePlayer("p-1", "Whiskers");
  // Checked without a frame in between: the label must change during the model's update.
  EXPECT_EQ(LabelText("MainScreen/Username"), "Whiskers");
  EXPECT_EQ(OuterGameOptions::PlayerUserName, "Whiskers");
  // A marker value. If the second update wrote the name again, even the same one, the marker would
  // be gone.
  OuterGameOptions::PlayerUserName = "set elsewhere";
  GivePlayer("p-1", "Whiskers");
  EXPECT_EQ(OuterGameOptions::PlayerUserName, "set elsewhere") << "the same name is not set again";
}

TEST_F(LobbyScreensTest, TheMenuLoadedAgainShowsTheKnownPlayer) {
  // Set in the session options alone, with nothing given to the client model, so the name must
  // come from there while the screen starts, without an update event.
  OuterGameOptions::Player = std::make_shared<model::Player>();
  OuterGameOptions::Player->playerBaseName = "Mittens";
  LoadMenu();
  EXPECT_EQ(LabelText("MainScreen/Username"), "Mittens");
}

TEST_F(LobbyScreensTest, TheSmallScreensClose) {
  LoadMenu();
  for (const char* screen : {"PromoPopUp", "PrivacyPolicyScreen", "QuitScreen"}) {
    SCOPED_TRACE(screen);
    toolkit::UIScreenManager::PushScreen(screen);
    Frames(8);
    EXPECT_EQ(CurrentName(), screen);
    // The three screens name their closing buttons differently: "Btn Close", "CloseButton" and, on
    // the quit screen, "CancelButton".
    Click(screen, std::string(screen) == "PromoPopUp" ? "Btn Close" : std::string(screen) == "QuitScreen" ? "CancelButton" : "CloseButton");
    Frames(8);
    // Checked inside the loop, so the next screen opens over the main screen alone.
    EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
  }
  toolkit::UIScreenManager::PushScreen("QuitScreen");
  Frames(8);
  Click("QuitScreen", "YesButton");
  Frames(2);
  EXPECT_EQ(CurrentName(), "QuitScreen") << "confirming does nothing";
}

}  // namespace
}  // namespace lobby::testing

// The gallery, the pickers, the detail views and the store tabs in the menu scene,
// with picture lists and offers made for each case.
#include <gmock/gmock.h>

#include <memory>

#include "LobbyFixture.h"
#include "lobby/store/BoardCollectionScreen.h"
#include "lobby/store/BoardSelectionScreen.h"
#include "lobby/store/DetailedViewScreen_Board.h"
#include "lobby/store/DetailedViewScreen_Pieces.h"
#include "lobby/store/DetailedViewScreen_Set.h"
#include "lobby/store/SkinCollectionScreen.h"
#include "lobby/store/SkinSelectionScreen.h"
#include "lobby/store/StoreBrowser_Boards.h"
#include "lobby/store/StoreBrowser_Featured.h"
#include "lobby/store/StoreBrowser_Pieces.h"
#include "lobby/store/StoreOffer.h"
#include "lobby/store/StoreScreen.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponsePlayerCurrencyExchanges.h"
#include "net/OuterGameOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/content/ChessPiecesDisplayContainer.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby::testing {
namespace {

using ::testing::ElementsAre;
using model::ConfigCurrency;
using net::OuterGameOptions;
using toolkit::UIScreenManager;

// Makes one small texture per name, called prefix plus name, so "Forest" under "board_btn_"
// becomes "board_btn_Forest". An empty list of names gives a list object without pictures, not a
// null one; the featured list of most cases is made that way.
std::shared_ptr<toolkit::AddressableAssetList> List(const std::string& prefix, const std::vector<std::string>& names) {
  auto list = std::make_shared<toolkit::AddressableAssetList>();
  for (const std::string& name : names) {
    auto texture = std::make_shared<platform::Texture>();
    texture->name = prefix + name;
    texture->width = texture->height = 2;
    // The 16 values fill 2 x 2 pixels at four each, so the size on the line above and this count
    // have to change together.
    texture->pixels.assign(16, 200);
    list->AssetList.push_back(texture);
  }
  // Comes after the loop, when the textures are already in AssetList, and gets the same prefix
  // they were named with.
  list->GenerateSpriteList(prefix, "");
  return list;
}

// Builds an offer as the server would send it. The cost is in the unit of costType: 120 with the
// default is 120 coins, 499 with "USCENTS" is $4.99. One item makes a single board or piece set,
// two items make a bundle. Without displayJson the offer carries no display text at all.
model::Ref<ConfigCurrency::Exchange> Offer(const std::string& id, std::vector<std::string> categories,
                                           std::vector<std::pair<std::string, std::string>> items, std::int64_t cost,
                                           model::Text displayJson = std::nullopt, std::string costType = "COINS") {
  auto offer = std::make_shared<ConfigCurrency::Exchange>();
  offer->exchangeID = id;
  // The list is created even when nothing goes into it, as is the list of items below. An offer
  // made with two empty lists therefore has lists that are empty, not missing, and the push_back
  // calls have something to work on.
  offer->categories.emplace();
  for (auto& category : categories) offer->categories->push_back(category);
  offer->currenciesObtained.emplace();
  for (const auto& [type, name] : items) {
    auto currency = std::make_shared<model::GameCurrency>();
    currency->currencyType = type;
    currency->currencyTypeDetail = name;
    currency->currencyAmount = 1;
    offer->currenciesObtained->push_back(currency);
  }
  offer->costType = costType;
  offer->costAmount = cost;
  offer->displayJson = std::move(displayJson);
  return offer;
}

// Runs the store and gallery screens in the loaded menu scene on small, known data. A case that
// opens a screen first sets the pictures (UseLists), what the player owns (Owner) and what is sold
// (Offers), and only then opens it. After that it presses buttons by their path under the canvas
// and reads back labels, active flags, the chosen options and the log.
class StoreScreensTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // An ASSERT that fails inside LoadMenu leaves only LoadMenu. The wrapper makes SetUp stop as
    // well, so the lines below do not run on a scene that was not loaded.
    ASSERT_NO_FATAL_FAILURE(LoadMenu());
    // The component is added only when no instance exists yet, so there are never two galleries
    // made by this step.
    if (toolkit::AllGallerySpriteList::Instance() == nullptr) {
      runtime_->CreateGameObject("Gallery").AddComponent<toolkit::AllGallerySpriteList>();
    }
    // The generated lists load first; the cases then put their own in place.
    ASSERT_TRUE(RunUntil([] {
      // FeaturedSets being filled is taken as the sign that loading is over. If UseLists ran
      // earlier, a generated list arriving late could replace the one a case relies on.
      auto* gallery = toolkit::AllGallerySpriteList::Instance();
      return gallery != nullptr && gallery->FeaturedSets != nullptr;
    }));
    // The lists a case gets when it does not call UseLists itself: three boards, three piece sets
    // and no featured pictures.
    UseLists({"Forest", "Crimson", "Desert"}, {"Persian", "Siamese", "Bengal"}, {});
  }
  // Replaces all four lists of the gallery. Board names go in twice under two prefixes, so the
  // thumbnail "board_btn_Forest" and the render "board_Forest" can be told apart by name. Featured
  // pictures get no prefix, because they are named after the whole exchange id.
  void UseLists(const std::vector<std::string>& boards, const std::vector<std::string>& sets,
                const std::vector<std::string>& featured) {
    auto& gallery = *toolkit::AllGallerySpriteList::Instance();
    gallery.BoardThumbnails = List("board_btn_", boards);
    gallery.BoardRenders = List("board_", boards);
    gallery.SkinThumbnails = List("skin_", sets);
    gallery.FeaturedSets = List("", featured);
  }
  // Wraps each offer in a PlayerExchange and hands them to the model as a server reply, so the
  // screens get their offers from the model as they do in play.
  void Offers(const std::vector<model::Ref<ConfigCurrency::Exchange>>& offers) {
    model::ResponsePlayerCurrencyExchanges reply;
    reply.responsePlayerExchanges.emplace();
    for (const auto& offer : offers) {
      auto entry = std::make_shared<model::PlayerExchange>();
      entry->exchange = offer;
      reply.responsePlayerExchanges->push_back(entry);
    }
    model().UpdateWithResponsePlayerCurrencyExchange(reply);
  }
  // Gives the lobby a player and then fills in its lists through the returned reference. Names are
  // stored exactly as written, letter case included, which several cases depend on. Both lists
  // always hold a value, even when empty; Bought needs that.
  model::Ref<model::Player> Owner(std::vector<std::string> boards, std::vector<std::string> sets, std::int64_t coins = 100) {
    auto player = GivePlayer("p1", "Tom");
    player->playerUnlockedBoardSkins.emplace(boards.begin(), boards.end());
    player->playerUnlockedPieceSkins.emplace(sets.begin(), sets.end());
    player->playerCoins = coins;
    return player;
  }
  // The names of a list's items, the shown ones first, hidden ones in brackets.
  std::vector<std::string> Items(const std::string& listPath) {
    std::vector<std::string> names;
    platform::GameObject* list = FindAny(listPath);
    // A wrong path comes back as a single odd entry, so a failing ElementsAre prints the path that
    // was not found.
    if (list == nullptr) return {"<no list " + listPath + ">"};
    // The children are read in their order in the scene and nothing is sorted here. The order a
    // case expects is therefore the order the screen gave its items.
    for (platform::Transform* child : list->transform().children()) {
      const platform::GameObject& item = child->gameObject();
      std::string name = item.activeSelf() ? item.name() : "(" + item.name() + ")";
      const platform::GameObject* lock = toolkit::ChildDict::FindChild(item, "Lock");
      // The lock mark is added after the brackets, so an item both hidden and locked would read
      // "(Desert) locked".
      if (lock != nullptr && lock->activeSelf()) name += " locked";
      names.push_back(name);
    }
    return names;
  }
  // Inactive objects too, by a path under the canvas.
  platform::GameObject* FindAny(const std::string& path) {
    platform::GameObject* canvas = runtime_->Find("Canvas");
    return canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, path) : nullptr;
  }
  // Looks at the object's own flag only: an active object under a hidden parent still answers
  // true. A path that finds nothing answers false, the same as an inactive object.
  bool ActiveAt(const std::string& path) {
    platform::GameObject* object = FindAny(path);
    return object != nullptr && object->activeSelf();
  }
  // Invokes onClick directly. It does not ask whether the button is enabled, interactable or
  // visible, so a case about a locked item has to read the flags instead of pressing. A failed
  // ASSERT ends only this method, and the case goes on.
  void Press(const std::string& path) {
    platform::GameObject* object = FindAny(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke();
    Frames(2);
  }
  // Pushes the screen by name, past the buttons that normally lead to it, and runs eight frames so
  // that it has been shown and filled before a case reads it.
  void Open(const std::string& screen) {
    UIScreenManager::PushScreen(screen);
    Frames(8);
  }
  std::string Message() { return LabelText("PurchaseCompletedScreen/Container/MessageLabel"); }
};

// The pictures come in as Desert, Forest, Sky. Sky is owned and goes first, Forest is not owned
// but has an offer and follows with a lock, and Desert has neither an exact owned name nor an
// offer, so it is hidden.
TEST_F(StoreScreensTest, TheFilterPutsOwnedThenLockedFirstAndHidesTheRest) {
  UseLists({"Desert", "Forest", "Sky"}, {"Persian"}, {});
  Owner({"Sky", "desert"}, {"Persian"});
  Offers({Offer("BOARD_SKIN_FOREST", {"board_skin"}, {{"BOARD_SKIN", "Forest"}}, 120)});
  Open("BoardCollectionScreen");
  // "desert" is owned in another letter case: in these lists that is not owned.
  EXPECT_THAT(Items("BoardCollectionScreen/ChoiceList"), ElementsAre("Sky", "Forest locked", "(Desert)"));
  auto* forest = FindAny("BoardCollectionScreen/ChoiceList/Forest")->GetComponent<platform::Button>();
  EXPECT_FALSE(forest->enabled()) << "a locked item cannot be tapped";
  EXPECT_TRUE(FindAny("BoardCollectionScreen/ChoiceList/Sky")->GetComponent<platform::Button>()->enabled());
}

// Persian is both owned and offered, and owning it wins: it has no lock. Siamese is only offered,
// so it is locked. Bengal is neither, so it is hidden.
TEST_F(StoreScreensTest, AFreshGuestsGallerySeesOwnedLockedAndHiddenSetsAndACollectionNeverSells) {
  Owner({"Forest"}, {"Persian"});
  Offers({Offer("PIECE_SKIN_PERSIAN", {"piece_skin"}, {{"PIECE_SKIN", "Persian"}}, 100),
          Offer("PIECE_SKIN_SIAMESE", {"piece_skin", "featured"}, {{"PIECE_SKIN", "Siamese"}}, 80)});
  Click("BottomBar", "GalleryButton");
  Frames(8);
  Press("GalleryScreen/ViewSkins");
  Frames(8);
  EXPECT_EQ(CurrentName(), "SkinCollectionScreen");
  EXPECT_THAT(Items("SkinCollectionScreen/ChoiceList"), ElementsAre("Persian", "Siamese locked", "(Bengal)"));
  // Nothing was tapped yet; the collection shows the first item by itself.
  EXPECT_EQ(LabelText("SkinCollectionScreen/Detailed View Skin Name"), "Persian");
  Press("SkinCollectionScreen/Btn Detailed View");
  Frames(8);
  EXPECT_EQ(CurrentName(), "DetailedViewScreen_Pieces");
  EXPECT_EQ(LabelText("DetailedViewScreen_Pieces/Chess Set Name"), "Persian Pieces");
  // Persian has an offer at 100 and is owned; the view reached from the collection has no buy
  // button for it.
  EXPECT_FALSE(ActiveAt("DetailedViewScreen_Pieces/Btn Buy"));
  Press("DetailedViewScreen_Pieces/Btn Back");
  Frames(8);
  EXPECT_EQ(CurrentName(), "SkinCollectionScreen");
}

// The choice has to come from the list's selected item. Label and selection are set apart on
// purpose here: a picker reading the label would store "Forest".
TEST_F(StoreScreensTest, APickerTakesTheNameAndThePictureOfTheOneSelectedItem) {
  Owner({"Forest", "Crimson"}, {"Persian"});
  Open("BoardSelectionScreen");
  auto* list = FindAny("BoardSelectionScreen/ChoiceList")->GetComponent<toolkit::ChoiceListing>();
  list->SetSelected(FindAny("BoardSelectionScreen/ChoiceList/Crimson"));
  // The label says another board than the selected one, as after a show without a tap.
  FindAny("BoardSelectionScreen/SelectedBoardName")->GetComponent<platform::Label>()->SetText("Forest");
  Press("BoardSelectionScreen/Btn Select Board");
  EXPECT_EQ(OuterGameOptions::SelectedBoardName, "Crimson");
  // "board_" is the prefix of the renders. A picker that passed on the thumbnail would give
  // "board_btn_Crimson".
  EXPECT_EQ(OuterGameOptions::SelectedBoardSprite, "board_Crimson");
}

// Opening a picker selects no item, even when a choice from before is on the label. Confirming in
// that state must write neither the name nor the picture; only a tap followed by the button
// changes them.
TEST_F(StoreScreensTest, APickerLeftWithNothingSelectedKeepsTheChoice) {
  Owner({"Forest"}, {"Persian", "Siamese"});
  OuterGameOptions::SelectedSkinName = "Siamese";
  Open("SkinSelectionScreen");
  EXPECT_EQ(LabelText("SkinSelectionScreen/Selected Skin Name"), "Siamese");
  Press("SkinSelectionScreen/Btn Select Skin");
  EXPECT_EQ(OuterGameOptions::SelectedSkinName, "Siamese");
  // The picture has no value before the press and still has none after it, which shows that
  // nothing was written, not just that the same name was written again.
  EXPECT_FALSE(OuterGameOptions::SelectedSkinSprite.has_value());
  // The button closed the picker, so it is pushed a second time for the half with a tap.
  Open("SkinSelectionScreen");
  Press("SkinSelectionScreen/ChoiceList/Persian");
  EXPECT_EQ(LabelText("SkinSelectionScreen/Selected Skin Name"), "Persian");
  Press("SkinSelectionScreen/Btn Select Skin");
  EXPECT_EQ(OuterGameOptions::SelectedSkinName, "Persian");
  EXPECT_EQ(OuterGameOptions::SelectedSkinSprite, "skin_Persian");
  EXPECT_EQ(CurrentName(), "MainScreen");
}

// "Skyline" stands first in the list and contains "Sky". A search that took the first name
// containing the wanted one would show board_Skyline.
TEST_F(StoreScreensTest, ABoardIsShownWithItsOwnRenderNotOneWhoseNameContainsIt) {
  UseLists({"Skyline", "Sky"}, {"Persian"}, {});
  Owner({"Forest"}, {"Persian"});
  // The screen is fetched and shown with an offer of the case's own, so no gallery or store tab
  // takes part. The empty callback stands for whatever the opener wants done later.
  auto* view = UIScreenManager::Get<DetailedViewScreen_Board>();
  view->ShowBoard(*Offer("BOARD_SKIN_SKY", {"board_skin"}, {{"BOARD_SKIN", "Sky"}}, 90), [] {});
  Frames(4);
  // The same image component serves both shows below, which is why the pointer is taken once and
  // read again after the second.
  const auto* preview = FindAny("DetailedViewScreen_Board/ChessBoardPreview")->GetComponent<platform::Image>();
  ASSERT_NE(preview->sprite, nullptr);
  EXPECT_EQ(preview->sprite->texture->name, "board_Sky");
  EXPECT_EQ(LabelText("DetailedViewScreen_Board/Btn Buy/Amount"), "90");
  // Cleared so that the message checked below can only come from the second show.
  log_.Clear();
  view->ShowBoard(*Offer("BOARD_SKIN_MOON", {"board_skin"}, {{"BOARD_SKIN", "Moon"}}, 90), [] {});
  // Sky's picture has to be taken off, or the Moon board would appear with it. No frame runs in
  // between: ShowBoard sets the image before it returns.
  EXPECT_EQ(preview->sprite, nullptr) << "no picture: the image's own colour stands in";
  EXPECT_TRUE(log_.Contains("DetailedViewScreen_Board - no picture of the board Moon"));
}

TEST_F(StoreScreensTest, TheSaleMarkAndThePriceAreReadFromTheOffer) {
  // Only a JSON true or the exact text "true" under onSale marks a sale. The text check counts
  // letter case, so "True" does not. Missing text, text that does not parse and JSON that is not
  // an object are answered with false, not with a failure.
  const struct {
    model::Text json;
    bool sale;
  } sales[] = {{R"({"onSale": true})", true}, {R"({"onSale": "true"})", true}, {R"({"onSale": "True"})", false},
               {R"({"onSale": "yes"})", false}, {"{}", false}, {"", false}, {std::nullopt, false},
               {"{not json", false}, {"[true]", false}, {R"({"onSale": false})", false}};
  for (const auto& c : sales) EXPECT_EQ(StoreOffer::IsOnSale(c.json), c.sale) << c.json.value_or("<null>");
  // Coins are printed as a plain number. Cents are divided by 100 and lose their trailing zeros:
  // 499 gives $4.99, 990 gives $9.9 and 1000 gives $10, while 5 keeps its inner zero as $0.05.
  const struct {
    std::int64_t amount;
    const char* type;
    const char* text;
  } prices[] = {{500, "COINS", "500"}, {0, "COINS", "0"}, {499, "USCENTS", "$4.99"}, {1000, "USCENTS", "$10"},
                {990, "USCENTS", "$9.9"}, {5, "USCENTS", "$0.05"}, {99, "USCENTS", "$0.99"}};
  for (const auto& c : prices) {
    EXPECT_EQ(StoreOffer::PriceText(*Offer("X", {}, {}, c.amount, std::nullopt, c.type)), c.text) << c.amount;
  }
}

// Adds the steps of the store proper: opening it from the bottom bar, changing tabs, and playing
// back the reply to a purchase.
class StoreTabsTest : public StoreScreensTest {
 protected:
  // Its ASSERT ends only this method, so the cases call it inside ASSERT_NO_FATAL_FAILURE to stop
  // when the store did not open.
  void OpenStore() {
    Click("BottomBar", "StoreButton");
    Frames(12);
    ASSERT_EQ(CurrentName(), "StoreScreen");
  }
  // The frames after the press let the change of tabs finish before the new tab is read.
  void Tab(const std::string& button) {
    Press("StoreScreen/Tab Btns/" + button);
    Frames(14);
  }
  // A purchase reply: the player now owns `name`.
  void Bought(const std::string& type, const std::string& name) {
    // Works on a copy, so the player in use is not changed before the reply arrives. Owner must
    // have run first: the model needs a player, and its lists need a value to be added to.
    auto player = std::make_shared<model::Player>(*model().player());
    // "BOARD_SKIN" goes to the boards; any other type goes to the piece sets.
    auto& list = type == "BOARD_SKIN" ? player->playerUnlockedBoardSkins : player->playerUnlockedPieceSkins;
    list->push_back(name);
    auto reply = std::make_shared<model::ResponseExchangeCurrency>();
    reply->responsePlayer = player;
    // The obtained item is reported apart from the player's lists. Its type and name are what the
    // success message speaks of.
    reply->responseObtainedCurrencies.emplace();
    auto currency = std::make_shared<model::GameCurrency>();
    currency->currencyType = type;
    currency->currencyTypeDetail = name;
    reply->responseObtainedCurrencies->push_back(currency);
    model().UpdateWithResponseExchangeCurrency(reply);
    // OuterGameOptions keeps its own reference to the player, so it is pointed at the new one too.
    // The coin check of the buy button reads the player there.
    OuterGameOptions::Player = player;
    Frames(4);
  }
};

// The offer says "crimson" and the picture "Crimson". For boards these do not match, so Crimson is
// hidden just like Forest and Desert, which have no offer at all.
TEST_F(StoreTabsTest, ABoardWithoutAnOfferIsHiddenAndNotForSale) {
  Owner({}, {"Persian"});
  Offers({Offer("BOARD_SKIN_CRIMSON", {"board_skin"}, {{"BOARD_SKIN", "crimson"}}, 150)});
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  EXPECT_TRUE(log_.Contains("Hiding Forest board due to config not found!"));
  EXPECT_TRUE(log_.Contains("Hiding Crimson board due to config not found!")) << "board names count letter case";
  Tab("Btn Boards");
  EXPECT_EQ(LabelText("StoreScreen/StoreBrowser_Boards/Items Display/Items Name"), "Forest") << "the first option, hidden or not";
  Press("StoreScreen/StoreBrowser_Boards/Btn Detailed View");
  Frames(8);
  EXPECT_EQ(CurrentName(), "DetailedViewScreen_Board");
  EXPECT_FALSE(ActiveAt("DetailedViewScreen_Board/Btn Buy")) << "no offer, no price, no buy";
}

// Three spellings meet here: the picture's "Persian", the player's "persian" and the offer's
// "PERSIAN". Unlike boards, piece sets are matched without regard to letter case, for owning as
// well as for selling.
TEST_F(StoreTabsTest, APieceSetSpelledOtherwiseByTheServerIsShownOwnedOrSoldByOneKey) {
  Owner({"Forest"}, {"persian"});
  Offers({Offer("PIECE_SKIN_PERSIAN", {"piece_skin"}, {{"PIECE_SKIN", "PERSIAN"}}, 100),
          Offer("PIECE_SKIN_SIAMESE", {"piece_skin"}, {{"PIECE_SKIN", "siamese"}}, 80, R"({"onSale": true})")});
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  Tab("Btn Pieces");
  auto* tab = FindAny("StoreScreen/StoreBrowser_Pieces")->GetComponent<StoreBrowser_Pieces>();
  ASSERT_NE(tab, nullptr);
  // The selection holds the offer's spelling, not that of the picture or the player. The detail
  // view later finds the offer by it.
  EXPECT_EQ(tab->CurrentSelected, "PERSIAN");
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces/Pieces/Persian/Owned")) << "owned under the other spelling";
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces/Items Display/Display Container/Owned"));
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces/Pieces/Siamese/Sale"));
  EXPECT_FALSE(ActiveAt("StoreScreen/StoreBrowser_Pieces/Pieces/Bengal"));
  Press("StoreScreen/StoreBrowser_Pieces/Pieces/Siamese");
  EXPECT_EQ(tab->CurrentSelected, "siamese");
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces/Items Display/Display Container/Sale"));
  Press("StoreScreen/StoreBrowser_Pieces/Btn Detailed View");
  Frames(8);
  ASSERT_EQ(CurrentName(), "DetailedViewScreen_Pieces");
  EXPECT_TRUE(ActiveAt("DetailedViewScreen_Pieces/Btn Buy")) << "the offer is found under its own spelling";
  EXPECT_EQ(LabelText("DetailedViewScreen_Pieces/Btn Buy/Amount"), "80");
  Press("DetailedViewScreen_Pieces/Btn Buy");
  // The default 100 coins cover the price of 80, so the prompt is reached. The line holds the
  // name, the price, the exchange id and the way of paying.
  EXPECT_TRUE(log_.ContainsSubstring("SetupPurchaseItem siamese 80 PIECE_SKIN_SIAMESE coins"));
  // The reply of the purchase: the tab on show reports it once and the buy button goes.
  Bought("PIECE_SKIN", "siamese");
  EXPECT_EQ(Message(), "Successfully purchased siamese piece skin!");
  // The detail view is still on top while the store tab beneath it handles the reply, and both
  // have to change.
  EXPECT_FALSE(ActiveAt("DetailedViewScreen_Pieces/Btn Buy"));
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces/Pieces/Siamese/Owned"));
  EXPECT_TRUE(model().GetLastExchangeObtainedCurrencies().empty()) << "reported and cleared";
}

// The coin check is tried on both sides of its limit: 149 coins do not reach the prompt for a
// price of 150, and exactly 150 do.
TEST_F(StoreTabsTest, TooFewCoinsStopBeforeThePromptAndABoardPurchaseIsReportedByTheTabOnShow) {
  Owner({"Forest"}, {"Persian"}, 149);
  Offers({Offer("BOARD_SKIN_FOREST", {"board_skin"}, {{"BOARD_SKIN", "Forest"}}, 120),
          Offer("BOARD_SKIN_CRIMSON", {"board_skin"}, {{"BOARD_SKIN", "Crimson"}}, 150)});
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  Tab("Btn Boards");
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Boards/Boards/Forest/Owned"));
  Press("StoreScreen/StoreBrowser_Boards/Boards/Crimson");
  Press("StoreScreen/StoreBrowser_Boards/Btn Detailed View");
  Frames(8);
  ASSERT_TRUE(ActiveAt("DetailedViewScreen_Board/Btn Buy"));
  Press("DetailedViewScreen_Board/Btn Buy");
  EXPECT_FALSE(log_.ContainsSubstring("SetupPurchaseItem")) << "149 coins are below 150";
  // Only the field is changed and the model sends no update, so the second press passes only if
  // the coins are read at the moment of the press.
  OuterGameOptions::Player->playerCoins = 150;
  Press("DetailedViewScreen_Board/Btn Buy");
  EXPECT_TRUE(log_.ContainsSubstring("SetupPurchaseItem Crimson 150 BOARD_SKIN_CRIMSON coins"));
  Bought("BOARD_SKIN", "Crimson");
  EXPECT_EQ(Message(), "Successfully purchased Crimson board skin!");
  EXPECT_FALSE(ActiveAt("DetailedViewScreen_Board/Btn Buy"));
}

// Three featured offers, one of each kind: a bundle, a board, and a piece set for real money.
// Pictures exist for the first two only, which lets the case check the tile without one as well.
TEST_F(StoreTabsTest, FeaturedTilesOpenTheirViewsOnceAndARealMoneyOfferSkipsTheCoinCheck) {
  UseLists({"Forest", "Crimson", "Desert"}, {"Persian", "Siamese"}, {"BUNDLE_DESERT_SIAMESE", "BOARD_SKIN_CRIMSON"});
  Owner({"Forest"}, {"Persian"}, 10);
  Offers({Offer("BUNDLE_DESERT_SIAMESE", {"featured", "bundle"}, {{"BOARD_SKIN", "Desert"}, {"PIECE_SKIN", "Siamese"}}, 200),
          Offer("BOARD_SKIN_CRIMSON", {"featured", "board_skin"}, {{"BOARD_SKIN", "Crimson"}}, 150),
          Offer("PIECE_SKIN_GOLD", {"featured"}, {{"PIECE_SKIN", "Siamese"}}, 499, std::nullopt, "USCENTS")});
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  // A tile in use carries its exchange id as its name, while a spare one keeps its "Tile" name and
  // is inactive.
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Featured/BOARD_SKIN_CRIMSON"));
  EXPECT_FALSE(ActiveAt("StoreScreen/StoreBrowser_Featured/Tile 4")) << "three offers, five tiles";
  EXPECT_EQ(LabelText("StoreScreen/StoreBrowser_Featured/PIECE_SKIN_GOLD/State/Not Owned/Amount"), "$4.99");
  const auto* picture = FindAny("StoreBrowser_Featured/BUNDLE_DESERT_SIAMESE/Image")->GetComponent<platform::Image>();
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_EQ(picture->sprite->name, "BUNDLE_DESERT_SIAMESE");
  // The featured list has no picture called PIECE_SKIN_GOLD, so the image is left without a
  // sprite.
  EXPECT_EQ(FindAny("StoreBrowser_Featured/PIECE_SKIN_GOLD/Image")->GetComponent<platform::Image>()->sprite, nullptr);
  // If a rebuild added a tap handler without removing the earlier one, the single press below
  // would push several views and send several events.
  for (int i = 0; i < 3; ++i) model().UpdatePlayer(model().player());  // each rebuilds the tiles
  analytics_.Clear();
  Press("StoreScreen/StoreBrowser_Featured/BUNDLE_DESERT_SIAMESE");
  Frames(8);
  EXPECT_THAT(StackNames(), ElementsAre("StoreScreen", "DetailedViewScreen_Set")) << "one tap, one view";
  // An ASSERT, because the next line reads the first event.
  ASSERT_EQ(analytics_.events().size(), 1u);
  EXPECT_EQ(analytics_.events()[0].name, "open_featured_bundle");
  EXPECT_EQ(LabelText("DetailedViewScreen_Set/Board Name"), "DESERT");
  EXPECT_EQ(LabelText("DetailedViewScreen_Set/Btn Buy/Amount"), "200");
  // Into the bundle's piece set: the bundle tab shows; back closes both views at once.
  Press("DetailedViewScreen_Set/Btn Skin Detailed");
  Frames(8);
  EXPECT_THAT(StackNames(), ElementsAre("StoreScreen", "DetailedViewScreen_Set", "DetailedViewScreen_Pieces"));
  EXPECT_TRUE(ActiveAt("DetailedViewScreen_Pieces/Board Skin Tab Container"));
  // The piece set is part of the bundle here, so its view asks the bundle's price of 200.
  EXPECT_EQ(LabelText("DetailedViewScreen_Pieces/Btn Buy/Amount"), "200");
  Press("DetailedViewScreen_Pieces/Btn Back");
  Frames(8);
  EXPECT_THAT(StackNames(), ElementsAre("StoreScreen"));
  analytics_.Clear();
  Press("StoreScreen/StoreBrowser_Featured/BOARD_SKIN_CRIMSON");
  Frames(8);
  EXPECT_EQ(CurrentName(), "DetailedViewScreen_Board");
  // Opening a single board from its tile sends no event; the bundle above sent one.
  EXPECT_TRUE(analytics_.events().empty());
  UIScreenManager::PopScreen();
  Frames(8);
  Press("StoreScreen/StoreBrowser_Featured/PIECE_SKIN_GOLD");
  Frames(8);
  ASSERT_EQ(CurrentName(), "DetailedViewScreen_Pieces");
  EXPECT_EQ(LabelText("DetailedViewScreen_Pieces/Btn Buy/Amount"), "$4.99");
  Press("DetailedViewScreen_Pieces/Btn Buy");
  // The name is left out of this line, hence the two spaces before the price. The player's 10
  // coins are far below 499, but that number is in cents and is not compared with coins.
  EXPECT_TRUE(log_.ContainsSubstring("SetupPurchaseItem  $4.99 PIECE_SKIN_GOLD in-app")) << "10 coins do not stop it";
}

// The tab is remembered across leaving for the home screen and coming back. The second half
// follows the piece models in the detail view: one piece in focus, all of them again, and a change
// of colour.
TEST_F(StoreTabsTest, TheTabChosenLastStaysAfterTheStoreIsLeftAndTheShowcaseFocusesOnePiece) {
  Owner({"Forest"}, {"Persian"});
  Offers({Offer("PIECE_SKIN_PERSIAN", {"piece_skin"}, {{"PIECE_SKIN", "Persian"}}, 100)});
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  Tab("Btn Pieces");
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces"));
  EXPECT_FALSE(ActiveAt("StoreScreen/StoreBrowser_Featured"));
  Click("BottomBar", "HomeButton");
  Frames(12);
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  EXPECT_TRUE(ActiveAt("StoreScreen/StoreBrowser_Pieces"));
  Press("StoreScreen/StoreBrowser_Pieces/Btn Detailed View");
  auto* showcase =
      FindAny("DetailedViewScreen_Pieces/ChessPiecesDisplayContainer")->GetComponent<toolkit::ChessPiecesDisplayContainer>();
  // The set loads over several frames. Its name is there once the pieces can be looked at.
  ASSERT_TRUE(RunUntil([&] { return showcase->CurrentSetName == "Persian"; }));
  Frames(8);  // the view's scale pop is over: world positions stand still
  Press("DetailedViewScreen_Pieces/Piece Selection Btn Container/Btn Knight");
  Frames(10);
  const platform::Transform& container = showcase->transform();
  for (platform::Transform* slot : container.children()) {
    // Each slot must hold its piece as first child before GetChild(0) is read.
    ASSERT_GT(slot->childCount(), 0u) << slot->gameObject().name();
    const platform::Transform& piece = slot->GetChild(0);
    if (slot->gameObject().name() == "store_knight") {
      // The chosen piece grows to 1.3 and moves to the middle of the container.
      EXPECT_NEAR(piece.localScale().x, 1.3f, 1e-3f);
      EXPECT_NEAR(piece.position().x, container.position().x, 1e-3f);
    } else {
      EXPECT_NEAR(piece.localScale().x, 0.5f, 1e-3f) << slot->gameObject().name();
      // The others shrink to half and so does their distance from the middle: with the container
      // at x = 0, the piece of a slot at x = 2 stands at x = 1.
      EXPECT_NEAR(piece.position().x, container.position().x + (slot->position().x - container.position().x) * 0.5f, 1e-3f);
    }
  }
  Press("DetailedViewScreen_Pieces/Piece Selection Btn Container/Btn All");
  Frames(10);
  // Going back to all pieces undoes both changes: full scale, and no offset from the slot.
  for (platform::Transform* slot : container.children()) {
    EXPECT_NEAR(slot->GetChild(0).localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(slot->GetChild(0).localPosition().x, 0.0f, 1e-3f);
  }
  // The white set's load is dropped from the log, so the count below covers the change of colour
  // alone.
  log_.Clear();
  Press("DetailedViewScreen_Pieces/Skin Color Tab Container/Btn Black Skins");
  Press("DetailedViewScreen_Pieces/Skin Color Tab Container/Btn Black Skins");
  // Waits for both signs, the colour switched and a set name present, so that the count is taken
  // after the load and not in the middle of it.
  ASSERT_TRUE(RunUntil([&] { return !showcase->CurrentColor && !showcase->CurrentSetName.empty(); }));
  int loads = 0;
  for (const std::string& line : log_.Texts()) loads += line == "ChessPieceSetLoader - Set Load Started Persian";
  EXPECT_EQ(loads, 1) << "the same tab twice loads once";
}

}  // namespace
}  // namespace lobby::testing

// The menu in another language, as a player gets it: a copy of the scene folder
// whose dictionaries name Thai or traditional Chinese, started as --scenes starts
// it, on the game's own content. The labels show the table's text in the font of
// their category's pack, shaped and drawn; the screenshots are under
// <build>/screenshots/app_menu_<language>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;
constexpr double kTransition = 1.0;
const char* const kPlayCaption = "Canvas/BottomBar/BottomBarMenu/PlayButton/Text";
const char* const kWelcome = "Canvas/MainScreen/Welcome/Text";

// The shipped scenes with every dictionary set to `language`.
std::filesystem::path ScenesIn(const std::filesystem::path& folder, const std::string& language) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CHESS_SOURCE_CONTENT_DIR) / "scenes")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    const std::string english = "\"CurrentLanguage\": \"loc_en\"";
    for (std::size_t at = scene.find(english); at != std::string::npos; at = scene.find(english, at)) {
      scene.replace(at, english.size(), "\"CurrentLanguage\": \"" + language + "\"");
    }
    std::ofstream(folder / entry.path().filename()) << scene;
  }
  return folder;
}

const platform::Label* LabelAt(platform::Runtime& runtime, const std::string& path) {
  const platform::GameObject* object = runtime.Find(path);
  return object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
}

bool MenuShowing() {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == "MainScreen";
}

struct Language {
  const char* name;
  const char* play;
  const char* welcome;
  const char* buttonFont;  // primary_black_outline of its pack
  const char* textFont;    // primary_no_outline
};

class LocalisedMenuTest : public ::testing::TestWithParam<Language> {};

TEST_P(LocalisedMenuTest, TheMenuSpeaksTheLanguageOfItsScenesDictionary) {
  const Language& language = GetParam();
  GameDriver game;
  ASSERT_TRUE(game.Start("", ScenesIn(game.home() / "scenes", language.name)));
  ASSERT_TRUE(game.RunUntil(MenuShowing, kPatience));
  game.RunFor(kTransition);
  const platform::Screenshot shot = game.Shot(std::string("app_menu_") + language.name);

  const platform::Label* play = LabelAt(game.runtime(), kPlayCaption);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->text(), language.play);
  EXPECT_EQ(play->font, language.buttonFont);
  const platform::Label* welcome = LabelAt(game.runtime(), kWelcome);
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->text(), language.welcome);
  EXPECT_EQ(welcome->font, language.textFont);
  const auto caption = game.DrawnRect(kPlayCaption);
  ASSERT_TRUE(caption);
  EXPECT_GT(CountNear(shot, *caption, play->color(), 0.15f), 40) << "the caption is not drawn";
  const auto greeting = game.DrawnRect(kWelcome);
  ASSERT_TRUE(greeting);
  EXPECT_GT(CountNear(shot, *greeting, welcome->color(), 0.15f), 200) << "the greeting is not drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LocalisedMenuTest,
    ::testing::Values(Language{"loc_th", "เล่น", "ยินดีต้อนรับสู่ Tabby Chess!", "Noto Sans Thai", "Noto Sans Thai"},
                      Language{"loc_tw", "開始", "歡迎來到 Tabby Chess！", "Noto Sans CJK TC", "Noto Sans CJK TC"}),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app

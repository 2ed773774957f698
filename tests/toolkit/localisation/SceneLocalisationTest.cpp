// The shipped scenes against the shipped table: every label a player reads is
// translated, with a font category, by a key the table holds in all four languages
// (the table's own test checks that every row is filled), and every scene with
// such labels carries the dictionary, in English.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "toolkit/localisation/Loc_Font_Categories.h"
#include "toolkit/localisation/Loc_Languages.h"
#include "toolkit/localisation/LocalizationTable.h"

namespace toolkit {
namespace {

// Without CHESS_SOURCE_DIR the path is relative, so the test then finds the content only when it
// runs from the folder that holds "content".
std::filesystem::path ContentFolder() {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// A file that can't be opened yields an empty string, not an error here. For a scene, the JSON
// parser then throws on the empty input and the test fails.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Labels whose text the code writes (a name, a toggle's state, a clock, a title
// chosen by the screen): a Localize would put the scene's text back on each enable.
const std::set<std::string> kWrittenByCode = {
    "AllScreens:/Canvas/MainScreen/Username",
    "AllScreens:/Canvas/AIPlayerScreen/Title",
    "AllScreens:/Canvas/AIPlayerScreen/SelectSkinBtn/Selected Skin Name",
    "AllScreens:/Canvas/AIPlayerScreen/Select Board Btn/Selected Board Name",
    "AllScreens:/Canvas/AIPlayerScreen/Versus AI Container/Choose Color Btn/Label",
    "AllScreens:/Canvas/AIPlayerScreen/Versus AI Container/Difficulty Level Btn/Label",
    "AllScreens:/Canvas/ChangeUserNameScreen/Panel/Username Input/Placeholder",
    "AllScreens:/Canvas/FriendsListScreen/Friends Scroll/Friendlist/Entry Template/PlayerName",
    "AllScreens:/Canvas/InviteFriendsScreen/FriendList/Entry/PlayerName",
    "AllScreens:/Canvas/FriendInviteNotification/Panel/Subtitle",
    "AllScreens:/Canvas/DailyLoginPopup/Rewards Container/Reward Template/Mask/Day Label/Text",
    "InnerGame:/ScreensCanvas/WaitForOpponentOverlay/NotificationPrompt/Title",
};

// Bytes from 0x80 up count as letters, so UTF-8 text in any script needs a translation, while "",
// "12:30" or "+5" do not. The unsigned char also keeps isalpha within its defined range.
bool HasLetter(const std::string& text) {
  for (unsigned char c : text) {
    if (std::isalpha(c) || c >= 0x80) return true;
  }
  return false;
}

// Returns the first component of that type, or null. The pointer refers into `object`, so it is
// valid only while the parsed scene lives.
const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
  const auto components = object.find("components");
  if (components == object.end()) return nullptr;
  for (const auto& component : *components) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

// Visits a parent before its children. Starting from an empty path, names join to
// "/Canvas/MainScreen/Username", the form kWrittenByCode holds after its "scene:" prefix; a
// renamed object therefore needs its entry there changed too.
void Walk(const nlohmann::json& objects, const std::string& path,
          const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
  for (const auto& object : objects) {
    const std::string at = path + "/" + object.value("name", "");
    visit(object, at);
    if (const auto children = object.find("children"); children != object.end()) Walk(*children, at, visit);
  }
}

TEST(SceneLocalisationTest, EveryLabelOfEverySceneIsTranslatedFromTheTable) {
  const LocalizationTable table = LocalizationTable::Parse(Read(ContentFolder() / "localisation/localization.tsv"));
  ASSERT_TRUE(table.headerRead());
  int scenes = 0;
  // Each entry of the folder is parsed as a scene, so a file there that isn't JSON makes the test
  // fail.
  for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "scenes")) {
    const nlohmann::json scene = nlohmann::json::parse(Read(entry.path()));
    const std::string name = entry.path().stem().string();
    int localised = 0;
    int dictionaries = 0;
    // An ASSERT inside this lambda returns from the lambda alone: the object's remaining checks
    // are skipped, but the walk goes on to the other objects.
    Walk(scene["objects"], "", [&](const nlohmann::json& object, const std::string& path) {
      if (const nlohmann::json* dictionary = Component(object, "LocalizationDictionary")) {
        ++dictionaries;
        EXPECT_EQ(dictionary->value("CurrentLanguage", ""), "loc_en") << name << path;
        EXPECT_EQ(dictionary->value("LocalizationFile", ""), "localisation/localization.tsv") << name << path;
        const auto packs = dictionary->value("LanguageFontPacks", nlohmann::json::array());
        // The sizes must agree before the loop, which indexes kLanguageNames by the pack's
        // position. The packs must also stand in the same order as the names.
        ASSERT_EQ(packs.size(), kLanguageNames.size()) << name << path;
        for (std::size_t i = 0; i < packs.size(); ++i) {
          EXPECT_EQ(packs[i], "localisation/fonts_" + std::string(kLanguageNames[i]) + ".json") << name << path;
        }
      }
      const nlohmann::json* label = Component(object, "Label");
      if (label == nullptr) return;
      const std::string text = label->value("text", "");
      const nlohmann::json* localize = Component(object, "Localize");
      // Tested before the text is looked at, so a listed label must lack a Localize even when its
      // scene text is empty or only digits.
      if (kWrittenByCode.count(name + ":" + path) != 0) {
        EXPECT_EQ(localize, nullptr) << name << path << " is written by the code";
        return;
      }
      if (!HasLetter(text)) return;
      ASSERT_NE(localize, nullptr) << name << path << " \"" << text << "\" has no Localize";
      ++localised;
      // A Localize without a Key is looked up by the label's own text: a label "Play" then needs a
      // row "Play".
      const std::string key = localize->value("Key", text);
      EXPECT_TRUE(table.Contains(key)) << name << path << ": no row \"" << key << "\"";
      ASSERT_TRUE(localize->contains("FontCategory")) << name << path << " has no font category";
      EXPECT_TRUE(FontCategoryFromName(localize->value("FontCategory", "")).has_value()) << name << path;
    });
    // Decided after the whole walk, since the dictionary may sit anywhere in the hierarchy. A
    // scene with no translated label may do without one.
    if (localised > 0) {
      EXPECT_EQ(dictionaries, 1) << name << " has translated labels and needs one LocalizationDictionary";
      ++scenes;
    }
  }
  // Keeps the test from passing on nothing, as it would if the folder were empty or no label had
  // any letters.
  EXPECT_GE(scenes, 2) << "the menu and the match scene";
}

}  // namespace
}  // namespace toolkit

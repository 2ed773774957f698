/*
 * Runs a small lobby scene in which labels, toggles and a LocalizationDictionary work together on
 * a table and font packs written to a temporary folder. Load builds the scene for one language and
 * steps the runtime until the components have started. The tests then read label texts, fonts and
 * object visibility, or call the dictionary directly through its Instance. A later change of
 * language takes two actions, setting it and then requesting an update, and shows only after
 * another step.
 */
#include "toolkit/localisation/LocalizationDictionary.h"

#include <gtest/gtest.h>

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "tests/platform/device/TempFolder.h"
#include "toolkit/localisation/LocalisationComponents.h"
#include "toolkit/localisation/Localize.h"
#include "toolkit/localisation/LocalizeToggle.h"

namespace toolkit {
namespace {

using platform::testing::WriteText;

// Fills in just two font categories, the second with " Bold" added: "Noto Sans Thai" gives "Noto
// Sans Thai" and "Noto Sans Thai Bold". The other categories stay out on purpose for the tests, as
// the missing font test asks for gold_outline.
std::string Pack(const std::string& family) {
  return R"({"Fonts": [{"Name": "primary_no_outline", "Font": ")" + family +
         R"(", "FontMaterial": "none"}, {"Name": "primary_black_outline", "Font": ")" + family +
         R"( Bold", "FontMaterial": "outline_black"}]})";
}

class LocalizationDictionaryTest : public ::testing::Test {
 protected:
  // The table uses CRLF line ends and its ONLY_EN row stops after the English cell, so both cases
  // pass through the whole scene and not just the parser. The component types are registered here
  // because Load creates them by name from the scene text.
  LocalizationDictionaryTest() {
    WriteText(folder_ / "loc/table.tsv",
              "keyname\tloc_en\tloc_cn\tloc_tw\tloc_th\r\n"
              "Play\tPlay\t开始\t開始\tเล่น\r\n"
              "COINS\t# coins, # today\t# 金币\t# 金幣\t# เหรียญ\r\n"
              "ONLY_EN\tEnglish only\r\n");
    WriteText(folder_ / "loc/en.json", Pack("Noto Sans"));
    WriteText(folder_ / "loc/cn.json", Pack("Noto Sans CJK SC"));
    WriteText(folder_ / "loc/tw.json", Pack("Noto Sans CJK TC"));
    WriteText(folder_ / "loc/th.json", Pack("Noto Sans Thai"));
    platform::UiComponents::Register(runtime_.registry());
    LocalisationComponents::Register(runtime_.registry());
  }

  // A scene with a dictionary (listed last: the execution order still creates it first).
  void Load(const std::string& language, const std::string& table = "loc/table.tsv") {
    // Title, Plain, Missing and Short give no Key, so the label's own text serves as the key. The
    // language and table path are joined into the JSON unescaped and must not hold quotes or
    // backslashes. The font packs stand in the order of the table's language columns, but count
    // from 0: Thai is pack 3 and column 4.
    runtime_.AddSceneSource("Lobby", R"({"objects": [
      {"name": "Title", "components": [{"type": "Label", "text": "Play"},
                                        {"type": "Localize", "FontCategory": "primary_black_outline"}]},
      {"name": "Plain", "components": [{"type": "Label", "text": "Play"},
                                        {"type": "Localize", "FontCategory": "BLANK"}]},
      {"name": "Coins", "components": [{"type": "Label", "text": ""},
                                        {"type": "Localize", "Key": "COINS", "FontCategory": "BLANK"}]},
      {"name": "Missing", "components": [{"type": "Label", "text": "NOT_A_KEY"}, {"type": "Localize"}]},
      {"name": "Short", "components": [{"type": "Label", "text": "ONLY_EN"}, {"type": "Localize"}]},
      {"name": "NotInChinese", "components": [{"type": "LocalizeToggle", "LanguageCondition": "loc_cn",
                                                "InvertCondition": true}]},
      {"name": "ThaiOnly", "components": [{"type": "LocalizeToggle", "LanguageCondition": "loc_th"}]},
      {"name": "Dictionary", "components": [{"type": "LocalizationDictionary", "CurrentLanguage": ")" +
                                                language + R"(", "LocalizationFile": ")" + table + R"(",
        "LanguageFontPacks": ["loc/en.json", "loc/cn.json", "loc/tw.json", "loc/th.json"]}]}]})");
    // A failed assertion here leaves only Load, not the test that called it.
    ASSERT_TRUE(runtime_.LoadScene("Lobby"));
    runtime_.Step(0.016f);  // the scene comes in at the end of the frame
    runtime_.Step(0.016f);  // and starts on the next
  }

  std::string Text(const std::string& object) const {
    return runtime_.Find(object)->GetComponent<platform::Label>()->text();
  }
  std::string Font(const std::string& object) const {
    return runtime_.Find(object)->GetComponent<platform::Label>()->font;
  }
  // Reaches the object through its LocalizeToggle. The result is also false when no toggle sits on
  // an object of that name, so a false answer alone does not prove that the object was hidden.
  bool Shown(const std::string& object) const {
    for (auto* toggle : runtime_.FindObjectsOfType<LocalizeToggle>(true)) {
      if (toggle->gameObject().name() == object) return toggle->gameObject().activeSelf();
    }
    return false;
  }

  // The order of these members matters: content_ is built from runtime_ and from the path of
  // folder_, so both must come before it. Destruction runs the other way, and content_ goes before
  // the runtime it was given.
  platform::testing::TempFolder folder_;
  platform::Runtime runtime_;
  platform::ContentSystem::Options Options() const {
    platform::ContentSystem::Options options;
    options.builtinFolder = folder_.path();
    return options;
  }
  platform::ContentSystem content_{runtime_, Options()};
};

TEST_F(LocalizationDictionaryTest, LabelsTakeTheTextAndFontOfTheScenesLanguage) {
  // The capture has to begin before Load, because the missing key is reported while the scene
  // starts.
  platform::LogCapture log;
  Load("loc_th");
  EXPECT_EQ(Text("Title"), "เล่น");
  EXPECT_EQ(Font("Title"), "Noto Sans Thai Bold");
  EXPECT_EQ(Text("Plain"), "เล่น");
  EXPECT_EQ(Font("Plain"), "");  // BLANK keeps the label's own font
  EXPECT_EQ(Text("Missing"), "NO LOC: NOT_A_KEY");
  EXPECT_TRUE(log.Contains("TRANSLATION CANNOT FIND: NOT_A_KEY"));
  EXPECT_EQ(Text("Short"), "NO LOC: ONLY_EN");  // a short row has no Thai cell
  // The condition is loc_cn and is inverted, so the object shows in Thai and hides in Chinese.
  EXPECT_TRUE(Shown("NotInChinese"));
  EXPECT_TRUE(Shown("ThaiOnly"));
  auto* dictionary = LocalizationDictionary::Instance();
  ASSERT_NE(dictionary, nullptr);
  // Column 0 holds the key, followed by loc_en, loc_cn, loc_tw and loc_th, which makes Thai column
  // 4.
  EXPECT_EQ(dictionary->LanguageColumn, 4);
  // An explicit column overrides the scene's language: 1 is the English column although Thai is
  // current.
  EXPECT_EQ(dictionary->Translate("Play", 1), "Play");
}

TEST_F(LocalizationDictionaryTest, AFontSwitchesWithTheLanguage) {
  Load("loc_en");
  EXPECT_EQ(Text("Title"), "Play");
  EXPECT_EQ(Font("Title"), "Noto Sans Bold");
  EXPECT_EQ(Text("Short"), "English only");
  auto* dictionary = LocalizationDictionary::Instance();
  dictionary->SetLanguage(Loc_Languages::loc_cn);
  EXPECT_EQ(Text("Title"), "Play");  // setting the language translates nothing by itself
  // The flag is a request that the next step carries out and then clears, so texts, fonts and
  // toggles change together after that step.
  dictionary->ApplyUpdateNow = true;
  runtime_.Step(0.016f);
  EXPECT_FALSE(dictionary->ApplyUpdateNow);
  EXPECT_EQ(Text("Title"), "开始");
  EXPECT_EQ(Font("Title"), "Noto Sans CJK SC Bold");
  EXPECT_FALSE(Shown("NotInChinese"));
  EXPECT_FALSE(Shown("ThaiOnly"));
}

TEST_F(LocalizationDictionaryTest, ALabelEnabledLaterTranslatesItself) {
  Load("loc_tw");
  platform::GameObject& late = runtime_.CreateGameObject("Late");
  // The object is switched off before its components are added, so that Localize is first enabled
  // when the label already holds "Play". That text then becomes its Key, as the last check shows.
  late.SetActive(false);
  late.AddComponent<platform::Label>().SetText("Play");
  auto& localize = late.AddComponent<Localize>();
  late.SetActive(true);
  runtime_.Step(0.016f);
  EXPECT_EQ(late.GetComponent<platform::Label>()->text(), "開始");
  EXPECT_EQ(localize.Key, "Play");
}

TEST_F(LocalizationDictionaryTest, HashesTakeAValue) {
  Load("loc_en");
  auto* coins = runtime_.Find("Coins")->GetComponent<Localize>();
  coins->SubstituteHash(3);
  EXPECT_EQ(Text("Coins"), "3 coins, 3 today");
  // The first substitution replaced both "#" marks, leaving "3 coins, 3 today" with nothing to
  // fill in. Localising again brings back "# coins, # today" for the second value.
  coins->DoLocalize();
  coins->SubstituteHash("12");
  EXPECT_EQ(Text("Coins"), "12 coins, 12 today");
}

TEST_F(LocalizationDictionaryTest, MissingFontsAreLoggedAndTheLabelKeepsItsFont) {
  Load("loc_en");
  platform::LogCapture log;
  auto* dictionary = LocalizationDictionary::Instance();
  // Without an index the current language is used. The log says 0 for English because fonts count
  // packs from 0, while the table's English column is 1.
  EXPECT_EQ(dictionary->GetFont(Loc_Font_Categories::gold_outline), nullptr);
  EXPECT_TRUE(log.Contains("Localisation: Could not find font gold_outline in language 0"));
  // Index 7 lies past the four packs and gives null, not an out of range read.
  EXPECT_EQ(dictionary->GetFont(Loc_Font_Categories::primary_no_outline, 7), nullptr);
  ASSERT_NE(dictionary->GetFont(Loc_Font_Categories::primary_no_outline, 3), nullptr);
  EXPECT_EQ(dictionary->GetFont(Loc_Font_Categories::primary_no_outline, 3)->Font, "Noto Sans Thai");
}

TEST_F(LocalizationDictionaryTest, WithoutATableEveryLookupSaysSo) {
  platform::LogCapture log;
  // This path was never written to the temporary folder. "Play" is a key in the usual table, so
  // the answer "NO LOC FILE" comes from the absent table and not from an unknown key.
  Load("loc_en", "loc/none.tsv");
  EXPECT_TRUE(log.Contains("Text Localization File not found"));
  EXPECT_EQ(Text("Title"), "NO LOC FILE");
  EXPECT_EQ(LocalizationDictionary::Instance()->Translate("Play"), "NO LOC FILE");
}

}  // namespace
}  // namespace toolkit

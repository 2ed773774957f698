#pragma once
// LocalizationDictionary: the scene's table of texts and its fonts per language.
// It runs before the other components (execution order -100): its creation hook
// loads the table, so labels created after it translate at once; its start hook
// picks the column of CurrentLanguage and translates every label of the loaded
// scenes again. Until then the column is 1, the first one after the key.
// The latest dictionary created is Instance. Nothing in the game changes the
// language while it runs.
//
// Scene fields: "CurrentLanguage" ("loc_en", "loc_cn", "loc_tw", "loc_th"),
// "LanguageColumn", "ApplyUpdateNow", "LocalizationFile" (a path in the content
// folder) and "LanguageFontPacks" (paths of the four packs, in column order).
#include <optional>
#include <string>
#include <vector>

#include "platform/content/TextAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "toolkit/localisation/LanguageFontPack.h"
#include "toolkit/localisation/Loc_Font_Categories.h"
#include "toolkit/localisation/Loc_Languages.h"
#include "toolkit/localisation/LocalizationTable.h"

namespace platform {
class Label;
}

namespace toolkit {

class Localize;

class LocalizationDictionary : public platform::Component {
 public:
  static constexpr int kExecutionOrder = -100;

  Loc_Languages CurrentLanguage = Loc_Languages::loc_en;
  int LanguageColumn = 1;
  bool ApplyUpdateNow = false;
  std::optional<platform::TextAsset> LocalizationFile;
  std::vector<std::optional<LanguageFontPack>> LanguageFontPacks;

  static LocalizationDictionary* Instance() { return instance_.get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void SetLanguage(Loc_Languages language);
  // The text of `source` in `column` (-1: the current language's); "NO LOC: " + key
  // for a key (or cell) that is missing, "NO LOC FILE" without a table.
  std::string Translate(const std::string& source, int column = -1);
  void Translate(platform::Label& label, const std::string& text);
  void Translate(Localize& localize);
  // The font of `category` for `column` (-1: the current language's); null, logged, when missing.
  const FontCategory* GetFont(Loc_Font_Categories category, int column = -1) const;
  void DoLocalizeAll();

  bool loaded() const { return loaded_; }
  const LocalizationTable& table() const { return table_; }

 private:
  void TextLocalization_Init();
  void ApplyLanguageColumn();

  LocalizationTable table_;
  bool loaded_ = false;
  static inline platform::Ref<LocalizationDictionary> instance_;
};

}  // namespace toolkit

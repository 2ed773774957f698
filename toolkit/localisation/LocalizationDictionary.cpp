/*
 * Turns keys into text and fonts for the current language and pushes them onto the scene. The
 * table is parsed once, and LanguageColumn, looked up from CurrentLanguage, is the column used
 * when a caller passes -1. A full pass runs from DoLocalizeAll through each Localize, which calls
 * back into Translate and GetFont here.
 */
#include "toolkit/localisation/LocalizationDictionary.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "toolkit/localisation/Localize.h"
#include "toolkit/localisation/LocalizeToggle.h"

namespace toolkit {

void LocalizationDictionary::OnCreate() {
  instance_ = this;
  if (!loaded_) TextLocalization_Init();
}

void LocalizationDictionary::OnStart() {
  ApplyLanguageColumn();
  DoLocalizeAll();
}

void LocalizationDictionary::OnUpdate() {
  if (!ApplyUpdateNow) return;
  ApplyLanguageColumn();
  DoLocalizeAll();
  ApplyUpdateNow = false;
}

// Without a file loaded_ stays false, so each later Translate tries again and a file assigned late
// is still picked up.
void LocalizationDictionary::TextLocalization_Init() {
  if (!LocalizationFile) {
    platform::Log::Error("Text Localization File not found");
    return;
  }
  table_ = LocalizationTable::Parse(LocalizationFile->text);
  loaded_ = true;
}

void LocalizationDictionary::ApplyLanguageColumn() {
  if (!table_.headerRead()) return;
  // A language that the header lacks leaves LanguageColumn as it was.
  if (auto column = table_.ColumnOf(LanguageName(CurrentLanguage))) LanguageColumn = *column;
}

// Moves only the column: labels already translated keep their text until they are localised again,
// for instance by DoLocalizeAll.
void LocalizationDictionary::SetLanguage(Loc_Languages language) {
  CurrentLanguage = language;
  ApplyLanguageColumn();
}

std::string LocalizationDictionary::Translate(const std::string& source, int column) {
  if (!loaded_) {
    TextLocalization_Init();
    if (!loaded_) return "NO LOC FILE";
  }
  if (auto cell = table_.Cell(source, column == -1 ? LanguageColumn : column)) return *cell;
  platform::Log::Info("TRANSLATION CANNOT FIND: " + source);
  return "NO LOC: " + source;
}

void LocalizationDictionary::Translate(platform::Label& label, const std::string& text) {
  label.SetText(Translate(text, -1));
}

void LocalizationDictionary::Translate(Localize& localize) {
  platform::Label* label = localize.TextMesh.get();
  if (label == nullptr) {
    platform::Log::Info("No textmesh: " + localize.Key);
    return;
  }
  label->SetText(Translate(localize.Key, -1));
}

const FontCategory* LocalizationDictionary::GetFont(Loc_Font_Categories category, int column) const {
  // Column 0 of the table holds the keys and has no font pack, so LanguageColumn 1 means pack 0.
  const int pack = column == -1 ? LanguageColumn - 1 : column;
  const auto entry = static_cast<std::size_t>(category);
  const bool packThere = pack >= 0 && static_cast<std::size_t>(pack) < LanguageFontPacks.size() &&
                         LanguageFontPacks[static_cast<std::size_t>(pack)].has_value();
  if (packThere && entry < LanguageFontPack::kFontCount) {
    const FontCategory& font = LanguageFontPacks[static_cast<std::size_t>(pack)]->Fonts[entry];
    if (!font.Font.empty()) return &font;
  }
  platform::Log::Error("Localisation: Could not find font " + std::string(FontCategoryName(category)) +
                       " in language " + std::to_string(pack));
  return nullptr;
}

// A toggle can switch its own object off, so a later pass has to reach inactive objects to switch
// it on again.
void LocalizationDictionary::DoLocalizeAll() {
  for (Localize* localize : runtime().FindObjectsOfType<Localize>()) localize->DoLocalize();
  for (LocalizeToggle* toggle : runtime().FindObjectsOfType<LocalizeToggle>(true)) toggle->DoLocalize();
}

}  // namespace toolkit

/*
 * Registers the localisation components and supplies the field readers that plain member binding
 * does not cover. Enum fields are read from names, while the table and font pack fields are read
 * from paths whose files are loaded during field reading. A value of the wrong kind is returned as
 * an error status; an unreadable font pack is logged and leaves an empty place.
 */
#include "toolkit/localisation/LocalisationComponents.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/localisation/LocalizationDictionary.h"
#include "toolkit/localisation/Localize.h"
#include "toolkit/localisation/LocalizeToggle.h"

namespace toolkit {

namespace {

// Adds a field that scene data gives as a name and the component stores as an enum. The converter
// is passed in, so one template serves languages and font categories alike. It returns the builder
// so that further fields can be chained.
template <class T, class E>
platform::ComponentTypeBuilder<T>& EnumField(platform::ComponentTypeBuilder<T>& builder, std::string name, E T::*member,
                                             std::optional<E> (*fromName)(std::string_view)) {
  return builder.Field(
      std::move(name),
      [member, fromName](const nlohmann::json& value, T& component, platform::FieldContext&) -> platform::Status {
        if (!value.is_string()) return platform::FieldTypeError("a name");
        std::optional<E> parsed = fromName(value.get<std::string>());
        // An unknown name is refused before the member is written, so the component keeps the
        // value it had.
        if (!parsed) return platform::FieldTypeError("a known name, not \"" + value.get<std::string>() + "\"");
        component.*member = *parsed;
        return {};
      },
      [member](const T& from, T& to, const platform::CloneMap&) { to.*member = from.*member; });
}

// A file of the content folder; a missing one leaves the field empty (the dictionary says so).
std::optional<platform::TextAsset> ReadContentText(const std::string& path) {
  std::string text;
  if (!platform::ContentSystem::ReadBuiltinFile(path, text)) return std::nullopt;
  // The asset is named after the file without folder or extension: "text/table.csv" gives "table".
  return platform::TextAsset{std::filesystem::path(path).stem().string(), std::move(text)};
}

// Only a value that is not text is an error here; a path with no file behind it still returns
// success.
platform::Status ReadTable(const nlohmann::json& value, LocalizationDictionary& dictionary, platform::FieldContext&) {
  if (!value.is_string()) return platform::FieldTypeError("a path in the content folder");
  dictionary.LocalizationFile = ReadContentText(value.get<std::string>());
  return {};
}

platform::Status ReadFontPacks(const nlohmann::json& value, LocalizationDictionary& dictionary,
                               platform::FieldContext&) {
  if (!value.is_array()) return platform::FieldTypeError("a list of paths in the content folder");
  // Reading replaces the list instead of adding to it. If a later entry is not text, the packs
  // read before it stay in the list.
  dictionary.LanguageFontPacks.clear();
  for (const auto& path : value) {
    if (!path.is_string()) return platform::FieldTypeError("a list of paths in the content folder");
    std::optional<LanguageFontPack> pack;
    if (auto file = ReadContentText(path.get<std::string>())) {
      LanguageFontPack parsed;
      // A Status tests true on success, so this branch takes the parsed pack and the other one has
      // the message.
      if (platform::Status status = LanguageFontPack::Parse(file->text, parsed)) {
        pack = std::move(parsed);
      } else {
        platform::Log::Error("Localisation: font pack " + path.get<std::string>() + ": " + status.message());
      }
    } else {
      platform::Log::Error("Localisation: font pack " + path.get<std::string>() + " not found");
    }
    // Added even when empty, so every pack keeps the position of its path: if the second of three
    // cannot be read, the list is pack, empty, pack.
    dictionary.LanguageFontPacks.push_back(std::move(pack));
  }
  return {};
}

}  // namespace

void LocalisationComponents::Register(platform::ComponentRegistry& registry) {
  // The dictionary runs before every other component.
  auto dictionary =
      registry.Register<LocalizationDictionary>("LocalizationDictionary").ExecutionOrder(LocalizationDictionary::kExecutionOrder);
  // The table and font packs have their own readers and so bring their own copy functions: a
  // cloned dictionary takes over the content already read and opens no files.
  EnumField(dictionary, "CurrentLanguage", &LocalizationDictionary::CurrentLanguage, &LanguageFromName)
      .Field("LanguageColumn", &LocalizationDictionary::LanguageColumn)
      .Field("ApplyUpdateNow", &LocalizationDictionary::ApplyUpdateNow)
      .Field("LocalizationFile", &ReadTable,
             [](const LocalizationDictionary& from, LocalizationDictionary& to, const platform::CloneMap&) {
               to.LocalizationFile = from.LocalizationFile;
             })
      .Field("LanguageFontPacks", &ReadFontPacks,
             [](const LocalizationDictionary& from, LocalizationDictionary& to, const platform::CloneMap&) {
               to.LanguageFontPacks = from.LanguageFontPacks;
             });

  // The builder needs a name because EnumField takes it by non-const reference, which cannot bind
  // to the temporary that Register returns.
  auto localize = registry.Register<Localize>("Localize");
  localize.Field("Key", &Localize::Key).Field("Refresh", &Localize::Refresh);
  EnumField(localize, "FontCategory", &Localize::FontCategory, &FontCategoryFromName);

  // LanguageCondition uses the same converter as CurrentLanguage, so both accept the same names,
  // such as "loc_th".
  auto toggle = registry.Register<LocalizeToggle>("LocalizeToggle");
  EnumField(toggle, "LanguageCondition", &LocalizeToggle::LanguageCondition, &LanguageFromName)
      .Field("InvertCondition", &LocalizeToggle::InvertCondition);
}

}  // namespace toolkit

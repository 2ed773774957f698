/*
 * Connects one label to the dictionary: it finds the label, settles the key, then asks for text
 * and font on enabling, on Refresh, or when the dictionary runs a full pass.
 */
#include "toolkit/localisation/Localize.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "toolkit/localisation/LocalizationDictionary.h"

namespace toolkit {

void Localize::OnCreate() {
  TextMesh = gameObject().GetComponent<platform::Label>();
  if (TextMesh.get() == nullptr) {
    platform::Log::Error("Localize: no label to translate on " + gameObject().name());
    return;
  }
  // The label's text must be taken as key before the first translation replaces it.
  if (Key.empty()) Key = TextMesh->text();
}

void Localize::OnEnable() { DoLocalize(); }

void Localize::OnUpdate() {
  if (!Refresh) return;
  DoLocalize();
  Refresh = false;
}

void Localize::DoLocalize() {
  if (TextMesh.get() == nullptr) TextMesh = gameObject().GetComponent<platform::Label>();
  LocalizationDictionary* dictionary = LocalizationDictionary::Instance();
  if (dictionary == nullptr) return;
  dictionary->Translate(*this);
  if (FontCategory == Loc_Font_Categories::BLANK || TextMesh.get() == nullptr) return;
  // The qualifier is needed because the member FontCategory hides the type of that name. With no
  // font found, the label keeps its own.
  if (const toolkit::FontCategory* font = dictionary->GetFont(FontCategory, -1)) {
    TextMesh->font = font->Font;
  }
}

void Localize::SubstituteHash(int value) { SubstituteHash(std::to_string(value)); }

// Changes the shown text but not Key, so the next DoLocalize brings the "#" back and the value
// must be put in again. With 5, "# / #" becomes "5 / 5".
void Localize::SubstituteHash(const std::string& value) {
  platform::Label* label = TextMesh.get();
  if (label == nullptr) return;
  std::string text;
  for (char c : label->text()) {
    if (c == '#') {
      text += value;
    } else {
      text += c;
    }
  }
  label->SetText(std::move(text));
}

}  // namespace toolkit

/*
 * Switches an object on or off by comparing its language with the dictionary's; without a
 * dictionary the object stays as it is.
 */
#include "toolkit/localisation/LocalizeToggle.h"

#include "platform/core/GameObject.h"
#include "toolkit/localisation/LocalizationDictionary.h"

namespace toolkit {

void LocalizeToggle::DoLocalize() {
  LocalizationDictionary* dictionary = LocalizationDictionary::Instance();
  if (dictionary == nullptr) return;
  // Inverted, a loc_en toggle is off in loc_en (true != true) and on in loc_th (false != true).
  gameObject().SetActive((LanguageCondition == dictionary->CurrentLanguage) != InvertCondition);
}

}  // namespace toolkit

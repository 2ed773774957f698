#pragma once
// LocalizeToggle: shows its object in one language only (or in all but one, inverted).
// The dictionary applies it when it starts.
#include "platform/core/Component.h"
#include "toolkit/localisation/Loc_Languages.h"

namespace toolkit {

class LocalizeToggle : public platform::Component {
 public:
  Loc_Languages LanguageCondition = Loc_Languages::loc_en;
  bool InvertCondition = false;

  void DoLocalize();
};

}  // namespace toolkit

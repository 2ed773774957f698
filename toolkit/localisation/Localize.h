#pragma once
// Localize: translates the label on its object each time the object is enabled,
// by Key (the label's own text when no key is set), and gives it the font of its
// category in the current language (BLANK keeps the label's font).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "toolkit/localisation/Loc_Font_Categories.h"

namespace platform {
class Label;
}

namespace toolkit {

class Localize : public platform::Component {
 public:
  bool Refresh = false;
  std::string Key;
  Loc_Font_Categories FontCategory = Loc_Font_Categories::primary_no_outline;
  platform::Ref<platform::Label> TextMesh;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

  void DoLocalize();
  // Every "#" of the label's current text becomes the value.
  void SubstituteHash(int value);
  void SubstituteHash(const std::string& value);
  static bool IsGameRunning() { return true; }
};

}  // namespace toolkit

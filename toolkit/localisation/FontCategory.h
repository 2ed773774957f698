#pragma once
#include <string>

namespace toolkit {

// One font of a language: the font family (found through fontconfig by the window's
// text renderer) and the material that styles it (its outline).
struct FontCategory {
  std::string Name = "BLANK";  // a label for people reading the pack
  std::string Font;            // font family, e.g. "Noto Sans Thai"
  std::string FontMaterial;    // outline style, e.g. "outline_black"
};

}  // namespace toolkit

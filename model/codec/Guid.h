#pragma once
#include <string>

namespace model {

// A new random GUID in its 36-character form: lowercase hex in groups 8-4-4-4-12.
std::string NewGuidText();

}  // namespace model

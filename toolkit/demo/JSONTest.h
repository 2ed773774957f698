#pragma once
// JSONTest: reads one number of its JSON text asset ("Profile", "base", "Opacity")
// in the five ways the JSON reading of the toolkit offers, and logs them.
#include <optional>
#include <string>

#include "platform/content/TextAsset.h"
#include "platform/core/Component.h"

namespace toolkit {

class JSONTest final : public platform::Component {
 public:
  static constexpr double kDefault = 0.5;

  std::optional<platform::TextAsset> JsonFile;

  void OnStart() override;
};

}  // namespace toolkit

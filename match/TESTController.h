#pragma once
// TESTController: the developer harness of the match scene. It holds the match entry
// until it has logged in with the login keys stored on the device, then lets the
// entry start a local match against the engine at HARD with the developer as white,
// in which the developer moves both colours (the engine is never asked).
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace match {

class TESTController final : public platform::Component {
 public:
  static inline platform::Ref<TESTController> Instance;

  // The harness's colour name, and the join request's colour for a name.
  static constexpr std::string_view kColour = "WHITE";
  static std::int32_t ColourNumber(std::string_view name);

  void OnCreate() override;
  // The server status arrived: logs in with the stored keys.
  void Login();
  void ContactServerComplete() { Login(); }
  // The login reply arrived: the match entry goes on.
  void LoginComplete();
};

}  // namespace match

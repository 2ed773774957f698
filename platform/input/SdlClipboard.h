#pragma once
// SdlClipboard: the desktop's clipboard, through SDL, for the event system's
// text controls while the window runs.
#include "platform/ui/Clipboard.h"

namespace platform {

class SdlClipboard final : public Clipboard {
 public:
  std::string GetText() const override;
  void SetText(const std::string& utf8) override;
};

}  // namespace platform

#pragma once
// MemoryClipboard: a clipboard that lives in the process.
#include <string>

#include "platform/ui/Clipboard.h"

namespace platform {

class MemoryClipboard final : public Clipboard {
 public:
  std::string GetText() const override { return text_; }
  void SetText(const std::string& utf8) override { text_ = utf8; }

 private:
  std::string text_;
};

}  // namespace platform

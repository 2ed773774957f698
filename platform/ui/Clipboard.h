#pragma once
// Clipboard: the system clipboard's text, as the window offers it. The event
// system starts with a MemoryClipboard, so headless runs and tests copy and paste
// within the process.
#include <string>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& utf8) = 0;
};

}  // namespace platform

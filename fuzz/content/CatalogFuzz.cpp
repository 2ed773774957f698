// Reads arbitrary text as a downloaded content catalogue. A catalogue either is
// refused as a whole or keeps only entries with unique keys, each found again by
// its key and its labels, and each at a web address: a downloaded catalogue never
// points at a file of this machine.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/content/ContentCatalog.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Log::SetSink([](const platform::LogLine&) {});
    return true;
  }();
  (void)quiet;
  if (size > (1u << 16)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string address = "https://content.example.test/mods/tabby_online.json";
  platform::ContentCatalog catalog;
  if (!platform::ContentCatalog::Parse(text, address, "Online", catalog)) {
    if (!catalog.empty()) std::abort();
    return 0;
  }
  std::set<std::string> keys;
  for (const platform::ContentLocation& entry : catalog.entries()) {
    if (entry.key.empty() || !keys.insert(entry.key).second) std::abort();
    if (!platform::ContentCatalog::IsWebAddress(entry.address)) std::abort();
    if (catalog.Locate(entry.key).empty()) std::abort();
    for (const std::string& label : entry.labels) {
      if (catalog.Locate(label).empty()) std::abort();
    }
  }
  return 0;
}

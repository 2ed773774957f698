#pragma once
// ContentCatalog: one catalogue of content, read from a JSON file
//   {"entries": [{"key": "BoardThumbnails", "type": "AddressableAssetList",
//                 "location": "lists/BoardThumbnails.json", "labels": ["Gallery"]}, ...]}
// Locations are relative to the catalogue's own address (a folder or a URL); an
// absolute http(s) URL stands as it is. A bad entry (not an object, a missing field,
// a repeated key, a local file that does not exist, a path that leaves the
// catalogue's folder) is logged and skipped; the rest loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentLocation.h"
#include "platform/core/Status.h"

namespace platform {

class ContentCatalog {
 public:
  // `address` is where the text came from: a local file path, or an http(s) URL.
  static Status Parse(std::string_view text, const std::string& address, const std::string& name,
                      ContentCatalog& out);

  const std::string& name() const { return name_; }
  const std::string& address() const { return address_; }
  bool empty() const { return entries_.empty(); }
  const std::vector<ContentLocation>& entries() const { return entries_; }

  // Every entry whose key is `key` or that carries `key` as a label, in file order.
  std::vector<ContentLocation> Locate(std::string_view key) const;
  bool Locates(std::string_view key) const { return !Locate(key).empty(); }

  // `relative` against the folder of `base` (a file path or URL); empty when it would leave it.
  static std::string Resolve(const std::string& base, const std::string& relative);
  static bool IsWebAddress(std::string_view address);

 private:
  std::string name_;
  std::string address_;
  std::vector<ContentLocation> entries_;
};

}  // namespace platform

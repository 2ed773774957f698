#pragma once
// AddressablesInitializer: the content loader's URL rewrite, installed before the
// first scene loads. The content server keeps one tree for every platform, so the
// "Android" folder that request paths carry is taken out.
#include <string>

namespace toolkit {

class AddressablesInitializer {
 public:
  static void SetInternalIdTransform();
  // Drops every path segment that is exactly "Android" (never part of a longer name,
  // nor the host or query); logs the new URL.
  static std::string EditWebRequestURL(const std::string& url);
};

}  // namespace toolkit

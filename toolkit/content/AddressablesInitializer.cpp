/*
 * Installs a hook that lets the content system rewrite web request URLs, and does the rewrite by
 * editing only the path between the host and any query or fragment.
 */
#include "toolkit/content/AddressablesInitializer.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"

namespace toolkit {

void AddressablesInitializer::SetInternalIdTransform() {
  platform::ContentSystem::SetWebRequestOverride(&EditWebRequestURL);
}

std::string AddressablesInitializer::EditWebRequestURL(const std::string& url) {
  const std::size_t scheme = url.find("://");
  const std::size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (pathStart == std::string::npos) return url;
  const std::size_t pathEnd = std::min(url.find_first_of("?#", pathStart), url.size());

  std::string path;
  std::size_t at = pathStart;
  while (at < pathEnd) {
    std::size_t next = url.find('/', at + 1);
    if (next == std::string::npos || next > pathEnd) next = pathEnd;
    const std::string segment = url.substr(at, next - at);  // "/name"
    if (segment != "/Android") path += segment;
    at = next;
  }
  if (path.empty()) path.push_back('/');  // not `= "/"`: g++ 12 warns falsely of an overlap
  const std::string edited = url.substr(0, pathStart) + path + url.substr(pathEnd);
  platform::Log::Info(edited);
  return edited;
}

}  // namespace toolkit

/*
 * Reads one number, the opacity under Profile/base, from the JSON text by several routes and logs
 * each result, with a fallback where the number is missing.
 */
#include "toolkit/demo/JSONTest.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"

namespace toolkit {
namespace {

using Json = nlohmann::json;

// The node under a path of keys separated by '/'; null when a key is missing.
const Json* At(const Json& node, std::string_view path) {
  const Json* here = &node;
  // Each pass takes one key: "base/Opacity" looks up "base", then "Opacity" inside it. An empty
  // path gives the starting node itself, and a step into anything but an object gives null.
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string key(path.substr(0, slash));
    if (!here->is_object() || !here->contains(key)) return nullptr;
    here = &(*here)[key];
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return here;
}

double NumberOr(const Json* node, double fallback) {
  return node != nullptr && node->is_number() ? node->get<double>() : fallback;
}

std::string Text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void JSONTest::OnStart() {
  if (!JsonFile) {
    platform::Log::Error("JSONTest: no text asset to read");
    return;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  const Json root = Json::parse(JsonFile->text, nullptr, false);
  if (root.is_discarded()) {
    platform::Log::Error("JSONTest: " + JsonFile->name + " does not parse as JSON");
    return;
  }
  const Json* profile = At(root, "Profile");
  const Json* opacity = profile != nullptr ? At(*profile, "base/Opacity") : nullptr;
  // This line falls back to 0 and the ones below to kDefault, so a missing opacity can show up
  // differently here.
  platform::Log::Info("JSONTest direct: " + Text(NumberOr(opacity, 0.0)));
  platform::Log::Info("JSONTest as number: " + Text(NumberOr(opacity, kDefault)));
  platform::Log::Info("JSONTest by path: " + Text(NumberOr(At(root, "Profile/base/Opacity"), kDefault)));
  platform::Log::Info("JSONTest from Profile: " + Text(NumberOr(profile != nullptr ? At(*profile, "base/Opacity") : nullptr, kDefault)));
}

}  // namespace toolkit

#pragma once
#include <string>
#include <vector>

namespace platform {

// Where one asset of a catalogue lives: its key, its type name, and the resolved
// address (a file path of the application's content, or an http(s) URL).
struct ContentLocation {
  std::string key;
  std::string type;
  std::string address;
  std::vector<std::string> labels;
  std::string catalog;  // name of the catalogue that gave it

  friend bool operator==(const ContentLocation&, const ContentLocation&) = default;
};

}  // namespace platform

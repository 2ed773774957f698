#pragma once
// ContentSprites: brings the pictures of the content keys that scenes and screens
// name as sprites ("sprite": "MenuLogo"), from the textures the catalogue lists.
// Keys asked for before the application's catalogue is read wait for it. A key the
// catalogue does not list as a texture gets no picture (its images keep their tint).
// Main thread only; the mod manager installs it for its lifetime.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Texture.h"

namespace toolkit {

class ContentSprites {
 public:
  using Deliver = std::function<void(std::shared_ptr<const platform::Texture>)>;

  static void Install();
  static void Uninstall();
  // The catalogue is known: the keys that waited are looked up.
  static void CatalogueSettled();

 private:
  static void Resolve(const std::string& key, Deliver deliver);
  static void Load(const std::string& key, const Deliver& deliver);

  struct Waiting {
    std::string key;
    Deliver deliver;
  };
  static inline std::vector<Waiting> waiting_;
};

}  // namespace toolkit

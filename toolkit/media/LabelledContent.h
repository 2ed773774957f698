#pragma once
// LabelledContent: every content asset under one label, by name, for the sound and
// video services. The load starts once the application's catalogue is known; each
// asset goes into the map as it arrives, under its own name (the first of a name
// wins). One that fails to load is left out, with one line for the whole load.
#include <functional>
#include <map>
#include <string>

#include "platform/content/ContentHandle.h"
#include "platform/core/Routine.h"

namespace toolkit {

class LabelledContent {
 public:
  using Items = std::map<std::string, platform::ContentHandle::Item>;
  // The name an asset goes by; "" for a kind the service does not play.
  using NameOf = std::string (*)(const platform::ContentHandle::Item& item);

  // A routine for the service's own object; `service` starts its log lines. The
  // items and handle belong to that object; releasing the handle stops the filling.
  static platform::Routine Load(std::string label, std::string service, NameOf nameOf, Items& items,
                                platform::ContentHandle& handle);
};

}  // namespace toolkit

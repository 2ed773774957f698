/*
 * Fills a service's map with the assets of one label, in a routine that waits first for the
 * catalogue and then for the load. Assets are added by a callback during the second wait, so the
 * map is usable, though incomplete, before the routine ends.
 */
#include "toolkit/media/LabelledContent.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

namespace {

// Without a ModManager there is nothing to wait for, and Load goes on to its own check for
// content.
bool CatalogueKnown() { return ModManager::Instance() == nullptr || ModManager::DefaultSettled(); }

}  // namespace

// The text arguments are copied into the routine, but items and handle are references and must
// outlive it.
platform::Routine LabelledContent::Load(std::string label, std::string service, NameOf nameOf, Items& items,
                                        platform::ContentHandle& handle) {
  co_await platform::WaitUntil{&CatalogueKnown};
  platform::ContentSystem* content = ModManager::Content();
  if (content == nullptr) {
    platform::Log::Error(service + ": no content to load " + label + " from");
    co_return;
  }
  // An unknown label is logged by the lookup.
  const std::vector<platform::ContentLocation> locations = ModManager::GetAssetLocations(label);
  if (locations.empty()) co_return;
  handle = content->LoadAssetsAsync(locations, [&items, nameOf, service](const platform::ContentHandle::Item& item) {
    const std::string name = nameOf(item);
    if (name.empty()) {
      platform::Log::Warning(service + ": an asset of a kind it cannot play is left out");
      return;
    }
    items.emplace(name, item);
  });
  // A plain pointer: the handle keeps the state, and the routine ends with its owner.
  const platform::ContentHandle::State* state = handle.state().get();
  co_await platform::WaitUntil{[state] { return state == nullptr || state->done; }};
  // Assets that did load stay in the map after a partial failure.
  if (handle.valid() && !handle.succeeded()) platform::Log::Error(service + ": some of " + label + " did not load: " + handle.status().message());
}

}  // namespace toolkit

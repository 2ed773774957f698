/*
 * Turns catalogue JSON into a list of content locations with resolved addresses. Parse refuses a
 * text without the right outer shape, then checks the entries one by one and skips the bad ones,
 * so success can still mean an empty or shortened list. Resolve supplies both the addresses and
 * the check that a relative location stays in the folder. Locate then searches the finished list
 * by key or label.
 */
#include "platform/content/ContentCatalog.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

#include "platform/core/Log.h"

namespace platform {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A relative location must stay inside the catalogue's folder: no absolute path, no "..".
bool StaysInside(const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
  for (const auto& part : std::filesystem::path(relative)) {
    // Whole path parts are compared, so "a..b.json" passes while "lists/../a.json" is refused even
    // though it would end up inside.
    if (part == "..") return false;
  }
  return true;
}

std::string SkipLine(const std::string& catalog, std::size_t index, const std::string& why) {
  return "ContentCatalog - " + catalog + ": entry " + std::to_string(index) + " skipped: " + why;
}

}  // namespace

bool ContentCatalog::IsWebAddress(std::string_view address) {
  return StartsWith(address, "http://") || StartsWith(address, "https://");
}

std::string ContentCatalog::Resolve(const std::string& base, const std::string& relative) {
  if (IsWebAddress(relative)) return relative;
  if (!StaysInside(relative)) return {};
  if (IsWebAddress(base)) {
    const std::size_t slash = base.find_last_of('/');
    // Taking slash + 1 characters keeps the slash itself, which leaves a folder to append to.
    return base.substr(0, slash + 1) + relative;
  }
  // "content/catalog.json" with "lists/a.json" gives "content/lists/a.json".
  return (std::filesystem::path(base).parent_path() / relative).lexically_normal().string();
}

Status ContentCatalog::Parse(std::string_view text, const std::string& address, const std::string& name,
                             ContentCatalog& out) {
  // The last argument turns exceptions off: bad JSON comes back as a discarded value.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return Status::Error("CONTENT_BAD_CATALOG", address + " is not JSON");
  if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array()) {
    return Status::Error("CONTENT_BAD_CATALOG", address + " has no \"entries\" list");
  }
  // Filled apart from out, which stays untouched when the text is refused.
  ContentCatalog catalog;
  catalog.name_ = name;
  catalog.address_ = address;
  const bool local = !IsWebAddress(address);
  std::set<std::string, std::less<>> keys;
  const auto& entries = document["entries"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    // Null covers an entry that is no object, a missing field and a value that is no text; past
    // the check below, entry is known to be an object.
    auto text_of = [&](const char* field) -> const nlohmann::json* {
      if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string()) return nullptr;
      return &entry[field];
    };
    const nlohmann::json* key = text_of("key");
    const nlohmann::json* type = text_of("type");
    const nlohmann::json* location = text_of("location");
    if (key == nullptr || type == nullptr || location == nullptr || key->get_ref<const std::string&>().empty()) {
      Log::Error(SkipLine(address, i, "it needs the texts \"key\", \"type\" and \"location\""));
      continue;
    }
    ContentLocation found;
    found.key = key->get<std::string>();
    found.type = type->get<std::string>();
    found.catalog = name;
    if (keys.count(found.key) != 0) {
      Log::Error(SkipLine(address, i, "the key \"" + found.key + "\" is listed already"));
      continue;
    }
    if (entry.contains("labels")) {
      const auto& labels = entry["labels"];
      bool good = labels.is_array();
      for (const auto& label : labels) good = good && label.is_string();
      if (!good) {
        Log::Error(SkipLine(address, i, "\"labels\" must be a list of texts"));
        continue;
      }
      for (const auto& label : labels) found.labels.push_back(label.get<std::string>());
    }
    found.address = Resolve(address, location->get<std::string>());
    if (found.address.empty()) {
      Log::Error(SkipLine(address, i, "the location \"" + location->get<std::string>() + "\" leaves the catalogue's folder"));
      continue;
    }
    // Files are checked now only for a local catalogue; for a web catalogue a wrong location shows
    // up when the asset is fetched.
    if (local && !IsWebAddress(found.address) && !std::filesystem::is_regular_file(found.address)) {
      Log::Error(SkipLine(address, i, "the file " + found.address + " does not exist"));
      continue;
    }
    // Recorded only after the checks above, so a skipped entry does not block a later good one
    // with the same key.
    keys.insert(found.key);
    catalog.entries_.push_back(std::move(found));
  }
  out = std::move(catalog);
  return {};
}

std::vector<ContentLocation> ContentCatalog::Locate(std::string_view key) const {
  std::vector<ContentLocation> out;
  for (const auto& entry : entries_) {
    // Collected first, so that an entry matching by both key and label is listed once.
    bool labelled = false;
    for (const auto& label : entry.labels) labelled = labelled || label == key;
    if (entry.key == key || labelled) out.push_back(entry);
  }
  return out;
}

}  // namespace platform

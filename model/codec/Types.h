#pragma once
// Value types of the protocol's records. A record field's type says what the wire
// may carry: Text, List, Map, Ref and std::optional can be null, the rest cannot.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace model {

// Key order matters when writing (own fields first, discriminator first), so every
// document is an ordered_json.
using Json = nlohmann::ordered_json;

// A JSON value kept as received (fields whose content the server owns).
using JsonValue = Json;

// Text that may be null; null and "" differ on the wire.
using Text = std::optional<std::string>;

// A list or map that may be null: a key missing from the JSON reads as null, not empty.
template <class T>
using List = std::optional<std::vector<T>>;
template <class K, class V>
using Map = std::optional<std::map<K, V>>;

// A nested record shared by reference; null on the wire is an empty pointer.
template <class T>
using Ref = std::shared_ptr<T>;

// A wall-clock instant with millisecond precision, always UTC inside the program;
// written with the device's local offset.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
using OptDate = std::optional<DateTime>;

// The zero date 0001-01-01T00:00:00Z: what a date field holds before anything sets it.
inline constexpr DateTime kZeroDate =
    DateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};

// Byte arrays travel as Base64 strings.
using Bytes = std::vector<std::uint8_t>;

}  // namespace model

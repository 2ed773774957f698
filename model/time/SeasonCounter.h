#pragma once
// The season tree: named sequences of numbered seasons, each season possibly holding
// further named sequences of subseasons. A path of keys names a season of the first
// sequence, then one of a sequence inside it, and so on; a list of names names the
// sequence to take at each level.
//
// The sequences and the maps of sequences are JSON objects with methods, so they are
// maps with operations of their own (SeasonNums, SeasonNames below); they stand at
// namespace scope only so that the codec can be told they are maps before the
// records that hold them are declared. Use them as SeasonCounter::SeasonNums etc.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/codec/Model.h"
#include "model/config/Config.h"

namespace model {

class SeasonDetail;

// A sequence's key at one level: its name and a season number. Reads "name:season".
struct SeasonKey {
  SeasonKey() = default;
  SeasonKey(std::string name, std::int32_t season) : name(std::move(name)), season(season) {}

  std::string name;
  std::int32_t season = 0;

  std::string ToString() const;
  bool operator==(const SeasonKey&) const = default;
};

using SeasonPath = std::vector<SeasonKey>;
using SeasonKeyDetail = std::pair<SeasonKey, Ref<SeasonDetail>>;

// One sequence: season number (from 1, ascending) to its detail; a null detail is a
// season announced but not started.
class SeasonNums : public std::map<std::int32_t, Ref<SeasonDetail>> {
 public:
  // A new sequence announces season 1. (Reading replaces the whole content.)
  SeasonNums() { emplace(1, nullptr); }

  // The highest season number; 0 for a sequence without seasons.
  std::int32_t getCurrentSeason() const;
  // The current season, or the one before when the current one has not started.
  std::int32_t getLatestSeason() const;
  std::int32_t getPastSeason() const;
  Ref<SeasonDetail> getSeasonDetail(std::int32_t season) const;
  bool isSeasonStarted(std::int32_t season) const;
  bool isSeasonCurrent(std::int32_t season) const;
};

// Sequence name to sequence.
class SeasonNames : public std::map<std::string, Ref<SeasonNums>> {
 public:
  Ref<SeasonNums> getSeasonNums(const std::string& name) const;
  Ref<SeasonDetail> getSeasonDetail(const std::string& name, std::int32_t season) const;

  // 0, null or false when the sequence is missing.
  std::int32_t getCurrentSeason(const std::string& name) const;
  std::int32_t getLatestSeason(const std::string& name) const;
  std::int32_t getPastSeason(const std::string& name) const;
  Ref<SeasonDetail> getCurrentSeasonDetail(const std::string& name) const;
  Ref<SeasonDetail> getLatestSeasonDetail(const std::string& name) const;
  Ref<SeasonDetail> getPastSeasonDetail(const std::string& name) const;
  bool isSeasonStarted(const std::string& name, std::int32_t season) const;
  bool isSeasonCurrent(const std::string& name, std::int32_t season) const;

  // Paths along a list of names; null where the tree does not reach.
  std::optional<SeasonPath> getCurrentSeasonAndSubseasons(std::span<const std::string> names) const;
  std::optional<SeasonPath> getLatestSeasonAndSubseasons(std::span<const std::string> names) const;
  // At the deepest level the subseason before the current one; once a higher level has
  // stepped back a season, the latest started subseason of that earlier season.
  std::optional<SeasonPath> getPastSeasonAndSubseasons(std::span<const std::string> names,
                                                       bool endFound = false) const;

  // Walks along a path of keys. The map below the path (this map for an empty path).
  const SeasonNames* getSubseasonNames(std::span<const SeasonKey> keys) const;
  // The last key and its detail (possibly null); null for an empty or broken path.
  std::optional<SeasonKeyDetail> getSubseasonDetail(std::span<const SeasonKey> keys) const;
  // One pair per level reached.
  std::vector<SeasonKeyDetail> getSeasonAndSubseasonDetails(std::span<const SeasonKey> keys) const;
  bool areSeasonAndSubseasonsStarted(std::span<const SeasonKey> keys) const;
  bool areSeasonAndSubseasonsCurrent(std::span<const SeasonKey> keys) const;

  // The lookups above along the current, latest and past paths (a null path reads as none).
  std::optional<SeasonKeyDetail> getCurrentSubseasonDetail(std::span<const std::string> names) const;
  std::optional<SeasonKeyDetail> getLatestSubseasonDetail(std::span<const std::string> names) const;
  std::optional<SeasonKeyDetail> getPastSubseasonDetail(std::span<const std::string> names) const;
  std::vector<SeasonKeyDetail> getCurrentSeasonAndSubseasonDetails(std::span<const std::string> names) const;
  std::vector<SeasonKeyDetail> getLatestSeasonAndSubseasonDetails(std::span<const std::string> names) const;
  std::vector<SeasonKeyDetail> getPastSeasonAndSubseasonDetails(std::span<const std::string> names) const;

 private:
  std::optional<SeasonPath> HeadPath(std::span<const std::string> names, bool latest) const;
};

}  // namespace model

// The two are maps on the wire: JSON objects keyed by name and by decimal number.
namespace model::detail {
template <>
struct IsMap<SeasonNums> : std::true_type {};
template <>
struct IsMap<SeasonNames> : std::true_type {};
}  // namespace model::detail

namespace model {

// One season: when it started, the server's data for it, and its subseasons.
class SeasonDetail : public Model {
 public:
  OptDate seasonStartDate;
  Text seasonData;
  Ref<SeasonNames> subseasons;  // null when the season has none

  // The operations of SeasonNames on the subseasons; null, false or empty without them.
  const SeasonNames* getSubseasonNames(std::span<const SeasonKey> keys) const;
  std::optional<SeasonKeyDetail> getSubseasonDetail(std::span<const SeasonKey> keys) const;
  std::vector<SeasonKeyDetail> getSubseasonDetails(std::span<const SeasonKey> keys) const;
  std::optional<SeasonPath> getCurrentSubseasons(std::span<const std::string> names) const;
  std::optional<SeasonPath> getLatestSubseasons(std::span<const std::string> names) const;
  std::optional<SeasonPath> getPastSubseasons(std::span<const std::string> names, bool endFound = false) const;
  bool areSubseasonsStarted(std::span<const SeasonKey> keys) const;
  bool areSubseasonsCurrent(std::span<const SeasonKey> keys) const;

  MODEL_RECORD(SeasonDetail, Model, "com.orvek.common.model.config.SeasonCounter.SeasonDetail", seasonStartDate,
               seasonData, subseasons)
};

class SeasonCounter : public Config {
 public:
  using SeasonNames = model::SeasonNames;
  using SeasonNums = model::SeasonNums;
  using SeasonDetail = model::SeasonDetail;
  using SeasonKey = model::SeasonKey;

  SeasonCounter() : Config(kTypeName) {}

  Ref<SeasonNames> seasons;

  static SeasonKey seasonKey(std::string name, std::int32_t season) { return {std::move(name), season}; }

  MODEL_RECORD(SeasonCounter, Config, "com.orvek.common.model.config.SeasonCounter", seasons)
};

}  // namespace model

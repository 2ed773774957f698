/*
 * Answers questions about numbered seasons that can hold named sequences of subseasons, nested to
 * any depth. Lookups go from a name to its sequence, from a number to a detail, and from there
 * into the detail's subseasons. One group of methods turns a list of names into a path of keys,
 * another walks such a path to the details, and the combinations chain the two. A season whose
 * entry has no detail counts as not started, which is what separates the latest season from the
 * current one.
 */
#include "model/time/SeasonCounter.h"

namespace model {

// Name "x" with season 3 gives "x:3".
std::string SeasonKey::ToString() const { return name + ":" + std::to_string(season); }

// --- one sequence

std::int32_t SeasonNums::getCurrentSeason() const { return empty() ? 0 : rbegin()->first; }

// The current season may be listed before it has started. With entries 1, 2 and 3 where 3 has no
// detail, the current season is 3 and the latest 2; with a lone entry 1 without detail the latest
// is 0, meaning none.
std::int32_t SeasonNums::getLatestSeason() const {
  const std::int32_t current = getCurrentSeason();
  if (current == 0) return 0;
  return isSeasonStarted(current) ? current : current - 1;
}

// Found by subtraction, not by lookup, so the number need not have an entry; getSeasonDetail then
// gives null.
std::int32_t SeasonNums::getPastSeason() const { return getCurrentSeason() - 1; }

// Null covers both a number without an entry and an entry without detail.
Ref<SeasonDetail> SeasonNums::getSeasonDetail(std::int32_t season) const {
  const auto it = find(season);
  return it == end() ? nullptr : it->second;
}

bool SeasonNums::isSeasonStarted(std::int32_t season) const { return getSeasonDetail(season) != nullptr; }

bool SeasonNums::isSeasonCurrent(std::int32_t season) const { return season == getCurrentSeason(); }

// --- a map of sequences, one level

Ref<SeasonNums> SeasonNames::getSeasonNums(const std::string& name) const {
  const auto it = find(name);
  return it == end() ? nullptr : it->second;
}

Ref<SeasonDetail> SeasonNames::getSeasonDetail(const std::string& name, std::int32_t season) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getSeasonDetail(season) : nullptr;
}

// An unknown name gives 0, the same answer as an empty sequence.
std::int32_t SeasonNames::getCurrentSeason(const std::string& name) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getCurrentSeason() : 0;
}

std::int32_t SeasonNames::getLatestSeason(const std::string& name) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getLatestSeason() : 0;
}

std::int32_t SeasonNames::getPastSeason(const std::string& name) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getPastSeason() : 0;
}

// Null while the current season has not started; getLatestSeasonDetail falls back to the season
// before it.
Ref<SeasonDetail> SeasonNames::getCurrentSeasonDetail(const std::string& name) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getSeasonDetail(nums->getCurrentSeason()) : nullptr;
}

Ref<SeasonDetail> SeasonNames::getLatestSeasonDetail(const std::string& name) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getSeasonDetail(nums->getLatestSeason()) : nullptr;
}

Ref<SeasonDetail> SeasonNames::getPastSeasonDetail(const std::string& name) const {
  const auto nums = getSeasonNums(name);
  return nums ? nums->getSeasonDetail(nums->getPastSeason()) : nullptr;
}

bool SeasonNames::isSeasonStarted(const std::string& name, std::int32_t season) const {
  const auto nums = getSeasonNums(name);
  return nums && nums->isSeasonStarted(season);
}

// Compares numbers only, so a season can be current without having started.
bool SeasonNames::isSeasonCurrent(const std::string& name, std::int32_t season) const {
  const auto nums = getSeasonNums(name);
  return nums && nums->isSeasonCurrent(season);
}

// --- paths along names

std::optional<SeasonPath> SeasonNames::HeadPath(std::span<const std::string> names, bool latest) const {
  // An empty path and no path differ: an empty one ends the path and leaves the keys above valid,
  // while nullopt makes the callers up the recursion drop theirs too.
  if (names.empty()) return SeasonPath{};
  const auto nums = getSeasonNums(names.front());
  if (!nums) return SeasonPath{};  // the keys above stand
  const std::int32_t season = latest ? nums->getLatestSeason() : nums->getCurrentSeason();
  if (latest && season == 0) return std::nullopt;
  SeasonPath path{SeasonKey(names.front(), season)};
  // The last name needs only a number, so a current path may end in a season that has not started.
  // Going deeper needs the detail.
  if (names.size() == 1) return path;
  const auto detail = nums->getSeasonDetail(season);
  if (!detail || !detail->subseasons) return std::nullopt;
  // Resolves the remaining names inside the chosen season: if the first name is at 3 and the
  // second is at 2 within that season, the path is 3, then 2. An unknown name below yields a path
  // shorter than `names`.
  auto below = detail->subseasons->HeadPath(names.subspan(1), latest);
  if (!below) return std::nullopt;
  path.insert(path.end(), below->begin(), below->end());
  return path;
}

std::optional<SeasonPath> SeasonNames::getCurrentSeasonAndSubseasons(std::span<const std::string> names) const {
  return HeadPath(names, false);
}

std::optional<SeasonPath> SeasonNames::getLatestSeasonAndSubseasons(std::span<const std::string> names) const {
  return HeadPath(names, true);
}

// `endFound` says that a level above already lies in a past season. Everything below is then past
// as well, so the latest subseason is wanted and not the one before the current.
std::optional<SeasonPath> SeasonNames::getPastSeasonAndSubseasons(std::span<const std::string> names,
                                                                  bool endFound) const {
  if (names.empty()) return SeasonPath{};
  const std::string& name = names.front();
  const auto nums = getSeasonNums(name);
  if (!nums) return SeasonPath{};
  const std::int32_t current = nums->getCurrentSeason();

  if (names.size() == 1) {
    // With a current, started season 4 this gives 3, or 4 when a level above is already past. A
    // current season 1 has nothing before it and gives 0.
    const std::int32_t season = endFound ? nums->getLatestSeason() : current - 1;
    if (season == 0) return std::nullopt;
    return SeasonPath{SeasonKey(name, season)};
  }

  const std::int32_t season = nums->getLatestSeason();
  const auto detail = season == 0 ? nullptr : nums->getSeasonDetail(season);
  if (!detail) return std::nullopt;
  if (detail->subseasons) {
    // If the latest season is not the current one, it is itself the past season, and the levels
    // below may take their latest.
    if (auto below = detail->subseasons->getPastSeasonAndSubseasons(names.subspan(1), endFound || season != current)) {
      SeasonPath path{SeasonKey(name, season)};
      path.insert(path.end(), below->begin(), below->end());
      return path;
    }
  }

  // Nothing past below this season: step back to the season before the current one.
  if (current == 1 || season == current - 1) return std::nullopt;
  // Suppose the outer season is 3 and its inner sequence is only at 1, so nothing inside is past.
  // If the inner sequence of outer season 2 reached 4, the path becomes 2, then 4.
  const auto previous = nums->getSeasonDetail(current - 1);
  if (!previous || !previous->subseasons) return std::nullopt;
  auto below = previous->subseasons->getPastSeasonAndSubseasons(names.subspan(1), true);
  if (!below) return std::nullopt;
  SeasonPath path{SeasonKey(name, current - 1)};
  path.insert(path.end(), below->begin(), below->end());
  return path;
}

// --- walks along keys

const SeasonNames* SeasonNames::getSubseasonNames(std::span<const SeasonKey> keys) const {
  // The pointer is borrowed from the season tree and must not outlive it. No keys at all give this
  // level itself.
  if (keys.empty()) return this;
  const auto detail = getSeasonDetail(keys.front().name, keys.front().season);
  if (!detail || !detail->subseasons) return nullptr;
  return detail->subseasons->getSubseasonNames(keys.subspan(1));
}

std::optional<SeasonKeyDetail> SeasonNames::getSubseasonDetail(std::span<const SeasonKey> keys) const {
  if (keys.empty()) return std::nullopt;
  const SeasonKey& key = keys.front();
  const auto detail = getSeasonDetail(key.name, key.season);
  // The last key is returned even if its detail is null, so callers must test the detail as well
  // as the optional. An optional without value means that there were no keys or that a level on
  // the way was absent.
  if (keys.size() == 1) return SeasonKeyDetail{key, detail};
  if (!detail || !detail->subseasons) return std::nullopt;
  return detail->subseasons->getSubseasonDetail(keys.subspan(1));
}

// Collects details from the top down and stops at the first key without one, so the result may be
// shorter than `keys` but never has gaps.
std::vector<SeasonKeyDetail> SeasonNames::getSeasonAndSubseasonDetails(std::span<const SeasonKey> keys) const {
  std::vector<SeasonKeyDetail> out;
  const SeasonNames* level = this;
  for (std::size_t i = 0; i < keys.size() && level; ++i) {
    const auto detail = level->getSeasonDetail(keys[i].name, keys[i].season);
    if (!detail) break;
    out.emplace_back(keys[i], detail);
    // The raw pointer outlives the local `detail` because the sequence in the tree keeps its own
    // reference.
    level = detail->subseasons.get();
  }
  return out;
}

bool SeasonNames::areSeasonAndSubseasonsStarted(std::span<const SeasonKey> keys) const {
  if (keys.empty()) return false;
  const SeasonNames* level = this;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Keys remain, but the season above has no subseasons.
    if (!level) return false;
    const auto detail = level->getSeasonDetail(keys[i].name, keys[i].season);
    if (!detail) return false;
    level = detail->subseasons.get();
  }
  return true;
}

bool SeasonNames::areSeasonAndSubseasonsCurrent(std::span<const SeasonKey> keys) const {
  if (keys.empty()) return false;
  const SeasonNames* level = this;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!level) return false;
    const auto nums = level->getSeasonNums(keys[i].name);
    if (!nums || !nums->isSeasonCurrent(keys[i].season)) return false;
    // The last key needs no detail, so it may name a current season that has not started; the
    // seasons above it must have details to lead down.
    if (i + 1 == keys.size()) break;
    const auto detail = nums->getSeasonDetail(keys[i].season);
    level = detail ? detail->subseasons.get() : nullptr;
  }
  return true;
}

// --- combinations

namespace {
// The span only views the path's storage. Passing a temporary path works because it lives until
// the end of the calling expression; a span kept in a variable would dangle. No path becomes no
// keys, which the walks answer with an empty result.
std::span<const SeasonKey> KeysOf(const std::optional<SeasonPath>& path) {
  return path ? std::span<const SeasonKey>(*path) : std::span<const SeasonKey>();
}
}  // namespace

// If a name further down is unknown, the path ends early and the detail is that of the last key
// found.
std::optional<SeasonKeyDetail> SeasonNames::getCurrentSubseasonDetail(std::span<const std::string> names) const {
  return getSubseasonDetail(KeysOf(getCurrentSeasonAndSubseasons(names)));
}

std::optional<SeasonKeyDetail> SeasonNames::getLatestSubseasonDetail(std::span<const std::string> names) const {
  return getSubseasonDetail(KeysOf(getLatestSeasonAndSubseasons(names)));
}

std::optional<SeasonKeyDetail> SeasonNames::getPastSubseasonDetail(std::span<const std::string> names) const {
  return getSubseasonDetail(KeysOf(getPastSeasonAndSubseasons(names)));
}

std::vector<SeasonKeyDetail> SeasonNames::getCurrentSeasonAndSubseasonDetails(
    std::span<const std::string> names) const {
  // A current season that has not started is left out of this list, whereas
  // getCurrentSubseasonDetail returns its key with a null detail.
  return getSeasonAndSubseasonDetails(KeysOf(getCurrentSeasonAndSubseasons(names)));
}

std::vector<SeasonKeyDetail> SeasonNames::getLatestSeasonAndSubseasonDetails(
    std::span<const std::string> names) const {
  return getSeasonAndSubseasonDetails(KeysOf(getLatestSeasonAndSubseasons(names)));
}

std::vector<SeasonKeyDetail> SeasonNames::getPastSeasonAndSubseasonDetails(std::span<const std::string> names) const {
  return getSeasonAndSubseasonDetails(KeysOf(getPastSeasonAndSubseasons(names)));
}

// --- one season

const SeasonNames* SeasonDetail::getSubseasonNames(std::span<const SeasonKey> keys) const {
  // With subseasons and no keys this is the map directly below the season; null means that the
  // season has none or that the walk failed.
  return subseasons ? subseasons->getSubseasonNames(keys) : nullptr;
}

std::optional<SeasonKeyDetail> SeasonDetail::getSubseasonDetail(std::span<const SeasonKey> keys) const {
  return subseasons ? subseasons->getSubseasonDetail(keys) : std::nullopt;
}

std::vector<SeasonKeyDetail> SeasonDetail::getSubseasonDetails(std::span<const SeasonKey> keys) const {
  return subseasons ? subseasons->getSeasonAndSubseasonDetails(keys) : std::vector<SeasonKeyDetail>{};
}

// No subseasons gives nullopt, while an unknown first name among existing ones gives an empty
// path.
std::optional<SeasonPath> SeasonDetail::getCurrentSubseasons(std::span<const std::string> names) const {
  return subseasons ? subseasons->getCurrentSeasonAndSubseasons(names) : std::nullopt;
}

std::optional<SeasonPath> SeasonDetail::getLatestSubseasons(std::span<const std::string> names) const {
  return subseasons ? subseasons->getLatestSeasonAndSubseasons(names) : std::nullopt;
}

// With `endFound` true this season itself is taken as past, so its latest subseasons qualify.
std::optional<SeasonPath> SeasonDetail::getPastSubseasons(std::span<const std::string> names, bool endFound) const {
  return subseasons ? subseasons->getPastSeasonAndSubseasons(names, endFound) : std::nullopt;
}

bool SeasonDetail::areSubseasonsStarted(std::span<const SeasonKey> keys) const {
  return subseasons && subseasons->areSeasonAndSubseasonsStarted(keys);
}

// Looks only below this season; whether the season itself is current is for the caller to check.
// No keys give false.
bool SeasonDetail::areSubseasonsCurrent(std::span<const SeasonKey> keys) const {
  return subseasons && subseasons->areSeasonAndSubseasonsCurrent(keys);
}

}  // namespace model

/*
 * Checks a tree of numbered seasons in which a season may hold named sequences of subseasons. The
 * small builders Started, Sequence, Names and TwoLevels make the trees; a season with a detail has
 * started, and one with a null detail is only announced. The tests ask for the current, latest and
 * past season in one sequence, then for whole paths of name and number through the levels, and
 * finally read and write the tree as JSON. The difference between an empty path, no path and a
 * null detail matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/codec/JsonUtil.h"
#include "model/time/SeasonCounter.h"

namespace model {
namespace {

using Path = std::vector<SeasonKey>;

// Any detail that is not null marks a season as started. Without an argument the season has no
// subseasons, so no path can lead below it.
Ref<SeasonDetail> Started(Ref<SeasonNames> subseasons = nullptr) {
  auto detail = std::make_shared<SeasonDetail>();
  detail->seasonData = "data";
  detail->subseasons = std::move(subseasons);
  return detail;
}

// A sequence with the given seasons; a false entry is announced but not started.
Ref<SeasonNums> Sequence(std::initializer_list<std::pair<std::int32_t, Ref<SeasonDetail>>> seasons) {
  auto nums = std::make_shared<SeasonNums>();
  // A new SeasonNums already holds season 1 as announced, which would otherwise mix with the given
  // seasons.
  nums->clear();
  for (const auto& [number, detail] : seasons) nums->emplace(number, detail);
  return nums;
}

Ref<SeasonNames> Names(std::initializer_list<std::pair<std::string, Ref<SeasonNums>>> sequences) {
  auto names = std::make_shared<SeasonNames>();
  // A null sequence is stored as it is, which lets a test have a name that exists but leads
  // nowhere.
  for (const auto& [name, nums] : sequences) names->emplace(name, nums);
  return names;
}

TEST(SeasonCounter, OneSequence) {
  const auto nums = Sequence({{1, Started()}, {2, nullptr}});
  // The current season is the highest number, started or not; the latest is the highest one with a
  // detail. Here 2 is announced and 1 has started.
  EXPECT_EQ(nums->getCurrentSeason(), 2);
  EXPECT_EQ(nums->getLatestSeason(), 1);
  EXPECT_EQ(nums->getPastSeason(), 1);
  EXPECT_FALSE(nums->isSeasonStarted(2));
  EXPECT_TRUE(nums->isSeasonStarted(1));
  EXPECT_TRUE(nums->isSeasonCurrent(2));
  EXPECT_FALSE(nums->isSeasonCurrent(1));
  EXPECT_EQ(nums->getSeasonDetail(7), nullptr);

  // A new sequence announces season 1, so current is 1 while latest is 0. After clear() both are
  // 0, the number that stands for no season.
  const SeasonNums fresh;
  EXPECT_EQ(fresh.getCurrentSeason(), 1);
  EXPECT_FALSE(fresh.isSeasonStarted(1));
  EXPECT_EQ(fresh.getLatestSeason(), 0);
  SeasonNums empty;
  empty.clear();
  EXPECT_EQ(empty.getCurrentSeason(), 0);
  EXPECT_EQ(empty.getLatestSeason(), 0);

  const auto names = Names({{"weekly", nums}, {"broken", nullptr}});
  EXPECT_EQ(names->getCurrentSeason("weekly"), 2);
  EXPECT_EQ(names->getLatestSeasonDetail("weekly"), nums->getSeasonDetail(1));
  EXPECT_EQ(names->getCurrentSeasonDetail("weekly"), nullptr);
  EXPECT_EQ(names->getPastSeasonDetail("weekly"), nums->getSeasonDetail(1));
  // A name with a null sequence and an unknown name must behave alike.
  for (const std::string missing : {"broken", "nothing"}) {
    EXPECT_EQ(names->getCurrentSeason(missing), 0);
    EXPECT_EQ(names->getLatestSeason(missing), 0);
    EXPECT_EQ(names->getPastSeason(missing), 0);
    EXPECT_EQ(names->getCurrentSeasonDetail(missing), nullptr);
    EXPECT_FALSE(names->isSeasonStarted(missing, 1));
    // getCurrentSeason answers 0 for these names, yet 0 must not count as their current season.
    EXPECT_FALSE(names->isSeasonCurrent(missing, 0));
  }
}

TEST(SeasonCounter, KeyText) {
  EXPECT_EQ(SeasonCounter::seasonKey("N", 3).ToString(), "N:3");
  EXPECT_EQ(SeasonKey("monthly", 12).ToString(), "monthly:12");
}

TEST(SeasonCounter, EmptyListsAndPaths) {
  const auto names = Names({{"top", Sequence({{1, Started()}})}});
  const std::vector<std::string> noNames;
  // The result is a present but empty path, which differs from nullopt, the answer when a path
  // cannot be completed.
  EXPECT_EQ(names->getCurrentSeasonAndSubseasons(noNames), Path{});
  EXPECT_EQ(names->getPastSeasonAndSubseasons(noNames), Path{});
  // Without keys the walk does not move, so the same object comes back. There is no last key
  // either, hence no detail.
  EXPECT_EQ(names->getSubseasonNames({}), names.get());
  EXPECT_EQ(names->getSubseasonDetail({}), std::nullopt);
  EXPECT_TRUE(names->getSeasonAndSubseasonDetails({}).empty());
  // An empty path is neither started nor current; a plain loop over no keys would tend to answer
  // true.
  EXPECT_FALSE(names->areSeasonAndSubseasonsStarted({}));
  EXPECT_FALSE(names->areSeasonAndSubseasonsCurrent({}));
  // A missing first sequence gives an empty path.
  const std::vector<std::string> unknown{"nothing", "sub"};
  EXPECT_EQ(names->getCurrentSeasonAndSubseasons(unknown), Path{});
}

// top: seasons 3 (subs 1..2 started) and 4 (subs 1..3, as given).
Ref<SeasonNames> TwoLevels(Ref<SeasonNums> subsOfFour) {
  // Season 3 keeps two started subseasons in every tree, which gives the step back into it a known
  // end at 2.
  auto subsOfThree = Sequence({{1, Started()}, {2, Started()}});
  return Names({{"top", Sequence({{3, Started(Names({{"sub", subsOfThree}}))},
                                  {4, Started(Names({{"sub", std::move(subsOfFour)}}))}})}});
}

TEST(SeasonCounter, CurrentLatestAndPastPaths) {
  const std::vector<std::string> levels{"top", "sub"};
  const auto tree = TwoLevels(Sequence({{1, Started()}, {2, Started()}, {3, Started()}}));
  EXPECT_EQ(tree->getCurrentSeasonAndSubseasons(levels), (Path{{"top", 4}, {"sub", 3}}));
  EXPECT_EQ(tree->getLatestSeasonAndSubseasons(levels), (Path{{"top", 4}, {"sub", 3}}));
  // Past steps back at the deepest level first: subseason 3 becomes 2 and season 4 stays.
  EXPECT_EQ(tree->getPastSeasonAndSubseasons(levels), (Path{{"top", 4}, {"sub", 2}}));

  // Current subseason 1: past steps back to season 3 and its latest started subseason.
  const auto early = TwoLevels(Sequence({{1, Started()}}));
  EXPECT_EQ(early->getPastSeasonAndSubseasons(levels), (Path{{"top", 3}, {"sub", 2}}));
  const auto past = early->getPastSubseasonDetail(levels);
  ASSERT_TRUE(past.has_value());
  // The pair holds the last key of the path and its detail.
  EXPECT_EQ(past->first, SeasonKey("sub", 2));
  EXPECT_NE(past->second, nullptr);

  // A current subseason not yet started: latest is the one before.
  const auto announced = TwoLevels(Sequence({{1, Started()}, {2, nullptr}}));
  EXPECT_EQ(announced->getCurrentSeasonAndSubseasons(levels), (Path{{"top", 4}, {"sub", 2}}));
  EXPECT_EQ(announced->getLatestSeasonAndSubseasons(levels), (Path{{"top", 4}, {"sub", 1}}));
  // The key is known although the detail is null, so the optional is filled and only its second
  // part is empty.
  EXPECT_EQ(announced->getCurrentSubseasonDetail(levels)->second, nullptr);

  // Only one top season and nothing past below: no past path.
  const auto single = Names({{"top", Sequence({{1, Started(Names({{"sub", Sequence({{1, Started()}})}}))}})}});
  // No path can be formed, so the path query gives nullopt, while the query for details gives an
  // empty list.
  EXPECT_EQ(single->getPastSeasonAndSubseasons(levels), std::nullopt);
  EXPECT_TRUE(single->getPastSeasonAndSubseasonDetails(levels).empty());
  // A season without subseasons cannot lead deeper.
  const auto flat = Names({{"top", Sequence({{1, Started()}})}});
  // The first level is found but the second is not, which gives nullopt. In contrast, a missing
  // first sequence gives an empty path.
  EXPECT_EQ(flat->getCurrentSeasonAndSubseasons(levels), std::nullopt);
}

TEST(SeasonCounter, WalksAlongKeys) {
  const auto tree = TwoLevels(Sequence({{1, Started()}, {2, nullptr}}));
  const Path current{{"top", 4}, {"sub", 2}};
  const Path older{{"top", 3}, {"sub", 1}};

  // The result is the set of sequences below the last key, here those inside season 4.
  const auto* below = tree->getSubseasonNames(Path{{"top", 4}});
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->getCurrentSeason("sub"), 2);
  EXPECT_EQ(tree->getSubseasonNames(Path{{"top", 9}}), nullptr);
  EXPECT_EQ(tree->getSubseasonNames(current), nullptr);  // season 2 has no detail

  const auto last = tree->getSubseasonDetail(current);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->first, SeasonKey("sub", 2));
  // Season 4 is reachable, so the announced subseason gives its key with a null detail. With the
  // parent 9 missing, the next check gets nullopt instead.
  EXPECT_EQ(last->second, nullptr);
  EXPECT_EQ(tree->getSubseasonDetail(Path{{"top", 9}, {"sub", 1}}), std::nullopt);

  const auto details = tree->getSeasonAndSubseasonDetails(current);
  ASSERT_EQ(details.size(), 1u);  // the missing detail ends the list
  EXPECT_EQ(details[0].first, SeasonKey("top", 4));
  EXPECT_EQ(tree->getSeasonAndSubseasonDetails(older).size(), 2u);

  // Every level must have started, and subseason 2 is only announced. Being current does not need
  // a start, so the same path passes that check.
  EXPECT_FALSE(tree->areSeasonAndSubseasonsStarted(current));
  EXPECT_TRUE(tree->areSeasonAndSubseasonsStarted(older));
  EXPECT_TRUE(tree->areSeasonAndSubseasonsCurrent(current));
  // Season 3 has been followed by 4, which rules out the whole path.
  EXPECT_FALSE(tree->areSeasonAndSubseasonsCurrent(older));
  EXPECT_FALSE(tree->areSeasonAndSubseasonsCurrent(Path{{"top", 4}, {"other", 1}}));

  // Asked on a season instead of the tree, the same queries take paths that begin one level lower,
  // without the top key.
  const auto four = tree->getSeasonDetail("top", 4);
  EXPECT_EQ(four->getCurrentSubseasons(std::vector<std::string>{"sub"}), (Path{{"sub", 2}}));
  EXPECT_EQ(four->getSubseasonDetails(Path{{"sub", 1}}).size(), 1u);
  EXPECT_TRUE(four->areSubseasonsCurrent(Path{{"sub", 2}}));
  EXPECT_FALSE(four->areSubseasonsStarted(Path{{"sub", 2}}));

  // A season without subseasons answers none.
  const SeasonDetail leaf;
  // Even the empty path gives null here, since there is no set of sequences to return, unlike on
  // SeasonNames.
  EXPECT_EQ(leaf.getSubseasonNames({}), nullptr);
  EXPECT_EQ(leaf.getSubseasonDetail(Path{{"sub", 1}}), std::nullopt);
  EXPECT_TRUE(leaf.getSubseasonDetails(Path{{"sub", 1}}).empty());
  EXPECT_EQ(leaf.getCurrentSubseasons(std::vector<std::string>{"sub"}), std::nullopt);
  EXPECT_EQ(leaf.getPastSubseasons(std::vector<std::string>{"sub"}, true), std::nullopt);
  EXPECT_FALSE(leaf.areSubseasonsStarted(Path{{"sub", 1}}));
}

TEST(SeasonCounter, ReadingReplacesTheAnnouncedFirstSeason) {
  const auto read = JsonUtil::FromJson<SeasonNames>(R"({"weekly":{"3":null},"none":{}})");
  ASSERT_TRUE(read.has_value());
  // Were the announced season 1 kept while reading, the size would be 2. The empty object likewise
  // reads as no seasons, so its current season is 0 and not 1.
  EXPECT_EQ(read->getSeasonNums("weekly")->size(), 1u);
  EXPECT_EQ(read->getCurrentSeason("weekly"), 3);
  EXPECT_EQ(read->getCurrentSeason("none"), 0);
}

TEST(SeasonCounter, TreeRoundTripsAsPlainObjects) {
  SeasonCounter counter;
  counter.seasons = TwoLevels(Sequence({{1, Started()}, {2, nullptr}}));
  const auto text = JsonUtil::ToJson(counter);
  const auto json = JsonUtil::Parse(text);
  EXPECT_EQ(json.begin().key(), "_id");
  EXPECT_EQ(json["_id"], "com.orvek.common.model.config.SeasonCounter");
  // Season numbers become text keys. The null entry must be written out: if it were dropped, the
  // current subseason would read back as 1 instead of 2.
  EXPECT_TRUE(json["seasons"]["top"]["4"]["subseasons"]["sub"]["2"].is_null());
  EXPECT_EQ(json["seasons"]["top"]["3"]["seasonData"], "data");

  const auto back = JsonUtil::FromJson<SeasonCounter>(text);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->seasons, nullptr);
  EXPECT_EQ(back->seasons->getCurrentSeasonAndSubseasons(std::vector<std::string>{"top", "sub"}),
            (Path{{"top", 4}, {"sub", 2}}));
  // Writing the decoded tree again must give the same text, which covers fields and order not
  // checked one by one above.
  EXPECT_EQ(JsonUtil::ToJson(*back), text);
}

}  // namespace
}  // namespace model

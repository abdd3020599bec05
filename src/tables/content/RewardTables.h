#pragma once
// The reward tracks (first top-up, seven-day login, total top-up, total spend, daily top-up)
// and the reward lists of the power and tower rankings. The server decides every claim; these
// rows say what each tier needs and gives.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

// One tier of `basic_rewards`. `catalog` is the track and also its claim record's catalog.
struct RewardTierRow {
  int catalog = 0;     // 1 first top-up, 2 seven-day login, 3 total top-up, 4 total spend, 5 daily
  int sort = 0;        // tier within the catalog, from 1
  int require = 0;     // diamonds for catalogs 3 to 5; the day for catalog 2
  std::string reward;  // RewardString
  std::string name;
  std::string desc;
};

// One rank band of `basic_ranking_rewards` or `basic_tower_reward`, best band first.
struct RankBandRow {
  std::string desc;
  std::string reward;  // RewardString
};

enum class RewardTrack {
  FirstTopUp = 1,
  SevenDayLogin = 2,
  TotalTopUp = 3,
  TotalSpend = 4,
  DailyTopUp = 5
};

class RewardTables {
 public:
  static Result<RewardTables> load(const TableFolders& folders);

  const std::vector<RewardTierRow>& rewards() const { return rewards_; }
  // The tiers of one track, in table order.
  std::vector<const RewardTierRow*> track(RewardTrack track) const;
  const std::vector<RankBandRow>& rankingRewards() const { return ranking_; }
  const std::vector<RankBandRow>& towerRewards() const { return tower_; }

 private:
  std::vector<RewardTierRow> rewards_;
  std::vector<RankBandRow> ranking_;
  std::vector<RankBandRow> tower_;
};

}  // namespace hm

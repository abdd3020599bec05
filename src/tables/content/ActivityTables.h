#pragma once
// The tiers of the server's reward activities (limited top-up, daily top-up hero, level, login,
// power, pre-launch sign-in and tower milestones), the names of the equipment shop's offers,
// the lottery stages and the festival exchanges. The server holds every claim.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

// A tier of `basic_activity_charge`; `require` is stored as decimal text and read as a number.
struct ActivityChargeRow {
  int id = 0;
  std::string name;
  std::string desc;
  int require = 0;  // diamonds topped up during the activity
  std::string reward;
};

// The daily top-up offer of one weekday (0 Sunday to 6 Saturday).
struct ActivityChargeHeroRow {
  int week = 0;
  int icon = 0;     // the hero the day's reward gives
  int require = 0;  // diamonds topped up today
  std::string reward;
  std::string name;
  std::string desc;
};

// A milestone tier: `level`, `power` or `tower`, by table, is its requirement.
struct ActivityMilestoneRow {
  int id = 0;
  int requirement = 0;
  std::string reward;
  std::string name;
  std::string desc;
};

// A day of the login or pre-launch sign-in tables.
struct ActivityDayRow {
  int sign = 0;
  std::string reward;
  std::string name;
  std::string desc;
};

// The title and text of one equipment-shop offer, by offer id.
struct ActivityEquipShopRow {
  int id = 0;
  std::string name;
  std::string desc;
};

struct ActivityLotteryRow {
  int catalog = 0;  // 1 diamond lottery, 2 gold lottery
  int sort = 0;     // stage from 1
  int req_vip = 0;
  int req_number = 0;  // the price shown
  int show = 0;        // the prize shown
};

struct ActivityExchangeRow {
  int id = 0;
  std::string reward;  // RewardString; its first entry is offered
  std::string sell;    // RewardString; its first entry is the cost per exchange
  int max_times = 0;
};

class ActivityTables {
 public:
  static Result<ActivityTables> load(const TableFolders& folders);

  const std::vector<ActivityChargeRow>& charge() const { return charge_; }
  const std::vector<ActivityChargeHeroRow>& chargeHero() const { return chargeHero_; }
  // Today's offer: the last row of that weekday, or nothing.
  const ActivityChargeHeroRow* chargeHeroOn(int weekday) const;
  const std::vector<ActivityEquipShopRow>& equipShop() const { return equipShop_; }
  const ActivityEquipShopRow* equipShopOffer(int id) const;
  const std::vector<ActivityMilestoneRow>& levelRewards() const { return level_; }
  const std::vector<ActivityDayRow>& loginRewards() const { return login_; }
  const std::vector<ActivityMilestoneRow>& powerRewards() const { return power_; }
  const std::vector<ActivityDayRow>& signRewards() const { return sign_; }
  const std::vector<ActivityMilestoneRow>& towerRewards() const { return tower_; }
  const std::vector<ActivityLotteryRow>& lottery() const { return lottery_; }
  // The stages of one lottery, in table order.
  std::vector<const ActivityLotteryRow*> lotteryStages(int catalog) const;
  const std::vector<ActivityExchangeRow>& exchange() const { return exchange_; }

 private:
  std::vector<ActivityChargeRow> charge_;
  std::vector<ActivityChargeHeroRow> chargeHero_;
  std::vector<ActivityEquipShopRow> equipShop_;
  std::vector<ActivityMilestoneRow> level_;
  std::vector<ActivityDayRow> login_;
  std::vector<ActivityMilestoneRow> power_;
  std::vector<ActivityDayRow> sign_;
  std::vector<ActivityMilestoneRow> tower_;
  std::vector<ActivityLotteryRow> lottery_;
  std::vector<ActivityExchangeRow> exchange_;
};

}  // namespace hm

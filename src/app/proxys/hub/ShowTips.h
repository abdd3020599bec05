#pragma once
// The badge rules: for each of thirteen features, whether the player has something to collect
// or to do there (1) or not (0), read from the player state and the configuration. Feature
// services raise or lower their own badge after a reply with their feature's rule; the hub and
// the region map show the badges they hear of through the role's "TIPS_EVENT".
//
//   ShowTips tips(app());
//   role().events().dispatch(TipsEvent{ShowTips::single(Badge::QuestDaily, tips.QuestDaily())});
#include <optional>

#include "base/Value.h"

namespace hm {

class AppBase;
class Config;
class Role;
class Settings;

// The badge indices of the hub (`events` of the badge model).
enum class Badge {
  Inn = 1,
  QuestDaily = 2,
  Quest = 3,
  Association = 4,
  MonthSigned = 5,
  TimeDoor = 6,
  Login7Day = 7,
  Hero = 8,
  Activity = 9,
  Mail = 10,
  FistCharge = 11,
  Car = 12,
  Xunbao = 13,
};

class ShowTips {
 public:
  explicit ShowTips(AppBase& app);
  ShowTips(Role& role, const Config& config, Settings& settings);

  // The payload of one badge lit (1) or cleared (0).
  static Value single(Badge badge, int bOk);
  // Raises or lowers one badge on the role.
  void raise(Badge badge, int bOk) const;
  // Every rule at once, announced as the whole list; `catalog` as for Xunbao.
  void upTips(std::optional<int> catalog = std::nullopt) const;

  int Inn() const;
  // `catalog`: the region whose treasure hunt is asked about; none outside a region map.
  int Xunbao(std::optional<int> catalog) const;
  int Mail() const;
  int FistCharge() const;
  int CarUp() const;
  int QuestDaily() const;
  int Association() const;
  int TimeDoor() const;
  int Quest() const;
  int MonthSigned() const;
  int Login7Day() const;
  int Activity() const;
  int Hero() const;

 private:
  int64_t now() const;

  Role& role_;
  const Config& config_;
  Settings& settings_;
};

}  // namespace hm

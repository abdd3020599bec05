#pragma once
// The rate-the-app reward: one hero of three for a player who rates the game in the app
// market. The screen sends the player to the market, lets the rating be confirmed in a
// short hourglass check, and claims the chosen hero; the server keeps the progress.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityRewardProxy;

class ActivityFiveStarsView : public ViewBase {
 public:
  static constexpr const char* kClass = "ActivityFiveStarsView";
  static constexpr int kHeroes = 3;

  void onCreate() override;
  void update(const Value& data) override;
  // Sets the buttons from the rating record.
  void show();
  bool busy() const { return busy_; }
  // The rating record: `data` 0 not rated, 1 to check, other confirmed; `sort` 1 claimed.
  const Value& rating() const;

 private:
  Value& ratingRecord();
  void goToMarket();
  void check();

  std::shared_ptr<ActivityRewardProxy> proxy_;
  Value local_ = Value{{"catalog", 8}, {"data", 0}, {"sort", 0}};
  bool busy_ = false;
  bool ticking_ = false;
};

}  // namespace hm

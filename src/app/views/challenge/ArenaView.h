#pragma once
// The arena: the player's week of standing (score, tier, place on the board, streaks), the
// fights left today with their purchase, the season clock, and the offered rivals, each to
// be fought (a replay of the realm's decision) or looked at. It also opens the line-up,
// heroes, inn, bag, rewards and log.
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class ArenaProxy;
class LadderProxy;
class ServerClock;
class TableView;
class TextTables;
class TroopProxy;

class ArenaView : public ViewBase {
 public:
  static constexpr const char* kClass = "ArenaView";

  void onCreate() override;
  // The "arena.info" retval; without one the screen asks for it itself.
  void update(const Value& data) override;

  int64_t fightsLeft() const;
  // The season's end as the clock shows it at server time `now`: days left from Monday to
  // Saturday, a countdown to midnight on Sunday.
  static std::string seasonClock(const TextTables& texts, const ServerClock& clock, int64_t now);
  // What beating a rival of `power` gives, as its row says.
  static std::string rewardText(const TextTables& texts, int64_t power);

 private:
  void show();
  void showTime();
  void fillRival(Widget& row, size_t index);
  void fight(size_t index);
  void inspect(size_t index);
  void buyFight();

  std::shared_ptr<ArenaProxy> arena_;
  std::shared_ptr<TroopProxy> troop_;
  LadderProxy* ladder_ = nullptr;
  Value data_;
  Value rivals_ = Value::list();
  Value inspected_;
  TableView* list_ = nullptr;
  bool clockRunning_ = false;
};

}  // namespace hm

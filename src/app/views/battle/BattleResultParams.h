#pragma once
// What the battle hands a result window, and the window it opens it as: the reply (or the
// combat data), the answer callback, whether the try-again button shows, and for a replayed
// log the copy to watch again and the scene it returns to.
#include <functional>
#include <string>

#include "app/frame/ViewBase.h"
#include "base/Value.h"

namespace hm {

struct BattleResultParams {
  Value data;
  // Hears {bOne3?, goon?}; absent: the buttons do nothing.
  std::function<void(const Value& answer)> callback;
  bool showGoonBtn = false;
  Value goon;          // the log window: the replay copy of the start data
  std::string parent;  // the log window: the scene the replay returns to
};

// A screen that closes a battle and answers through its callback.
class BattleResultView : public ViewBase {
 public:
  virtual void fill(BattleResultParams params) = 0;

 protected:
  // A boss fight's combat data carries the damage dealt, which its result says won or lost;
  // the line stays hidden for every other fight.
  void showDamage(const Value& data);
};

}  // namespace hm

#pragma once
// The attack button of a boss screen at server time `now`: shut once the boss is down, the
// player's rest counted down in seconds, ready otherwise. The rest is the realm's to enforce:
// the button takes touches through it, and the realm's refusal says why.
#include <cstdint>
#include <string>

#include "base/Value.h"

namespace hm {

class Button;
class TextTables;

struct BossAttack {
  std::string title;
  bool enabled = true;

  // `info` is a boss screen's "getInfo" answer: the boss and the player's own line.
  static BossAttack at(const Value& info, int64_t now, const TextTables& texts);
  void showOn(Button& button) const;
};

}  // namespace hm

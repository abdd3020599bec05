/*
 * Turns a boss screen's answer into a button title and enabled state, then applies both to a
 * button.
 */
#include "app/views/common/BossAttack.h"

#include "app/frame/TextTables.h"
#include "engine/ui/Button.h"

namespace hm {

BossAttack BossAttack::at(const Value& info, int64_t now, const TextTables& texts) {
  if (info["boss"]["hp"].integer() <= 0) return {texts.msg("BOSS_BATTLE_GO1"), false};
  const Value& mine = info["my_info"];
  const int64_t next = mine["nextStamp"].integer();
  // At now = 100, a nextStamp of 130 shows 30; a stamp equal to now still shows 0.
  if (!mine.present() || next < now) return {texts.msg("BOSS_BATTLE_GO1"), true};
  return {texts.formatMsg("BOSS_BATTLE_GO2", {next - now}), true};
}

void BossAttack::showOn(Button& button) const {
  button.setTitle(title);
  button.setEnabled(enabled);
}

}  // namespace hm

/*
 * Fills the damage line shared by the result windows, or hides it when the data has no damage
 * field; a damage of 0 still shows.
 */
#include "app/views/battle/BattleResultParams.h"

#include "app/frame/TextTables.h"
#include "base/Format.h"
#include "engine/ui/Text.h"

namespace hm {

void BattleResultView::showDamage(const Value& data) {
  auto* line = widget<Text>("lblDamage");
  const bool dealt = data["damage"].present();
  line->setVisible(dealt);
  if (!dealt) return;
  line->setText(formatText(texts().msg("BOSS_FIGHT_DAMAGE"), {data["damage"].integer()}));
}

}  // namespace hm

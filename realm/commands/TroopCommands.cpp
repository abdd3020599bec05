// The troop family: the role's two saved line-ups, saving one of them, and another player's
// line-up as the arena shows it. A saved line-up holds only heroes the role owns, each once,
// and never no hero at all; it is stored in its plain form, six ids joined by blanks.
#include <set>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

constexpr int kSlots = 6;

Outcome getTemp(CommandContext& context) {
  auto st = context.store.prepare("SELECT idx, troop FROM troops WHERE guid = ? ORDER BY idx");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", replyRows(st, {{"idx"}, {"troop", Column::Text}})}});
}

bool owns(CommandContext& context, int64_t heroId) {
  auto st = context.store.prepare("SELECT 1 FROM heroes WHERE guid = ? AND hero_id = ?");
  st.with(context.guid, heroId);
  return st.step();
}

Outcome saveTempTroop(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  if (idx != 1 && idx != 2) return Outcome::refuse(Refusal::BadTroop);
  const auto pieces = splitWords(context.request["troop"].text());
  if (pieces.size() > kSlots) return Outcome::refuse(Refusal::BadTroop);
  std::vector<std::string> slots(kSlots, "0");
  std::set<int64_t> placed;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int64_t hero = toInteger(pieces[i], -1);
    if (hero < 0) return Outcome::refuse(Refusal::BadTroop);
    if (hero == 0) continue;
    if (!owns(context, hero) || !placed.insert(hero).second) {
      return Outcome::refuse(Refusal::BadTroop);
    }
    slots[i] = std::to_string(hero);
  }
  if (placed.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  const std::string troop = join(slots, " ");
  context.store.prepare("INSERT OR REPLACE INTO troops (guid, idx, troop) VALUES (?, ?, ?)")
      .with(context.guid, idx, troop)
      .run();
  return Outcome::reply(Value{{"idx", idx}, {"troop", troop}});
}

// The heroes an arena opponent defends with, front line then backups: the arena's line-up,
// or the strongest heroes where none is saved, exactly as its fight takes them. The arena
// screen always asks with `idx` 2, the map line-up, which is not the one its fights use.
Outcome getHeroByTroop(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  const auto summary = Roles(context.store).find(other);
  if (!summary || !context.realm || summary->realm != context.realm->id) {
    return Outcome::refuse(Refusal::UnknownPlayer);
  }
  const BattleLineRecord line = CombatData(context).lineOf(other, kArenaLineUp);
  Value list = Value::list();
  for (const auto* units : {&line.list, &line.backup}) {
    for (const BattleUnitRecord& unit : *units) {
      auto hero = context.store.prepare(
          "SELECT hero_id, stage, star, level FROM heroes WHERE guid = ? AND hero_id = ?");
      hero.with(other, unit.id);
      if (hero.step()) {
        list.push(replyRow(hero, {{"hero_id"}, {"stage"}, {"star"}, {"level"}}));
      }
    }
  }
  return Outcome::reply(Value{{"d_guid", other}, {"list", std::move(list)}});
}

}  // namespace

void addTroopCommands(RealmSetup& setup) {
  setup.schema.push_back({"troops_1",
                          "CREATE TABLE troops ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  idx INTEGER NOT NULL,"
                          "  troop TEXT NOT NULL,"
                          "  PRIMARY KEY (guid, idx));"});
  setup.commands.addSignedIn({
      {"troop.getTemp", getTemp},
      {"troop.saveTempTroop", saveTempTroop},
      {"troop.getHeroByTroop", getHeroByTroop},
  });
}

}  // namespace hm::realm

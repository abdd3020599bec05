// The ranking family: the boards the rankings screen shows, each answered under "ladder."
// followed by its name: the arena scores, the society's prestige of the last days, and the
// players' honour, tower floors and power, best first, with the caller's own place and value.
#include <string>

#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/Families.h"
#include "realm/commands/Rivals.h"
#include "realm/commands/SocietyRanking.h"

namespace hm::realm {

namespace {

constexpr size_t kRows = 50;

// A board of a number field of the role record; `field` is one of the fixed names below.
Value roleBoard(CommandContext& context, const char* field) {
  otherRoles(context);  // the realm's bots stand on every board
  const std::string sql = std::string("SELECT guid, ") + field +
                          " FROM roles WHERE realm_id = ? ORDER BY " + field +
                          " DESC, level DESC, guid";
  auto st = context.store.prepare(sql);
  st.with(context.realm ? context.realm->id : 1);
  Value list = Value::list();
  int64_t place = 0;
  int64_t at = 0;
  while (st.step()) {
    ++at;
    if (st.integer(0) == context.guid) place = at;
    if (static_cast<size_t>(at) > kRows) continue;
    Value row = playerSummary(context, st.integer(0));
    row.set("val", st.integer(1));
    list.push(std::move(row));
  }
  return Value{{"list", std::move(list)},
               {"my_ladder", place},
               {"val", Roles(context.store).number(context.guid, field)}};
}

Outcome arena(CommandContext& context) {
  int64_t place = 0;
  int64_t own = 0;
  Value list = arenaBoard(context, kRows, place, own);
  return Outcome::reply(Value{{"list", std::move(list)}, {"my_ladder", place}, {"val", own}});
}

Outcome honor(CommandContext& context) {
  return Outcome::reply(roleBoard(context, "honor"));
}
Outcome tower(CommandContext& context) {
  return Outcome::reply(roleBoard(context, "tower"));
}
Outcome power(CommandContext& context) {
  return Outcome::reply(roleBoard(context, "power"));
}

// The society's board: prestige gained in the last days.
Outcome prestige(CommandContext& context) {
  SocietyRanking ranking(context);
  const std::vector<SocietyRanking::Place> board = ranking.board(context.now());
  Value list = Value::list();
  for (size_t i = 0; i < board.size() && i < kRows; ++i) {
    Value row = playerSummary(context, board[i].guid);
    row.set("val", board[i].prestige);
    list.push(std::move(row));
  }
  int64_t place = 0;
  const SocietyRanking::Place mine = SocietyRanking::find(board, context.guid, place);
  return Outcome::reply(
      Value{{"list", std::move(list)}, {"my_ladder", place}, {"val", mine.prestige}});
}

}  // namespace

void addLadderCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"ladder.arena", arena},
      {"ladder.honor", honor},
      {"ladder.tower", tower},
      {"ladder.power", power},
      {"ladder.prestige", prestige},
  });
}

}  // namespace hm::realm

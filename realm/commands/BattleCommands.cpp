// The battle family: the ends of the fights the client decides (a map point's NPC, a dungeon
// stage, a recruit, a random encounter, a time door level, a challenge map's NPC stage) and
// the replays of the fights the realm decided. A result is taken only for a fight this realm
// started and is still waiting for, once; a win pays the fight's loot and experience and
// moves the point on, a loss pays nothing.
#include <algorithm>
#include <optional>
#include <set>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/Families.h"
#include "realm/commands/OwnedHeroes.h"
#include "realm/commands/Payout.h"
#include "realm/commands/StageCounts.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kMaxStars = 3;
// Bounds the stage number in challengeEnd by the same count that StageCounts uses, so a stage that
// passes the check has a slot in the point's stars and attempts.
constexpr size_t kChallengeStages = StageCounts::kStages;

// What the client says of its fight. The submissions get it only from readResult, so they may rely
// on its ranges: win is 0 or 1, and star is 1 to 3 with a win and 0 with a loss.
struct Result {
  int win = 0;
  int star = 0;
};

// A win carries one to three stars; a loss none.
std::optional<Result> readResult(const Value& request) {
  const Value& win = request["win"];
  const Value& star = request["star"];
  // Both fields must be numeric before they are converted, so that a malformed submission is
  // refused rather than taken for some number.
  if (!win.isNumeric() || !star.isNumeric()) return std::nullopt;
  const Result r{win.toInt(), star.toInt()};
  if (r.win != 0 && r.win != 1) return std::nullopt;
  // The two fields must agree: win 1 with star 0 or 4 is refused here, and win 0 with star 2 by
  // the next check.
  if (r.win == 1 && (r.star < 1 || r.star > kMaxStars)) return std::nullopt;
  if (r.win == 0 && r.star != 0) return std::nullopt;
  return r;
}

// ---- Map points, as the map family keeps them ----

struct Point {
  int64_t type = 0;
  // The best stars so far, kept as text; a submission turns them into a number to compare and back
  // into text to store.
  std::string star = "0";
  // 0 until the first win. An NPC or recruit point then holds 1, a dungeon the highest stage that
  // is open.
  int64_t open = 0;
  // Not read or changed by the submissions, only carried from loadPoint to savePoint so that
  // rewriting the row does not lose it.
  std::string data;
};

// The role's point as stored, or a fresh one with no stars and closed. The type passed in counts
// only for a fresh point; a stored row keeps its own.
Point loadPoint(CommandContext& context, int64_t catalog, int64_t mapid, int64_t type) {
  auto st = context.store.prepare(
      "SELECT type, star, open, data FROM map_points WHERE guid = ? AND catalog = ? AND map_id = "
      "?");
  st.with(context.guid, catalog, mapid);
  if (st.step()) return {st.integer(0), st.text(1), st.integer(2), st.text(3)};
  return {type, "0", 0, ""};
}

// Writes the whole row, since the replace drops the old one: change a point that came from
// loadPoint, or its stars and data are lost. The region row is added first if the role has none
// for this catalog, and an existing one is left as it is.
void savePoint(CommandContext& context, int64_t catalog, int64_t mapid, const Point& point) {
  context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
      .with(context.guid, catalog)
      .run();
  context.store
      .prepare(
          "INSERT OR REPLACE INTO map_points (guid, catalog, map_id, type, star, open, data) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .with(context.guid, catalog, mapid, point.type, point.star, point.open, point.data)
      .run();
}

// The content tables decide a point's type; the fallback serves only a point they do not list.
int64_t pointType(CommandContext& context, int64_t catalog, int64_t mapid, int64_t fallback) {
  const MapPointRow* row =
      context.content().tables().maps().point(static_cast<int>(catalog), static_cast<int>(mapid));
  return row ? static_cast<int64_t>(row->type) : fallback;
}

// ---- Experience ----

// The attacking line's heroes that the role owns, each once.
std::vector<int64_t> ownHeroes(CommandContext& context, const Value& record) {
  OwnedHeroes heroes(context);
  std::vector<int64_t> out;
  // The line comes from the record stored when the fight began, not from the submission, so the
  // client cannot name other heroes at the end.
  const Value& line = record["attacks"]["list"][0];
  for (const char* part : {"list", "backup"}) {
    for (const Value& unit : line[part].items()) {
      const int64_t id = unit["id"].integer();
      // Skips units without a positive id and heroes already taken, so one that stands in both the
      // line and the backup gains experience once.
      if (id <= 0 || std::find(out.begin(), out.end(), id) != out.end()) continue;
      if (heroes.find(id)) out.push_back(id);
    }
  }
  return out;
}

// Experience for each hero; the rows say what each gained, and where it now stands.
Value giveHeroExp(CommandContext& context, const std::vector<int64_t>& ids, int64_t gained) {
  Value rows = Value::list();
  if (gained <= 0) return rows;
  OwnedHeroes heroes(context);
  for (int64_t id : ids) {
    // A hero for whom gainExp gives nothing back simply has no row in the reply.
    if (auto row = heroes.gainExp(id, gained)) rows.push(std::move(*row));
  }
  return rows;
}

// What a won fight pays: its loot, the team's experience and the heroes'.
void payWin(CommandContext& context, const Value& record, Value& reply) {
  Payout payout(context);
  // Loot and both kinds of experience are read from the settled record, so the submission has no
  // say in what is paid. writeInto comes last, once everything has been added to the payout.
  payout.pay(record["loots"].text(), 1, "battle");
  payout.addTeamExp(record["role_exp"].integer());
  const Value rows = giveHeroExp(context, ownHeroes(context, record), record["hero_exp"].integer());
  // The reply carries this field only when at least one hero gained something.
  if (!rows.empty()) reply.set("hero_exp_ret", Value{{"list", rows}});
  payout.writeInto(reply);
}

// ---- The submissions ----

Outcome npcEnd(CommandContext& context) {
  // The submissions share one order. The result is read first, so a malformed one leaves the fight
  // waiting. settle then takes the fight away, win or loss, so a second submission finds none and
  // is refused. Only after that are points saved and loot paid.
  const auto result = readResult(context.request);
  if (!result) return Outcome::refuse(Refusal::BadFightResult);
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t mapid = context.request["mapid"].integer();
  const auto fight = BattleFights(context).settle(FightKind::MapNpc, pointKey(catalog, mapid));
  if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
  Point point = loadPoint(context, catalog, mapid, pointType(context, catalog, mapid, 5));
  Value reply{{"catalog", catalog}, {"map_id", mapid}, {"win", result->win}};
  if (result->win) {
    point.open = 1;
    // Stars never go down: a point at "2" stays "2" after a win with 1 and becomes "3" after a win
    // with 3.
    point.star = std::to_string(std::max<int64_t>(toInteger(point.star), result->star));
    savePoint(context, catalog, mapid, point);
    payWin(context, *fight, reply);
  }
  // Sent after a loss too, when they are the values as loaded; nothing was saved, so a point never
  // won answers "0" and 0.
  reply.set("star", point.star);
  reply.set("open", point.open);
  return Outcome::reply(std::move(reply));
}

// Works as npcEnd does, but the point's open counts stages and one win moves it a single stage on.
Outcome dungeonEnd(CommandContext& context) {
  const auto result = readResult(context.request);
  if (!result) return Outcome::refuse(Refusal::BadFightResult);
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t mapid = context.request["mapid"].integer();
  const auto fight = BattleFights(context).settle(FightKind::MapDungeon, pointKey(catalog, mapid));
  if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
  // The stage comes from the stored fight, so the client cannot claim another one than it started;
  // a record without it means the first.
  const int64_t stage = (*fight)["ceng"].integer(1);
  const auto* stages = context.content().tables().maps().dungeon((*fight)["instance_id"].toInt());
  // A dungeon the tables do not list counts as one stage, so its first win is also its last stage.
  const int64_t count = stages ? static_cast<int64_t>(stages->size()) : 1;
  Point point = loadPoint(context, catalog, mapid, pointType(context, catalog, mapid, 3));
  Value reply{{"catalog", catalog}, {"map_id", mapid}, {"win", result->win}, {"ceng", stage}};
  if (result->win) {
    // The next stage opens; the point's stars come with its last stage.
    point.open = std::min(count, std::max(point.open, stage + 1));
    // With 5 stages, winning stage 2 while open is 2 gives min(5, max(2, 3)) = 3 and leaves the
    // stars alone. Winning stage 5 gives min(5, max(5, 6)) = 5 and reaches this branch. Replaying
    // stage 1 at open 4 keeps 4.
    if (stage >= count) {
      point.star = std::to_string(std::max<int64_t>(toInteger(point.star), result->star));
    }
    savePoint(context, catalog, mapid, point);
    reply.set("bOne3", result->star);
    payWin(context, *fight, reply);
  }
  reply.set("star", point.star);
  reply.set("open", point.open);
  return Outcome::reply(std::move(reply));
}

// A recruit point keeps no stars from its fight: a win only opens it, and the stars it was loaded
// with are written back unchanged.
Outcome recruitEnd(CommandContext& context) {
  const auto result = readResult(context.request);
  if (!result) return Outcome::refuse(Refusal::BadFightResult);
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t mapid = context.request["mapid"].integer();
  const auto fight = BattleFights(context).settle(FightKind::MapRecruit, pointKey(catalog, mapid));
  if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
  Point point = loadPoint(context, catalog, mapid, pointType(context, catalog, mapid, 12));
  Value reply{{"catalog", catalog}, {"map_id", mapid}, {"win", result->win}};
  if (result->win) {
    point.open = 1;
    savePoint(context, catalog, mapid, point);
    payWin(context, *fight, reply);
  }
  reply.set("open", point.open);
  return Outcome::reply(std::move(reply));
}

// An encounter is keyed by catalog and sort instead of a map id, and it has no map point to load
// or save.
Outcome randomEnd(CommandContext& context) {
  const auto result = readResult(context.request);
  if (!result) return Outcome::refuse(Refusal::BadFightResult);
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t sort = context.request["sort"].integer();
  const auto fight = BattleFights(context).settle(FightKind::MapRandom, pointKey(catalog, sort));
  if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
  Value reply{{"catalog", catalog}, {"sort", sort}, {"win", result->win}};
  // Each encounter fought slows the next one.
  const int64_t times = Roles(context.store).add(context.guid, "map_random_times", 1);
  // Counted and sent before the win is looked at, so a lost encounter raises the number as well.
  reply.set("map_random_times", times);
  if (result->win) payWin(context, *fight, reply);
  return Outcome::reply(std::move(reply));
}

// The key is the door and the level. Progress is left to DoorRuns, which a loss never reaches, so
// a lost run is not recorded.
Outcome doorEnd(CommandContext& context) {
  const auto result = readResult(context.request);
  if (!result) return Outcome::refuse(Refusal::BadFightResult);
  const int64_t door = context.request["door_id"].integer();
  const int64_t sort = context.request["sort"].integer();
  const auto fight = BattleFights(context).settle(FightKind::TimeDoor, pointKey(door, sort));
  if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
  Value reply{{"door_id", door}, {"sort", sort}, {"win", result->win}};
  if (result->win) {
    // A won run is one of the door's runs today, and the level keeps its best stars.
    reply.set("timedoor", DoorRuns(context).record(door, sort, result->star));
    payWin(context, *fight, reply);
  }
  return Outcome::reply(std::move(reply));
}

Outcome challengeEnd(CommandContext& context) {
  const auto result = readResult(context.request);
  if (!result) return Outcome::refuse(Refusal::BadFightResult);
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t mapid = context.request["mapid"].integer();
  const int64_t sort = context.request["sort"].integer();
  // Checked before settle, so a stage out of range leaves the waiting fight alone, and before sort
  // is used to index the stars and attempts.
  if (sort < 1 || sort > static_cast<int64_t>(kChallengeStages)) {
    return Outcome::refuse(Refusal::BadFightResult);
  }
  // The stage is part of the key, as in "3:12:4" for stage 4 of map 12 in catalog 3, so each stage
  // has its own waiting fight. The command that begins the fight must build the key the same way.
  const auto fight = BattleFights(context).settle(
      FightKind::ChallengeNpc, pointKey(catalog, mapid) + ":" + std::to_string(sort));
  if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
  ChallengePoint point = ChallengePoint::load(context, catalog, mapid);
  Value reply{{"catalog", catalog}, {"map_id", mapid}, {"sort", sort}, {"win", result->win}};
  if (result->win) {
    // A win takes one of the stage's attempts (a loss takes none), keeps the stage's best
    // stars and opens the next stage.
    point.star.set(sort, std::max(point.star.at(sort), static_cast<int64_t>(result->star)));
    point.used.add(sort, 1);
    // Holds the highest stage won: winning stage 3 at open 2 gives 3, and winning stage 1 again
    // afterwards keeps 3.
    point.open = std::max(point.open, sort);
    // The three fields sent below are read from the point after these changes, so the client sees
    // the state just saved.
    point.save(context);
    reply.set("star_str", point.star.text());
    reply.set("data", point.used.text());
    reply.set("open", point.open);
    payWin(context, *fight, reply);
  }
  return Outcome::reply(std::move(reply));
}

// ---- Replays ----

template <LogKind kind>
Outcome logResult(CommandContext& context) {
  // The kind is fixed by the command and the role by the session, so an arena log's id asked for
  // through the hall command, or by someone who fought on neither side, is refused as unknown.
  const auto record =
      BattleFights(context).logged(kind, context.request["id"].integer(), context.guid);
  if (!record) return Outcome::refuse(Refusal::UnknownFightLog);
  return Outcome::reply(*record);
}

}  // namespace

void addBattleCommands(RealmSetup& setup) {
  // The migrations can be moved from because schema() returns a fresh vector, which lives until
  // the loop ends.
  for (Migration& migration : BattleFights::schema()) setup.schema.push_back(std::move(migration));
  setup.commands.addSignedIn({
      {"map.npc", npcEnd},
      {"map.dungeons", dungeonEnd},
      {"map.recruit_end", recruitEnd},
      {"map.random_battle", randomEnd},
      {"door.combat_end", doorEnd},
      {"challenge.fight_end", challengeEnd},
      {"arena.getLogResult", logResult<LogKind::Arena>},
      {"hall.getLogResult", logResult<LogKind::Hall>},
      {"association.getLogResult", logResult<LogKind::Association>},
  });
}

}  // namespace hm::realm

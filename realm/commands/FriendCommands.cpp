// The friend family: the role's friends, shown with their current name, level and portrait;
// the applications other players sent, agreed to or refused; a search for players of the
// realm; removing a friend; an application to another player, which the realm's bots accept
// at once, while a few bots ask a newcomer first; and a friendly fight, decided here. A friendship
// holds both ways, up to a cap on each side.
#include <optional>
#include <string>
#include <utility>

#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/LineUpPower.h"

namespace hm::realm {

namespace {

constexpr int64_t kMaxFriends = 50;
constexpr size_t kSearchResults = 10;
constexpr size_t kBotApplicants = 2;  // bots that ask a role to be friends, once

// The columns of a player as lists show one, after its list's own id.
constexpr const char* kPlayerColumns = "r.char_name, r.level, r.power, r.head, r.frame";

Value playerRows(Statement& st, const char* idField) {
  return replyRows(
      st, {{idField}, {"char_name", Column::Text}, {"level"}, {"power"}, {"head"}, {"frame"}});
}

Outcome getList(CommandContext& context) {
  LineUpPower(context).refreshEach("SELECT friend_guid FROM friends WHERE guid = ?", context.guid);
  auto st = context.store.prepare(std::string("SELECT r.guid, ") + kPlayerColumns +
                                  " FROM friends f JOIN roles r ON r.guid = f.friend_guid "
                                  "WHERE f.guid = ? ORDER BY f.rowid");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", playerRows(st, "d_playerguid")}});
}

bool areFriends(CommandContext& context, int64_t a, int64_t b);

// The first time a role looks at its applications, a couple of the realm's bots have asked to
// be its friends, so that a lone player has someone to accept.
void botsAsk(CommandContext& context) {
  auto asked = context.store.prepare("INSERT OR IGNORE INTO friend_bot_asks (guid) VALUES (?)");
  asked.with(context.guid).run();
  if (context.store.changes() == 0) return;
  size_t sent = 0;
  for (int64_t bot : Bots(context).ensure()) {
    if (sent == kBotApplicants) break;
    if (bot == context.guid || areFriends(context, context.guid, bot)) continue;
    context.store
        .prepare(
            "INSERT OR IGNORE INTO friend_applies (from_guid, to_guid, stamp) VALUES (?, ?, ?)")
        .with(bot, context.guid, context.now())
        .run();
    ++sent;
  }
}

Outcome getApply(CommandContext& context) {
  botsAsk(context);
  LineUpPower(context).refreshEach("SELECT from_guid FROM friend_applies WHERE to_guid = ?",
                                   context.guid);
  auto st = context.store.prepare(std::string("SELECT a.id, ") + kPlayerColumns +
                                  " FROM friend_applies a JOIN roles r ON r.guid = a.from_guid "
                                  "WHERE a.to_guid = ? ORDER BY a.id");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", playerRows(st, "id")}});
}

bool areFriends(CommandContext& context, int64_t a, int64_t b) {
  auto st = context.store.prepare("SELECT 1 FROM friends WHERE guid = ? AND friend_guid = ?");
  st.with(a, b);
  return st.step();
}

int64_t friendCount(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT COUNT(*) FROM friends WHERE guid = ?");
  st.with(guid);
  return st.step() ? st.integer(0) : 0;
}

// Friends both ways; any application between the two is settled by it.
std::optional<Refusal> befriend(CommandContext& context, int64_t a, int64_t b) {
  if (friendCount(context, a) >= kMaxFriends || friendCount(context, b) >= kMaxFriends) {
    return Refusal::FriendListFull;
  }
  for (const auto& [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
    context.store.prepare("INSERT OR IGNORE INTO friends (guid, friend_guid) VALUES (?, ?)")
        .with(one, other)
        .run();
  }
  context.store
      .prepare(
          "DELETE FROM friend_applies WHERE (from_guid = ? AND to_guid = ?) OR "
          "(from_guid = ? AND to_guid = ?)")
      .with(a, b, b, a)
      .run();
  return std::nullopt;
}

Value friendRow(CommandContext& context, int64_t guid) {
  LineUpPower(context).refresh(guid);
  auto st = context.store.prepare(std::string("SELECT r.guid, ") + kPlayerColumns +
                                  " FROM roles r WHERE r.guid = ?");
  st.with(guid);
  return st.step() ? replyRow(st, {{"d_playerguid"},
                                   {"char_name", Column::Text},
                                   {"level"},
                                   {"power"},
                                   {"head"},
                                   {"frame"}})
                   : Value();
}

Outcome solveApply(CommandContext& context) {
  const int64_t id = context.request["id"].integer();
  auto st =
      context.store.prepare("SELECT from_guid FROM friend_applies WHERE id = ? AND to_guid = ?");
  st.with(id, context.guid);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownApplication);
  const int64_t from = st.integer(0);
  if (context.request["result"].integer() != 1) {
    context.store.prepare("DELETE FROM friend_applies WHERE id = ?").with(id).run();
    return Outcome::reply(Value{{"id", id}});
  }
  if (auto refused = befriend(context, context.guid, from)) return Outcome::refuse(*refused);
  return Outcome::reply(Value{{"id", id}, {"player", friendRow(context, from)}});
}

// Players of this realm whose names hold the text, highest level first; without a text, a
// few players to meet, drawn by chance.
Outcome search(CommandContext& context) {
  Bots(context).ensure();
  const std::string condition = context.request["condition"].text();
  auto st = context.store.prepare(
      std::string("SELECT r.guid, ") + kPlayerColumns +
      " FROM roles r WHERE r.realm_id = ? AND r.guid != ? AND instr(r.char_name, ?) > 0 "
      "ORDER BY r.level DESC, r.guid");
  st.with(context.realm->id, context.guid, condition);
  ValueList found = playerRows(st, "guid").items();
  if (condition.empty()) context.random.shuffle(found);
  if (found.size() > kSearchResults) found.resize(kSearchResults);
  LineUpPower power(context);
  for (Value& row : found) row.set("power", power.refresh(row["guid"].integer()));
  return Outcome::reply(Value{{"list", Value::list(std::move(found))}});
}

Outcome deleteFriend(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  if (!areFriends(context, context.guid, other)) return Outcome::refuse(Refusal::NotAFriend);
  context.store
      .prepare(
          "DELETE FROM friends WHERE (guid = ? AND friend_guid = ?) OR "
          "(guid = ? AND friend_guid = ?)")
      .with(context.guid, other, other, context.guid)
      .run();
  return Outcome::reply(Value{{"d_guid", other}});
}

Outcome sendApply(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  const auto player = Roles(context.store).find(other);
  if (!player || other == context.guid || player->realm != context.realm->id) {
    return Outcome::refuse(Refusal::UnknownPlayer);
  }
  if (areFriends(context, context.guid, other)) return Outcome::refuse(Refusal::AlreadyFriends);
  if (Bots(context).isBot(other)) {
    if (auto refused = befriend(context, context.guid, other)) return Outcome::refuse(*refused);
    return Outcome::reply(Value{{"d_guid", other}});
  }
  context.store
      .prepare("INSERT OR IGNORE INTO friend_applies (from_guid, to_guid, stamp) VALUES (?, ?, ?)")
      .with(context.guid, other, context.now())
      .run();
  return Outcome::reply(Value{{"d_guid", other}});
}

// A friendly fight, decided here: the role's first line-up against the friend's; nothing is
// won or lost.
Outcome battle(CommandContext& context) {
  const int64_t other = context.request["d_guid"].integer();
  if (!areFriends(context, context.guid, other)) return Outcome::refuse(Refusal::NotAFriend);
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(combat.lineOf(context.guid, 1));
  fight.defences.push_back(combat.lineOf(other, 1));
  if (fight.attacks[0].list.empty() || fight.defences[0].list.empty()) {
    return Outcome::refuse(Refusal::TroopIsEmpty);
  }
  auto decided = combat.decide(fight, BattleType::Rob);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  return Outcome::reply(std::move(decided->record));
}

}  // namespace

void addFriendCommands(RealmSetup& setup) {
  setup.schema.push_back({"friends_1",
                          "CREATE TABLE friends ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  friend_guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  PRIMARY KEY (guid, friend_guid));"});
  setup.schema.push_back({"friend_applies_1",
                          "CREATE TABLE friend_applies ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  from_guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  to_guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  stamp INTEGER NOT NULL,"
                          "  UNIQUE (from_guid, to_guid));"});
  setup.schema.push_back({"friend_bot_asks_1",
                          "CREATE TABLE friend_bot_asks ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE);"});
  setup.commands.addSignedIn({
      {"friend.getList", getList},
      {"friend.getApply", getApply},
      {"friend.solveApply", solveApply},
      {"friend.search", search},
      {"friend.delete", deleteFriend},
      {"friend.sendApply", sendApply},
      {"friend.battle", battle},
  });
}

}  // namespace hm::realm

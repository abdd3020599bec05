// The rows a reply carries hold every field the client reads of them: the client takes a
// missing field for a 0 or an empty text. The table below names, for each command and each
// list of records in its reply, the fields of one row. One test walks every command the realm
// answers for a signed-in role and checks each row it finds against the table, and that no
// row goes unlisted; another plays the commands whose rows only a real request brings.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

// A list of rows in a reply: "field" for `retval.field`, "field.list" for `retval.field.list`.
struct RowsAt {
  std::string command;
  std::string path;
  bool operator<(const RowsAt& other) const {
    return std::tie(command, path) < std::tie(other.command, other.path);
  }
};

using Fields = std::vector<std::string>;

// Fields shared by several lists.
const Fields kPlayerSummary = {"char_name", "level", "power", "head", "frame"};

Fields with(Fields fields, const Fields& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

const Fields kBoardRow = {"char_name", "level", "val", "head", "frame"};
const Fields kShopEntry = {"shop_id", "type", "item_id", "amount", "sell", "buy"};
const Fields kAuctionListing = {"id",          "equip_id",     "equip_enchant",
                                "equip_stage", "price_stone",  "playerguid",
                                "realm",       "expire_stamp", "equip_type"};
const Fields kCaptain = {"idx",       "captain_id",    "level",     "exp",
                         "quest_id",  "start_stamp",   "stamp",     "die_stamp",
                         "rob_times", "rob_times_all", "rob_player"};
const Fields kCastle = {"id",     "catalog",     "playerguid", "realm",  "name",
                        "head",   "frame",       "role_level", "time",   "start_time",
                        "amount", "time_reward", "condition",  "number", "win",
                        "fee",    "max_level"};
const Fields kChallengeStage = {"catalog",    "sort",        "sort_name",  "level",
                                "head",       "frame",       "playerguid", "player_name",
                                "show_loots", "action_point"};
const Fields kMeltingOffer = {"melting_id", "add_attribute", "isBuy"};
const Fields kEquipOffer = {"id", "hero_id", "reward", "sell", "name"};
const Fields kGuildRow = {"id",     "guild_name", "icon", "notice1", "chairman_name",
                          "number", "talent"};
const Fields kHeroExp = {"hero_id", "level", "exp", "skill_points", "addExp"};
const Fields kLogEntry = {"id", "type", "d_name", "level", "head", "frame", "stamp", "data"};
const Fields kSweepPass = {"add_exp", "inc_gold"};

const std::map<RowsAt, Fields>& rowFields() {
  static const std::map<RowsAt, Fields> table = {
      // The lines of a fight record, whichever command brings it: the attacking side's
      // lines are the player's own, with the owner the scene shows over them.
      {{"", "attacks.list"}, {"list", "info"}},
      {{"", "defences.list"}, {"list"}},
      {{"activity.sign_info", "list"}, {"day", "reward", "vip"}},
      {{"activity_reward.getRewardActivity", "info"}, {"catalog", "sort", "stamp", "data"}},
      {{"activity_reward.shop_info", "list"}, kEquipOffer},
      {{"activity_reward.shop_refresh", "list"}, kEquipOffer},
      {{"activity_reward.shop_skin_info", "info"}, {"id", "sort", "type", "price", "sale_price"}},
      {{"arena.info", "list"}, with(kPlayerSummary, {"playerguid"})},
      {{"arena.refresh", "list"}, with(kPlayerSummary, {"playerguid"})},
      {{"arena.getLog", "list"}, kLogEntry},
      {{"association.getInfo", "captain"}, kCaptain},
      {{"association.getInit", "captain"}, kCaptain},
      {{"association.getRob", "list"},
       {"guid", "captain_id", "char_name", "level", "head", "frame", "prestige", "quest_id",
        "rob_times"}},
      {{"auction.getInfo", "my_list"}, kAuctionListing},
      {{"auction.getList", "list"}, kAuctionListing},
      {{"boss.getInfo", "list"}, {"char_name", "level", "head", "frame", "damage"}},
      {{"castle.castle_list", "list"}, kCastle},
      {{"castle.castle_player", "list"}, {"catalog", "playerguid", "name"}},
      {{"castle.castle_player", "boss"},
       {"bossId", "catalog", "skin", "x", "y", "startStamp", "endStamp", "hp"}},
      {{"challenge.getList", "list"}, with(kChallengeStage, {"id"})},
      {{"challenge.getInfo", "list"}, kChallengeStage},
      {{"challenge.sweep", "loot_list"}, kSweepPass},
      {{"charge.getList", "pay_list"},
       {"money", "unit", "desc", "sku", "name", "icon", "recommend"}},
      {{"chatroom.read", "retval"}, {"channel", "name", "content"}},
      {{"equip.melting_info", "list"}, kMeltingOffer},
      {{"equip.refresh_melting", "list"}, kMeltingOffer},
      {{"friend.getApply", "list"}, with(kPlayerSummary, {"id"})},
      {{"friend.getList", "list"}, with(kPlayerSummary, {"d_playerguid"})},
      {{"friend.search", "list"}, with(kPlayerSummary, {"guid"})},
      {{"guild.getInfo", "list"}, kGuildRow},
      {{"guild.getList", "list"}, kGuildRow},
      {{"hall.info", "list"}, {"rank", "char_name", "head", "frame"}},
      {{"hall.refresh", "list"}, {"rank", "char_name", "head", "frame"}},
      {{"hall.getLog", "list"},
       with(kLogEntry, {"playerguid", "realm", "name", "d_level", "d_head", "d_frame"})},
      {{"hero.add_exp_by_item", "hero_exp_ret.list"}, kHeroExp},
      {{"ladder.arena", "list"}, kBoardRow},
      {{"ladder.honor", "list"}, kBoardRow},
      {{"ladder.power", "list"}, kBoardRow},
      {{"ladder.prestige", "list"}, kBoardRow},
      {{"ladder.tower", "list"}, kBoardRow},
      {{"mail.getList", "list"},
       {"id", "title", "content", "sender", "stamp", "reward", "get", "read"}},
      {{"map.dungeons", "hero_exp_ret.list"}, kHeroExp},
      {{"map.getRandomCar", "list"}, {"car", "playerguid", "realm", "head", "char_name"}},
      {{"map.sweep_dungeons", "loot_list"}, kSweepPass},
      {{"shop.getInfo", "list"}, kShopEntry},
      {{"tower.getList", "list"}, {"show_npc", "show_loots"}},
      {{"troop.getTemp", "list"}, {"idx", "troop"}},
  };
  return table;
}

// The paths of a fight record's lines, the same in every reply that carries a fight.
const std::set<std::string>& fightLines() {
  static const std::set<std::string> paths = {"attacks.list", "defences.list"};
  return paths;
}

// Every list of records in a reply, at the depths the client reads rows from.
std::map<std::string, const Value*> rowListsOf(const Value& retval) {
  std::map<std::string, const Value*> lists;
  const auto isRows = [](const Value& v) { return v.isList() && !v.empty() && v[0].isRecord(); };
  for (const auto& [field, value] : retval.fields()) {
    if (isRows(value)) lists[field] = &value;
    if (value.isRecord() && isRows(value["list"])) lists[field + ".list"] = &value["list"];
  }
  return lists;
}

class ReplyFieldsTest : public FamilyTest {
 protected:
  // Checks the rows of one reply; the paths it found.
  void check(const std::string& command, const Value& retval) {
    for (const auto& [path, rows] : rowListsOf(retval)) {
      const auto listed = rowFields().find({fightLines().count(path) ? "" : command, path});
      if (listed == rowFields().end()) {
        ADD_FAILURE() << command << " " << path
                      << ": a list of rows the table does not name: " << describe((*rows)[0]);
        continue;
      }
      seen_.insert({command, path});
      for (const Value& row : rows->items()) expectFields(command, path, row, listed->second);
    }
    // The team's experience, whichever command pays it.
    if (retval["role_exp_ret"].present()) {
      seen_.insert({"", "role_exp_ret"});
      expectFields(command, "role_exp_ret", retval["role_exp_ret"],
                   {"add_exp", "level", "exp", "action_point", "ap_stamp", "bUp"});
    }
  }

  static void expectFields(const std::string& command, const std::string& path, const Value& row,
                           const Fields& fields) {
    for (const std::string& field : fields) {
      EXPECT_TRUE(row.has(field)) << command << " " << path << " lacks `" << field
                                  << "`: " << describe(row);
    }
  }

  std::set<RowsAt> seen_;
};

TEST_F(ReplyFieldsTest, EveryRowOfEveryCommandCarriesTheFieldsTheClientReads) {
  const Player player = veteran();
  for (const std::string& name : realm().commands().names()) {
    const Command* command = realm().commands().find(name);
    if (command->server != Server::Realm || command->access != Access::SignedIn) continue;
    const Value reply = onRealm(player, name);
    if (succeeded(reply)) check(name, retval(reply));
  }
}

// Rows that only a real request brings: fights won, heroes fed, passes swept, logs written,
// pieces listed. Every one of them is checked against the table, as above.
TEST_F(ReplyFieldsTest, RowsOfRequestsThatChangeTheRoleCarryTheirFieldsToo) {
  const Player player = veteran();
  const auto play = [&](const char* command, Value request) {
    check(command, ok(player, command, std::move(request)));
  };
  play("map.getInfo", {{"catalog", 1}});
  play("map.dungeons_start", {{"catalog", 1}, {"mapid", 3}});
  play("map.dungeons", {{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}});
  play("map.sweep_dungeons", {{"catalog", 1}, {"mapid", 3}, {"times", 5}});
  asRole(player, [](CommandContext& context) {
    context.store.prepare("UPDATE heroes SET level = 3 WHERE guid = ? AND hero_id = 5")
        .with(context.guid)
        .run();
  });
  giveItem(player, 5021, 5);
  play("hero.add_exp_by_item", {{"hero_id", 5}, {"item_amount", "5,0,0,0"}});
  const Value rivals = ok(player, "arena.info")["list"];
  play("arena.fight", {{"d_guid", rivals[0]["playerguid"]}});
  play("arena.getLog", {});
  const Value hall = ok(player, "hall.info")["list"];
  play("hall.fight", {{"rank", hall[0]["rank"]}});
  play("hall.getLog", {});
  play("auction.sell", {{"id", givePiece(player, 361)}, {"price", 100}});
  play("auction.getInfo", {});
  for (const RowsAt& rows : {RowsAt{"map.dungeons", "hero_exp_ret.list"},
                             RowsAt{"hero.add_exp_by_item", "hero_exp_ret.list"},
                             RowsAt{"map.sweep_dungeons", "loot_list"},
                             RowsAt{"arena.getLog", "list"}, RowsAt{"hall.getLog", "list"},
                             RowsAt{"auction.getInfo", "my_list"}, RowsAt{"", "role_exp_ret"}}) {
    EXPECT_EQ(seen_.count(rows), 1u) << rows.command << " " << rows.path << " was not played";
  }
}

}  // namespace

}  // namespace hm::realm::test

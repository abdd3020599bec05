// The thirteen loads that follow a role's sign-in, the configuration, the heartbeat and the
// daily renewals, on a new role and on a prepared veteran.
#include "realm/RealmFixture.h"
#include "realm/RealmSaves.h"

namespace hm::realm::test {

namespace {

// The loads in the order the client makes them.
// The level a new team starts at, and with it the cap of its heroes' levels.
constexpr int64_t kNewTeamLevel = 3;

constexpr const char* kLoads[] = {"mail.getList",
                                  "config.get",
                                  "equip.getList",
                                  "hero.getList",
                                  "items.getList",
                                  "quest.getInfo",
                                  "map.getList",
                                  "troop.getTemp",
                                  "association.getInit",
                                  "inn.getInfo",
                                  "activity_reward.getRewardActivity",
                                  "guild.init",
                                  "friend.getList"};

class InitialLoadTest : public RealmTest {
 protected:
  // Every load once; fails the test when one does not succeed.
  std::map<std::string, Value> loadAll(const Player& player) {
    std::map<std::string, Value> replies;
    for (const char* command : kLoads) {
      const Value reply = onRealm(player, command);
      EXPECT_TRUE(succeeded(reply)) << command << ": " << describe(reply);
      replies[command] = reply;
    }
    return replies;
  }

  Player newRole() {
    Player amy = registerAccount("amy");
    enterRealm(amy, 1);
    createRole(amy, "晨风");
    return amy;
  }

  Player veteran() {
    const SavedRole save = RealmSaves::veteran(realm());
    Player player = signIn(save.account.username, save.account.password);
    enterRealm(player, save.realm);
    EXPECT_EQ(player.guid, save.guid);
    return player;
  }
};

TEST_F(InitialLoadTest, ANewRoleLoadsEmptyAndNewPlayerState) {
  auto loads = loadAll(newRole());
  EXPECT_TRUE(retval(loads["mail.getList"])["list"].isList());
  EXPECT_EQ(retval(loads["mail.getList"])["list"].size(), 0u);
  EXPECT_TRUE(retval(loads["equip.getList"]).isList());
  EXPECT_EQ(retval(loads["equip.getList"]).size(), 0u);
  // The materials of the first stage-up, which the tutorial teaches in the first region, and
  // the soul stones of the hero its summoning guide calls once the region's last stage paid
  // the last one.
  EXPECT_EQ(retval(loads["items.getList"]).size(), 6u);
  // The companions of the opening fight, with the points the skill guide spends, at the new
  // team's level, the cap of every hero's: none stands above it.
  EXPECT_EQ(retval(loads["hero.getList"]).size(), 3u);
  for (const Value& hero : retval(loads["hero.getList"]).items()) {
    EXPECT_EQ(hero["level"].integer(), kNewTeamLevel) << hero["hero_id"].integer();
    EXPECT_EQ(hero["skill_points"].integer(), 2) << hero["hero_id"].integer();
  }
  const Value& quest = retval(loads["quest.getInfo"])["info"];
  EXPECT_EQ(quest["daily_quest"].text(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(quest["daily_complete"].text(), "00000000000000");
  EXPECT_EQ(quest["main_quest"].text(), "0 0 0 0 0 0 0 0 0 0 0") << "one count per chain";
  const Value& inn = retval(loads["inn.getInfo"])["info"];
  EXPECT_EQ(inn["inn_gold"].integer(), 5);
  EXPECT_LE(inn["inn_gold_stamp"].integer(), clock_.nowSeconds()) << "a free draw is ready";
  const Value& society = retval(loads["association.getInit"]);
  EXPECT_EQ(society["prestige"]["robot_times"].integer(), 0);
  EXPECT_TRUE(society["captain"].isList());
  const Value& money = retval(loads["activity_reward.getRewardActivity"]);
  EXPECT_EQ(money["money"].integer(), 0);
  EXPECT_TRUE(money["info"].isList());
  EXPECT_FALSE(retval(loads["guild.init"]).has("info")) << "no guild is a success without info";
  EXPECT_EQ(retval(loads["friend.getList"])["list"].size(), 0u);
  // The opening's companions stand in both line-ups, so the first stage shows who fights it.
  const Value& troops = retval(loads["troop.getTemp"])["list"];
  ASSERT_EQ(troops.size(), 2u);
  for (size_t i = 0; i < troops.size(); ++i) {
    EXPECT_EQ(troops[i]["idx"].integer(), static_cast<int64_t>(i + 1));
    EXPECT_EQ(troops[i]["troop"].text(), "9 6 15 0 0 0");
  }
  EXPECT_EQ(retval(loads["map.getList"])["list"].size(), 0u);
}

TEST_F(InitialLoadTest, TheConfigurationIsInTheMessageWithTheServerClock) {
  const Player player = newRole();
  const Value reply = onRealm(player, "config.get");
  const Value& message = reply["message"];
  EXPECT_EQ(message["error"]["code"].integer(), 0);
  EXPECT_EQ(message["fix_time"].integer(), clock_.nowSeconds());
  EXPECT_EQ(message["max_action_point"].integer(), 60);
  EXPECT_EQ(message["twisted_inn_req"].size(), 4u);
  EXPECT_TRUE(message["system_activity_config"].isList());
  EXPECT_EQ(message["head_catalog"][0]["desc"].text(), "普通头像");
  for (const char* key : {"action_point_refresh_interval",
                          "attribute_change",
                          "change_name_req",
                          "head_catalog",
                          "frame_catalog",
                          "open_level_limit_new",
                          "timedoor_open",
                          "marquee",
                          "map_random_val",
                          "random_npc_diff",
                          "hero_chip",
                          "hero_star_chip",
                          "reset_skill_points",
                          "twisted_inn_zhekou",
                          "twisted_inn_add",
                          "twisted_equip_req",
                          "twisted_show",
                          "shop_refresh_req",
                          "shop_refresh_times",
                          "melting_req_stone",
                          "melting_times",
                          "arena_times",
                          "castle_leave_stone",
                          "boss_config",
                          "add_captain",
                          "rob_times",
                          "map_challenge_max_times",
                          "create_guild_consume_stone",
                          "guild_change_name",
                          "guild_icon",
                          "guild_talent_req",
                          "talent_times",
                          "activity_five_stars"}) {
    EXPECT_TRUE(message.has(key)) << key;
  }
  const Value traditional = onRealm(player, "config.get", Value{{"locale", "zh_TW"}});
  EXPECT_EQ(traditional["message"]["head_catalog"][0]["desc"].text(), "普通頭像");
}

TEST_F(InitialLoadTest, AVeteranLoadsItsSavedState) {
  const Player player = veteran();
  auto loads = loadAll(player);
  const Value& heroes = retval(loads["hero.getList"]);
  ASSERT_EQ(heroes.size(), 4u);
  EXPECT_EQ(heroes[0]["hero_id"].integer(), 1);
  EXPECT_EQ(heroes[0]["level"].integer(), 30);
  EXPECT_TRUE(heroes[0]["skin_list"].isList());
  const Value& equips = retval(loads["equip.getList"]);
  ASSERT_EQ(equips.size(), 6u);
  EXPECT_EQ(heroes[0]["equip1"].integer(), equips[0]["id"].integer());
  EXPECT_EQ(equips[0]["equip_hero"].integer(), 1);
  EXPECT_EQ(equips[5]["equip_hero"].integer(), 0);
  EXPECT_EQ(retval(loads["items.getList"])[0]["item_id"].integer(), 1001);
  EXPECT_EQ(retval(loads["troop.getTemp"])["list"][0]["troop"].text(), "1 2 3 5 0 0");
  const Value& mail = retval(loads["mail.getList"])["list"][0];
  EXPECT_EQ(mail["get"].integer(), 0);
  EXPECT_FALSE(mail["reward"].text().empty());
}

TEST_F(InitialLoadTest, TheHeartbeatTellsOfNewMailOnce) {
  const Player player = veteran();
  const Value first =
      onRealm(player, "heartbeat.read", Value{{"marqueeIdx", 0}, {"chatroomIdx", 1}});
  EXPECT_TRUE(retval(first)["mails"].truthy());
  const Value second = onRealm(player, "heartbeat.read");
  ASSERT_TRUE(succeeded(second));
  EXPECT_FALSE(retval(second).has("mails"));
  EXPECT_EQ(errorCode(second), 0) << "the client drops news without error code 0";
}

TEST_F(InitialLoadTest, DailyCountersStartAgainAtTheirHour) {
  Player player = newRole();
  onRealm(player, "quest.getInfo");
  onRealm(player, "inn.getInfo");
  // Use up the day: a purchase counter, the free draws, a daily quest.
  realm().transact([&](CommandContext& context) {
    Roles(context.store).setNumber(player.guid, "buy_gold", 3);
    context.store.prepare("UPDATE role_inn SET inn_gold = 0 WHERE guid = ?")
        .with(player.guid)
        .run();
    context.store.prepare("UPDATE role_quests SET daily_quest = '5 0 0 0 0 0 0 0 0 0 0 0 0 0'")
        .run();
  });

  // Local midnight passes: the counters and draws of the day renew, the quests not yet.
  const int64_t midnight = clock_.localMidnight(clock_.nowSeconds()) + int64_t{24} * 3600;
  clock_.setNowMilliseconds((midnight + 60) * 1000);
  player = signIn("amy");  // a night away ends the session
  enterRealm(player, 1);
  EXPECT_EQ(retval(onRealm(player, "inn.getInfo"))["info"]["inn_gold"].integer(), 5);
  EXPECT_EQ(retval(onRealm(player, "quest.getInfo"))["info"]["daily_quest"].text()[0], '5');
  realm().transact([&](CommandContext& context) {
    EXPECT_EQ(Roles(context.store).number(player.guid, "buy_gold"), 0);
  });
  // Five o'clock: the daily quests too.
  clock_.setNowMilliseconds((midnight + int64_t{5} * 3600 + 60) * 1000);
  EXPECT_EQ(retval(onRealm(player, "quest.getInfo"))["info"]["daily_quest"].text()[0], '0');
}

}  // namespace

}  // namespace hm::realm::test

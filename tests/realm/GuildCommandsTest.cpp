// Guilds: founding one, applications agreed to and news of them, kicks, titles, the bots'
// guilds that take anyone at once, donations to talents and guild skills bought with coins,
// and refusals that change nothing.
#include <vector>

#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"
#include "realm/Roles.h"
#include "realm/Store.h"

namespace hm::realm::test {

namespace {

// Each test picks its own players: seasoned roles, which have the level and diamonds to found a
// guild, a bare newcomer, or the veteran, who has heroes to fight with.
class GuildCommandsTest : public FamilyTest {
 protected:
  // Reads the guild part of a heartbeat. Reading uses the news up, so a second call does not
  // repeat it.
  Value news(const Player& player) { return retval(onRealm(player, "heartbeat.read"))["guild"]; }
  // For members only: guild.init has no info for a role outside a guild.
  int64_t guildOf(const Player& player) { return ok(player, "guild.init")["info"]["id"].integer(); }
};

TEST_F(GuildCommandsTest, FoundingAGuildCostsDiamondsAndNeedsLevelAndAFreeName) {
  const Player leader = seasoned("lead", "团长");
  const int64_t stone = roleNumber(leader, "stone");
  const Value made = ok(leader, "guild.create", {{"guild_name", "炉边会"}, {"icon", 3}});
  EXPECT_EQ(made["dec_stone"].integer(), 500);
  // A seasoned role starts with 2000 diamonds, so 1500 are left.
  EXPECT_EQ(roleNumber(leader, "stone"), stone - 500);
  EXPECT_EQ(roleNumber(leader, "guild_id"), made["id"].integer());
  const Value info = ok(leader, "guild.init")["info"];
  EXPECT_EQ(info["guild_name"].text(), "炉边会");
  // Title 1 is the founder's. Smaller numbers rank higher: a new member gets 4, and one promotion
  // makes it 3.
  EXPECT_EQ(info["title"].integer(), 1);
  EXPECT_EQ(info["number"].integer(), 1);

  // The name is free, so being in a guild already is what refuses this.
  refused(leader, "guild.create", {{"guild_name", "第二会"}, {"icon", 1}}, Refusal::InAGuild);
  // This role has the level and the diamonds, so each refusal below is down to the name or the
  // icon: a name in use, a name of a single character, an icon of 99.
  const Player other = seasoned("other", "路人");
  refused(other, "guild.create", {{"guild_name", "炉边会"}, {"icon", 1}}, Refusal::GuildNameTaken);
  refused(other, "guild.create", {{"guild_name", "好"}, {"icon", 1}}, Refusal::GuildNameInvalid);
  refused(other, "guild.create", {{"guild_name", "新会"}, {"icon", 99}}, Refusal::BadIcon);
  const Player newcomer = newRole();
  refused(newcomer, "guild.create", {{"guild_name", "新会"}, {"icon", 1}}, Refusal::LevelTooLow);
  // The amount was read from the leader before founding. Both seasoned roles start with the same
  // diamonds, so it also serves as the other's untouched balance.
  EXPECT_EQ(roleNumber(other, "stone"), stone);
  EXPECT_FALSE(ok(other, "guild.init").has("info"));
}

TEST_F(GuildCommandsTest, TheJoinLevelStaysBetweenOneAndSixty) {
  const Player leader = seasoned("lead", "团长");
  ok(leader, "guild.create", {{"guild_name", "炉边会"}, {"icon", 1}});
  // The bounds are tested from both sides: 60 is taken, 61 and 0 are refused.
  EXPECT_EQ(ok(leader, "guild.setup", {{"level", 60}})["req_level"].integer(), 60);
  refused(leader, "guild.setup", {{"level", 61}}, Refusal::BadGuildLevel);
  refused(leader, "guild.setup", {{"level", 0}}, Refusal::BadGuildLevel);
  // guild.modify does not refuse a level of 150, as guild.setup refuses 61. The notices go
  // through, and the level stays 60 in the reply and in the guild.
  const Value notices =
      ok(leader, "guild.modify", {{"notice1", "欢迎"}, {"notice2", ""}, {"level", 150}});
  EXPECT_EQ(notices["req_level"].integer(), 60);
  EXPECT_EQ(ok(leader, "guild.init")["info"]["req_level"].integer(), 60);
}

TEST_F(GuildCommandsTest, AnAgreedApplicationMakesAMemberWhoHearsOfItAndOfTheKick) {
  const Player leader = seasoned("lead", "团长");
  const int64_t guild =
      ok(leader, "guild.create", {{"guild_name", "炉边会"}, {"icon", 1}})["id"].integer();
  const Player joiner = seasoned("joiner", "新兵");
  // A joined of 0 means the application waits for an officer. The bots' guilds answer 1 instead.
  EXPECT_EQ(ok(joiner, "guild.apply", {{"id", guild}})["joined"].integer(), 0);
  // Two of the realm's bots applied as soon as the guild was founded.
  const Value applies = ok(leader, "guild.getApply")["list"];
  // Two bots and the joiner make three.
  ASSERT_EQ(applies.size(), 3u);
  refused(joiner, "guild.getApply", Value::record(), Refusal::NotInAGuild);
  Value application;
  // The joiner's row is found by name, since the bots' applications are in the same list.
  for (const Value& row : applies.items()) {
    if (row["char_name"].text() == "新兵") application = row;
  }
  ASSERT_TRUE(application.present());

  const Value agreed = ok(leader, "guild.apply_manage", {{"type", 1}, {"id", application["id"]}});
  EXPECT_EQ(agreed["applyId"].integer(), application["id"].integer());
  EXPECT_EQ(agreed["role"]["playerguid"].integer(), joiner.guid);
  EXPECT_EQ(agreed["role"]["title"].integer(), 4);
  EXPECT_EQ(guildOf(joiner), guild);
  // Type 0 tells of being taken in; after the kick below the type is 2.
  EXPECT_EQ(news(joiner)["type"].integer(), 0);
  EXPECT_EQ(news(joiner)["guild_name"].text(), "") << "told once";

  // A member may not kick; the leader may.
  refused(joiner, "guild.kick", {{"playerguid", leader.guid}}, Refusal::NotAnOfficer);
  // The promotion to 3 does not shield the member: the leader can still kick.
  const Value up = ok(leader, "guild.titleUp", {{"playerguid", joiner.guid}});
  EXPECT_EQ(up["d_title"].integer(), 3);
  EXPECT_EQ(ok(leader, "guild.kick", {{"playerguid", joiner.guid}})["d_guid"].integer(),
            joiner.guid);
  EXPECT_EQ(news(joiner)["type"].integer(), 2);
  EXPECT_FALSE(ok(joiner, "guild.init").has("info"));
  // Both the guild's view and the role's own guild_id must be cleared, because the two are read
  // separately.
  EXPECT_EQ(roleNumber(joiner, "guild_id"), 0);
  // The leader may not leave even with the joiner gone.
  refused(leader, "guild.quit", Value::record(), Refusal::LeaderCannotQuit);
}

TEST_F(GuildCommandsTest, TheBotsGuildsTakeAnyoneAtOnce) {
  const Player newcomer = newRole();
  const Value list = ok(newcomer, "guild.getList", {{"guild_name", ""}})["list"];
  // The rows at 0 and 1 are used below, so the test stops here if the list is short.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_FALSE(list[0]["chairman_name"].text().empty());
  EXPECT_GE(list[0]["number"].integer(), 2);
  EXPECT_EQ(ok(newcomer, "guild.apply", {{"id", list[0]["id"]}})["joined"].integer(), 1);
  EXPECT_EQ(guildOf(newcomer), list[0]["id"].integer());
  // The second guild would also take anyone, so the refusal comes from the membership just gained.
  // After quitting, the role has no guild again.
  refused(newcomer, "guild.apply", {{"id", list[1]["id"]}}, Refusal::InAGuild);
  ok(newcomer, "guild.quit");
  EXPECT_FALSE(ok(newcomer, "guild.init").has("info"));
}

TEST_F(GuildCommandsTest, DonationsRaiseTalentsThatOpenSkillsBoughtWithCoins) {
  const Player leader = seasoned("lead", "团长");
  ok(leader, "guild.create", {{"guild_name", "炉边会"}, {"icon", 1}});
  // Skill 1 needs talent 2 at level 1 first.
  refused(leader, "guild.skillUp", {{"id", 1}}, Refusal::TalentTooLow);

  const int64_t gold = roleNumber(leader, "gold");
  const Value gift = ok(leader, "guild.talent_up", {{"idx", 2}, {"type", 1}});
  // The text holds one number for each talent and idx counts from 1, so idx 2 fills the second
  // place. A type 1 donation costs 10000 gold and gives 10 experience and 10 coins.
  EXPECT_EQ(gift["talent_exp"].text(), "0 10 0 0 0");
  EXPECT_EQ(gift["talent_times"].integer(), 1);
  EXPECT_EQ(roleNumber(leader, "gold"), gold - 10000);
  EXPECT_EQ(itemAmount(leader, 6002), 10) << "guild coins for the donation";
  ok(leader, "guild.talent_up", {{"idx", 2}, {"type", 2}});
  const Value third = ok(leader, "guild.talent_up", {{"idx", 2}, {"type", 2}});
  // Each type 2 donation adds 120: 10 + 120 + 120 = 250.
  EXPECT_EQ(third["talent_exp"].text(), "0 250 0 0 0") << "300 reach the next level";
  // Three donations are the day's limit. The gold is then the same as after the first gift, so
  // type 2 takes none and the refused one took none.
  refused(leader, "guild.talent_up", {{"idx", 2}, {"type", 1}}, Refusal::DonationsUsed);
  EXPECT_EQ(roleNumber(leader, "gold"), gold - 10000);

  // Another day's donations take talent 2 past its 300.
  realm().transact([&](CommandContext& context) {
    // Clears the count of every member, as there is no WHERE, and leaves the clock alone.
    context.store.prepare("UPDATE guild_members SET talent_times = 0").run();
  });
  // 250 + 120 = 370 passes 300, so talent 2 goes from 0 to 1. The 1 in the first place was not
  // earned here: nothing was donated to talent 1.
  EXPECT_EQ(ok(leader, "guild.talent_up", {{"idx", 2}, {"type", 2}})["talent"].text(), "1 1 0 0 0");

  const Value skill = ok(leader, "guild.skillUp", {{"id", 1}});
  // The space is part of the comparison, so a level of 10 would not pass for 1.
  EXPECT_EQ(skill["guild_skill"].text().substr(0, 2), "1 ");
  // The donations paid 10 + 3 * 120 = 370 coins and the first skill level costs 10, which leaves
  // 360.
  EXPECT_EQ(itemAmount(leader, 6002), 370 - 10);
  EXPECT_EQ(roleText(leader, "guild_skill").substr(0, 2), "1 ");

  // At VIP 12 a donation pays 30 per cent more guild coins, as the VIP page says.
  realm().transact([&](CommandContext& context) {
    // The count is cleared again only to make room for one more donation.
    context.store.prepare("UPDATE guild_members SET talent_times = 0").run();
  });
  setRoleNumber(leader, "vip_exp", 20000);
  const int64_t coins = itemAmount(leader, 6002);
  ok(leader, "guild.talent_up", {{"idx", 2}, {"type", 1}});
  // The usual 10 coins and 30 per cent more make 13.
  EXPECT_EQ(itemAmount(leader, 6002), coins + 13);
}

TEST_F(GuildCommandsTest, TheGuildBossIsFoughtAFewTimesADayAndItsDamageRanked) {
  const Player player = veteran();
  const Value list = ok(player, "guild.getList", {{"guild_name", ""}})["list"];
  ok(player, "guild.apply", {{"id", list[0]["id"]}});
  const int64_t guild = list[0]["id"].integer();
  EXPECT_FALSE(ok(player, "guild.getBossInfo", {{"bossId", 1}, {"guildId", guild}}).has("my_info"))
      << "no line of its own before the first fight";
  // The next guild's id is one the player does not belong to, so membership is checked against the
  // guild named in the request.
  refused(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild + 1}}, Refusal::NotInAGuild);
  const Value fight = ok(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}});
  EXPECT_GT(fight["damage"].integer(), 0);
  EXPECT_EQ(fight["defences"]["list"][0]["list"][0]["id"].integer(), 302)
      << "the great-axe orc warlord of the guild boss screen";
  EXPECT_GT(itemAmount(player, 6002), 0) << "guild coins for the damage";
  const Value info = ok(player, "guild.getBossInfo", {{"bossId", 1}, {"guildId", guild}});
  // The boss starts with 5,000,000 health and loses exactly the damage reported: a fight of
  // 200,000 would leave 4,800,000.
  EXPECT_EQ(info["boss"]["hp"].integer(), 5'000'000 - fight["damage"].integer());
  // Only this player has fought, so the ranking has one line and it holds rank 1.
  ASSERT_EQ(info["list"].size(), 1u);
  EXPECT_EQ(info["list"][0]["damage"].integer(), fight["damage"].integer());
  EXPECT_EQ(info["my_info"]["ladder"].integer(), 1);
  EXPECT_EQ(info["my_info"]["damage"].integer(), fight["damage"].integer());
  const int64_t next = info["my_info"]["nextStamp"].integer();
  // nextStamp is in seconds while the clock gives milliseconds, hence the division.
  EXPECT_GT(next, clock_.nowMilliseconds() / 1000);

  // A second fight waits for the member's cooldown; a refused one changes nothing.
  refused(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}}, Refusal::BossCoolingDown);
  // The query reads the stored number itself, not a count of rows. It is still 1, so the refused
  // fight was not counted.
  EXPECT_EQ(count(player, "SELECT boss_times FROM guild_members WHERE guid = ?"), 1);
  // Moves the clock just onto the member's stamp: with a stamp of 5090 and the time at 5030 it
  // advances 60 seconds. The stamp is read anew each time because every fight sets another. A
  // fight must be allowed from that very second on.
  auto waitForTheCooldown = [&] {
    const Value mine =
        ok(player, "guild.getBossInfo", {{"bossId", 1}, {"guildId", guild}})["my_info"];
    clock_.advanceSeconds(mine["nextStamp"].integer() - clock_.nowMilliseconds() / 1000);
  };
  // With the one above these make three fights, the day's limit.
  for (int i = 0; i < 2; ++i) {
    waitForTheCooldown();
    ok(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}});
  }
  // Without this wait the next fight would be refused for the cooldown and the limit would go
  // untested.
  waitForTheCooldown();
  refused(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}}, Refusal::BossFightsUsed);
}

TEST_F(GuildCommandsTest, AFallenBossIsRefusedUntilItRisesWithTheNextDay) {
  Player player = veteran();
  const Value list = ok(player, "guild.getList", {{"guild_name", ""}})["list"];
  ok(player, "guild.apply", {{"id", list[0]["id"]}});
  const int64_t guild = list[0]["id"].integer();
  // The UPDATE below changes a guild_boss row but cannot add one, so the boss is asked for first.
  ok(player, "guild.getBossInfo", {{"bossId", 1}, {"guildId", guild}});
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE guild_boss SET hp = 0 WHERE guild_id = ?").with(guild).run();
    // Gives the member a line in the ranking, so that the empty list of the next day proves it was
    // cleared.
    context.store.prepare("UPDATE guild_members SET boss_damage = 900 WHERE guid = ?")
        .with(player.guid)
        .run();
  });
  refused(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}}, Refusal::BossDown);
  // A whole day always crosses one change of day, whatever hour the clock started at.
  clock_.advanceSeconds(int64_t{24} * 3600);
  // The player signs in and enters the realm anew, and the calls after that use this sign-in.
  Player tomorrow = signIn("veteran");
  enterRealm(tomorrow);
  const Value info = ok(tomorrow, "guild.getBossInfo", {{"bossId", 1}, {"guildId", guild}});
  EXPECT_EQ(info["boss"]["hp"].integer(), 5'000'000);
  EXPECT_TRUE(info["list"].empty()) << "a new ranking";
  EXPECT_GT(
      ok(tomorrow, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}})["damage"].integer(), 0);
}

TEST_F(GuildCommandsTest, MembersShowThePowerOfTheirFirstLineUp) {
  const Player player = veteran();
  // With the stored power wiped, a positive figure in the list must have been worked out from the
  // heroes.
  setRoleNumber(player, "power", 0);
  const Value list = ok(player, "guild.getList", {{"guild_name", ""}})["list"];
  ok(player, "guild.apply", {{"id", list[0]["id"]}});
  const Value members = ok(player, "guild.getInfo")["members"];
  // Stays -1 if the player's own row is missing, and the check after the loop then fails.
  int64_t shown = -1;
  for (const Value& row : members.items()) {
    EXPECT_GT(row["power"].integer(), 0) << row["char_name"].text();
    if (row["playerguid"].integer() == player.guid) shown = row["power"].integer();
  }
  EXPECT_GT(shown, 0);
  EXPECT_EQ(roleNumber(player, "power"), shown) << "kept on the role for every list";

  // A guild skill level adds 2 for every hero of the line-up.
  const int64_t heroes = count(player,
                               "SELECT COUNT(*) FROM heroes h JOIN troops t ON t.guid = h.guid "
                               "WHERE h.guid = ? AND t.idx = 1 AND instr(' ' || t.troop || ' ', "
                               "' ' || h.hero_id || ' ') > 0");
  ASSERT_GT(heroes, 0);
  realm().transact([&](CommandContext& context) {
    // Written straight to the role, so neither talents nor coins are needed for three levels of
    // the first skill.
    Roles(context.store).setText(player.guid, "guild_skill", "3 0 0 0");
  });
  const Value again = ok(player, "guild.getInfo")["members"];
  for (const Value& row : again.items()) {
    if (row["playerguid"].integer() == player.guid) {
      // Three levels at 2 each for, say, five heroes add 30. The figure saved above must not be
      // reused, or the bonus would be missing.
      EXPECT_EQ(row["power"].integer(), shown + int64_t{3} * 2 * heroes);
    }
  }
}

// The fight that fells a guild's boss pays each member who fought it by damage rank, and the
// last hit, by letters that name the guild's boss.
TEST_F(GuildCommandsTest, TheFightThatFellsTheGuildBossPaysByMail) {
  const Player player = veteran();
  const Value list = ok(player, "guild.getList", {{"guild_name", ""}})["list"];
  ok(player, "guild.apply", {{"id", list[0]["id"]}});
  const int64_t guild = list[0]["id"].integer();
  ok(player, "guild.getBossInfo", {{"bossId", 1}, {"guildId", guild}});
  realm().transact([&](CommandContext& context) {
    // With 1 health left, any damage at all fells the boss.
    context.store.prepare("UPDATE guild_boss SET hp = 1 WHERE guild_id = ?").with(guild).run();
  });
  // Counted beforehand, because the veteran may have letters already; the fight must add exactly
  // two.
  const int64_t mails = count(player, "SELECT COUNT(*) FROM mails WHERE guid = ?");
  ok(player, "guild.bossFight", {{"bossId", 1}, {"guildId", guild}});
  EXPECT_EQ(count(player, "SELECT COUNT(*) FROM mails WHERE guid = ?"), mails + 2)
      << "the damage rank's reward and the last hit's";
  // The reward is compared as stored text, so the order and spacing of its parts matter.
  EXPECT_EQ(
      count(player, "SELECT COUNT(*) FROM mails WHERE guid = ? AND reward = '3 2 100,3 1 100000'"),
      1);
  // Both letters speak of the guild's boss, not the world boss.
  EXPECT_EQ(count(player,
                  "SELECT COUNT(*) FROM mails WHERE guid = ? AND content LIKE '%军团首领%' AND "
                  "content NOT LIKE '%世界首领%'"),
            2);
}

// A guild skill gives every hero of its role its bonus in the fights the realm records: three
// levels of "强化血量" are 240 more maximum health on each hero of the line-up.
TEST_F(GuildCommandsTest, GuildSkillsRaiseEveryHerosFiguresInItsFights) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  // Starts a new fight at each call and reads the health recorded for each hero. The stage is the
  // same both times, so the skill set in between is the one difference.
  const auto healths = [&] {
    const Value fight = ok(player, "map.dungeons_start", {{"catalog", 1}, {"mapid", 3}});
    std::vector<double> hp;
    for (const Value& unit : fight["attacks"]["list"][0]["list"].items())
      hp.push_back(unit["attribute_list"][0].number());  // attribute 1, maximum health
    return hp;
  };
  const std::vector<double> before = healths();
  ASSERT_FALSE(before.empty());
  realm().transact([&](CommandContext& context) {
    Roles(context.store).setText(player.guid, "guild_skill", "3 0 0 0");
  });
  const std::vector<double> after = healths();
  // The heroes are compared by position, so both fights must list the same number of them.
  ASSERT_EQ(after.size(), before.size());
  // Each level adds 80 to every hero, a fixed amount and not a share of its health.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] + 240) << "hero " << i;
}

}  // namespace

}  // namespace hm::realm::test

// The arena and the hall: fights decided between real line-ups against the offered rivals,
// daily counts and purchases, logs read from either side, and refusals that change nothing.
#include "realm/FamilyFixture.h"

#include <set>

namespace hm::realm::test {

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ArenaCommandsTest : public FamilyTest {};

TEST_F(ArenaCommandsTest, AFightIsDecidedAgainstAnOfferedRivalAndCountsForTheDay) {
  const Player player = veteran();
  // Opening the arena comes first: it puts the player on the ranking and offers the rivals, and a
  // fight against somebody not offered is refused.
  const Value info = ok(player, "arena.info");
  EXPECT_EQ(info["arena"]["times"].integer(), 0);
  EXPECT_EQ(info["arena"]["integral"].integer(), 1000);
  ASSERT_EQ(info["list"].size(), 4u);
  // A rival offered twice would be held once, so a size of 4 proves four different ones.
  std::set<int64_t> rivals;
  for (const Value& rival : info["list"].items()) {
    EXPECT_FALSE(rival["char_name"].text().empty());
    EXPECT_GT(rival["level"].integer(), 0);
    rivals.insert(rival["playerguid"].integer());
  }
  EXPECT_EQ(rivals.size(), 4u) << "four different rivals";
  EXPECT_EQ(rivals.count(player.guid), 0u);

  // The player itself and a guid that is no number get the same refusal. Neither attempt is
  // counted: the info after the real fight shows one.
  refused(player, "arena.fight", {{"d_guid", player.guid}}, Refusal::NotAnOpponent);
  refused(player, "arena.fight", {{"d_guid", "x"}}, Refusal::NotAnOpponent);

  const int64_t rival = info["list"][0]["playerguid"].integer();
  const Value fight = ok(player, "arena.fight", {{"d_guid", rival}});
  EXPECT_FALSE(fight["attacks"]["list"][0]["list"].empty()) << "the player's own line-up 1";
  EXPECT_FALSE(fight["defences"]["list"][0]["list"].empty()) << "the rival's line-up";
  // The test does not fix who wins, so what follows is derived from this flag. From 1000 points a
  // win leads to 1030 and a defeat to 990, and honour is named in the reply after a win alone.
  const bool won = fight["result"]["win"].integer() == 1;
  EXPECT_EQ(fight["win"].integer(), won ? 1 : 0);
  EXPECT_EQ(fight["integral"].integer(), won ? 1030 : 990);
  EXPECT_EQ(fight["inc_honor"].present(), won);

  const Value after = ok(player, "arena.info");
  EXPECT_EQ(after["arena"]["times"].integer(), 1);
  EXPECT_EQ(after["arena"]["att_times"].integer(), 1);
  EXPECT_EQ(after["arena"]["win"].integer(), won ? 1 : 0);

  // The log from the reader's side, and the replay of the very record.
  const Value log = ok(player, "arena.getLog")["list"];
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["type"].integer(), won ? 1 : 0);
  // The same change of score as in the fight's reply: 1030 - 1000 = 30 or 990 - 1000 = -10.
  EXPECT_EQ(log[0]["data"].integer(), won ? 30 : -10);
  EXPECT_FALSE(log[0]["reward"].present()) << "omitted rather than empty";
  EXPECT_EQ(log[0]["stamp"].text().size(), 11u);
  const Value replay = ok(player, "arena.getLogResult", {{"id", log[0]["id"]}});
  EXPECT_EQ(replay["result"]["win"].integer(), fight["result"]["win"].integer());
  // The whole line-up is compared, so the replay has to give back the stored fight and not a new
  // one.
  EXPECT_EQ(replay["attacks"], fight["attacks"]);
}

TEST_F(ArenaCommandsTest, FightsRunOutArePurchasedByVipAndComeBackTheNextDay) {
  const Player player = veteran();
  // Takes away the VIP level the veteran may have, so that the purchase below starts without an
  // allowance.
  setRoleNumber(player, "vip_exp", 0);
  for (int i = 0; i < 5; ++i) {
    // The rivals are asked for before each fight, since the offer may have changed after the last
    // one.
    const int64_t rival = ok(player, "arena.info")["list"][0]["playerguid"].integer();
    ok(player, "arena.fight", {{"d_guid", rival}});
  }
  const int64_t rival = ok(player, "arena.info")["list"][0]["playerguid"].integer();
  refused(player, "arena.fight", {{"d_guid", rival}}, Refusal::ArenaFightsUsed);
  const int64_t stone = roleNumber(player, "stone");
  refused(player, "arena.addTimes", {}, Refusal::PurchasesUsed);  // VIP 0 buys none
  setRoleNumber(player, "vip_exp", 300);                          // VIP 3 buys one a day
  const Value bought = ok(player, "arena.addTimes");
  // Five fights were used, and the purchase makes that four, which leaves room for exactly one
  // more. The price of 20 is taken once.
  EXPECT_EQ(bought["times"].integer(), 4) << "a purchase lowers the used count";
  EXPECT_EQ(bought["buy_times"].integer(), 1);
  EXPECT_EQ(roleNumber(player, "stone"), stone - 20);
  EXPECT_EQ(bought["dec_stone"].integer(), 20);
  ok(player, "arena.fight", {{"d_guid", rival}});

  // 24 hours lead to the same time on the next day, where both the fights and the purchases start
  // from 0 again.
  clock_.advanceSeconds(int64_t{24} * 3600);
  Player tomorrow = signIn("veteran");
  enterRealm(tomorrow);
  const Value next = ok(tomorrow, "arena.info")["arena"];
  EXPECT_EQ(next["times"].integer(), 0);
  EXPECT_EQ(next["buy_times"].integer(), 0);
}

TEST_F(ArenaCommandsTest, TheHallClimbsByPlacesAndLogsFromTheAttackersSide) {
  const Player player = veteran();
  const Value info = ok(player, "hall.info");
  const int64_t own = info["info"]["rank"].integer();
  EXPECT_GT(own, 1) << "a newcomer starts below the realm's players";
  EXPECT_EQ(info["info"]["times"].integer(), 0);
  ASSERT_FALSE(info["list"].empty());
  // A lower number is a better place, and the hall offers places above the player's own.
  for (const Value& row : info["list"].items()) EXPECT_LT(row["rank"].integer(), own);
  // Neither the player's own place nor place 0, which nobody holds, can be challenged.
  refused(player, "hall.fight", {{"rank", own}}, Refusal::NotAnOpponent);
  refused(player, "hall.fight", {{"rank", 0}}, Refusal::NotAnOpponent);

  const int64_t target = info["list"][0]["rank"].integer();
  const Value fight = ok(player, "hall.fight", {{"rank", target}});
  const bool won = fight["win"].integer() == 1;
  const Value again = ok(player, "hall.info")["info"];
  // A win takes over the place that was challenged, while a defeat leaves the player where it was.
  EXPECT_EQ(again["rank"].integer(), won ? target : own);
  EXPECT_EQ(again["times"].integer(), 1);

  const Value log = ok(player, "hall.getLog")["list"];
  ASSERT_EQ(log.size(), 1u);
  // playerguid, name and type describe the attacker, d_name the defender. The rival's name comes
  // from the list read before the fight, because the places may have changed since.
  EXPECT_EQ(log[0]["playerguid"].integer(), player.guid);
  EXPECT_EQ(log[0]["name"].text(), "老练的领主");
  EXPECT_EQ(log[0]["type"].integer(), won ? 1 : 0);
  EXPECT_EQ(log[0]["d_name"].text(), info["list"][0]["char_name"].text());
  ok(player, "hall.getLogResult", {{"id", log[0]["id"]}});

  // Counts from 1 because one fight is already made. Four more bring the day to five, and the
  // sixth is refused. The target is read anew each time, since a win moves the player and with it
  // the places on offer.
  for (int i = 1; i < 5; ++i) {
    ok(player, "hall.fight", {{"rank", ok(player, "hall.info")["list"][0]["rank"]}});
  }
  refused(player, "hall.fight", {{"rank", ok(player, "hall.info")["list"][0]["rank"]}},
          Refusal::HallFightsUsed);
}

TEST_F(ArenaCommandsTest, BoardsRankTheRealmAndShowTheOwnPlace) {
  const Player player = veteran();
  ok(player, "arena.info");  // the arena board ranks those who opened the arena
  const Value arena = ok(player, "ladder.arena");
  ASSERT_GE(arena["list"].size(), 12u);
  EXPECT_GE(arena["list"][0]["val"].integer(), arena["list"][1]["val"].integer());
  EXPECT_GT(arena["my_ladder"].integer(), 0);
  // The score every role starts with, as this player has opened the arena but not fought.
  EXPECT_EQ(arena["val"].integer(), 1000);
  const Value tower = ok(player, "ladder.tower");
  EXPECT_EQ(tower["my_ladder"].integer(), 1) << "twelve floors, the bots fewer";
  EXPECT_EQ(tower["val"].integer(), 12);
  ASSERT_GE(tower["list"].size(), 2u);
  EXPECT_GT(tower["list"][1]["val"].integer(), 0) << "the bots who may climb have climbed";
  EXPECT_GT(ok(player, "ladder.honor")["list"].size(), 0u);
  EXPECT_GT(ok(player, "ladder.power")["list"].size(), 0u);
}

// A real player stands on a ranking only from the first time it opens that mode, and every
// real player starts the arena at the same score; the seeded bots keep their own starts, and
// the hall ranks nobody for whom it is still locked.
TEST_F(ArenaCommandsTest, RealPlayersJoinEachRankingWhenTheyFirstOpenIt) {
  const Player first = veteran();
  const Player second = seasoned("second", "次席", 32);
  // A placeholder cannot stand for a table name, so the name is joined into the query, while the
  // guid is bound by count().
  const auto rows = [&](const Player& who, const char* table) {
    return count(who, std::string("SELECT COUNT(*) FROM ") + table + " WHERE guid = ?");
  };
  ok(first, "arena.info");
  // A single offer might leave the second player out by chance, so several are looked at.
  for (int i = 0; i < 5; ++i) {
    const Value offered = ok(first, "arena.refresh")["list"];
    for (const Value& rival : offered.items()) {
      EXPECT_NE(rival["playerguid"].integer(), second.guid) << "offered before it opened";
    }
  }
  // The first player's views of the board and the hall must not add a row for somebody else.
  ok(first, "ladder.arena");
  ok(first, "hall.info");
  EXPECT_EQ(rows(second, "arena"), 0);
  EXPECT_EQ(rows(second, "hall"), 0);

  // Looking at the board does not put the second player on it either; arena.info does, a few lines
  // below. A place of 0 means not ranked.
  const Value board = ok(second, "ladder.arena");
  EXPECT_EQ(board["my_ladder"].integer(), 0) << "not on the board before opening the arena";
  EXPECT_EQ(rows(second, "arena"), 0);
  EXPECT_EQ(ok(second, "arena.info")["arena"]["integral"].integer(), 1000);
  // A set keeps each score once, so its size tells how many different scores the board shows.
  std::set<int64_t> botScores;
  const Value ranked = ok(second, "ladder.arena")["list"];
  for (const Value& row : ranked.items()) {
    botScores.insert(row["val"].integer());
  }
  EXPECT_GT(botScores.size(), 2u) << "the bots keep their spread of scores";

  // count() binds the guid to the one placeholder. The condition uses it up and holds for a
  // positive guid, so the maximum is taken over the whole table.
  const int64_t last = count(second, "SELECT MAX(rank) FROM hall WHERE ? > 0");
  EXPECT_EQ(ok(second, "hall.info")["info"]["rank"].integer(), last + 1) << "joins at the bottom";

  // Made with 20 where the second player had 32, this role finds the hall still locked. The fight
  // is tried as well as the info, because neither way in may leave a row in the table.
  const Player locked = seasoned("locked", "未启", 20);
  refused(locked, "hall.info", {}, Refusal::FeatureLocked);
  refused(locked, "hall.fight", {{"rank", 1}}, Refusal::FeatureLocked);
  EXPECT_EQ(rows(locked, "hall"), 0);
}

// A season ends on Sunday at midnight: at the first command of the new week a role that
// fought is paid once by mail for its tier and place; one that never fought is paid nothing.
TEST_F(ArenaCommandsTest, AnEndedSeasonPaysItsTierAndPlaceOnceByMail) {
  const Player player = veteran();
  const Player idle = newRole("idle", "闲人");
  // The idle role opens the arena and so has a score, which leaves the missing fight as the reason
  // why it gets no letter.
  ok(idle, "arena.info");
  const Value info = ok(player, "arena.info");
  ok(player, "arena.fight", {{"d_guid", info["list"][0]["playerguid"].integer()}});
  // The fight makes the role one that took part, but its outcome is open, so the score is then
  // written directly to land in a known tier.
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE arena SET integral = 1200 WHERE guid = ?")
        .with(player.guid)
        .run();
  });
  const auto mails = [&](const Player& who) {
    return count(who, "SELECT COUNT(*) FROM mails WHERE guid = ?");
  };
  // Letters are compared with the number held before, so those a role already has do not matter.
  const int64_t before = mails(player);
  const int64_t idleBefore = mails(idle);

  // To the next Monday, a minute past midnight.
  int64_t monday = clock_.localMidnight(clock_.nowSeconds()) + 86400;
  while (clock_.local(monday).weekday != 1) monday += 86400;
  clock_.setNowMilliseconds((monday + 60) * 1000);
  Player nextWeek = signIn("veteran");
  enterRealm(nextWeek);
  ok(nextWeek, "mail.getList");
  ASSERT_EQ(mails(nextWeek), before + 1);
  std::string reward;
  realm().transact([&](CommandContext& context) {
    // The newest letter comes first. Without one the text stays empty, and the comparison below
    // fails.
    auto st = context.store.prepare("SELECT reward FROM mails WHERE guid = ? ORDER BY id DESC");
    st.with(nextWeek.guid);
    if (st.step()) reward = st.text(0);
  });
  // 1200 is the third tier, gold: 350 honour, 60,000 gold and 20 diamonds.
  EXPECT_EQ(reward.rfind("3 4 350,3 1 60000,3 2 20", 0), 0u) << reward;
  ok(nextWeek, "arena.info");
  ok(nextWeek, "mail.getList");
  EXPECT_EQ(mails(nextWeek), before + 1) << "once a season";

  Player idleAgain = signIn("idle");
  enterRealm(idleAgain);
  ok(idleAgain, "mail.getList");
  EXPECT_EQ(mails(idleAgain), idleBefore) << "no fight, no reward";
}

// At the first command after 22:00 a role among the hall's first ten places is paid by mail
// for its place, once a day; one below them is paid nothing.
TEST_F(ArenaCommandsTest, TheHallPaysItsFirstTenPlacesByMailEachEvening) {
  const Player player = veteran();
  const int64_t own = ok(player, "hall.info")["info"]["rank"].integer();
  ASSERT_GT(own, 10) << "a newcomer starts below the paid places";
  const auto mails = [&](const Player& who) {
    return count(who, "SELECT COUNT(*) FROM mails WHERE guid = ?");
  };
  // Goes to 22:01 on the day that lies the given number of days after the clock's present one,
  // then signs in and sends a command. Called with 0 and then with 1, it gives two evenings in a
  // row.
  const auto evening = [&](int64_t day) {
    clock_.setNowMilliseconds(
        (clock_.localMidnight(clock_.nowSeconds()) + day * 86400 + int64_t{22} * 3600 + 60) * 1000);
    Player again = signIn("veteran");
    enterRealm(again);
    ok(again, "hall.info");
    return again;
  };
  const int64_t before = mails(player);
  const Player first = evening(0);
  EXPECT_EQ(mails(first), before) << "below the paid places";

  // The player trades places with the second.
  realm().transact([&](CommandContext& context) {
    // The order matters: the holder of the second place has to move away first. If the player were
    // set to 2 before this, the condition on the rank would match both rows and send the player
    // back as well.
    context.store.prepare("UPDATE hall SET rank = ? WHERE rank = 2 AND realm_id = 1")
        .with(own)
        .run();
    context.store.prepare("UPDATE hall SET rank = 2 WHERE guid = ?").with(player.guid).run();
  });
  const Player second = evening(1);
  ASSERT_EQ(mails(second), before + 1);
  std::string reward;
  realm().transact([&](CommandContext& context) {
    auto st = context.store.prepare("SELECT reward FROM mails WHERE guid = ? ORDER BY id DESC");
    st.with(player.guid);
    if (st.step()) reward = st.text(0);
  });
  // Each part ends in its amount: 450 of the one kind and 4500 of the other. The text is compared
  // whole, so a reward for another place would not pass.
  EXPECT_EQ(reward, "3 2 450,3 4 4500") << "the second place's reward";
  ok(second, "hall.info");
  EXPECT_EQ(mails(second), before + 1) << "once a day";
}

}  // namespace

}  // namespace hm::realm::test

// The society: hiring captains, sending one on an offered mission, its return with a reward
// and prestige, a fallen captain revived or buried, the other players' captains to rob, the
// robberies their owners read of at sign-in and pay for at the claim, and refusals that
// change nothing.
#include <map>
#include <string>

#include "base/Strings.h"
#include "realm/FamilyFixture.h"
#include "realm/ResourceDelta.h"

namespace hm::realm::test {

namespace {

// Plays the society's commands as signed-in roles against the fixture's realm, checking each reply
// against the rows it leaves behind. Where a mission's outcome would be open, a test plants the
// offer or the captain's row through realm().transact, so the next command works on known data.
// The order is fixed: the offer goes in before association.go, changes to the captain's row come
// after it, and clock_ has to pass the mission's time before association.getReward pays. Robbery
// tests accept either outcome unless the sides are chosen to settle it.
class AssociationCommandsTest : public FamilyTest {
 protected:
  // A new role with the gold of its first captain, which costs 10000 a team level.
  Player captainOwner(const std::string& username = "amy", const std::string& name = "晨风") {
    Player player = newRole(username, name);
    // The gold is set, not added: at level 3 it becomes 50000, of which the first captain takes
    // 30000 and 20000 is left over.
    setRoleNumber(player, "gold", 10000 * roleNumber(player, "level") + 20000);
    return player;
  }
  // Overwrites the role's whole offer with mission ids parted by spaces, in place of the ones
  // association.getInit would show.
  void offer(const Player& player, const char* missions) {
    realm().transact([&](CommandContext& context) {
      Roles(context.store).setText(player.guid, "association", missions);
    });
  }
  // Captain `idx` of the player goes on mission 2 (gold) and is sure to come back.
  void sendOnGoldMission(const Player& player, int64_t idx) {
    offer(player, "2 3 4 5");
    // The captain has to leave first: the update below changes a row already out on its mission,
    // so its die_stamp of 0 is the last one written.
    ok(player, "association.go", {{"idx", idx}, {"quest_id", 2}});
    realm().transact([&](CommandContext& context) {
      // There is no idx in the condition, so the player's other captains are changed as well. They
      // all end up with captain_id 1, and a robbery naming that id may hit any of them.
      context.store.prepare("UPDATE captains SET die_stamp = 0, captain_id = 1 WHERE guid = ?")
          .with(player.guid)
          .run();
    });
  }
  // Gives 0 both for a captain nobody robbed and for an idx without a row, so a 0 alone does not
  // prove that the captain exists.
  int64_t robberiesOf(const Player& player, int64_t idx) {
    int64_t times = 0;
    realm().transact([&](CommandContext& context) {
      auto st = context.store.prepare("SELECT rob_times FROM captains WHERE guid = ? AND idx = ?");
      st.with(player.guid, idx);
      if (st.step()) times = st.integer(0);
    });
    return times;
  }
};

TEST_F(AssociationCommandsTest, ACaptainGoesOnAnOfferedMissionAndComesBackWithItsReward) {
  const Player player = captainOwner();
  const Value init = ok(player, "association.getInit");
  EXPECT_EQ(init["captain"].size(), 0u);
  EXPECT_EQ(splitWords(init["association"].text()).size(), 4u) << "four missions on offer";

  // The first captain costs gold by the team level; the next ones diamonds.
  const int64_t gold = roleNumber(player, "gold");
  // Worked out before the hire from the role's own level: 10000 at level 1, 20000 at level 2.
  const int64_t price = roleNumber(player, "level") * 10000;
  const Value hired = ok(player, "association.add");
  EXPECT_EQ(hired["captain"]["idx"].integer(), 1);
  EXPECT_EQ(hired["dec_gold"].integer(), price);
  EXPECT_EQ(roleNumber(player, "gold"), gold - price);
  // 199 diamonds do not cover the second captain. The gold check after the refusal shows that gold
  // is not taken in their place.
  setRoleNumber(player, "stone", 199);
  refused(player, "association.add", Value::record(), Refusal::NotEnoughStone);
  EXPECT_EQ(roleNumber(player, "gold"), gold - price);

  offer(player, "1 2 3 4");  // mission 1 always comes back, with a new captain
  // Mission 9 is not among the four on offer. The refusal leaves the captain idle, or the next
  // association.go with the same idx would fail.
  refused(player, "association.go", {{"idx", 1}, {"quest_id", 9}}, Refusal::UnknownMission);
  const Value sent = ok(player, "association.go", {{"idx", 1}, {"quest_id", 1}});
  // A die_stamp of 0 means the captain does not fall on this trip.
  EXPECT_EQ(sent["die_stamp"].integer(), 0);
  EXPECT_EQ(sent["start_stamp"].integer(), clock_.nowSeconds());
  EXPECT_GT(sent["stamp"].integer(), 0);
  EXPECT_EQ(splitWords(sent["association"].text()).size(), 4u) << "a new offer in its place";
  EXPECT_EQ(sent["association"].text().find("1 "), std::string::npos);
  // The clock has not moved since the departure, so the captain can neither take a second mission
  // nor claim the first.
  refused(player, "association.go", {{"idx", 1}, {"quest_id", 2}}, Refusal::CaptainBusy);
  refused(player, "association.getReward", {{"idx", 1}}, Refusal::MissionNotDone);

  // Here stamp is a length in seconds, while start_stamp is a clock time. Advancing by exactly
  // that length is enough: the claim is open at the very second the mission ends.
  clock_.advanceSeconds(sent["stamp"].integer());
  const Value back = ok(player, "association.getReward", {{"idx", 1}});
  EXPECT_EQ(back["captain"]["idx"].integer(), 2) << "the mission brought a second captain";
  EXPECT_GE(back["inc_prestige"].integer(), 360) << "the mission's prestige, and a bonus";
  // A quest_id of 0 marks the captain as home again and free for another mission.
  EXPECT_EQ(ok(player, "association.getInit")["captain"][0]["quest_id"].integer(), 0);
  EXPECT_GE(ok(player, "association.getInit")["prestige"]["prestige3"].integer(), 360);
}

TEST_F(AssociationCommandsTest, AFallenCaptainIsRevivedForDiamondsOrBuried) {
  const Player player = captainOwner();
  ok(player, "association.add");
  offer(player, "2 3 4 5");
  ok(player, "association.go", {{"idx", 1}, {"quest_id", 2}});
  refused(player, "association.bury", {{"idx", 1}}, Refusal::CaptainNotFallen);
  realm().transact([&](CommandContext& context) {
    // Plants the fall ten seconds ahead, whatever outcome association.go settled on, so the
    // captain is certain to be fallen once the clock passes it.
    context.store.prepare("UPDATE captains SET die_stamp = ? WHERE guid = ?")
        .with(context.now() + 10, player.guid)
        .run();
  });
  clock_.advanceSeconds(11);
  // A fallen captain can neither claim nor be dismissed and still counts as busy. These refusals
  // must leave the row alone, since the burial below needs it.
  refused(player, "association.getReward", {{"idx", 1}}, Refusal::MissionNotDone);
  // With no diamonds at all the revive is refused whatever it costs.
  setRoleNumber(player, "stone", 0);
  refused(player, "association.revive", {{"idx", 1}}, Refusal::NotEnoughStone);
  refused(player, "association.fire", {{"idx", 1}}, Refusal::CaptainBusy);
  EXPECT_EQ(ok(player, "association.getInit")["prestige"]["prestige3"].integer(), 0)
      << "a refused revive pays nothing";
  // The failed mission still earns a fifth of its prestige (mission 2: 240).
  const Value buried = ok(player, "association.bury", {{"idx", 1}});
  EXPECT_EQ(buried["idx"].integer(), 1);
  // 240 / 5 = 48 exactly, with no bonus on top, unlike the reward of a mission that succeeded.
  EXPECT_EQ(buried["inc_prestige"].integer(), 48);
  const Value after = ok(player, "association.getInit");
  EXPECT_EQ(after["captain"].size(), 0u);
  EXPECT_EQ(after["prestige"]["prestige3"].integer(), 48);
}

TEST_F(AssociationCommandsTest, OtherPlayersCaptainsOutOnMissionsCanBeRobbed) {
  const Player player = newRole();
  const Value targets = ok(player, "association.getRob")["list"];
  ASSERT_EQ(targets.size(), 6u);
  EXPECT_NE(targets[0]["guid"].integer(), player.guid);
  EXPECT_GT(targets[0]["quest_id"].integer(), 0);
  EXPECT_FALSE(targets[0]["char_name"].text().empty());

  const Value met =
      ok(player, "association.getRoleCar", {{"d_guid", targets[0]["guid"]}, {"d_realm", 1}});
  EXPECT_EQ(met["data"]["playerguid"].integer(), targets[0]["guid"].integer());
  EXPECT_EQ(met["data"]["realm"].integer(), 1);
  // No role has guid 7, so the lookup is refused instead of answering with an empty card.
  refused(player, "association.getRoleCar", {{"d_guid", 7}, {"d_realm", 1}},
          Refusal::UnknownPlayer);
}

// The rivals to rob carry the renown a player of their level would have earned: none below
// the society's opening level, more the higher they stand; renown a bot already has is kept.
TEST_F(AssociationCommandsTest, RivalsCarryTheRenownOfTheirLevel) {
  const Player player = newRole();
  const Value targets = ok(player, "association.getRob")["list"];
  ASSERT_FALSE(targets.empty());
  // Keeps one prestige for each level, the last target's where several share it, and walks the
  // levels in rising order, which lets the loop compare each with the one before.
  std::map<int64_t, int64_t> byLevel;
  for (const Value& target : targets.items()) {
    byLevel[target["level"].integer()] = target["prestige"].integer();
  }
  // Starts under any real prestige and stays at -1 if no target reaches level 12, so the assertion
  // after the loop fails instead of the test passing with nothing compared.
  int64_t below = -1;
  for (const auto& [level, prestige] : byLevel) {
    SCOPED_TRACE(level);
    if (level < 12) {
      EXPECT_EQ(prestige, 0);
    } else {
      EXPECT_GT(prestige, below);
      below = prestige;
    }
  }
  ASSERT_GT(below, 0) << "a bot at or past the society's level stands among the targets";

  const int64_t bot = targets[0]["guid"].integer();
  realm().transact([&](CommandContext& context) {
    // An UPDATE only touches a row that exists, so reading 7 back also shows that listing the
    // targets had already stored the bot's renown.
    context.store.prepare("UPDATE role_society SET prestige3 = 7 WHERE guid = ?").with(bot).run();
  });
  const Value met = ok(player, "association.getRoleCar", {{"d_guid", bot}, {"d_realm", 1}});
  EXPECT_EQ(met["data"]["prestige"].integer(), 7);
}

TEST_F(AssociationCommandsTest, ARobberyAndADuelAreDecidedLoggedAndReplayed) {
  const Player player = veteran();
  const Value targets = ok(player, "association.getRob")["list"];
  ASSERT_FALSE(targets.empty());
  const Value robbery =
      ok(player, "association.rob",
         {{"d_guid", targets[0]["guid"]}, {"captain_id", targets[0]["captain_id"]}});
  // Either side may win here; only the presence of a numeric result is checked.
  EXPECT_TRUE(robbery["result"]["win"].isNumeric());
  EXPECT_FALSE(robbery["defences"]["list"][0]["list"].empty());
  // The attempt is counted whether the robbery was won or lost.
  EXPECT_EQ(ok(player, "association.getInit")["prestige"]["rob_times"].integer(), 1);

  const Value duel =
      ok(player, "association.challenge", {{"d_guid", targets[1]["guid"]}, {"d_realm", 1}});
  EXPECT_EQ(duel["challenge_times"].integer(), 1);

  const Value log = ok(player, "association.getLog")["list"];
  ASSERT_EQ(log.size(), 2u);
  // The list runs newest first: log[0] is the duel and log[1] the robbery, whose stored result has
  // to match the one first returned.
  const Value replay = ok(player, "association.getLogResult", {{"id", log[1]["id"]}});
  EXPECT_EQ(replay["result"]["win"].integer(), robbery["result"]["win"].integer());
  refused(player, "association.getLogResultByCode", {{"code", "999"}}, Refusal::UnknownFightLog);
  refused(player, "association.rob", {{"d_guid", player.guid}, {"captain_id", 1}},
          Refusal::UnknownCaptain);
}

TEST_F(AssociationCommandsTest, ARobbedCaptainsOwnerReadsOfItOnceAndBringsHomeLess) {
  const Player owner = captainOwner("owner", "船主");
  // The first captain is paid from the gold of captainOwner, the second from these diamonds.
  setRoleNumber(owner, "stone", 1000);
  ok(owner, "association.add");
  ok(owner, "association.add");
  sendOnGoldMission(owner, 1);
  sendOnGoldMission(owner, 2);

  const Player robber = veteran();
  const Value robbery = ok(robber, "association.rob", {{"d_guid", owner.guid}, {"captain_id", 1}});
  // Stops the test on a loss, because the report, the lost gold and the smaller claim below all
  // follow from a won robbery.
  ASSERT_EQ(robbery["result"]["win"].integer(), 1) << "the veteran beats a newcomer";
  // Both captains carry captain_id 1, so the robbery may have struck either. The guess of 2 is
  // confirmed by the next assertion, which fails if neither was robbed.
  const int64_t robbed = robberiesOf(owner, 1) == 1 ? 1 : 2;
  ASSERT_EQ(robberiesOf(owner, robbed), 1);

  const Value report = ok(owner, "association.getInit")["log"];
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0]["d_name"].text(), "老练的领主");
  EXPECT_EQ(report[0]["type"].integer(), 2) << "the owner's side lost";
  EXPECT_EQ(report[0]["reward"].text(), "3 1 1900") << "a fifth of 9500 gold";
  EXPECT_EQ(ok(owner, "association.getInit")["log"].size(), 0u) << "read once";

  clock_.advanceSeconds(14400);
  // The claims follow the wait directly, without association.getInit, where the next test sees a
  // bot's robbery reported. The other captain is 3 - robbed: 2 for 1, and 1 for 2.
  const int64_t less = ok(owner, "association.getReward", {{"idx", robbed}})["inc_gold"].integer();
  const int64_t full =
      ok(owner, "association.getReward", {{"idx", 3 - robbed}})["inc_gold"].integer();
  // One robbery takes a fifth: of 9500 gold, 7600 comes home.
  EXPECT_EQ(less, full * 80 / 100);
}

TEST_F(AssociationCommandsTest, ABotTriesACaptainOutLongEnoughOncePerMission) {
  const Player owner = captainOwner();
  ok(owner, "association.add");
  sendOnGoldMission(owner, 1);
  EXPECT_EQ(ok(owner, "association.getInit")["log"].size(), 0u) << "just left";
  // Half an hour out is long enough for a bot's try, which the next association.getInit reports.
  clock_.advanceSeconds(1800);
  const Value report = ok(owner, "association.getInit")["log"];
  ASSERT_EQ(report.size(), 1u);
  EXPECT_FALSE(report[0]["d_name"].text().empty());
  // Comparing two truth values covers both outcomes: type 1 must come with an empty reward, any
  // other type with a loss.
  EXPECT_EQ(report[0]["reward"].text().empty(), report[0]["type"].integer() == 1)
      << "a robbery held off loses nothing";
  EXPECT_EQ(robberiesOf(owner, 1), report[0]["type"].integer() == 1 ? 0 : 1);
  clock_.advanceSeconds(3600);
  EXPECT_EQ(ok(owner, "association.getInit")["log"].size(), 0u) << "one try per mission";
}

TEST_F(AssociationCommandsTest, LongEnoughOnTheMapSomebodyRobsTheRole) {
  const Player player = veteran();  // level 25, past the society's level
  // A robIdx of 30 is too short a stay for a robbery, while 900 on the next line brings one.
  EXPECT_FALSE(retval(onRealm(player, "heartbeat.read", {{"robIdx", 30}})).has("rob"));
  const Value news = retval(onRealm(player, "heartbeat.read", {{"robIdx", 900}}));
  ASSERT_TRUE(news.has("rob"));
  const Value& rob = news["rob"];
  EXPECT_FALSE(rob["char_name"].text().empty());
  const Value replay = ok(player, "association.getLogResultByCode", {{"code", rob["code"]}});
  EXPECT_TRUE(replay["result"]["win"].isNumeric()) << "the robbery replays";
  // robot_times counts this robbery, apart from the rob_times of the role's own attempts.
  EXPECT_EQ(ok(player, "association.getInit")["prestige"]["robot_times"].integer(), 1);
}

// The prestige board counts the last three days; a day's end pays the first ten places by mail,
// once, at the role's next command; the bots stand on the board with prestige of their own.
TEST_F(AssociationCommandsTest, ThePrestigeBoardOfThreeDaysPaysItsPlacesByMail) {
  const Player player = newRole();
  const Player other = newRole("bob", "北辰");
  ok(player, "association.getInit");  // the role meets its day's resets
  const auto gain = [&](const Player& who, int64_t amount) {
    realm().transact([&](CommandContext& context) {
      // The copy takes the guid of the role that gains, so the context handed in keeps its own.
      CommandContext as = context;
      as.guid = who.guid;
      ResourceDelta(as).addPrestige(amount);
    });
  };
  gain(player, 500);
  gain(other, 300);
  Value board = ok(player, "ladder.prestige");
  EXPECT_EQ(board["val"].integer(), 500);
  EXPECT_GT(board["list"].size(), 2u) << "the bots stand on it too";
  // The place is one more than the number of rows strictly ahead: with three rows over 500 the
  // role stands fourth.
  int64_t above = 0;
  for (const Value& row : board["list"].items()) {
    if (row["val"].integer() > 500) ++above;
  }
  EXPECT_EQ(board["my_ladder"].integer(), above + 1);
  EXPECT_EQ(ok(other, "ladder.prestige")["val"].integer(), 300);

  // Far ahead of every bot by the day's end: the next day begins with the first place's mail.
  gain(player, 100000);
  // The role may already have mail, so the checks below compare against this count and not against
  // 1.
  const int64_t mails = count(player, "SELECT COUNT(*) FROM mails WHERE guid = ?");
  // Moves the clock by whole days, then signs in and enters again. Later commands must use the
  // returned Player, which belongs to the new session.
  const auto later = [&](int64_t days) {
    clock_.advanceSeconds(days * 86400);
    Player again = signIn("amy");
    enterRealm(again);
    return again;
  };
  const Player tomorrow = later(1);
  // The first command of the new day is what delivers the mail, so it has to run before the count.
  ok(tomorrow, "mail.getList");
  EXPECT_EQ(count(tomorrow, "SELECT COUNT(*) FROM mails WHERE guid = ?"), mails + 1);
  std::string reward;
  realm().transact([&](CommandContext& context) {
    // Sorted newest first and read for one row only, this is the mail that just came. Without any
    // mail the reward stays empty and the comparison fails.
    auto st = context.store.prepare("SELECT reward FROM mails WHERE guid = ? ORDER BY id DESC");
    st.with(tomorrow.guid);
    if (st.step()) reward = st.text(0);
  });
  EXPECT_EQ(reward, "1 6001 500,3 2 200") << "the first place's reward";
  ok(tomorrow, "mail.getList");
  EXPECT_EQ(count(tomorrow, "SELECT COUNT(*) FROM mails WHERE guid = ?"), mails + 1) << "once";

  // Three days on, the gains have left the board.
  EXPECT_EQ(ok(tomorrow, "ladder.prestige")["val"].integer(), 100500);
  // Two more days make three since the gains. One day after them the board still showed 500 +
  // 100000.
  EXPECT_EQ(ok(later(2), "ladder.prestige")["val"].integer(), 0);
}

}  // namespace

}  // namespace hm::realm::test

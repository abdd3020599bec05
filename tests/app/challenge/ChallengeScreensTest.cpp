// What the screens of the ranked and challenge modes work out from their data, case by case:
// stars and places, log rows turned to the reader, the tower's strip, a challenge point's
// strings, sweep gains, door days and the castles' countdowns, payouts and held counts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame/TextTables.h"
#include "app/models/ModelsFixture.h"
#include "app/views/challenge/ArenaView.h"
#include "app/views/challenge/CastleLook.h"
#include "app/views/challenge/GladiatorArenaView.h"
#include "app/views/challenge/HallView.h"
#include "app/views/challenge/HeroTroopInfoView.h"
#include "app/views/challenge/LadderView.h"
#include "app/views/challenge/SweepView.h"
#include "app/views/challenge/TimeDoorView.h"
#include "app/views/challenge/TowerView.h"
#include "app/views/common/BossAttack.h"
#include "app/views/common/RankPlace.h"
#include "base/SearchPaths.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm::test {
namespace {

// Feeds small hand-written values to the static helpers of the challenge screens and compares what
// they return, without opening a scene. Wording comes from the zh_CN texts under HM_SOURCE_DIR and
// pictures are looked for under HM_BAKED_DIR, so both must point at real folders. The sweep test
// runs on the models fixture, because names and qualities of pieces are read from its tables. Some
// helpers return a new value, such as toReadersSide, while fillPoint and markLeft change the one
// they are given, so the order of the checks after them matters.
TEST(ChallengeScreens, StarsAreCentredAndTheSixthOnIsOfTheUpgradedKind) {
  // Rows are centred on 60, but the gap depends on the number of stars: three stand 15 apart at
  // 45, 60 and 75, five about 16.67 apart from 26.67 to 93.33.
  EXPECT_FLOAT_EQ(HeroTroopInfoView::starX(1, 3), 45);
  EXPECT_FLOAT_EQ(HeroTroopInfoView::starX(2, 3), 60);
  EXPECT_FLOAT_EQ(HeroTroopInfoView::starX(3, 3), 75);
  EXPECT_NEAR(HeroTroopInfoView::starX(1, 5), 26.67, 0.01);
  EXPECT_NEAR(HeroTroopInfoView::starX(5, 5), 93.33, 0.01);
  // Only stars beyond the fifth count: 7 gives 2, 10 gives 5, and 4 gives 0 instead of a negative
  // number.
  EXPECT_EQ(HeroTroopInfoView::upgradedStars(7), 2);
  EXPECT_EQ(HeroTroopInfoView::upgradedStars(10), 5);
  EXPECT_EQ(HeroTroopInfoView::upgradedStars(4), 0);
}

TEST(ChallengeScreens, AnArenaWinIsWorthTenAndOneMoreForEachThousandOfPower) {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN"});
  TextTables texts;
  ASSERT_TRUE(texts.load(paths));
  // The last number is 10 plus the whole thousands of power: 2530 gives 10 + 2 = 12, while 999 has
  // no full thousand and stays at 10. The +30 does not depend on power.
  EXPECT_EQ(ArenaView::rewardText(texts, 2530), "+30 积分+12");
  EXPECT_EQ(ArenaView::rewardText(texts, 999), "+30 积分+10");
  EXPECT_EQ(ArenaView::rewardText(texts, 0), "+30 积分+10");
}

// Both bosses' attack buttons, at server time 100.
TEST(ChallengeScreens, ABossAttackIsShutWhenTheBossIsDownAndCountsDownTheRest) {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN"});
  TextTables texts;
  ASSERT_TRUE(texts.load(paths));
  const Value alive{{"hp", 500}};
  struct Case {
    Value info;
    std::string title;
    bool enabled;
  };
  // A dead boss outranks a running wait: the first case has 30 seconds left too, yet keeps the
  // plain title and is disabled. With the boss alive, nextStamp 130 at time 100 shows 30 seconds
  // and leaves the button enabled; 99 is already past, and a missing my_info means no wait.
  const Case cases[] = {
      {Value{{"boss", Value{{"hp", 0}}}, {"my_info", Value{{"nextStamp", 130}}}}, "挑战", false},
      {Value{{"boss", alive}}, "挑战", true},  // never fought
      {Value{{"boss", alive}, {"my_info", Value{{"nextStamp", 130}}}}, "30秒后可挑战", true},
      {Value{{"boss", alive}, {"my_info", Value{{"nextStamp", 99}}}}, "挑战", true},
  };
  for (const Case& c : cases) {
    const BossAttack attack = BossAttack::at(c.info, 100, texts);
    EXPECT_EQ(attack.title, c.title);
    EXPECT_EQ(attack.enabled, c.enabled) << c.title;
  }
}

TEST(ChallengeScreens, AHallRowIsTurnedToTheReadersSide) {
  // The row is stored from the attacker's side: the plain fields are the attacker's, the d_ fields
  // the defender's, and type 1 means the attacker won.
  const Value row{{"playerguid", 7}, {"realm", 1},   {"name", "攻方"},   {"level", 30},
                  {"head", 2},       {"frame", 1},   {"d_name", "守方"}, {"d_level", 20},
                  {"d_head", 5},     {"d_frame", 3}, {"type", 1}};
  // Reader 7 on realm 1 is the attacker. d_name already names the opponent, while level and head
  // are taken from d_level and d_head: 30 becomes 20 and 2 becomes 5.
  const Value attacked = HallView::toReadersSide(row, 7, 1);
  EXPECT_EQ(attacked["d_name"].text(), "守方");
  EXPECT_EQ(attacked["level"].integer(), 20);
  EXPECT_EQ(attacked["head"].integer(), 5);
  EXPECT_EQ(attacked["type"].integer(), 1);
  // A reader who does not match both playerguid and realm is treated as the defender: d_name takes
  // the attacker's name, the attacker's level 30 stays, and type is flipped.
  const Value defended = HallView::toReadersSide(row, 9, 1);
  EXPECT_EQ(defended["d_name"].text(), "攻方");
  EXPECT_EQ(defended["level"].integer(), 30);
  EXPECT_EQ(defended["type"].integer(), 0) << "the attacker won, so the reader lost";
  Value lost = row;
  lost.set("type", 0);
  EXPECT_EQ(HallView::toReadersSide(lost, 9, 1)["type"].integer(), 1);
  EXPECT_EQ(HallView::toReadersSide(row, 7, 2)["d_name"].text(), "攻方")
      << "the same role id on another realm is somebody else";
}

TEST(ChallengeScreens, TheOwnPlaceShowsAMedalOrOneOfTwoLabels) {
  using Look = LadderView::PlaceLook;
  // Place 0 means not ranked and shows nothing.
  EXPECT_EQ(LadderView::placeLook(0), Look::None);
  EXPECT_EQ(LadderView::placeLook(2), Look::Medal);
  EXPECT_EQ(LadderView::placeLook(57), Look::Near);
  EXPECT_EQ(LadderView::placeLook(123), Look::Far);
}

// The ladder, the world boss and the guild boss hang the same three medals on their rankings,
// and every one of them is baked.
TEST(ChallengeScreens, OneSetOfMedalsServesEveryRanking) {
  const std::filesystem::path baked = HM_BAKED_DIR;
  for (int64_t place = 1; place <= RankPlace::kMedals; ++place) {
    const std::string medal = RankPlace::medal(place);
    EXPECT_EQ(medal, "images/ladder/la_icon_" + std::to_string(place) + ".png");
    EXPECT_TRUE(std::filesystem::exists(baked / medal)) << medal;
  }
  for (const char* layout :
       {"challenge/ladderView.xml", "challenge/bossView.xml", "guild/guildBossView.xml"}) {
    const auto text =
        readFile(std::filesystem::path(HM_SOURCE_DIR) / "res/layouts" / layout).value_or("");
    // A layout that cannot be read becomes an empty string above, and must fail here because the
    // search below would find nothing to check.
    ASSERT_FALSE(text.empty()) << layout;
    for (size_t at = text.find("name=\"imgLadder\""); at != std::string::npos;
         at = text.find("name=\"imgLadder\"", at + 1)) {
      // Takes the first image attribute after the name, so in these layouts image has to follow
      // name within the element.
      const size_t image = text.find("image=\"", at);
      ASSERT_NE(image, std::string::npos) << layout;
      // 7 is the length of image=" and 22 that of the folder and prefix, so only the start of the
      // path is compared and the medal's number is left open.
      EXPECT_EQ(text.compare(image + 7, 22, "images/ladder/la_icon_"), 0) << layout;
    }
  }
}

// A castle's requirement icons are the configuration's pictures of each value, and baked.
TEST(ChallengeScreens, CastleRequirementIconsAreTheConfigurationsPictures) {
  // An empty picture marks a pair that has no icon: a value outside its kind's range, such as 2 3
  // or 3 0, or a kind without icons. Kind 1 is the level cap, which levelCap reads instead.
  const struct {
    int kind, value;
    std::string picture;
  } cases[] = {{2, 1, "lan_castle_icon_man"},
               {2, 2, "lan_castle_icon_woman"},
               {3, 1, "lan_castle_icon_l"},
               {3, 2, "lan_castle_icon_m"},
               {3, 3, "lan_castle_icon_z"},
               {4, 1, "lan_castle_icon_qian"},
               {4, 2, "lan_castle_icon_zhong"},
               {4, 3, "lan_castle_icon_hou"},
               {2, 3, ""},
               {1, 30, ""},
               {5, 1, ""},
               {3, 0, ""}};
  for (const auto& c : cases) {
    const std::string picture = CastleLook::iconPicture(c.kind, c.value);
    if (c.picture.empty()) {
      EXPECT_EQ(picture, "") << c.kind << " " << c.value;
      continue;
    }
    EXPECT_EQ(picture, "images/herosview/" + c.picture + ".png");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(HM_BAKED_DIR) / picture)) << picture;
  }
}

TEST(ChallengeScreens, TheTowerStripStandsAroundTheNextFloor) {
  // The strip holds six floors, and selected counts places from 1. With no floor passed it starts
  // at 1, and the sixth place holds 0.
  const auto fresh = TowerView::stripFor(0, false);
  EXPECT_EQ(fresh.floors, (std::vector<int64_t>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(fresh.selected, 1);
  // After floor 7 the strip runs from 7 to 12 and the second place, floor 8, is selected.
  const auto seventh = TowerView::stripFor(7, false);
  EXPECT_EQ(seventh.floors.front(), 7);
  EXPECT_EQ(seventh.floors.back(), 12);
  EXPECT_EQ(seventh.selected, 2);
  EXPECT_FALSE(seventh.cleared);
  // The flag only sets cleared here; the strip still starts at the floor given and selects the
  // second place.
  const auto won = TowerView::stripFor(8, true);
  EXPECT_EQ(won.floors.front(), 8);
  EXPECT_TRUE(won.cleared);
  EXPECT_EQ(won.selected, 2);
}

TEST(ChallengeScreens, AChallengePointsStringsAreFilledInAndReadByPosition) {
  // A lone "0" in star, an empty data and an absent data2 must all end as the same ten zeros.
  Value point{{"star", "0"}, {"data", ""}};
  GladiatorArenaView::fillPoint(point);
  EXPECT_EQ(point["star"].text(), "0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(point["data"].text(), "0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(point["data2"].text(), "0 0 0 0 0 0 0 0 0 0");
  // A string that already holds several numbers is not padded to ten, so a reader can run past its
  // end; numberAt covers that.
  Value played{{"star", "3 1"}, {"data", "2 0"}, {"data2", "0"}};
  GladiatorArenaView::fillPoint(played);
  EXPECT_EQ(played["data"].text(), "2 0") << "\"0\" stands for zeros only in stars and purchases";
  // Positions count from 1, so position 2 of "3 1" is 1.
  EXPECT_EQ(GladiatorArenaView::numberAt("3 1", 2), 1);
  EXPECT_EQ(GladiatorArenaView::numberAt("3 1", 5), 0) << "a missing number counts 0";
}

class SweepGains : public ModelsFixture {};

// Each gain as the reward popup shows it; a piece is named and staged as the piece it is, its
// strongest enchantment's prefix included.
TEST_F(SweepGains, KeepTheirOrderShowAPiecesStageAndPrefixAndSkipEmptyEntries) {
  // Items are separated by commas as id, amount and an optional hero, and the blank between two
  // commas is dropped. Pieces are separated by colons: in "41 7|33 5*2" the piece is 7, the part
  // after the bar is its enchantment and the number after the star its stage. "42 8|" has neither,
  // and the bare star of the last piece gives stage 0.
  const Value record{{"add_exp", "30"},
                     {"inc_gold", "600"},
                     {"inc_item", "5021 2,,2001 1 5"},
                     {"inc_equip", "41 7|33 5*2:42 8|:43 7|33 5*"},
                     {"inc_hero", "9 3 1"},
                     {"inc_item_extra", "2003 1"}};
  const SweepView::Gains gains = SweepView::gainsOf(record, data_);
  // Taken from the tables, so a renamed piece does not break the test; only the prefix is fixed
  // text.
  const std::string plain = tables().equipment().equip(7)->name;
  struct Expected {
    GainType type;
    int id;
    int64_t amount;
    int stage;
    int heroId;
  };
  // Six entries: two items, three pieces and a hero. Experience and gold add none, and
  // inc_item_extra goes to the separate extra list.
  const std::vector<Expected> main = {
      {GainType::Item, 5021, 2, 0, 0},   {GainType::Item, 2001, 1, 0, 5},
      {GainType::Equipment, 7, 1, 2, 0}, {GainType::Equipment, 8, 1, 0, 0},
      {GainType::Equipment, 7, 1, 0, 0}, {GainType::Hero, 3, 1, 0, 3},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists by the expected size.
  ASSERT_EQ(gains.main.size(), main.size());
  for (size_t i = 0; i < main.size(); ++i) {
    const GainedItemEntry& gain = gains.main[i];
    EXPECT_EQ(gain.type, main[i].type) << i;
    EXPECT_EQ(gain.id, main[i].id) << i;
    EXPECT_EQ(gain.amount, main[i].amount) << i;
    EXPECT_EQ(gain.stage, main[i].stage) << i;
    EXPECT_EQ(gain.heroId, main[i].heroId) << i;
    EXPECT_FALSE(gain.url.empty()) << i;
  }
  EXPECT_EQ(gains.main[2].name, "战神" + plain) << "the enchantment's prefix";
  EXPECT_EQ(gains.main[2].quality, tables().equipment().equip(7)->class_);
  EXPECT_EQ(gains.main[3].name, tables().equipment().equip(8)->name);
  ASSERT_EQ(gains.extra.size(), 1u);
  EXPECT_EQ(gains.extra[0].id, 2003);
  EXPECT_EQ(gains.extra[0].heroId, 0);
  EXPECT_TRUE(SweepView::gainsOf(Value{{"add_exp", 1}}, data_).main.empty());
}

TEST(ChallengeScreens, ADoorOpensOnItsDaysWhateverTheirForm) {
  // One list of days for each door, doors counted from 1. Door 2 has 2, 4, 6 and 0 as text, so it
  // is open on day 0 and shut on day 1; with no lists at all a door is shut.
  const Value days = Value::list({Value::list({1, 3, 5, 0}), Value::list({"2", "4", "6", "0"})});
  EXPECT_TRUE(TimeDoorView::openOn(days, 1, 0));
  EXPECT_TRUE(TimeDoorView::openOn(days, 2, 0)) << "days given as text";
  EXPECT_FALSE(TimeDoorView::openOn(days, 2, 1));
  EXPECT_FALSE(TimeDoorView::openOn(Value(), 1, 1));
}

TEST(ChallengeScreens, CastlesCountDownPayAndCountTheirHolder) {
  const int64_t now = 1'000'000;
  Value castle{
      {"playerguid", 7}, {"realm", 1}, {"time", 1}, {"start_time", now - 3600}, {"amount", 0}};
  // The count runs down from 24 hours after start_time: 3600 seconds leave 23:00:00 and 10800
  // leave 21:00:00.
  EXPECT_EQ(CastleLook::countdown(castle, now), "23:00:00");
  EXPECT_EQ(CastleLook::pendingPayouts(castle, now), 1);
  castle.set("start_time", now - 10800);
  EXPECT_EQ(CastleLook::countdown(castle, now), "21:00:00");
  EXPECT_EQ(CastleLook::pendingPayouts(castle, now), 2);
  // 90000 seconds are 25 hours, one more than the count lasts. The clamped text has a single hour
  // digit, unlike the fixed 00:00:00 of a castle whose time is 0.
  castle.set("start_time", now - 90000);
  EXPECT_EQ(CastleLook::countdown(castle, now), "0:00:00") << "clamped, never below zero";
  EXPECT_EQ(CastleLook::countdown(Value{{"time", 0}}, now), "00:00:00");
  EXPECT_EQ(CastleLook::pendingPayouts(Value{{"time", 0}}, now), 1);

  // Ownership goes by role id and realm, so a castle whose countdown has run out still belongs to
  // its holder.
  EXPECT_TRUE(CastleLook::own(castle, 7, 1));
  EXPECT_FALSE(CastleLook::own(castle, 7, 2)) << "the same id on another realm";
  Value list = Value::list({castle, Value{{"playerguid", 8}, {"realm", 1}}});
  EXPECT_EQ(CastleLook::held(list, 7, 1), 1);
  // Changes the entry inside the list, hence mutableItems. The amount comes from the second value,
  // and the castle no longer counts as held, so held falls from 1 to 0.
  CastleLook::markLeft(list.mutableItems()[0], Value{{"amount", 3}});
  EXPECT_EQ(list[0]["time"].integer(), 0) << "an empty castle counts down no more";
  EXPECT_EQ(CastleLook::countdown(list[0], now), "00:00:00");
  EXPECT_EQ(list[0]["amount"].integer(), 3);
  EXPECT_EQ(CastleLook::held(list, 7, 1), 0);

  // Requirements are separated by commas, each a kind followed by its values. Kind 1 gives the
  // cap, and 0 comes back when there is none.
  EXPECT_EQ(CastleLook::levelCap("1 40,2 1"), 40);
  EXPECT_EQ(CastleLook::levelCap("1 40,1 30"), 30);
  EXPECT_EQ(CastleLook::levelCap(""), 0);
  // Each value makes its own pair, so "4 1 3" gives two icons, while the level cap gives none.
  EXPECT_EQ(CastleLook::requirementIcons("1 40,2 1,4 1 3"),
            (std::vector<std::pair<int, int>>{{2, 1}, {4, 1}, {4, 3}}));
}

}  // namespace
}  // namespace hm::test

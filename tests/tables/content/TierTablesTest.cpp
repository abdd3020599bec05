/*
 * Pins the reward, activity, shop, guild, door and rule page tables to known figures, so a changed
 * number in the content shows up as a failed test. Each test loads its own tables through
 * contentFolders() and stops at once if that fails, since the checks after it read the loaded
 * result. Sample rows fix single values, while loops hold rules that run through a whole table.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "tables/content/ActivityTables.h"
#include "tables/content/ContentTestFolders.h"
#include "tables/content/DoorTable.h"
#include "tables/content/GuildTables.h"
#include "tables/content/RewardTables.h"
#include "tables/content/RulePages.h"
#include "tables/content/ShopTables.h"

namespace hm {
namespace {

using test::contentFolders;

// Reward texts are compared as written, so the order of their entries counts as much as the
// numbers. Tiers are reached by position from 0, which makes total[5] the sixth tier.
TEST(RewardTables, TracksHoldTheirTiersInOrder) {
  const auto tables = RewardTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  EXPECT_EQ(tables->rewards().size(), 48u);
  const auto first = tables->track(RewardTrack::FirstTopUp);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->reward, "2 20 1,1 5034 3,1 5003 5,3 1 100000");
  const auto login = tables->track(RewardTrack::SevenDayLogin);
  ASSERT_EQ(login.size(), 7u);
  EXPECT_EQ(login[0]->reward, "1 6 5,1 5001 3,3 2 60,3 1 6000");
  // Six characters cover "2 16 1", so for these days just the start of the reward is pinned.
  EXPECT_EQ(login[1]->reward.substr(0, 6), "2 16 1");
  EXPECT_EQ(login[2]->reward.substr(0, 6), "2 18 1");
  const auto total = tables->track(RewardTrack::TotalTopUp);
  ASSERT_EQ(total.size(), 15u);
  EXPECT_EQ(total[5]->require, 6000);
  EXPECT_EQ(total[14]->reward, "1 27 30,3 1 150000");
  const auto spend = tables->track(RewardTrack::TotalSpend);
  ASSERT_EQ(spend.size(), 15u);
  EXPECT_EQ(spend[2]->require, 1500);
  EXPECT_EQ(spend[2]->reward, "1 1001 300,3 1 30000");
  const auto daily = tables->track(RewardTrack::DailyTopUp);
  ASSERT_EQ(daily.size(), 10u);
  EXPECT_EQ(daily[9]->require, 20720);
  // sort counts from 1 and the position from 0, so the tenth tier at index 9 has sort 10.
  EXPECT_EQ(daily[9]->sort, 10);
  EXPECT_EQ(daily[9]->reward, "1 5004 144,1 5034 8");
  for (const auto* tier : daily) EXPECT_FALSE(tier->desc.empty());

  // The sizes are asserted, not merely expected, because the next lines index into the lists.
  ASSERT_EQ(tables->rankingRewards().size(), 7u);
  EXPECT_EQ(tables->rankingRewards()[0].reward, "1 5003 10,1 1001 500,1 2001 350,3 2 1000");
  ASSERT_EQ(tables->towerRewards().size(), 7u);
  EXPECT_EQ(tables->towerRewards()[6].reward, "3 2 100,3 1 10000,1 2002 50,1 2003 50");
}

TEST(ActivityTables, TiersCarryTheGivenRequirementsAndRewards) {
  const auto tables = ActivityTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  ASSERT_EQ(tables->charge().size(), 10u);
  EXPECT_EQ(tables->charge()[0].require, 60);  // stored as the text "60"
  EXPECT_EQ(tables->charge()[9].require, 7140);
  EXPECT_EQ(tables->charge()[9].reward, "1 6003 100");
  // Days run from 0, which is Sunday, to 6; 7 gives null instead of wrapping round to Sunday. The
  // icon is the hero on offer: 27 here, the same number as in the reward entry "2 27 1".
  const auto* sunday = tables->chargeHeroOn(0);
  ASSERT_NE(sunday, nullptr);
  EXPECT_EQ(sunday->icon, 27);
  EXPECT_EQ(sunday->require, 1960);
  EXPECT_EQ(sunday->reward, "1 2001 30,2 27 1,1 5003 5");
  EXPECT_EQ(tables->chargeHeroOn(4)->icon, 23);
  EXPECT_EQ(tables->chargeHeroOn(6)->require, 2980);
  EXPECT_EQ(tables->chargeHeroOn(7), nullptr);
  EXPECT_EQ(tables->levelRewards()[0].reward, "1 5001 1,3 1 10000");
  EXPECT_EQ(tables->levelRewards()[6].requirement, 40);
  ASSERT_EQ(tables->loginRewards().size(), 8u);
  EXPECT_EQ(tables->loginRewards()[0].reward, "3 2 50,3 1 10000,1 1001 100,1 2001 100");
  EXPECT_EQ(tables->powerRewards()[4].reward, "1 5003 1,1 1001 50");
  EXPECT_EQ(tables->signRewards()[6].reward, "3 2 350,3 1 15000,1 1001 180,1 2001 100");
  EXPECT_EQ(tables->towerRewards()[2].requirement, 30);
  EXPECT_EQ(tables->lotteryStages(1).size(), 6u);
  EXPECT_EQ(tables->lotteryStages(2).size(), 6u);
  // The equipment shop: runs of 14 offers per suit, levels 10 to 140.
  ASSERT_GE(tables->equipShop().size(), 14u);
  // A new suit adds a whole run of 14 offers. Offer ids start at 1, so 1 and 14 are the two ends
  // of the first run and share a name, and 0 finds nothing.
  EXPECT_EQ(tables->equipShop().size() % 14, 0u);
  EXPECT_EQ(tables->equipShopOffer(1)->name, tables->equipShopOffer(14)->name);
  EXPECT_EQ(tables->equipShopOffer(0), nullptr);
}

TEST(ShopTables, SlotsVipLevelsAndPrices) {
  const auto tables = ShopTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  ASSERT_EQ(tables->shop().size(), 56u);
  // condition is text whose meaning depends on the slot type: a VIP level for slot 10, a region id
  // for a map shop slot.
  EXPECT_EQ(tables->shopSlot(10)->type, ShopSlotType::Vip);
  EXPECT_EQ(tables->shopSlot(10)->condition, "12");
  EXPECT_EQ(tables->shopSlot(11)->condition, "2");
  EXPECT_EQ(tables->shopSlot(12)->condition, "2");
  EXPECT_EQ(tables->shopSlot(55)->condition, "24");
  EXPECT_EQ(tables->shopSlot(56)->type, ShopSlotType::MapShop);
  EXPECT_EQ(tables->shopSlot(3)->tag, 1);
  EXPECT_EQ(tables->shopSlot(6)->tag, 1);
  EXPECT_EQ(tables->shopSlot(56)->tag, 53);
  // Slot ids run from 1 to 56, so 57 is the first id past the end.
  EXPECT_EQ(tables->shopSlot(57), nullptr);

  ASSERT_NE(tables->vipLevel(0), nullptr);
  EXPECT_EQ(tables->vipLevel(0)->exp, 0);
  // Levels count from 0, so reaching level 12 takes 13 rows. Level 0 has a row but no page, which
  // is why the pages number one less.
  EXPECT_GE(tables->vipData().size(), 13u);  // the shop's VIP slots name levels up to 12
  // There is a page for every VIP level the data grants, and page n is level n.
  EXPECT_EQ(tables->vipPages().size() + 1, tables->vipData().size());
  const struct {
    int level, topUp, actionPoints, gold, challenge, arena;
  } pages[] = {{1, 10, 2, 5, 0, 0},
               {2, 100, 3, 20, 1, 0},
               {3, 300, 4, 30, 2, 1},
               {4, 500, 5, 40, 3, 2},
               {5, 1000, 6, 50, 4, 3}};
  for (const auto& p : pages) {
    const VipDataRow* row = tables->vipLevel(p.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->exp, p.topUp);
    EXPECT_EQ(row->buy_action_point, p.actionPoints);
    EXPECT_EQ(row->buy_gold, p.gold);
    EXPECT_EQ(row->buy_challenge, p.challenge);
    EXPECT_EQ(row->buy_arena, p.arena);
    // The page's figures are the white segments, in line order.
    std::vector<std::string> figures;
    // Pages start at level 1, so the page of level p sits at index p - 1.
    for (const auto& s : tables->vipPages()[p.level - 1].detail)
      if (s.colour == SegmentColour{255, 255, 255}) figures.push_back(s.text);
    std::vector<std::string> expected = {std::to_string(p.topUp), std::to_string(p.actionPoints),
                                         std::to_string(p.gold)};
    // The vectors are compared element by element, so figures are added in the order of the page's
    // lines. A grant of 0 has no line: level 1 starts with 10, 2, 5 and level 3 with 300, 4, 30,
    // 2, 1. castle_battle comes last, and just when it is above 1.
    if (p.challenge) expected.push_back(std::to_string(p.challenge));
    if (p.arena) expected.push_back(std::to_string(p.arena));
    if (row->castle_battle > 1) expected.push_back(std::to_string(row->castle_battle));
    EXPECT_EQ(figures, expected) << "VIP " << p.level;
  }
  // The pages promise nothing the realm does not grant: sweeping is every player's at three
  // stars, and no shop's refreshes rise with the VIP level.
  for (const VipPageRow& page : tables->vipPages()) {
    for (const auto& s : page.detail) {
      EXPECT_EQ(s.text.find("扫荡"), std::string::npos) << "VIP " << page.level << ": " << s.text;
      EXPECT_EQ(s.text.find("刷新"), std::string::npos) << "VIP " << page.level << ": " << s.text;
    }
  }
  // A price row for every purchase that can be shown and for every team level.
  int largest = 0;
  // The largest purchase count is taken over all VIP levels and all four kinds of purchase. The
  // comparison is strict: with a largest count of 50, at least 51 price rows are needed.
  for (const auto& v : tables->vipData())
    largest = std::max({largest, v.buy_gold, v.buy_action_point, v.buy_arena, v.buy_challenge});
  EXPECT_GT(static_cast<int>(tables->buyPrices().size()), largest);
}

TEST(GuildTables, CaptainsSkillsAndTalentsFollowTheirRules) {
  const auto tables = GuildTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  ASSERT_EQ(tables->captains().size(), 48u);
  const struct {
    int id, catalog, rewardType, class_, effect, icon;
  } captains[] = {{1, 1, 1, 1, 5, 400},  {8, 1, 2, 4, 20, 411}, {22, 1, 6, 2, 10, 400},
                  {25, 2, 2, 1, 5, 403}, {45, 3, 0, 1, 5, 421}, {48, 3, 0, 4, 20, 418}};
  // icon is a hero id and may repeat, as with captains 1 and 22, so rows are looked up by id. In
  // these samples effect is five times class_: class_ 4 gives 20. The catalog is cast so that it
  // can be compared with a plain int.
  for (const auto& c : captains) {
    const CaptainRow* row = tables->captain(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<int>(row->catalog), c.catalog) << c.id;
    EXPECT_EQ(row->reward_type, c.rewardType) << c.id;
    EXPECT_EQ(row->class_, c.class_) << c.id;
    EXPECT_EQ(row->effect, c.effect) << c.id;
    EXPECT_EQ(row->icon, c.icon) << c.id;
  }
  // Reward type 1 is confined to the first four captains; giving it to a later one fails here.
  for (const auto& c : tables->captains())
    if (c.reward_type == 1) {
      EXPECT_LE(c.id, 4);
    }

  ASSERT_EQ(tables->skills().size(), 4u);
  // Levels 0 to 80 make 81 rows per skill.
  for (const auto& skill : tables->skills()) EXPECT_EQ(skill.size(), 81u);
  const struct {  // NOLINT(clang-analyzer-optin.performance.Padding): columns in the row's order
    int level;
    const char* effect;
    int exp;
    const char* condition;
  } skill1[] = {{0, "1 0", 10, "2 1"},
                {1, "1 80", 10, "2 1"},
                {9, "1 720", 10, "2 1"},
                {10, "1 800", 11, "2 2"},
                {15, "1 1200", 11, "2 2"}};
  // The effect grows by 80 a level, so level 9 has 720 and level 15 has 1200. Levels 9 and 10 are
  // both sampled because exp and the condition's talent level step up between them.
  for (const auto& s : skill1) {
    const GuildSkillRow* row = tables->skill(1, s.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->effect, s.effect);
    EXPECT_EQ(row->exp, s.exp);
    EXPECT_EQ(row->condition, s.condition);
  }
  // Level 80 is the last, so 81 finds nothing. The loop that follows stops at 79 because the last
  // level has no next one to admit; there skill 4 asks for "5 8", from 4 + 1 and 79 / 10 + 1 in
  // whole numbers.
  EXPECT_EQ(tables->skill(1, 81), nullptr);
  // Every skill row names its own talent at the level whose cap admits the next skill level.
  for (int s = 1; s <= 4; ++s)
    for (int level = 0; level < 80; ++level)
      EXPECT_EQ(tables->skill(s, level)->condition,
                std::to_string(s + 1) + " " + std::to_string(level / 10 + 1));

  // Skills 1 to 4 depend on talents 2 to 5, which leaves talent 1 for the member cap.
  ASSERT_EQ(tables->talents().size(), 5u);
  // Indexed by talent level and the same for all five talents. The last entry is 0, as no level
  // follows 8.
  const int exp[] = {300, 640, 1292, 2304, 3724, 5600, 7980, 10912, 0};
  for (int t = 1; t <= 5; ++t)
    for (int level = 0; level <= 8; ++level) {
      const GuildTalentRow* row = tables->talent(t, level);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->exp, exp[level]);
      // Talent 1 holds the member cap, 30 plus 2 a level, so level 3 gives 36, the number
      // memberCap(3) returns below. The others hold a cap on skill levels, 10 a level, so level 8
      // gives 80, the highest skill level.
      EXPECT_EQ(row->effect, std::to_string(t == 1 ? 30 + 2 * level : 10 * level));
    }
  EXPECT_EQ(tables->memberCap(0), 30);
  EXPECT_EQ(tables->memberCap(3), 36);
  EXPECT_EQ(tables->memberCap(8), 46);
  EXPECT_EQ(tables->talent(1, 9), nullptr);
}

TEST(DoorTable, TwoDoorsOfSixLevels) {
  const auto table = DoorTable::load(contentFolders());
  ASSERT_TRUE(table.ok()) << table.error();
  ASSERT_EQ(table->doors().size(), 2u);
  // Both the door and the level count from 1, whereas doors() is indexed from 0. A door past the
  // second gives null.
  const DoorLevelRow* level = table->level(1, 2);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->req_level, 30);
  // Commas part the waves and spaces the units within one: 6460 leads the first wave with 6461
  // beside it, and 6462 makes up the second.
  EXPECT_EQ(level->show_npc, "6460 6461,6462");
  EXPECT_EQ(table->level(1, 4)->show_loots, "1 5022,1 5023");
  EXPECT_EQ(table->level(1, 3)->show_loots, "1 5021,1 5022");
  EXPECT_EQ(table->level(2, 6)->show_npc, "6640 6641,6642");
  EXPECT_EQ(table->level(2, 6)->show_loots, "3 1");
  EXPECT_EQ(table->level(2, 1)->background, 2);
  EXPECT_EQ(table->level(3, 1), nullptr);
  for (const auto& door : table->doors()) {
    // Asserted because the loop compares with door[0], which must exist.
    ASSERT_EQ(door.size(), 6u);
    for (const auto& row : door) {
      EXPECT_EQ(row.action_point, 6);
      // Each level repeats its door's one description, so an edit to the text has to be made in
      // all six rows.
      EXPECT_EQ(row.desc, door[0].desc);
    }
  }
}

TEST(RulePages, PagesHaveTheirLineStructure) {
  const auto pages = RulePages::load(contentFolders());
  ASSERT_TRUE(pages.ok()) << pages.error();
  const struct {
    RulePageKind kind;
    size_t segments, lines;
  } shapes[] = {{RulePageKind::Boss, 44, 23},
                {RulePageKind::Arena, 56, 29},
                {RulePageKind::Hall, 41, 21},
                {RulePageKind::Society, 43, 22},
                {RulePageKind::MonthSigned, 5, 3}};
  for (const auto& shape : shapes) {
    const RichSegments& detail = pages->page(shape.kind).detail;
    EXPECT_EQ(detail.size(), shape.segments);
    // Lines are counted by their breaks, each adding 1. A page that ends in text has one line more
    // than it has breaks: the MonthSigned page's 5 segments hold 2 breaks and so make 3 lines.
    size_t lines = 0;
    for (const auto& s : detail) lines += s.isLineBreak();
    if (!detail.back().isLineBreak()) ++lines;  // the last line needs no break
    EXPECT_EQ(lines, shape.lines);
  }
  const RichSegments& month = pages->page(RulePageKind::MonthSigned).detail;
  // The brackets round the colour are needed: without them the macro would take the commas inside
  // the braces as separators between its own arguments.
  EXPECT_EQ(month.back().colour, (SegmentColour{255, 0, 0}));
  EXPECT_FALSE(month.back().isLineBreak());
  // The arena numbers its rules with a tab after the bracket.
  EXPECT_NE(pages->page(RulePageKind::Arena).detail[2].text.find(")\t"), std::string::npos);
}

}  // namespace
}  // namespace hm

/*
 * Checks the guide script, the quest tables and the profile tables against the content they are
 * meant to hold. Each test loads the tables it needs and stops if loading fails. Guide steps give
 * their highlight positions as expressions of the screen size, which a helper turns into plain
 * coordinates for comparison. Steps and opening entries are addressed by index, so inserting one
 * in the content shifts the expectations behind it.
 */
#include <gtest/gtest.h>

#include "base/Strings.h"
#include "tables/content/ContentTestFolders.h"
#include "tables/content/GuideScript.h"
#include "tables/content/ProfileTables.h"
#include "tables/content/QuestTables.h"

namespace hm {
namespace {

using test::contentFolders;

struct Point {
  double x, y;
};

// The step must have a circle, as it is read here without a check. The same step can give another
// point for another screen.
Point at(const GuideStep& step, ScreenSize screen) {
  return {step.circle->pt.x.evaluate(screen), step.circle->pt.y.evaluate(screen)};
}

TEST(GuideScript, HoldsEveryGuideWithItsSteps) {
  const auto script = GuideScript::load(contentFolders());
  ASSERT_TRUE(script.ok()) << script.error();
  // savedAt counts steps from 1, and 0 means that no step saves: "Inn" saves bit 1 at its step 14,
  // index 13, while "ArenaView" saves nothing and its bit is not compared.
  const struct {
    const char* key;
    size_t steps;
    int savedAt, bit;
  } guides[] = {
      {"Inn", 20, 14, 1},        {"Map", 2, 2, 2},          {"EquipLevelUp", 10, 7, 3},
      {"EquipStarUp", 8, 6, 10}, {"HeroLevelUp", 10, 6, 4}, {"SkillLevelUp", 8, 6, 8},
      {"Chip2Hero", 12, 8, 7},   {"ArenaView", 2, 0, 0},    {"GladiatorArenaView", 2, 0, 0},
      {"TowerView", 2, 0, 0}};
  for (const auto& g : guides) {
    const GuideEntry* entry = script->guide(g.key);
    ASSERT_NE(entry, nullptr) << g.key;
    EXPECT_EQ(entry->viewName, "NavHelpView");
    ASSERT_EQ(entry->dialogue.size(), g.steps) << g.key;
    for (size_t i = 0; i < entry->dialogue.size(); ++i) {
      // Compared for each step, so a save at a second place fails just as a missing one does.
      const bool saves = static_cast<int>(i) + 1 == g.savedAt;
      EXPECT_EQ(entry->dialogue[i].save.has_value(), saves) << g.key << " step " << i + 1;
      if (saves) {
        EXPECT_EQ(*entry->dialogue[i].save, g.bit) << g.key;
      }
      // Steps without a dialogue are allowed; those that have one must accept a touch.
      if (entry->dialogue[i].dialogue) {
        EXPECT_TRUE(entry->dialogue[i].dialogue->touch);
      }
    }
  }
  // The order counts, as rows are compared by index. Each bit equals the one that the named guide
  // saves in the table above: "EquipStarUp" has 10 in both, so a change to one needs the same
  // change to the other.
  const struct {
    int catalog, point, bit;
    const char* guide;
  } triggers[] = {{1, 3, 3, "EquipLevelUp"},
                  {1, 4, 10, "EquipStarUp"},
                  {1, 5, 4, "HeroLevelUp"},
                  {1, 6, 8, "SkillLevelUp"},
                  {1, 7, 7, "Chip2Hero"}};
  // Has to be an ASSERT, because the loop below indexes five triggers.
  ASSERT_EQ(script->triggers().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(script->triggers()[i].catalog, triggers[i].catalog);
    EXPECT_EQ(script->triggers()[i].point, triggers[i].point);
    EXPECT_EQ(script->triggers()[i].bit, triggers[i].bit);
    EXPECT_EQ(script->triggers()[i].guide, triggers[i].guide);
  }
}

TEST(GuideScript, TheOpeningPlaysMoviesAroundEightBattleOverlays) {
  const auto script = GuideScript::load(contentFolders());
  ASSERT_TRUE(script.ok()) << script.error();
  const auto& opening = script->opening();
  // The twelve entries are a movie, eight battle overlays, a second movie, a dialogue of seven
  // steps and the view that creates the role. The fixed indexes below depend on this count.
  ASSERT_EQ(opening.size(), 12u);
  EXPECT_EQ(opening[0].viewName, "NavMovieView");
  EXPECT_TRUE(opening[0].scene);
  EXPECT_EQ(opening[0].data.movie, "mov/start_movie1.mp4");
  // The first and last position of each subtitle; the spans rise and do not overlap.
  const std::pair<int, int> first[] = {{6, 113},   {114, 179}, {201, 317},
                                       {335, 419}, {449, 533}, {551, 677}};
  ASSERT_EQ(opening[0].data.subtitles.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(opening[0].data.subtitles[i].first, first[i].first);
    EXPECT_EQ(opening[0].data.subtitles[i].last, first[i].second);
  }
  // Each overlay must end by naming the resume event and closing itself. The message counts
  // entries from 1, hence e + 1.
  for (size_t e = 1; e <= 8; ++e) {
    const auto& steps = opening[e].dialogue;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().eventName, "BATTLE_VIEW_RESUME") << "entry " << e + 1;
    EXPECT_TRUE(steps.back().close);
  }
  EXPECT_EQ(opening[9].data.movie, "mov/start_movie2.mp4");
  EXPECT_EQ(opening[9].data.subtitles.size(), 2u);
  EXPECT_EQ(opening[10].dialogue.size(), 7u);
  EXPECT_TRUE(opening[10].dialogue.back().next);
  EXPECT_TRUE(opening[10].dialogue.back().close);
  EXPECT_EQ(opening[11].viewName, "CreateRoleView");
  // The three switch highlights and the three skill highlights take the touch themselves.
  const double switchX[] = {128, 377, 627}, skillX[] = {40, 539, 289};
  for (int i = 0; i < 3; ++i) {
    // Entries 3 to 5 hold the switch highlights and 6 to 8 the skill highlights, each in its
    // second step. The skill positions follow the order of the entries, not the order from left to
    // right.
    const GuideStep& sw = opening[3 + i].dialogue[1];
    const GuideStep& sk = opening[6 + i].dialogue[1];
    ASSERT_TRUE(sw.circle && sk.circle);
    EXPECT_TRUE(sw.circle->fake);
    EXPECT_DOUBLE_EQ(at(sw, {690, 640}).x, switchX[i]);
    EXPECT_DOUBLE_EQ(at(sw, {690, 640}).y, 90);
    EXPECT_DOUBLE_EQ(at(sk, {690, 640}).x, skillX[i]);
    EXPECT_DOUBLE_EQ(at(sk, {690, 640}).y, 103);
  }
}

TEST(GuideScript, HighlightsFollowTheScreenShape) {
  const auto script = GuideScript::load(contentFolders());
  ASSERT_TRUE(script.ok()) << script.error();
  const auto& inn = script->guide("Inn")->dialogue;
  const auto& map = script->guide("Map")->dialogue;
  const auto& opening = script->opening();
  const struct {
    // Refers to the step inside the loaded script without copying it, so the script has to outlive
    // the cases.
    const GuideStep& step;
    ScreenSize screen;
    Point point;
  } cases[] = {{inn[16], {960, 640}, {45, 595}},
               {inn[12], {1136, 640}, {238, 219}},
               {opening[3].dialogue[1], {1136, 640}, {351, 90}},
               {map[0], {960, 720}, {605, 370}},
               {inn[12], {960, 720}, {150, 259}}};
  // The samples show positions that move with the middle of the screen. Step 12 of "Inn" lies 330
  // left of it and 101 from it in height: 1136 by 640 gives 568 - 330 = 238 and 320 - 101 = 219,
  // and 960 by 720 gives 150 and 259. The switch highlight has x = 128 at width 690 and 351 at
  // width 1136, 217 left of the middle both times.
  for (const auto& c : cases) {
    const Point p = at(c.step, c.screen);
    EXPECT_DOUBLE_EQ(p.x, c.point.x);
    EXPECT_DOUBLE_EQ(p.y, c.point.y);
  }
  EXPECT_FALSE(map[0].circle->hold);
  // These guides start with a held highlight that names VIEW_OPEN as the event to catch, unlike
  // the first step of "Map", which is not held.
  for (const char* key : {"ArenaView", "GladiatorArenaView", "TowerView"}) {
    const GuideStep& first = script->guide(key)->dialogue[0];
    EXPECT_TRUE(first.circle->hold);
    EXPECT_EQ(first.circle->eventCatch, "VIEW_OPEN");
    EXPECT_DOUBLE_EQ(first.npc->y.evaluate({960, 720}), 170);
  }
}

TEST(QuestTables, ChainsDailyQuestsAndMissions) {
  const auto quests = QuestTables::load(contentFolders());
  ASSERT_TRUE(quests.ok()) << quests.error();
  // The required number equals the place in the chain, and the reward grows by 5000 a step: "3 1
  // 10000" at the first and "3 1 60000" at the eleventh.
  for (int sort = 1; sort <= 11; ++sort) {
    const QuestStepRow* step = quests->step(1, sort);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->type, 1);
    EXPECT_EQ(step->require, std::to_string(sort));
    EXPECT_EQ(step->icon, "q_d_12");
    EXPECT_EQ(step->reward, "3 1 " + std::to_string(10000 + 5000 * (sort - 1)));
  }
  size_t steps = 0;
  for (const auto& chain : quests->chains()) steps += chain.size();
  EXPECT_GT(steps, 100u);

  ASSERT_EQ(quests->daily().size(), 14u);
  // Id and catalog part ways after 9: quests 9 and 10 share catalog 9 and its icon with different
  // hours, so quest 11 has catalog 10. Those two also hold a time span in require and a bare
  // number in reward, where the other rows have a count and reward entries.
  const struct {
    int id, catalog, level;
    const char *require, *reward, *window, *icon;
  } daily[] = {{1, 1, 5, "10", "3 3 120,1 5031 3", "", "q_d_1"},
               {5, 5, 999, "3", "3 3 60,1 2001 1", "HerosView", "q_d_5"},
               {7, 7, 3, "3", "3 3 80,3 1 1000", "InnView", "q_d_7"},
               {8, 8, 0, "1", "3 2 120", "ChargeView", "q_d_8"},
               {9, 9, 0, "12:00:00,14:00:00", "120", "", "q_d_9"},
               {10, 9, 0, "18:00:00,20:00:00", "120", "", "q_d_9"},
               {11, 10, 25, "2", "3 3 90,3 1 5000", "TimeDoorView", "q_d_10"},
               {13, 12, 999, "2", "3 3 110,3 1 2500", "", "q_d_12"},
               {14, 13, 0, "3", "3 3 110,3 2 30", "", "q_d_18"}};
  for (const auto& d : daily) {
    const DailyQuestRow* row = quests->dailyQuest(d.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->catalog, d.catalog) << d.id;
    EXPECT_EQ(row->level, d.level) << d.id;
    EXPECT_EQ(row->require, d.require) << d.id;
    EXPECT_EQ(row->reward, d.reward) << d.id;
    EXPECT_EQ(row->window, d.window) << d.id;
    EXPECT_EQ(row->icon, d.icon) << d.id;
    EXPECT_EQ(row->index, 0);
  }

  // Mission 1 stands apart from the rows checked below: it has reward type 1 and both success
  // values at 100, so the rule of 10 between them does not apply to it.
  const MissionRow* hire = quests->mission(1);
  EXPECT_EQ(hire->class_, 2);
  EXPECT_EQ(hire->reward_type, 1);
  EXPECT_EQ(hire->reward, 1);
  EXPECT_EQ(hire->prestige, 360);
  EXPECT_EQ(hire->success1, 100);
  EXPECT_EQ(hire->success2, 100);
  EXPECT_EQ(hire->time, 21600);
  // Prestige grows evenly with time, 60 for each 3600: 21600 / 3600 * 60 = 360.
  const std::pair<int, int> prestigeByTime[] = {
      {14400, 240}, {21600, 360}, {28800, 480}, {43200, 720}};
  for (int id = 2; id <= 12; ++id) {
    const MissionRow* m = quests->mission(id);
    EXPECT_EQ(m->reward_type, 2);
    EXPECT_EQ(m->success2, m->success1 + 10);
    // A mission whose time is not in the list passes without a check of its prestige.
    for (const auto& [time, prestige] : prestigeByTime)
      if (m->time == time) {
        EXPECT_EQ(m->prestige, prestige);
      }
    // The reward ranges of the classes overlap, but success does not overlap between class 4 and
    // the lower ones: at most 75 for class 4, at least 77 for class 3 and at least 83 for class 2.
    if (m->class_ == 4) {
      EXPECT_TRUE(m->reward >= 9500 && m->reward <= 24000 && m->success1 <= 75);
    }
    if (m->class_ == 3) {
      EXPECT_TRUE(m->reward >= 8550 && m->reward <= 21600 && m->success1 >= 77);
    }
    if (m->class_ == 2) {
      EXPECT_TRUE(m->reward >= 10800 && m->reward <= 19200 && m->success1 >= 83);
    }
  }
  EXPECT_GT(quests->missions().size(), 100u);
}

TEST(ProfileTables, FramesHeadsExperienceAndNames) {
  const auto profile = ProfileTables::load(contentFolders());
  ASSERT_TRUE(profile.ok()) << profile.error();
  ASSERT_EQ(profile->frames().size(), 3u);
  EXPECT_EQ(profile->frame(1)->catalog, FrameCatalog::Free);
  EXPECT_EQ(profile->frame(1)->condition, "");
  EXPECT_EQ(profile->frame(2)->condition, "1 1");
  EXPECT_EQ(profile->frame(3)->condition, "1 8");
  EXPECT_EQ(profile->frame(2)->icon, "frame_2");
  // Frame ids run from 1 to 3; the ids just outside give null.
  EXPECT_EQ(profile->frame(0), nullptr);
  EXPECT_EQ(profile->frame(4), nullptr);
  ASSERT_GE(profile->heads().size(), 30u);
  EXPECT_EQ(profile->nouns().size(), 425u);
  EXPECT_EQ(profile->adjectives().size(), 288u);
  for (const auto& word : profile->adjectives()) {
    EXPECT_EQ(codePointCount(word), 3u) << word;
    // Lengths are counted in code points, but substr counts bytes, and this character takes three
    // bytes in UTF-8.
    EXPECT_EQ(word.substr(word.size() - 3), "的");
  }
  for (const auto& word : profile->nouns()) {
    EXPECT_GE(codePointCount(word), 1u);
    EXPECT_LE(codePointCount(word), 4u) << word;
  }
  // Random names: an adjective of three characters and a noun of one to four.
  for (int64_t second : {0, 1, 1700000000, 1700000001}) {
    // The name depends on the given second alone, so asking twice must give the same one. Its
    // length lies between 3 + 1 = 4 and 3 + 4 = 7 characters.
    const std::string name = profile->composeName(second);
    EXPECT_EQ(name, profile->composeName(second));
    EXPECT_GE(codePointCount(name), 4u) << name;
    EXPECT_LE(codePointCount(name), 7u) << name;
  }
  // Guards against a name that ignores the last digit of the time; it is checked for this pair of
  // neighbouring seconds, not promised for others.
  EXPECT_NE(profile->composeName(1700000000), profile->composeName(1700000001));
  // Team levels up to the last region and beyond; prestige levels end at the first 0.
  ASSERT_GE(profile->exps().size(), 140u);
  EXPECT_GT(profile->exp(1)->prestige, 0);
  EXPECT_EQ(profile->exp(1)->action_point, 20);
  EXPECT_EQ(profile->exp(5)->action_point, 25);
}

}  // namespace
}  // namespace hm

// The whole cast as baked: every figure that fights loads by its skin with every clip the
// battle plays and has its portraits; the clips that carry rules fire their events on the
// frames the battle counts on; and contact sheets and frame strips of the roster are written
// to the build's shots folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "tests/engine/art/BakedArtTest.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

void addOnce(std::vector<std::string>& list, const std::string& skin) {
  if (!skin.empty() && std::find(list.begin(), list.end(), skin) == list.end())
    list.push_back(skin);
}

// Every figure a battle can draw, by skin: each unit the hero table names, the worn skins of
// the skins table, the replacement figures of buffs, and the Wolf's beast shape.
std::vector<std::string> allUnits() {
  std::vector<std::string> out;
  const Value heroes = BakedArtTest::table("basic_heros");
  for (const auto& [key, row] : heroes.fields()) addOnce(out, row[5].text());
  const Value skins = BakedArtTest::table("basic_heros_skin");
  for (const Value& list : skins.items()) {
    for (const Value& skin : list.items())
      addOnce(out, heroes["id" + skin["id"].text()][5].text() + "_" + skin["sort"].text());
  }
  const Value buffs = BakedArtTest::table("basic_skills_buff");
  for (const auto& [key, buff] : buffs.fields()) addOnce(out, buff[4]["replace"].text());
  addOnce(out, "Wolfplus");
  return out;
}

// Every unit plays these; skills name the rest, and every figure has them all.
const std::vector<std::string> kUnitClips = {
    "stand",   "run",    "attack1", "die",    "yun",    "shouji", "win",     "chuchang",
    "lichang", "skill0", "skill1",  "skill2", "skill3", "skill4", "attack2", "attack_2"};

class RosterTest : public BakedArtTest {
 protected:
  // Plays a clip once, a battle frame at a time, and notes on which frame each event fired.
  std::multimap<std::string, int> eventFrames(const std::string& rig, const std::string& clip) {
    auto* figure = scene_->add<SkeletonNode>(rig);
    std::multimap<std::string, int> out;
    int frame = 0;
    figure->setPaused(true);
    figure->onEvent(owner_, [&](const SkeletonEvent& e) { out.emplace(e.name, frame); });
    EXPECT_TRUE(figure->play(clip)) << rig << " " << clip;
    for (frame = 1; frame <= 90; ++frame) figure->advance(kFrame);
    figure->removeFromParent();
    return out;
  }
};

TEST_F(RosterTest, EveryUnitFigureHasEveryClipAndItsPortraits) {
  const std::vector<std::string> units = allUnits();
  EXPECT_GE(units.size(), 50u);
  for (const std::string& skin : units) {
    SCOPED_TRACE(skin);
    auto* figure = scene_->add<SkeletonNode>("heroes/" + skin);
    ASSERT_TRUE(figure->valid());
    for (const std::string& clip : kUnitClips) EXPECT_TRUE(figure->hasClip(clip)) << clip;
    EXPECT_GT(figure->skeleton()->data().height, 60);
    for (const char* folder : {"images/heros/", "images/heros_half/"}) {
      EXPECT_TRUE(fs::exists(kBaked / (folder + skin + ".png"))) << folder;
      EXPECT_TRUE(fs::exists(kBaked / (folder + skin + "@2x.png"))) << folder;
    }
    figure->removeFromParent();
  }
}

TEST_F(RosterTest, SkillClipsThatABuffHoldsFireTheLoopEvent) {
  for (const char* rig : {"heroes/Simple", "heroes/Arcane", "heroes/Bear", "heroes/Desperate"}) {
    for (const char* clip : {"skill0", "skill1", "skill2", "skill3", "skill4"}) {
      auto* figure = scene_->add<SkeletonNode>(rig);
      bool looped = false;
      figure->onEvent(owner_, [&](const SkeletonEvent& e) { looped = looped || e.intValue == 2; });
      figure->setPaused(true);
      figure->play(clip);
      for (int i = 0; i < 90; ++i) figure->advance(kFrame);
      EXPECT_TRUE(looped) << rig << " " << clip;
      figure->removeFromParent();
    }
  }
}

// The battle changes the Wolf's skeleton on "Wolfplus" (frame 16 at speed 1), makes him
// targetable again on "end" (frame 26), and gives the change back 20 frames.
TEST_F(RosterTest, TheWolfTransformsOnTheFramesTheBattleCounts) {
  const auto wolf = eventFrames("heroes/Wolf", "skill0");
  ASSERT_EQ(wolf.count("Wolfplus"), 1u);
  ASSERT_EQ(wolf.count("end"), 1u);
  EXPECT_EQ(wolf.find("Wolfplus")->second, 16);
  EXPECT_EQ(wolf.find("end")->second, 26);
  for (const char* rig : {"heroes/Wolf", "heroes/Wolfplus"}) {
    SCOPED_TRACE(rig);
    const auto back = eventFrames(rig, "skill0 end");
    ASSERT_EQ(back.count("end"), 1u);
    EXPECT_EQ(back.find("end")->second, 20);
  }
  auto* beast = scene_->add<SkeletonNode>("heroes/Wolfplus");
  EXPECT_TRUE(beast->hasClip("skill0"));
  EXPECT_TRUE(beast->skeleton()->data().findEvent("Wolfplus"));
}

// ---- Looking at them ----

Label* caption(Scene* scene, const std::string& text, float x, float y) {
  auto* label = scene->add<Label>(text, 13, "Title");
  label->setTextColor({58, 36, 24, 255});
  label->setAnchor({0.5f, 1});
  label->setPosition(x, y);
  return label;
}

void clear(Scene* scene) {
  scene->removeAllChildren();
  Director::instance().step();
  scene->addChild(std::make_unique<ColorLayer>(Color{231, 214, 176, 255}, Size{960, 640}), -1);
}

// Eight figures a row, two rows, standing, with their names and portraits.
void writeContactSheet(Scene* scene, const std::vector<std::string>& skins, size_t from,
                       const std::string& file) {
  clear(scene);
  for (size_t i = from; i < skins.size() && i < from + 16; ++i) {
    const size_t at = i - from;
    const size_t row = at / 8;  // eight a row
    const float x = 60 + 120.0f * (at % 8);
    const float ground = 640 - 300.0f * (row + 1) + 110;
    scene->addChild(std::make_unique<ColorLayer>(Color{190, 160, 112, 255}, Size{110, 2}))
        ->setPosition(x - 55, ground);
    auto* figure = scene->add<SkeletonNode>("heroes/" + skins[i]);
    const SkeletonData& data = figure->skeleton()->data();
    // Bosses are drawn smaller, so that every figure fits its place.
    figure->setScale(std::min({0.58f, 116 / data.width, 200 / data.height}));
    figure->setPaused(true);
    figure->setPosition(x, ground);
    figure->play("stand", true);
    figure->advance(0.3);
    auto* portrait = scene->add<Sprite>("images/heros/" + skins[i] + ".png");
    portrait->setAnchor({0.5f, 1});
    portrait->setScale(0.6f);
    portrait->setPosition(x, ground - 22);
    caption(scene, skins[i], x, ground - 6);
  }
  ASSERT_TRUE(Director::instance().screenshot(BakedArtTest::shot(file)));
}

// One clip a row, six poses from its start to its end.
void writeStrip(Scene* scene, const std::string& rig, const std::vector<std::string>& clips,
                const std::string& file, float scale) {
  clear(scene);
  constexpr int kColumns = 6;
  const float rowHeight = 640.0f / clips.size();
  for (size_t row = 0; row < clips.size(); ++row) {
    const float y = 640 - rowHeight * (row + 1) + 14;
    scene->addChild(std::make_unique<ColorLayer>(Color{190, 160, 112, 255}, Size{960, 2}))
        ->setPosition(0, y);
    caption(scene, clips[row], 34, y + rowHeight - 12);
    for (int column = 0; column < kColumns; ++column) {
      auto* figure = scene->add<SkeletonNode>(rig, scale);
      figure->setPaused(true);
      figure->setPosition(120 + 150.0f * column, y);
      figure->play(clips[row]);
      const float duration = figure->skeleton()->data().findClip(clips[row])->duration;
      figure->advance(duration * column / (kColumns - 1));
    }
  }
  ASSERT_TRUE(Director::instance().screenshot(BakedArtTest::shot(file)));
}

TEST_F(RosterTest, WritesContactSheetsAndFrameStrips) {
  const std::vector<std::string> units = allUnits();
  for (size_t from = 0, page = 1; from < units.size(); from += 16, ++page)
    writeContactSheet(scene_, units, from, "roster_" + std::to_string(page) + ".png");
  const std::vector<std::vector<std::string>> pages = {{"stand", "run", "attack1", "attack2"},
                                                       {"skill0", "skill1", "skill2", "skill3"},
                                                       {"skill4", "attack_2", "shouji", "yun"},
                                                       {"die", "win", "chuchang", "lichang"}};
  const std::vector<std::pair<std::string, float>> rigs = {
      {"Simple", 0.6f}, {"Arcane", 0.6f}, {"Gale", 0.6f},  {"Shade", 0.6f},
      {"Spider", 0.6f}, {"Bear", 0.5f},   {"Horse", 0.5f}, {"Desperate", 0.36f}};
  for (const auto& [skin, scale] : rigs) {
    for (size_t i = 0; i < pages.size(); ++i) {
      writeStrip(scene_, "heroes/" + skin, pages[i],
                 "strip_" + skin + "_" + std::to_string(i + 1) + ".png", scale);
    }
  }
}

}  // namespace
}  // namespace hm

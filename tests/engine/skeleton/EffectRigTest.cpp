// The battle's effects as baked: every hit, explosion, projectile, cast flourish, buff aura and
// summoned bomb that the hero and buff tables name has its rig with the clips the scene plays;
// explosions land on the frames the battle counts; the status, level, victory, star and anger
// effects are there; and sheets of them are written to the build's shots folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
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

// What the tables ask the scene to draw, by the folder the scene finds it in.
struct Wanted {
  std::set<std::string> hits, bullets, effects, buffs, grounds;
};

void addHit(Wanted& out, const Value& spec) {
  if (spec.isText()) out.hits.insert(spec.text());
  if (spec.has("skin")) out.hits.insert(spec["skin"].text());
  if (spec.has("effect")) out.effects.insert(spec["effect"].text());
  if (spec.has("land")) out.grounds.insert(spec["land"].text());
}

Wanted wanted() {
  Wanted out;
  const Value heroes = BakedArtTest::table("basic_heros");
  std::set<std::string> units;
  for (const auto& [key, row] : heroes.fields()) units.insert(row[5].text());
  for (const auto& [key, row] : heroes.fields()) {
    for (size_t slot = 15; slot <= 20; ++slot) {
      const Value& skill = row[slot];
      if (!skill.isList()) continue;
      addHit(out, skill[8]);
      const Value& bullet = skill[18];
      if (bullet.has("hit")) addHit(out, bullet["hit"]);
      if (bullet.has("explode")) out.hits.insert(bullet["explode"].text());
      if (bullet.has("land")) out.grounds.insert(bullet["land"].text());
      // A projectile may be a unit's own figure, running (the Magic's phantoms).
      if (bullet.has("skin") && !units.count(bullet["skin"].text()))
        out.bullets.insert(bullet["skin"].text());
      for (const Value& level : skill[16].items()) {
        const Value& summon = level[6];
        if (summon[1].text() == "Ball") out.effects.insert(summon[3].text());
      }
    }
  }
  const Value buffs = BakedArtTest::table("basic_skills_buff");
  for (const auto& [key, buff] : buffs.fields()) {
    const Value& skin = buff[4];
    if (skin.has("over")) out.buffs.insert(skin["over"].text());
    if (skin.has("skin")) out.hits.insert(skin["skin"].text());
    if (skin.has("land")) out.grounds.insert(skin["land"].text());
  }
  return out;
}

class EffectRigTest : public BakedArtTest {
 protected:
  void expectClips(const std::string& rig, const std::vector<std::string>& clips) {
    SCOPED_TRACE(rig);
    auto* node = scene_->add<SkeletonNode>(rig);
    ASSERT_TRUE(node->valid());
    for (const std::string& clip : clips) EXPECT_TRUE(node->hasClip(clip)) << clip;
    node->removeFromParent();
  }

  // Plays a clip once, a battle frame at a time, noting the frame and value of each event.
  std::multimap<std::string, std::pair<int, int>> events(const std::string& rig,
                                                         const std::string& clip) {
    auto* node = scene_->add<SkeletonNode>(rig);
    std::multimap<std::string, std::pair<int, int>> out;
    int frame = 0;
    node->setPaused(true);
    node->onEvent(owner_, [&](const SkeletonEvent& e) {
      out.emplace(e.name, std::pair{frame, e.intValue});
    });
    EXPECT_TRUE(node->play(clip)) << rig << " " << clip;
    for (frame = 1; frame <= 60; ++frame) node->advance(kFrame);
    node->removeFromParent();
    return out;
  }
};

TEST_F(EffectRigTest, EveryEffectTheTablesNameIsThere) {
  const Wanted all = wanted();
  EXPECT_GE(all.hits.size(), 10u);
  EXPECT_GE(all.bullets.size(), 10u);
  for (const std::string& name : all.hits) expectClips("effects/hits/" + name, {"animation"});
  for (const std::string& name : all.bullets) expectClips("effects/bullets/" + name, {"animation"});
  for (const std::string& name : all.effects) expectClips("effects/" + name, {"animation"});
  for (const std::string& name : all.buffs) expectClips("effects/buff/" + name, {"animation"});
  for (const std::string& name : all.grounds) {
    EXPECT_TRUE(fs::exists(kBaked / ("images/effects/ground/" + name + ".png"))) << name;
    EXPECT_TRUE(fs::exists(kBaked / ("images/effects/ground/" + name + "@2x.png"))) << name;
  }
}

// The battle lands an explosion's hits on frame 9 and removes it after frame 21.
TEST_F(EffectRigTest, ExplosionsLandAndEndOnTheFramesTheBattleCounts) {
  for (const char* name : {"boom_arcane", "boom_earth", "boom_fire", "boom_poison", "fire_burst",
                           "doom_skill0_explode"}) {
    SCOPED_TRACE(name);
    const auto fired = events(std::string("effects/hits/") + name, "animation");
    ASSERT_EQ(fired.count("explode"), 1u);
    ASSERT_EQ(fired.count("end"), 1u);
    EXPECT_EQ(fired.find("explode")->second.first, 9);
    EXPECT_EQ(fired.find("end")->second.first, 21);
  }
}

TEST_F(EffectRigTest, BuffAurasLoopOnTheirEventAndTheSceneEffectsHaveTheirClips) {
  for (const std::string& name : wanted().buffs) {
    const auto fired = events("effects/buff/" + name, "animation");
    const bool loops =
        std::any_of(fired.begin(), fired.end(), [](const auto& e) { return e.second.second == 2; });
    EXPECT_TRUE(loops) << name;
  }
  expectClips("effects/buff/buff_heal", {"animation", "loop"});
  expectClips("effects/blackout", {"animation"});
  expectClips("effects/tied", {"animation"});
  expectClips("effects/levelup", {"animation"});
  expectClips("effects/win", {"animation"});
  expectClips("effects/star", {"star1", "star2", "star3"});
  expectClips("effects/AngryMax", {"max appear", "max full", "max release"});
  expectClips("effects/seed_bomb", {"stand", "run", "skill3", "die"});
}

// ---- Looking at them ----

void clear(Scene* scene, Color ground) {
  scene->removeAllChildren();
  Director::instance().step();
  scene->addChild(std::make_unique<ColorLayer>(ground, Size{960, 640}), -1);
}

// Each effect a cell of the grid, caught at `at` of its clip, with its name.
void writeSheet(Scene* scene, const std::string& folder, const std::vector<std::string>& names,
                float at, float scale, const std::string& file) {
  clear(scene, {72, 60, 52, 255});
  constexpr int kColumns = 8;
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t row = i / kColumns;
    const float x = 60 + 120.0f * (i % kColumns);
    const float y = 640 - 110.0f * row - 60;
    auto* node = scene->add<SkeletonNode>(folder + names[i], scale);
    if (!node->valid()) continue;
    node->setPaused(true);
    node->setPosition(x, y);
    const std::string clip =
        node->hasClip("animation") ? "animation" : node->skeleton()->data().clips.front().name;
    node->play(clip, true);
    node->advance(node->skeleton()->data().findClip(clip)->duration * at);
    auto* label = scene->add<Label>(names[i], 11, "Title");
    label->setAnchor({0.5f, 1});
    label->setPosition(x, y - 40);
  }
  ASSERT_TRUE(Director::instance().screenshot(BakedArtTest::shot(file)));
}

TEST_F(EffectRigTest, WritesSheetsOfTheEffects) {
  const Wanted all = wanted();
  const std::vector<std::string> hits(all.hits.begin(), all.hits.end());
  const std::vector<std::string> bullets(all.bullets.begin(), all.bullets.end());
  const std::vector<std::string> buffs(all.buffs.begin(), all.buffs.end());
  writeSheet(scene_, "effects/hits/", hits, 0.3f, 0.7f, "effects_hits.png");
  writeSheet(scene_, "effects/hits/", hits, 0.55f, 0.7f, "effects_hits_late.png");
  writeSheet(scene_, "effects/bullets/", bullets, 0.4f, 1, "effects_bullets.png");
  writeSheet(scene_, "effects/buff/", buffs, 0.5f, 0.6f, "effects_buffs.png");
  writeSheet(
      scene_, "effects/",
      {"blackout", "tied", "levelup", "win", "AngryMax", "seed_bomb", "blade_storm", "fire_dance"},
      0.5f, 0.4f, "effects_scene.png");
}

}  // namespace
}  // namespace hm

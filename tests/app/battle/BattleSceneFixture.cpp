/*
 * Puts a battle on the screen for a test and drives it frame by frame. A record is built from hero
 * ids, turned into a Value and handed to a fresh battleView, whose start comes before its first
 * step. The waits have a frame limit and look the battle up anew at each check, since it may not
 * be on the screen. A test that wants its result accepted by the realm calls fightStarted with the
 * same record before the fight ends.
 */
#include "BattleSceneFixture.h"

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleTables.h"
#include "battle/BattleLoop.h"
#include "battle/StandardUnit.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "tables/HeroCatalog.h"

namespace hm::test {

void BattleScene::SetUp() {
  signIn(Save::veteran());
  stepUntil([this] { return app().isLogin(); }, 600, "the loads");
  settle();
}

void BattleScene::shoot(const std::string& name) {
  screenshot(std::filesystem::path(HM_BAKED_DIR).parent_path() / "shots" / "battle" / name);
}

// Numbers the units through the caller's index, the line first and the backups after it, so none
// on a side share one: three ids and three backups get 1 to 3 and 4 to 6. Each id has to be in the
// hero table, since the lookup's result is dereferenced.
BattleLineRecord BattleScene::line(const std::vector<int>& ids, int level, int& index,
                                   const std::vector<int>& backups) {
  const HeroCatalog& heroes = *BattleTables::heroes(role().data());
  BattleLineRecord out;
  for (int id : ids) out.list.push_back(StandardUnit::record(*heroes.hero(id), level, index++, 3));
  for (int id : backups) {
    out.backup.push_back(StandardUnit::record(*heroes.hero(id), level, index++, 3));
  }
  return out;
}

BattleRecord BattleScene::duel(const std::vector<int>& left, const std::vector<int>& right,
                               int leftLevel, int rightLevel, const std::vector<int>& backups) {
  BattleRecord record;
  int a = 1;
  int d = 1;
  record.attacks.push_back(line(left, leftLevel, a, backups));
  record.defences.push_back(line(right, rightLevel, d));
  // Only the first unit of each line is placed here, so both id lists need at least one entry.
  record.attacks[0].list[0].x = 200;
  record.defences[0].list[0].x = 760;
  return record;
}

BattleRecord BattleScene::waves(const std::vector<int>& left,
                                const std::vector<std::vector<int>>& waves,
                                const std::string& loots) {
  BattleRecord record;
  int a = 1;
  int d = 1;
  record.attacks.push_back(line(left, 30, a));
  record.attacks[0].list[0].x = 300;
  record.waves = true;
  // The index runs on across the waves: {{400}, {401}} numbers the defenders 1 and 2, not 1 and 1.
  for (const auto& wave : waves) record.defences.push_back(line(wave, 3, d));
  record.loots = loots;
  return record;
}

battleView* BattleScene::enter(BattleType type, const BattleRecord& record, Value extra,
                               const std::string& returnScene, Value retvalExtra) {
  Value retval = record.toValue();
  // Set after the record's own fields, so an extra of the same name replaces the record's.
  for (const auto& [key, value] : retvalExtra.fields()) retval.set(key, value);
  BattleStartData data = BattleStartData::make(type, std::move(retval));
  for (const auto& [key, value] : extra.fields()) data.with(key, value);
  auto* view = static_cast<battleView*>(app().enterScene("battleView"));
  view->start(returnScene, std::move(data));
  step(2);
  return view;
}

void BattleScene::fightStarted(realm::FightKind kind, const std::string& key,
                               const BattleRecord& record, Value extra) {
  Value value = record.toValue();
  for (const auto& [field, v] : extra.fields()) value.set(field, v);
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.guid = guid;
    realm::BattleFights(context).begin(kind, key, value);
  });
}

battleView* BattleScene::battle() const {
  return static_cast<battleView*>(screen("battleView"));
}

void BattleScene::waitForLoading() {
  // The view and its fight may both still be null, so they are tested before the load is asked
  // about.
  stepUntil(
      [this] { return battle() && battle()->fight() && battle()->fight()->isLoadCompleted(); }, 120,
      "the unit pictures");
  step(12);  // the bars slide in
}

void BattleScene::fightToTheEnd(int maxFrames) {
  stepUntil(
      [this] {
        readGuideLine();  // a story stage speaks between its waves and at its end
        return battle() && battle()->stopped();
      },
      maxFrames, "the end of the fight");
}

}  // namespace hm::test

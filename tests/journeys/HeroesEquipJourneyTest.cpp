// What a hero wears, by touches against the real realm: a piece worn from its slot and taken
// off, a bag piece compared before it is worn, a worn piece refined, and an owned skin put on.
// Each step is checked on screen, on the role and in the realm's saved rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroesScreenJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/heroes/HeroEquipTab.h"
#include "app/views/heroes/HeroSkinView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/Store.h"
#include "support/StoreWrite.h"
#include "tables/HeroExtraRows.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm::test {
namespace {

constexpr int kDressed = 3;  // the veteran's hero that has a skin

TEST_F(HeroesScreenJourney, APieceIsWornFromItsSlotAndTakenOffAgain) {
  enterHub();
  openHeroes();
  selectHero(kGearedHero);
  Hero* hero = heroes()->hero();
  ASSERT_EQ(hero->getEquip(4), nullptr);
  const int64_t power = hero->getPower();
  tap("equip4");
  EXPECT_TRUE(showing("equipPnl"));
  ASSERT_EQ(heroes()->equipment().candidates().size(), 1u);
  const int piece = heroes()->equipment().candidates().front()->getId();
  tapCell("tvCandidates", 0);
  EXPECT_TRUE(showing("pnlEquipStorage"));
  tap("btnUnload");  // the bag detail's wear button
  settleCalls();
  ASSERT_NE(hero->getEquip(4), nullptr);
  EXPECT_EQ(hero->getEquip(4)->getId(), piece);
  EXPECT_EQ(savedHero(kGearedHero, "equip4"), piece);
  EXPECT_GT(hero->getPower(), power);
  EXPECT_EQ(textOf("lblPower"), std::to_string(hero->getPower()));
  EXPECT_TRUE(heroes()->equipment().candidates().empty());

  tap("equip4");
  EXPECT_TRUE(showing("pnlEquip"));
  tap("btnUnload");  // now the worn detail's remove button
  settleCalls();
  EXPECT_EQ(hero->getEquip(4), nullptr);
  EXPECT_EQ(savedHero(kGearedHero, "equip4"), 0);
  EXPECT_EQ(hero->getPower(), power);
}

// A piece's stars show on its candidate cell and, once worn, on its slot; an empty slot shows
// its placeholder alone.
TEST_F(HeroesScreenJourney, APiecesStarsShowOnItsCandidateCellAndItsSlot) {
  enterHub();
  // The most starred piece for a slot the geared hero leaves empty.
  int starred = 0;
  int stars = 0;
  int type = 0;
  for (const EquipRow& row : role().data().content->equipment().equipment()) {
    if (row.type >= 4 && row.equip_hero == 0 && row.star > stars && row.level <= 30) {
      starred = row.id;
      stars = row.star;
      type = row.type;
    }
  }
  ASSERT_GT(stars, 0);
  const std::string slotName = "equip" + std::to_string(type);
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("DELETE FROM equips WHERE guid = ? AND equip_hero = 0").with(guid).run();
    context.store.prepare("INSERT INTO equips (guid, equip_id) VALUES (?, ?)")
        .with(guid, starred)
        .run();
  });
  reloadEquipment();
  openHeroes();
  selectHero(kGearedHero);
  const auto shownStars = [](Widget& holder) {
    int shown = 0;
    for (int i = 1; i <= 5; ++i) shown += holder.find("star" + std::to_string(i))->visible();
    return shown;
  };
  Widget* slot = find(slotName);
  EXPECT_FALSE(slot->find("imgFrame")->visible()) << "an empty slot shows no frame";
  EXPECT_EQ(shownStars(*slot->find("starRow")), 0);
  tap(slotName);
  ASSERT_EQ(heroes()->equipment().candidates().size(), 1u);
  TableCell* cell = heroes()->widget<TableView>("tvCandidates")->cellAt(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(shownStars(*cell->find("starRow")), stars);
  tapCell("tvCandidates", 0);
  tap("btnUnload");  // the bag detail's wear button
  settleCalls();
  ASSERT_NE(heroes()->hero()->getEquip(type), nullptr);
  EXPECT_TRUE(slot->find("imgFrame")->visible());
  EXPECT_EQ(shownStars(*slot->find("starRow")), stars);
}

// A second bag piece for a filled slot is compared before it is worn: the marks foretell how
// each main attribute moves when it is worn, and the comparison itself changes nothing.
TEST_F(HeroesScreenJourney, AComparisonForetellsWhatWearingThePieceChanges) {
  enterHub();
  openHeroes();
  selectHero(kGearedHero);
  Hero* hero = heroes()->hero();
  tap("equip4");
  tapCell("tvCandidates", 0);
  tap("btnUnload");  // the first boots worn
  settleCalls();
  ASSERT_NE(hero->getEquip(4), nullptr);
  // Another pair of boots in the bag, of a different make.
  int other = 0;
  for (const EquipRow& row : role().data().content->equipment().equipment()) {
    if (row.type == 4 && row.equip_hero == 0 && row.id != hero->getEquip(4)->getEquipId() &&
        row.level <= hero->getLevel()) {
      other = row.id;
    }
  }
  ASSERT_GT(other, 0);
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("INSERT INTO equips (guid, equip_id) VALUES (?, ?)")
        .with(guid, other)
        .run();
  });
  reloadEquipment();
  tap("equip1");  // another slot first: the slot's candidates are gathered when it is touched
  step(2);
  const Hero::Attributes before = hero->getAttribute();
  const int64_t power = hero->getPower();
  tap("equip4");
  ASSERT_EQ(heroes()->equipment().candidates().size(), 1u);
  // Only the slot the list is for is lit.
  EXPECT_TRUE(find("equip4")->find("imgSelected")->visibleInTree());
  EXPECT_FALSE(find("equip1")->find("imgSelected")->visible());
  tapCell("tvCandidates", 0);
  ASSERT_TRUE(showing("pnlDiff"));
  std::vector<std::string> marks;
  for (int id = 1; id <= 4; ++id) {
    auto* row = find("pnlDiff")->find<Widget>("pnlItem" + std::to_string(id));
    marks.push_back(row->find<ImageView>("imgDiff")->picture());
  }
  EXPECT_EQ(hero->getPower(), power) << "comparing wears nothing";
  EXPECT_EQ(hero->getAttribute(), before);
  tap("btnUnload");  // the bag detail's wear button
  settleCalls();
  EXPECT_EQ(hero->getEquip(4)->getEquipId(), other);
  const Hero::Attributes after = hero->getAttribute();
  for (int id = 1; id <= 4; ++id) {
    const double change = after[static_cast<size_t>(id)] - before[static_cast<size_t>(id)];
    const std::string expected = change > 0   ? "images/herosview/diff_up.png"
                                 : change < 0 ? "images/herosview/diff_down.png"
                                              : "images/herosview/diff_same.png";
    EXPECT_EQ(marks[static_cast<size_t>(id - 1)], expected) << "attribute " << id;
  }
}

// Each refine either raises the stage or fails with its tip and leaves it; the stones and the
// saved stage follow either way.
TEST_F(HeroesScreenJourney, RefiningAWornPieceRaisesItsStageOrSaysItFailed) {
  enterHub();
  openHeroes();
  selectHero(kGearedHero);
  tap("equip1");
  ASSERT_TRUE(showing("pnlEquip"));
  tap("btnUpgradeEquip");
  ASSERT_TRUE(showing("pnlFm"));
  const Equip* piece = heroes()->hero()->getEquip(1);
  ASSERT_NE(piece, nullptr);
  const int id = piece->getId();
  bool succeeded = false;
  for (int tries = 0; tries < 8 && showing("btnOk"); ++tries) {
    const int stage = piece->getStage();
    const int64_t stones = role().itemAmount(2001);
    const EquipUpRow* step =
        role().data().content->equipment().refineStep(piece->getClass(), stage + 1);
    if (!step || step->req_item_number > stones || step->req_gold > role().getGold()) break;
    tap("btnOk");
    settleCalls();
    int64_t saved = -1;
    const int64_t guid = role().getGUID();
    realm().transact([&saved, guid, id](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT equip_stage FROM equips WHERE guid = ? AND id = ?");
      st.bind(1, guid).bind(2, id);
      if (st.step()) saved = st.integer(0);
    });
    EXPECT_EQ(saved, piece->getStage());
    EXPECT_LT(role().itemAmount(2001), stones) << "a refine spends stones, won or lost";
    if (piece->getStage() == stage) {
      ASSERT_NE(screen("AlertView"), nullptr) << "a failed refine says so";
      tap("btnClose");
      settle();
    } else {
      EXPECT_EQ(piece->getStage(), stage + 1);
      succeeded = true;
    }
    // The panel's power is the piece's, as it stands after the reply.
    EXPECT_EQ(find("pnlFm")->find<Text>("lblPower")->text(),
              std::to_string(static_cast<int64_t>(piece->getPower())));
  }
  EXPECT_TRUE(succeeded || !showing("btnOk"));
}

TEST_F(HeroesScreenJourney, AnOwnedSkinIsWornFromThePicker) {
  enterHub();
  writeStore(realm(), "UPDATE heroes SET skin_list = '1' WHERE guid = ? AND hero_id = ?",
             role().getGUID(), kDressed);
  reload<HeroProxy, HeroGetListSuccess>("the heroes loaded again");
  openHeroes();
  selectHero(kDressed);
  ASSERT_TRUE(showing("btnSkin"));
  tap("btnSkin");
  stepUntil([this] { return screen("HeroSkinView") != nullptr; }, 120, "the skin picker");
  auto* picker = dynamic_cast<HeroSkinView*>(screen("HeroSkinView"));
  ASSERT_EQ(picker->entries().size(), 4u) << "the default look, one skin and two fillers";
  EXPECT_FALSE(dynamic_cast<Button*>(picker->widget("btnUse"))->enabled());
  tapCell(*picker->widget<TableView>("tvSkins"), 1);
  EXPECT_EQ(picker->selected(), 1);
  tap("btnUse");
  settleCalls();
  EXPECT_EQ(picker->worn(), 1);
  EXPECT_EQ(savedHero(kDressed, "skin"), 1);
  EXPECT_EQ(heroes()->hero()->getWornSkin(), 1);
  EXPECT_NE(heroes()->hero()->getSkin().find("_1"), std::string::npos);
}

}  // namespace
}  // namespace hm::test

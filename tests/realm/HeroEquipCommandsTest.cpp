// Wearing, taking off and refining equipment, and saving line-ups, on the realm.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

// Runs equipment and line-up commands as the veteran role and checks that the replies agree with
// the database. A worn piece is recorded twice, in the hero's slot column and as the wearer on the
// piece's own row, so the tests read both sides after a change. Refining has a random outcome, so
// that test repeats the command and judges each reply by the result it reports. The line-up test
// checks the stored text as well as the refusals.
class HeroEquipCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }

  // The veteran's pieces: ids 1 to 6 in order, equipment 1 to 6; the first three on hero 1.
  int64_t pieceId(int equipId) {
    return count(player_,
                 "SELECT id FROM equips WHERE guid = ? AND equip_id = " + std::to_string(equipId));
  }
  // Zero means that the piece lies in the bag.
  int64_t wearer(int64_t piece) {
    return count(player_,
                 "SELECT equip_hero FROM equips WHERE guid = ? AND id = " + std::to_string(piece));
  }
  int64_t slot(int64_t heroId, int index) {
    return count(player_,
                 "SELECT equip" + std::to_string(index) +
                     " FROM heroes WHERE guid = ? AND hero_id = " + std::to_string(heroId));
  }
  int64_t addPiece(int equipId) { return givePiece(player_, equipId); }

  Player player_;
};

TEST_F(HeroEquipCommandsTest, WearingSwapsTheSlotsPieceIntoTheBag) {
  // Read before the spare is added: afterwards two pieces share equipment 1 and the lookup could
  // return either.
  const int64_t worn = pieceId(1);
  const int64_t spare = addPiece(1);
  const Value change = ok(player_, "hero.equip", {{"hero_id", 1}, {"id", spare}});
  EXPECT_EQ(change["equip_type"].integer(), 1);
  EXPECT_EQ(change["equip_id"].integer(), spare);
  EXPECT_EQ(change["change_equip_id"].integer(), worn);
  EXPECT_EQ(slot(1, 1), spare);
  EXPECT_EQ(wearer(spare), 1);
  EXPECT_EQ(wearer(worn), 0);

  // Taking off answers in the same shape as a swap: the new piece is 0 and the changed one is what
  // left the slot.
  const Value off = ok(player_, "hero.equip_unload", {{"hero_id", 1}, {"idx", 1}});
  EXPECT_EQ(off["equip_id"].integer(), 0);
  EXPECT_EQ(off["change_equip_id"].integer(), spare);
  EXPECT_EQ(slot(1, 1), 0);
  EXPECT_EQ(wearer(spare), 0);
  refused(player_, "hero.equip_unload", {{"hero_id", 1}, {"idx", 1}}, Refusal::UnknownEquip);
}

TEST_F(HeroEquipCommandsTest, APieceOnAnotherHeroOrNotOwnedIsRefused) {
  refused(player_, "hero.equip", {{"hero_id", 2}, {"id", pieceId(2)}}, Refusal::EquipNotForHero);
  refused(player_, "hero.equip", {{"hero_id", 2}, {"id", 9999}}, Refusal::UnknownEquip);
  // Piece 4 is worn by nobody, so only the hero that the veteran does not own can be the reason.
  refused(player_, "hero.equip", {{"hero_id", 4}, {"id", pieceId(4)}}, Refusal::UnknownHero);
  refused(player_, "hero.equip_unload", {{"hero_id", 1}, {"idx", 7}}, Refusal::UnknownEquip);
  EXPECT_EQ(slot(1, 2), pieceId(2));
  EXPECT_EQ(slot(2, 2), 0);
}

TEST_F(HeroEquipCommandsTest, RefiningSpendsStonesAndGoldWhetherItSucceedsOrNot) {
  // Piece 3 stands at stage 0 (3 mod 3); keep refining until one fails, with stones enough.
  giveItem(player_, 2001, 2000);
  const int64_t piece = pieceId(3);
  int64_t stage = 0;
  bool failed = false;
  bool succeeded = false;
  for (int tries = 0; tries < 60 && !(failed && succeeded); ++tries) {
    const int64_t stones = itemAmount(player_, 2001);
    const int64_t gold = roleNumber(player_, "gold");
    // Sent without expecting success, since reaching the top stage is a valid way for this loop to
    // end.
    const Value reply = onRealm(player_, "equip.stage_up", {{"id", piece}});
    if (errorno(reply) == static_cast<int>(Refusal::HeroAtLimit)) break;
    const Value refined = retval(reply);
    // Strictly less on both balances, before looking at the outcome: a failed attempt is charged
    // as well.
    EXPECT_LT(itemAmount(player_, 2001), stones);
    EXPECT_LT(roleNumber(player_, "gold"), gold);
    if (refined["bOK"].integer() == 1) {
      EXPECT_EQ(refined["equip_stage"].integer(), stage + 1);
      succeeded = true;
    } else {
      // A failure costs the materials but does not lower the stage.
      EXPECT_EQ(refined["equip_stage"].integer(), stage);
      failed = true;
    }
    stage = refined["equip_stage"].integer();
    EXPECT_EQ(count(player_, "SELECT equip_stage FROM equips WHERE guid = ? AND id = " +
                                 std::to_string(piece)),
              stage);
  }
  // Only a success is required, because a run of luck may reach the top stage without one failure.
  EXPECT_TRUE(succeeded);
  refused(player_, "equip.stage_up", {{"id", 9999}}, Refusal::UnknownEquip);
}

TEST_F(HeroEquipCommandsTest, ALineUpIsSavedInSixFieldsOfOwnedHeroes) {
  const Value saved = ok(player_, "troop.saveTempTroop", {{"idx", 2}, {"troop", "5 1 0 3"}});
  // Short input is filled with zeros to six fields, while the gap in third place stays where the
  // player put it.
  EXPECT_EQ(saved["troop"].text(), "5 1 0 3 0 0");
  EXPECT_EQ(saved["idx"].integer(), 2);
  const Value troops = ok(player_, "troop.getTemp")["list"];
  EXPECT_EQ(troops[0]["troop"].text(), "1 2 3 5 0 0") << "line-up 1 stays as it was";
  EXPECT_EQ(troops[1]["troop"].text(), "5 1 0 3 0 0");

  // In order: a hero placed twice, a hero not owned, seven fields, a field that is no number, and
  // a line-up index out of range.
  const struct {
    Value idx;
    const char* troop;
  } bad[] = {
      {2, "1 1 0 0 0 0"}, {2, "4 0 0 0 0 0"}, {2, "1 2 3 5 0 0 0"}, {2, "1 x"}, {3, "1 2 0 0 0 0"}};
  // Six zeros are well formed but hold no hero, which has a refusal of its own.
  refused(player_, "troop.saveTempTroop", {{"idx", 2}, {"troop", "0 0 0 0 0 0"}},
          Refusal::TroopIsEmpty);
  for (const auto& troop : bad) {
    refused(player_, "troop.saveTempTroop", {{"idx", troop.idx}, {"troop", troop.troop}},
            Refusal::BadTroop);
  }
  EXPECT_EQ(ok(player_, "troop.getTemp")["list"][1]["troop"].text(), "5 1 0 3 0 0");
}

}  // namespace

}  // namespace hm::realm::test

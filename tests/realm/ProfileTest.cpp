// The profile changes a player makes: a hero's portrait opens with the hero, and the realm's
// rules for portraits and frames say what the client's tables say.
#include "base/Strings.h"
#include "realm/RealmFixture.h"
#include "tables/content/ProfileTables.h"
#include "tables/content/TableFolders.h"

namespace hm::realm::test {

namespace {

using ProfileTest = RealmTest;

// The same call is made twice, and the only change between them is a row in the heroes table. The
// row is inserted directly, so the test depends on no command that grants heroes.
TEST_F(ProfileTest, AHerosPortraitOpensOnceTheRoleOwnsTheHero) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  createRole(amy, "晨风");
  EXPECT_EQ(errorno(onRealm(amy, "role.updateHead", Value{{"id", 12}})),
            static_cast<int>(Refusal::HeadLocked));
  realm().transact([&](CommandContext& context) {
    auto st = context.store.prepare("INSERT INTO heroes (guid, hero_id, stage) VALUES (?, ?, 1)");
    st.with(amy.guid, 12);
    st.step();
  });
  EXPECT_EQ(retval(onRealm(amy, "role.updateHead", Value{{"id", 12}}))["head"].integer(), 12);
}

// The expected lists are built from the client's own tables and compared whole, so a missing,
// extra or reordered entry fails.
TEST_F(ProfileTest, TheRulesFollowTheHeadAndFrameTables) {
  auto tables = ProfileTables::load(
      TableFolders({std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN/tables"}));
  ASSERT_TRUE(tables) << tables.error();
  Value rules;
  realm().transact([&](CommandContext& context) { rules = context.content().rules(); });
  EXPECT_EQ(rules["head_count"].integer(), static_cast<int64_t>(tables->heads().size()));
  Value heroHeads = Value::list();
  for (const HeadRow& head : tables->heads()) {
    // Heads without a condition need no hero and are left out of this list, though `head_count`
    // still includes them.
    if (head.condition.empty()) continue;
    // The condition's first word is the hero and its second the stage: "12 1" would mean hero 12
    // at stage 1.
    const auto parts = splitWords(head.condition);
    heroHeads.push(
        Value{{"id", head.id}, {"hero", toInteger(parts[0])}, {"stage", toInteger(parts[1])}});
  }
  EXPECT_EQ(rules["hero_heads"], heroHeads) << describe(rules["hero_heads"]);
  Value frames = Value::list();
  for (const FrameRow& frame : tables->frames()) {
    const auto parts = splitWords(frame.condition);
    // Only a two-word condition carries a VIP level, in its second word; other frames are expected
    // at 0.
    frames.push(Value{{"id", frame.id}, {"vip", parts.size() == 2 ? toInteger(parts[1]) : 0}});
  }
  EXPECT_EQ(rules["frames"], frames) << describe(frames);
}

}  // namespace

}  // namespace hm::realm::test

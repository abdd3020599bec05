/*
 * Gives the realm tests their players and their view of the store. Roles are made through the same
 * commands a client sends, while direct reads and writes go through realm().transact, past the
 * command checks. The ok and refused helpers send a command with onRealm and check the outcome, so
 * a test can compare stored numbers before and after. Players come first: every other helper works
 * on the guid of a Player that has entered the realm.
 */
#include "realm/FamilyFixture.h"

#include "realm/RealmSaves.h"
#include "realm/ResourceDelta.h"

namespace hm::realm::test {

Player FamilyTest::newRole(const std::string& username, const std::string& name) {
  Player player = registerAccount(username);
  enterRealm(player, 1);
  createRole(player, name);
  return player;
}

Player FamilyTest::veteran(const std::string& username) {
  const SavedRole save = RealmSaves::veteran(realm(), username);
  // The save only prepares stored data; the session comes from signing in with the account it
  // returns.
  Player player = signIn(save.account.username, save.account.password);
  enterRealm(player, save.realm);
  EXPECT_EQ(player.guid, save.guid);
  return player;
}

// The level, gold and diamonds are written after the role exists, so seasoned roles all start with
// 400000 gold and 2000 diamonds, which tests rely on when comparing two of them.
Player FamilyTest::seasoned(const std::string& username, const std::string& name, int64_t level) {
  Player player = newRole(username, name);
  setRoleNumber(player, "level", level);
  setRoleNumber(player, "gold", 400000);
  setRoleNumber(player, "stone", 2000);
  return player;
}

void FamilyTest::setRoleNumber(const Player& player, std::string_view field, int64_t value) {
  realm().transact(
      [&](CommandContext& context) { Roles(context.store).setNumber(player.guid, field, value); });
}

int64_t FamilyTest::roleNumber(const Player& player, std::string_view field) {
  int64_t value = 0;
  realm().transact(
      [&](CommandContext& context) { value = Roles(context.store).number(player.guid, field); });
  return value;
}

std::string FamilyTest::roleText(const Player& player, std::string_view field) {
  std::string value;
  realm().transact(
      [&](CommandContext& context) { value = Roles(context.store).text(player.guid, field); });
  return value;
}

void FamilyTest::asRole(const Player& player, const std::function<void(CommandContext&)>& work) {
  realm().transact([&](CommandContext& context) {
    // ResourceDelta is built from the context alone, so the guid must be set before the work runs.
    context.guid = player.guid;
    work(context);
  });
}

void FamilyTest::giveItem(const Player& player, int64_t itemId, int64_t amount) {
  asRole(player,
         [&](CommandContext& context) { ResourceDelta(context).addItemQuietly(itemId, amount); });
}

int64_t FamilyTest::givePiece(const Player& player, int64_t equipId) {
  int64_t id = 0;
  asRole(player, [&](CommandContext& context) { id = ResourceDelta(context).addEquip(equipId); });
  return id;
}

int64_t FamilyTest::itemAmount(const Player& player, int64_t itemId) {
  int64_t amount = 0;
  asRole(player,
         [&](CommandContext& context) { amount = ResourceDelta(context).itemAmount(itemId); });
  return amount;
}

int64_t FamilyTest::count(const Player& player, std::string_view sql) {
  int64_t value = 0;
  realm().transact([&](CommandContext& context) {
    auto st = context.store.prepare(sql);
    st.with(player.guid);
    // Takes the first column of the first row, so it reads a plain column as well as a COUNT; no
    // row gives 0.
    if (st.step()) value = st.integer(0);
  });
  return value;
}

Value FamilyTest::ok(const Player& player, std::string_view command, Value request) {
  const Value reply = onRealm(player, command, std::move(request));
  // A failed expectation does not stop the test, so the retval is returned even then.
  EXPECT_TRUE(succeeded(reply)) << command << ": " << describe(reply);
  return retval(reply);
}

void FamilyTest::refused(const Player& player, std::string_view command, Value request,
                         Refusal why) {
  const Value reply = onRealm(player, command, std::move(request));
  // The exact reason is compared, so a command refused on other grounds fails the test.
  EXPECT_EQ(errorno(reply), static_cast<int>(why)) << command << ": " << describe(reply);
  EXPECT_FALSE(retval(reply)["msg"].text().empty()) << command << " gives the player a reason";
}

}  // namespace hm::realm::test

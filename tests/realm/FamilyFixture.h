#pragma once
// The families' tests: a realm with a signed-in role, new or veteran, and reads of what the
// store holds for it, to tell that a refused command changed nothing.
#include <functional>
#include <string>
#include <string_view>

#include "realm/CommandContext.h"
#include "realm/RealmFixture.h"

namespace hm::realm::test {

class FamilyTest : public RealmTest {
 protected:
  // A role created through the sign-in road on realm 1, with new-player values.
  Player newRole(const std::string& username = "amy", const std::string& name = "晨风");
  // The prepared veteran of RealmSaves, signed in.
  Player veteran(const std::string& username = "veteran");

  // A new role raised to `level` with the gold and diamonds of a player who got there.
  Player seasoned(const std::string& username, const std::string& name, int64_t level = 25);
  void setRoleNumber(const Player& player, std::string_view field, int64_t value);
  // Runs `work` in one transaction on the role's behalf.
  void asRole(const Player& player, const std::function<void(CommandContext&)>& work);
  // Gifts to a role as the realm makes them, with no notice to the client.
  void giveItem(const Player& player, int64_t itemId, int64_t amount);
  // A new piece of equipment in the role's bag; its id.
  int64_t givePiece(const Player& player, int64_t equipId);

  // What the store holds for a role.
  int64_t roleNumber(const Player& player, std::string_view field);
  std::string roleText(const Player& player, std::string_view field);
  int64_t itemAmount(const Player& player, int64_t itemId);
  // One number of a query with the role's guid as its only parameter.
  int64_t count(const Player& player, std::string_view sql);

  // Calls that must succeed, or be refused with `why`; the reply's retval.
  Value ok(const Player& player, std::string_view command, Value request = Value::record());
  void refused(const Player& player, std::string_view command, Value request, Refusal why);
};

}  // namespace hm::realm::test

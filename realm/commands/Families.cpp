/*
 * Builds up the realm by passing one RealmSetup through every registration in turn. The core
 * migrations are appended to the shared schema list first, then each family adds its own tables,
 * commands and resets to the same object. A family missing from this sequence compiles but its
 * commands are never registered.
 */
#include "realm/commands/Families.h"

#include "realm/Accounts.h"
#include "realm/Roles.h"
#include "realm/Sessions.h"

namespace hm::realm {

namespace {

// Takes the list by value, so the migrations can be moved out of it; they keep their order.
void addSchema(RealmSetup& setup, std::vector<Migration> migrations) {
  for (Migration& migration : migrations) setup.schema.push_back(std::move(migration));
}

}  // namespace

void addAllFamilies(RealmSetup& setup) {
  // Family tables refer to roles(guid), so the core tables stay ahead of them in the list.
  addSchema(setup, Accounts::schema());
  addSchema(setup, Sessions::schema());
  addSchema(setup, Roles::schema());
  addSchema(setup, DailyResets::schema());

  addAccountCommands(setup);
  addNoticeCommands(setup);
  addRealmListCommands(setup);
  addRoleCommands(setup);
  addConfigCommands(setup);
  addHeartbeatCommands(setup);
  addPatchCommands(setup);
  addMailCommands(setup);
  addEquipCommands(setup);
  addMeltingCommands(setup);
  addHeroCommands(setup);
  addHeroGrowthCommands(setup);
  addHeroEquipCommands(setup);
  addItemCommands(setup);
  addItemUseCommands(setup);
  addQuestCommands(setup);
  addMapCommands(setup);
  addCarCommands(setup);
  addTroopCommands(setup);
  addAssociationCommands(setup);
  addAssociationRivalCommands(setup);
  addInnCommands(setup);
  addActivityRewardCommands(setup);
  addDiamondMallCommands(setup);
  addGuildCommands(setup);
  addFriendCommands(setup);
  addCastleCommands(setup);
  addBattleCommands(setup);
  addMarqueeCommands(setup);
  addShopCommands(setup);
  addChargeCommands(setup);
  addActivityCommands(setup);
  addCdkCommands(setup);
  addAuctionCommands(setup);
  addChatroomCommands(setup);
  addInviteCommands(setup);
  addArenaCommands(setup);
  addHallCommands(setup);
  addLadderCommands(setup);
  addChallengeCommands(setup);
  addBossCommands(setup);
  addDoorCommands(setup);
  addTowerCommands(setup);
}

}  // namespace hm::realm

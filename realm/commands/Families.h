#pragma once
// The command families of the realm. Each family file registers its commands, the tables it
// keeps, the heartbeat news it has and the daily resets it needs; adding a feature adds a
// family file and one line here and in Families.cpp.
#include <cstdint>
#include <string_view>
#include <vector>

#include "realm/CommandRegistry.h"
#include "realm/DailyResets.h"
#include "realm/Heartbeat.h"
#include "realm/Store.h"

namespace hm::realm {

struct CommandContext;
class RealmContent;

struct RealmSetup {
  CommandRegistry& commands;
  std::vector<Migration>& schema;
  HeartbeatNews& news;
  DailyResets& resets;
  const RealmContent& content;  // loaded before the schema, for migrations that need the tables
};

void addAccountCommands(RealmSetup& setup);
void addNoticeCommands(RealmSetup& setup);
void addRealmListCommands(RealmSetup& setup);
void addRoleCommands(RealmSetup& setup);
void addConfigCommands(RealmSetup& setup);
void addHeartbeatCommands(RealmSetup& setup);
void addPatchCommands(RealmSetup& setup);
void addMailCommands(RealmSetup& setup);
void addEquipCommands(RealmSetup& setup);
void addMeltingCommands(RealmSetup& setup);
void addHeroCommands(RealmSetup& setup);
void addHeroGrowthCommands(RealmSetup& setup);
void addHeroEquipCommands(RealmSetup& setup);
void addItemCommands(RealmSetup& setup);
void addItemUseCommands(RealmSetup& setup);
void addQuestCommands(RealmSetup& setup);
void addMapCommands(RealmSetup& setup);
void addCarCommands(RealmSetup& setup);
void addTroopCommands(RealmSetup& setup);
void addAssociationCommands(RealmSetup& setup);
void addAssociationRivalCommands(RealmSetup& setup);
void addInnCommands(RealmSetup& setup);
void addActivityRewardCommands(RealmSetup& setup);
void addDiamondMallCommands(RealmSetup& setup);
void addGuildCommands(RealmSetup& setup);
// Called by addGuildCommands, after the guild tables exist.
void addGuildGrowthCommands(RealmSetup& setup);
void addGuildBossCommands(RealmSetup& setup);
void addFriendCommands(RealmSetup& setup);
void addCastleCommands(RealmSetup& setup);
void addBattleCommands(RealmSetup& setup);
void addMarqueeCommands(RealmSetup& setup);
void addShopCommands(RealmSetup& setup);
void addChargeCommands(RealmSetup& setup);
void addActivityCommands(RealmSetup& setup);
void addCdkCommands(RealmSetup& setup);
void addAuctionCommands(RealmSetup& setup);
void addChatroomCommands(RealmSetup& setup);
void addInviteCommands(RealmSetup& setup);
void addArenaCommands(RealmSetup& setup);
void addHallCommands(RealmSetup& setup);
void addLadderCommands(RealmSetup& setup);
void addChallengeCommands(RealmSetup& setup);
void addBossCommands(RealmSetup& setup);
void addDoorCommands(RealmSetup& setup);
void addTowerCommands(RealmSetup& setup);

// An announcement for every role on a realm; `text` is a plain text or the record of named
// values that the configuration's marquee template of `type` reads.
void postMarquee(CommandContext& context, int64_t realm, std::string_view type, const Value& text);

// The core tables first (accounts, sessions, roles, resets), then every family.
void addAllFamilies(RealmSetup& setup);

}  // namespace hm::realm

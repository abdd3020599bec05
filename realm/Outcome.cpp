/*
 * Maps two kinds of failure, a refused command and a failed call, to the keys of their messages.
 * Both functions are plain switches that share a name, and the argument's enum type picks between
 * them. They keep no state, and the views they return point at string literals, so a caller may
 * hold one for as long as the program runs.
 */
#include "realm/Outcome.h"

namespace hm::realm {

// The key does not depend on the errorno: renumbering an enumerator changes what the client
// receives, but not the text looked up here. The cases do not follow numeric order either.
// UnknownHero, 1001, stands between LevelTooLow, 603, and NotEnoughGold, 701, so search by name
// when changing one.
std::string_view textKey(Refusal refusal) {
  switch (refusal) {
    // Outcome starts refusal_ at this enumerator even for a reply, so callers have to test
    // refused() first; a successful outcome would otherwise yield this key.
    case Refusal::BadUsername:
      return "BAD_USERNAME";
    case Refusal::BadPassword:
      return "BAD_PASSWORD";
    case Refusal::UsernameTaken:
      return "USERNAME_TAKEN";
    case Refusal::WrongCredentials:
      return "WRONG_CREDENTIALS";
    case Refusal::TokenExpired:
      return "TOKEN_EXPIRED";
    case Refusal::PlatformSignInUnavailable:
      return "PLATFORM_SIGN_IN_UNAVAILABLE";
    case Refusal::UnknownRealm:
      return "UNKNOWN_REALM";
    case Refusal::RealmSignInExpired:
      return "REALM_SIGN_IN_EXPIRED";
    case Refusal::RoleExists:
      return "ROLE_EXISTS";
    case Refusal::RoleNameEmpty:
      return "ROLE_NAME_EMPTY";
    case Refusal::RoleNameInvalid:
      return "ROLE_NAME_INVALID";
    case Refusal::RoleNameTaken:
      return "ROLE_NAME_TAKEN";
    case Refusal::HeadLocked:
      return "HEAD_LOCKED";
    case Refusal::FrameLocked:
      return "FRAME_LOCKED";
    case Refusal::NotEnoughStone:
      return "NOT_ENOUGH_STONE";
    case Refusal::UnknownGuide:
      return "UNKNOWN_GUIDE";
    case Refusal::PatchUnavailable:
      return "PATCH_UNAVAILABLE";
    case Refusal::UnknownMail:
      return "UNKNOWN_MAIL";
    case Refusal::NothingToClaim:
      return "NOTHING_TO_CLAIM";
    case Refusal::UnknownQuest:
      return "UNKNOWN_QUEST";
    case Refusal::QuestNotReady:
      return "QUEST_NOT_READY";
    case Refusal::LevelTooLow:
      return "LEVEL_TOO_LOW";
    case Refusal::UnknownHero:
      return "UNKNOWN_HERO";
    case Refusal::HeroOwned:
      return "HERO_OWNED";
    case Refusal::NotEnoughGold:
      return "NOT_ENOUGH_GOLD";
    case Refusal::NotEnoughItems:
      return "NOT_ENOUGH_ITEMS";
    case Refusal::UnknownDraw:
      return "UNKNOWN_DRAW";
    case Refusal::NoFreeDraw:
      return "NO_FREE_DRAW";
    case Refusal::BadTroop:
      return "BAD_TROOP";
    case Refusal::TroopIsEmpty:
      return "TROOP_IS_EMPTY";
    case Refusal::UnknownPlayer:
      return "UNKNOWN_PLAYER";
    case Refusal::NotEnoughSkillPoints:
      return "NOT_ENOUGH_SKILL_POINTS";
    case Refusal::HeroAtLimit:
      return "HERO_AT_LIMIT";
    case Refusal::SkinNotOwned:
      return "SKIN_NOT_OWNED";
    case Refusal::UnknownEquip:
      return "UNKNOWN_EQUIP";
    case Refusal::EquipNotForHero:
      return "EQUIP_NOT_FOR_HERO";
    case Refusal::NothingToReset:
      return "NOTHING_TO_RESET";
    case Refusal::NotForSale:
      return "NOT_FOR_SALE";
    case Refusal::NotUsable:
      return "NOT_USABLE";
    case Refusal::OfferTaken:
      return "OFFER_TAKEN";
    case Refusal::NotEnoughMelting:
      return "NOT_ENOUGH_MELTING";
    case Refusal::FriendListFull:
      return "FRIEND_LIST_FULL";
    case Refusal::UnknownApplication:
      return "UNKNOWN_APPLICATION";
    case Refusal::NotAFriend:
      return "NOT_A_FRIEND";
    case Refusal::AlreadyFriends:
      return "ALREADY_FRIENDS";
    case Refusal::GuildNameInvalid:
      return "GUILD_NAME_INVALID";
    case Refusal::GuildNameTaken:
      return "GUILD_NAME_TAKEN";
    case Refusal::InAGuild:
      return "IN_A_GUILD";
    case Refusal::NotInAGuild:
      return "NOT_IN_A_GUILD";
    case Refusal::BadIcon:
      return "BAD_ICON";
    case Refusal::UnknownGuild:
      return "UNKNOWN_GUILD";
    case Refusal::GuildFull:
      return "GUILD_FULL";
    case Refusal::NotAnOfficer:
      return "NOT_AN_OFFICER";
    case Refusal::TooManyDeputies:
      return "TOO_MANY_DEPUTIES";
    case Refusal::BadGuildLevel:
      return "BAD_GUILD_LEVEL";
    case Refusal::LeaderCannotQuit:
      return "LEADER_CANNOT_QUIT";
    case Refusal::BadDonation:
      return "BAD_DONATION";
    case Refusal::DonationsUsed:
      return "DONATIONS_USED";
    case Refusal::TalentAtTop:
      return "TALENT_AT_TOP";
    case Refusal::SkillAtTop:
      return "SKILL_AT_TOP";
    case Refusal::TalentTooLow:
      return "TALENT_TOO_LOW";
  }
  // Reached by a value that no case above names. An enum with int beneath it can also hold a
  // number without an enumerator, for instance after a cast, and running off the end of the
  // function would be undefined behaviour.
  return "UNKNOWN_REFUSAL";
}

// Faults are numbered from 1 and refusals from 101, and neither type converts implicitly to the
// other or from an int. A bare 3 therefore has to be cast to CallFault before it gives
// NOT_SIGNED_IN.
std::string_view textKey(CallFault fault) {
  switch (fault) {
    case CallFault::UnknownCommand:
      return "UNKNOWN_COMMAND";
    case CallFault::MalformedRequest:
      return "MALFORMED_REQUEST";
    case CallFault::NotSignedIn:
      return "NOT_SIGNED_IN";
    case CallFault::ServerFailure:
      return "SERVER_FAILURE";
  }
  // Differs from the refusals' fallback, so the key shows which of the two switches had no case
  // for the value.
  return "UNKNOWN_FAULT";
}

}  // namespace hm::realm

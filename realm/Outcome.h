#pragma once
// What a command handler answers: a reply (the `retval` record, and for a few commands more
// fields beside it in `message`) or a refusal. A refusal rolls the command's transaction
// back and reaches the client as `retval.errorno` with the player's message.
#include <string_view>
#include <utility>

#include "base/Value.h"

namespace hm::realm {

// Why a command was not carried out. The number is the `errorno` the client sees.
enum class Refusal : int {
  BadUsername = 101,
  BadPassword = 102,
  UsernameTaken = 103,
  WrongCredentials = 104,
  TokenExpired = 105,
  PlatformSignInUnavailable = 106,
  SignInsThrottled = 107,
  BadPlatform = 108,
  UnknownRealm = 201,
  RealmSignInExpired = 202,
  RoleExists = 301,
  RoleNameEmpty = 302,
  RoleNameInvalid = 303,
  RoleNameTaken = 304,
  HeadLocked = 305,
  FrameLocked = 306,
  NotEnoughStone = 307,
  UnknownGuide = 308,
  PatchUnavailable = 401,
  UnknownMail = 501,
  NothingToClaim = 502,
  UnknownQuest = 601,
  QuestNotReady = 602,
  LevelTooLow = 603,
  NotEnoughGold = 701,
  NotEnoughItems = 702,
  UnknownDraw = 801,
  NoFreeDraw = 802,
  BadTroop = 901,
  TroopIsEmpty = 902,
  UnknownPlayer = 903,
  UnknownHero = 1001,
  HeroOwned = 1002,
  NotEnoughSkillPoints = 1003,
  HeroAtLimit = 1004,
  SkinNotOwned = 1005,
  UnknownEquip = 1006,
  EquipNotForHero = 1007,
  NothingToReset = 1008,
  NotForSale = 1009,
  NotUsable = 1010,
  OfferTaken = 1011,
  NotEnoughMelting = 1012,
  NoFightWaiting = 1101,
  BadFightResult = 1102,
  UnknownFightLog = 1103,
  FriendListFull = 1201,
  UnknownApplication = 1202,
  NotAFriend = 1203,
  AlreadyFriends = 1204,
  GuildNameInvalid = 1301,
  GuildNameTaken = 1302,
  InAGuild = 1303,
  NotInAGuild = 1304,
  BadIcon = 1305,
  UnknownGuild = 1306,
  GuildFull = 1307,
  NotAnOfficer = 1308,
  TooManyDeputies = 1309,
  BadGuildLevel = 1310,
  LeaderCannotQuit = 1311,
  BadDonation = 1312,
  DonationsUsed = 1313,
  TalentAtTop = 1314,
  SkillAtTop = 1315,
  TalentTooLow = 1316,
  CaptainsFull = 1401,
  UnknownCaptain = 1402,
  CaptainBusy = 1403,
  UnknownMission = 1404,
  MissionNotDone = 1405,
  CaptainNotFallen = 1406,
  ComeBackTomorrow = 1501,
  ActivityClosed = 1502,
  VipTooLow = 1503,
  ExchangesUsed = 1504,
  UnknownOffer = 1505,
  UnknownRegion = 1601,
  RegionLocked = 1602,
  UnknownPoint = 1603,
  NotEnoughActionPoints = 1604,
  NotSweepable = 1605,
  NoEncounter = 1606,
  RobsUsed = 1701,
  DuelsUsed = 1702,
  UnknownCastle = 1801,
  NotYourCastle = 1802,
  LevelTooHigh = 1803,
  CastleCapReached = 1804,
  BossFightsUsed = 1901,
  BossDown = 1902,
  BossCoolingDown = 1903,
  ArenaFightsUsed = 2001,
  PurchasesUsed = 2002,
  NotAnOpponent = 2003,
  HallFightsUsed = 2004,
  StageLocked = 2005,
  AttemptsUsed = 2006,
  DoorClosed = 2007,
  DoorRunsUsed = 2008,
  NoFloorAhead = 2009,
  FeatureLocked = 2010,
  UnknownBoard = 2011,
  ChatEmpty = 2201,
  UnknownChannel = 2202,
  UnknownInviteCode = 2301,
  OwnInviteCode = 2302,
  InviteBound = 2303,
  SlotLocked = 2401,
  RefreshesUsed = 2402,
  NotEnoughHonor = 2403,
  UnknownPackage = 2404,
  UnknownOrder = 2405,
  UnknownCode = 2406,
  CodeUsed = 2407,
  ListingGone = 2408,
  NotYourListing = 2409,
  BadPrice = 2410,
  ListingsFull = 2411,
  OwnListing = 2412,
  AllSigned = 2413,
  CarAtTop = 2601,
  NotACarLevelStep = 2602,
  NotACarStageStep = 2603,
  GuildBossClosed = 2901,
};

// Failures of the call as a whole, sent as `error.code`: nothing was carried out.
enum class CallFault : int {
  UnknownCommand = 1,
  MalformedRequest = 2,
  NotSignedIn = 3,
  ServerFailure = 4,
};

// The key of the player's message in the realm's text table.
std::string_view textKey(Refusal refusal);
std::string_view textKey(CallFault fault);

class Outcome {
 public:
  static Outcome reply(Value retval = Value::record()) { return Outcome(std::move(retval)); }
  static Outcome refuse(Refusal why) { return Outcome(why); }

  bool refused() const { return refused_; }
  Refusal refusal() const { return refusal_; }
  Value& retval() { return retval_; }
  const Value& retval() const { return retval_; }
  // Fields that go into `message` beside `error` and `retval`.
  Value& messageFields() { return message_; }
  const Value& messageFields() const { return message_; }

 private:
  explicit Outcome(Value retval) : retval_(std::move(retval)) {}
  explicit Outcome(Refusal why) : refused_(true), refusal_(why) {}

  bool refused_ = false;
  Refusal refusal_ = Refusal::BadUsername;
  Value retval_;
  Value message_ = Value::record();
};

}  // namespace hm::realm

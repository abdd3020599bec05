// Two players on one local realm at once: the game client plays the first, and the second
// plays through the realm's own commands, signed in as its client would be. Whatever the
// second does shows on the first player's open screen within one heartbeat: a friend request
// accepted, an application to a guild accepted (the lobby gives way to the guild's screen),
// a member leaving the first player's guild, and a piece put up at the auction house, which
// the first player then buys, paying the seller by letter.
#include <gtest/gtest.h>

#include "SocialJourney.h"

#include <algorithm>
#include <string>

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/shop/AuctionProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/shop/AuctionTabs.h"
#include "app/views/shop/MapShopView.h"
#include "app/views/social/FriendView.h"
#include "app/views/social/MailView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "realm/Store.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

// A heartbeat's wait, its call and the screen's own look that follows, in frames.
constexpr int kOneHeartbeat = static_cast<int>(HeartBeatProxy::kIntervalSeconds * 30) + 60;

// The second player: signed in on the same realm through the login road, then every call as
// that role, proving its own session.
class OtherPlayer {
 public:
  OtherPlayer(realm::Realm& realm, const std::string& username) : realm_(realm) {
    saved_ = realm::RealmSaves::veteran(realm, username);
    const Value login =
        call("loginService1.account.login", Value{{"save", 1},
                                                  {"username", saved_.account.username},
                                                  {"password", saved_.account.password},
                                                  {"token", ""}});
    sigUid_ = retval(login)["sig_uid"].text();
    call("loginService1.account.loginToRealm", Value{{"sig_uid", sigUid_},
                                                     {"auth_key", retval(login)["auth_key"].text()},
                                                     {"realm", saved_.realm}});
    location_ = "project" + std::to_string(saved_.realm);
    const Value role = call(location_ + ".role.login", Value{{"uid", sigUid_}});
    EXPECT_EQ(retval(role)["guid"].integer(), saved_.guid) << "the second player signed in";
  }

  int64_t guid() const { return saved_.guid; }
  const std::string& name() const { return saved_.name; }

  // One command as this role; the reply's `retval`.
  Value on(const std::string& command, Value body = Value::record()) {
    if (!body.has("guid")) body.set("guid", saved_.guid);
    const Value reply = call(location_ + "." + command, std::move(body));
    EXPECT_EQ(reply["message"]["error"]["code"].integer(), 0) << command;
    EXPECT_EQ(retval(reply)["errorno"].integer(), 0) << command;
    return retval(reply);
  }

 private:
  static const Value& retval(const Value& reply) { return reply["message"]["retval"]; }
  Value call(const std::string& target, Value body) {
    body.set("locale", "zh_CN");
    body.set("platform", "local");
    return realm_.call(target, body, caller_);
  }

  realm::Realm& realm_;
  realm::Caller caller_;  // keeps the session's secret, as the other client's link would
  realm::SavedRole saved_;
  std::string sigUid_;
  std::string location_;
};

class TwoPlayersJourney : public SocialJourney {
 protected:
  static constexpr const char* kFirstName = "琥珀";
  // The first player at the hub, under a name of its own: the prepared saves share one.
  void meetTheOtherPlayer() {
    signInToHub(Save::veteran("amber"));
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("UPDATE roles SET char_name = ? WHERE guid = ?")
          .with(kFirstName, role().getGUID())
          .run();
    });
  }
  void awaitOneHeartbeat(const std::function<bool()>& done, const char* what) {
    stepUntil(done, kOneHeartbeat, what);
  }
  FriendView* friends() const { return dynamic_cast<FriendView*>(screen("FriendView")); }
  // Whether the friends screen's first row shows that widget.
  bool firstRowShows(const char* name) const {
    TableCell* cell = friends()->widget<TableView>("svList")->cellAt(0);
    auto* widget = cell ? cell->findOptional<Widget>(name) : nullptr;
    return widget && widget->visibleInTree();
  }
  MapShopView* house() const { return dynamic_cast<MapShopView*>(screen("MapShopView")); }
  int64_t count(const std::string& sql, int64_t id) { return realmNumber(sql, id); }
  int64_t guildCount() const {
    const auto& guild = guildHome()->proxy().guild();
    return guild ? guild->number : -1;
  }
  // The first player's application among those a list holds (bots apply too).
  static int64_t applicationFrom(const Value& applications) {
    for (const Value& row : applications["list"].items()) {
      if (row["char_name"].text() == kFirstName) return row["id"].integer();
    }
    ADD_FAILURE() << "no application from " << kFirstName;
    return 0;
  }
  std::string amountShown() const {
    return guildHome()->widget("pnlInfo")->find<Text>("lblAmount")->text();
  }
};

TEST_F(TwoPlayersJourney, AFriendRequestAcceptedMeanwhileShowsOnTheOpenFriendList) {
  meetTheOtherPlayer();
  OtherPlayer birch(realm(), "birch");

  tap("btn_chatroom");
  stepUntil([this] { return screen("ChatroomView") != nullptr; }, 60, "the chat");
  tap("btnFriend");
  stepUntil([this] { return friends() != nullptr; }, 60, "the friends");
  settle();
  tap("btnChannel3");
  type("inputName", birch.name());
  tap("btnSearch");
  settle();
  ASSERT_EQ(friends()->shownRows(), 1u) << birch.name();
  EXPECT_FALSE(firstRowShows("lblSent"));
  tapInRow(0, "btnBattle");  // "申请好友"
  settle();
  // The request is out: the row says so where its button stood.
  EXPECT_FALSE(firstRowShows("btnBattle"));
  EXPECT_TRUE(firstRowShows("lblSent"));
  EXPECT_EQ(textOf("lblSent"), "已申请");

  tap("btnChannel1");
  settle();
  const size_t before = friends()->shownRows();
  birch.on("friend.solveApply",
           Value{{"id", applicationFrom(birch.on("friend.getApply"))}, {"result", 1}});
  awaitOneHeartbeat([&] { return friends()->shownRows() == before + 1; },
                    "the new friend on the open list");
  EXPECT_EQ(textOf("lblName"), birch.name());
}

TEST_F(TwoPlayersJourney, TheGuildScreensFollowAnAcceptanceAndAMemberLeaving) {
  meetTheOtherPlayer();
  OtherPlayer birch(realm(), "birch");
  birch.on("guild.create", Value{{"guild_name", "桦林会"}, {"icon", 2}});
  const int64_t birchGuild =
      count("SELECT guild_id FROM guild_members WHERE guid = ?", birch.guid());
  ASSERT_GT(birchGuild, 0);

  // The lobby lists the guild with one member; the application goes in.
  openGuildHall();
  stepUntil([this] { return showing("btnSearch"); }, 120, "the guild lobby");
  type("lblInput", "桦林会");
  tap("btnSearch");
  settle();
  tapInRow(0, "btnApplay");
  dismissTip();
  birch.on("guild.apply_manage",
           Value{{"type", 1}, {"id", applicationFrom(birch.on("guild.getApply"))}});

  // The heartbeat's news: the alert, then the guild's own screen in place of the lobby.
  awaitOneHeartbeat([this] { return screen("AlertView") != nullptr; }, "the guild news");
  EXPECT_NE(textOf("lblText").find("桦林会"), std::string::npos) << textOf("lblText");
  tap("btnOk");
  stepUntil([this] { return guildHome() != nullptr; }, 120, "the guild's own screen");
  settle();
  EXPECT_EQ(screen("GuildView"), nullptr) << "the lobby gave way";
  EXPECT_EQ(guildCount(), 2);
  EXPECT_EQ(amountShown().rfind("2/", 0), 0u) << amountShown();

  // Leave it, found one, and take the second player in.
  tap("btnManage");  // "离开军团", asked first
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the question");
  tap("btnOk");
  stepUntil([this] { return guildHome() == nullptr; }, 120, "the guild screen to close");
  settle();
  while (screen("AlertView")) {
    screen("AlertView")->close();
    step(2);
  }
  birch.on("guild.dismiss");
  const int64_t own = foundGuild("琥珀会");
  ASSERT_GT(own, 0);
  birch.on("guild.apply", Value{{"id", own}});
  tap("btnManage");
  stepUntil([this] { return showing("btnApplyList"); }, 60, "the officer menu");
  tap("btnApplyList");
  stepUntil([this] { return screen("GuildApplyListView") != nullptr; }, 120, "the applications");
  settle();
  // Agree to the second player's application, wherever the bots' stand.
  const int64_t birchApplication =
      count("SELECT id FROM guild_applies WHERE guid = ? ORDER BY id DESC", birch.guid());
  ASSERT_GT(birchApplication, 0);
  guildHome()->proxy().agree(birchApplication);
  settle();
  screen("GuildApplyListView")->close();
  if (screen("GuildManageView")) screen("GuildManageView")->close();
  step(2);
  const int64_t members = guildCount();
  ASSERT_GE(members, 2);

  // The member leaves on the other client: the open list and count follow.
  birch.on("guild.quit");
  awaitOneHeartbeat([&] { return guildCount() == members - 1; }, "the count after leaving");
  step(2);
  EXPECT_EQ(amountShown().rfind(std::to_string(members - 1) + "/", 0), 0u) << amountShown();
  const auto& shown = guildHome()->proxy().members();
  EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const GuildMember& member) {
    return member.player.id == birch.guid();
  }));
}

TEST_F(TwoPlayersJourney, APieceListedMeanwhileShowsAndItsSalePaysTheSeller) {
  meetTheOtherPlayer();
  OtherPlayer birch(realm(), "birch");
  tap("btnAuction");
  stepUntil([this] { return house() && house()->currentTab() == MapShopView::kListTab; }, 90,
            "the auction house");
  settle();
  AuctionTabs& tabs = house()->auction();
  ASSERT_FALSE(tabs.listings().empty());
  const auto& equipment = realm().content().tables().equipment();
  const EquipRow* shown = equipment.equip(tabs.listings()[0]["equip_id"].toInt());
  ASSERT_NE(shown, nullptr);
  const int level = shown->level;

  // An orange piece of the level shown, in the second player's bag, put up for sale.
  int equipId = 0;
  for (const EquipRow& row : equipment.equipment()) {
    if (row.class_ == AuctionTabs::kSaleClass && row.level == level) {
      equipId = row.id;
      break;
    }
  }
  ASSERT_GT(equipId, 0) << "an orange piece of level " << level;
  int64_t piece = 0;
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("INSERT INTO equips (guid, equip_id) VALUES (?, ?)")
        .with(birch.guid(), equipId)
        .run();
    piece = context.store.lastInsertId();
  });
  const Value listed = birch.on("auction.sell", Value{{"id", piece}, {"price", 300}});
  const int64_t listing = listed["id"].integer();
  const auto shows = [&] {
    for (const Value& row : tabs.listings().items()) {
      if (row["id"].integer() == listing) return true;
    }
    return false;
  };
  awaitOneHeartbeat(shows, "the new listing on the open page");

  // Bought from the open page; the seller's letter carries the price.
  const auto& rows = tabs.listings().items();
  const size_t at = static_cast<size_t>(
      std::find_if(rows.begin(), rows.end(),
                   [&](const Value& row) { return row["id"].integer() == listing; }) -
      rows.begin());
  const int64_t stone = role().getStone();
  const int64_t letters = count("SELECT COUNT(*) FROM mails WHERE guid = ?", birch.guid());
  tapInRow(at, "btnBuyAc");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the purchase question");
  tap("btnOk");
  dismissTip();
  settle();
  EXPECT_EQ(role().getStone(), stone - 300);
  EXPECT_EQ(birch.on("mail.getList")["list"].size(), static_cast<size_t>(letters + 1))
      << "the seller's letter";
  EXPECT_EQ(count("SELECT COUNT(*) FROM auction_listings WHERE id = ?", listing), 0);
}

TEST_F(TwoPlayersJourney, ALetterThatArrivesWhileTheMailboxIsOpenJoinsIt) {
  meetTheOtherPlayer();
  OtherPlayer birch(realm(), "birch");
  // A piece of the first player's already at the auction house.
  const EquipRow& piece =
      *std::find_if(realm().content().tables().equipment().equipment().begin(),
                    realm().content().tables().equipment().equipment().end(),
                    [](const EquipRow& row) { return row.class_ == AuctionTabs::kSaleClass; });
  int64_t listing = 0;
  realm().transact([&](realm::CommandContext& context) {
    context.store
        .prepare(
            "INSERT INTO auction_listings (seller, realm, equip_id, equip_enchant, equip_stage, "
            "equip_type, level, price_stone, expire_stamp, bot) "
            "VALUES (?, 1, ?, '', 0, ?, ?, 400, ?, 0)")
        .with(role().getGUID(), piece.id, piece.type, piece.level, context.now() + 86400)
        .run();
    listing = context.store.lastInsertId();
  });

  tap("btnMail");
  stepUntil([this] { return screen("MailView") != nullptr; }, 60, "the mailbox");
  settle();
  auto* mailbox = dynamic_cast<MailView*>(screen("MailView"));
  const size_t before = mailbox->shownMails();
  birch.on("auction.buy", Value{{"id", listing}});
  awaitOneHeartbeat([&] { return mailbox->shownMails() == before + 1; },
                    "the seller's letter in the open mailbox");
  EXPECT_FALSE(showing("LoadingView")) << "the letter came quietly";
}

}  // namespace
}  // namespace hm::test

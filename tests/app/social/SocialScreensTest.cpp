// The social screens on the real realm: which officer buttons a member's row offers, how long
// ago a member was seen, the chat's tabs and its empty line, and the guild log's times.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/proxys/social/MailProxy.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/guild/GuildLogView.h"
#include "app/views/guild/GuildMemberListView.h"
#include "app/views/guild/GuildView.h"
#include "app/views/social/ChatroomView.h"
#include "app/views/social/MailDetailView.h"
#include "app/views/social/SocietyView.h"
#include "base/Clock.h"
#include "base/SearchPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class SocialScreensTest : public ServiceTest {};

TEST(GuildMemberActions, FollowTheOwnTitleAndTheMembers) {
  struct Case {
    int own, theirs;
    bool kick, demote, promote;
  };
  const Case cases[] = {
      {1, 1, false, false, false}, {1, 2, true, true, false},   {1, 3, true, true, true},
      {1, 4, true, false, true},   {2, 1, false, false, false}, {2, 2, false, false, false},
      {2, 3, true, true, false},   {2, 4, true, false, true},   {3, 4, true, false, true},
      {4, 4, false, false, false},
  };
  for (const Case& c : cases) {
    const auto actions = GuildMemberListView::actionsFor(c.own, c.theirs);
    EXPECT_EQ(actions.kick, c.kick) << c.own << " on " << c.theirs;
    EXPECT_EQ(actions.demote, c.demote) << c.own << " on " << c.theirs;
    EXPECT_EQ(actions.promote, c.promote) << c.own << " on " << c.theirs;
  }
}

TEST(SocietyRows, AFallenCaptainKeepsOneLamentForItsDeath) {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN"});
  TextTables texts;
  ASSERT_TRUE(texts.load(paths));
  const Value& laments = texts.entry(TextTable::Msg, "ASSOCIATION_DIE");
  ASSERT_GE(laments.size(), 2u);
  std::set<std::string> seen;
  for (int64_t death = 1000; death < 1040; ++death) {
    const Value captain{{"idx", 2}, {"quest_id", 5}, {"die_stamp", death}};
    const std::string line = SocietyView::fallenLine(texts, captain);
    EXPECT_EQ(line, SocietyView::fallenLine(texts, captain)) << "the same death, the same line";
    bool known = false;
    for (const Value& lament : laments.items()) known = known || lament.text() == line;
    EXPECT_TRUE(known) << line;
    seen.insert(line);
  }
  EXPECT_GT(seen.size(), 1u) << "deaths draw different laments";
}

TEST_F(SocialScreensTest, AMemberWasSeenMinutesHoursOrDaysAgo) {
  signInAndLoad();
  auto* list = dynamic_cast<GuildMemberListView*>(app().showModal("GuildMemberListView"));
  ASSERT_NE(list, nullptr);
  answer();
  const int64_t now = app().config().now();
  EXPECT_EQ(list->lastLoginText(now - int64_t{30} * 60), "刚刚在线");
  EXPECT_EQ(list->lastLoginText(now - int64_t{5 * 60 + 20} * 60), "5小时前在线");
  EXPECT_EQ(list->lastLoginText(now - int64_t{50} * 3600), "2天前在线");
}

TEST_F(SocialScreensTest, ChatOpensOnTheWorldAndAnEmptyLineIsNotSent) {
  signInAndLoad();
  auto& chat = app().sharedProxy<ChatroomProxy>();
  chat.read2(
      Value{{"retval", Value::list({Value{{"channel", 1}, {"name", "甲"}, {"content", "早"}},
                                    Value{{"channel", 2}, {"name", "乙"}, {"content", "团"}}})},
            {"index", 3}});
  auto* view = dynamic_cast<ChatroomView*>(app().showModal("ChatroomView"));
  ASSERT_NE(view, nullptr);
  step(2);
  EXPECT_EQ(view->channel(), 1);
  EXPECT_EQ(view->shownLines(), 1u);
  EXPECT_FALSE(view->widget<Button>("btnChannel2")->enabled()) << "no guild, no guild tab";

  // A guild line arriving now stays in the service until its tab is chosen.
  chat.read2(
      Value{{"retval", Value::list({Value{{"channel", 2}, {"name", "丙"}, {"content", "x"}}})},
            {"index", 4}});
  EXPECT_EQ(view->shownLines(), 1u);
  view->selectChannel(2);
  EXPECT_EQ(view->shownLines(), 2u);
  view->selectChannel(2);
  EXPECT_EQ(view->shownLines(), 2u) << "the selected tab again neither clears nor reloads";

  auto said = record<ChatroomSaySuccess>(chat);
  tap("btn_send");
  EXPECT_EQ(takeTip(), "说话内容为空！");
  answer();
  EXPECT_TRUE(said->empty());
}

// Rows of 42: the list is as tall as its lines up to 430, then scrolls; a long line keeps
// to its row in a smaller hand.
TEST_F(SocialScreensTest, TheChatListGrowsByRowsOf42UpTo430) {
  signInAndLoad();
  auto& chat = app().sharedProxy<ChatroomProxy>();
  auto* view = dynamic_cast<ChatroomView*>(app().showModal("ChatroomView"));
  ASSERT_NE(view, nullptr);
  step(2);
  auto* list = view->widget<TableView>("svChatroom");
  const struct {
    int lines;
    float height;
  } cases[] = {{1, 42}, {10, 420}, {11, 430}, {30, 430}};
  int index = 10;
  for (const auto& c : cases) {
    Value lines = Value::list();
    while (static_cast<int>(view->shownLines()) + static_cast<int>(lines.size()) < c.lines) {
      lines.push(Value{{"channel", 1}, {"name", "甲"}, {"content", std::string(40 * 3, 'x')}});
    }
    chat.read2(Value{{"retval", std::move(lines)}, {"index", ++index}});
    step();
    EXPECT_EQ(list->contentSize().height, c.height) << c.lines << " lines";
  }
  const std::string longLine(120, 'w');
  chat.read2(
      Value{{"retval", Value::list({Value{{"channel", 1}, {"name", "乙"}, {"content", longLine}}})},
            {"index", ++index}});
  step(2);
  int found = 0;
  const std::function<void(const Node&)> walk = [&](const Node& node) {
    for (const auto& child : node.children()) {
      const auto* text = dynamic_cast<const Text*>(child.get());
      if (text && text->name() == "lblDesc" && text->text() == "乙:" + longLine) {
        ++found;
        EXPECT_LE(text->contentSize().height, ChatroomView::kRowHeight);
      }
      walk(*child);
    }
  };
  walk(*list);
  EXPECT_GE(found, 1);
}

// The attachment panel holds its first row in its own height; each further row adds 100
// points, and the heading its height.
TEST_F(SocialScreensTest, TheMailAttachmentPanelGrowsByARowAndItsHeading) {
  signInAndLoad();
  auto& mails = app().sharedProxy<MailProxy>();
  for (const char* reward : {"3 1 100", "3 1 100,3 2 5,1 2002 1,1 2003 1"}) {
    SCOPED_TRACE(reward);
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("UPDATE mails SET reward = ?, got = 0 WHERE guid = ?")
          .with(std::string(reward), role().getGUID())
          .run();
    });
    mails.getList();
    answer();
    ASSERT_TRUE(mails.mails() && !mails.mails()->empty());
    const int64_t id = mails.mails()->front().getId();
    ViewBase* detail = app().showModal("MailDetailView", Value{{"id", id}});
    step(2);
    std::unique_ptr<ViewBase> fresh = app().createView("MailDetailView");
    const float layout = fresh->widget("pnlAccessory")->contentSize().height;
    const float heading = detail->widget("img_str_add")->contentSize().height;
    const int rows = std::string(reward).find(',') == std::string::npos ? 1 : 2;
    EXPECT_EQ(detail->widget("pnlAccessory")->contentSize().height,
              layout + MailDetailView::kRowStep * static_cast<float>(rows - 1) + heading);
    detail->close();
    step();
  }
}

TEST_F(SocialScreensTest, TheGuildLogShowsTimesOfDayInTheDevicesZone) {
  signInAndLoad();
  auto* log = dynamic_cast<GuildLogView*>(app().showModal("GuildLogView"));
  ASSERT_NE(log, nullptr);
  const int64_t midnight = app().context().clock().localMidnight(app().config().now());
  const Value list = Value::list(
      {Value{{"stamp", midnight - 3600 + 5}, {"type", 2}, {"str", "北辰"}},
       Value{{"stamp", midnight + int64_t{9} * 3600 + 61}, {"type", 8}, {"str", "新会"}}});
  EXPECT_EQ(log->logText(list), "23:00:05 北辰加入了军团\n09:01:01 军团更名为新会\n");
}

}  // namespace
}  // namespace hm::test

namespace hm::test {
namespace {

// The lobby shows the guild list the service holds at once, even an empty one (a search
// that found nothing); only a service that has no list yet asks for one.
TEST_F(SocialScreensTest, TheLobbyAsksForTheGuildListOnlyWhenItHasNone) {
  signInAndLoad();
  auto loaded = service<GuildProxy>();
  loaded->getList("没有这个军团");
  answer();
  ASSERT_TRUE(loaded->hasList());
  ASSERT_TRUE(loaded->list().empty());
  const size_t sent = link().sentCount();
  auto* lobby = app().showModal<GuildView>({.proxy = loaded});
  answer();
  EXPECT_EQ(link().sentCount(), sent) << "the list at hand is shown, empty as it is";
  EXPECT_EQ(lobby->shownGuilds(), 0u);
  lobby->close();
  step(2);

  auto fresh = service<GuildProxy>();
  ASSERT_FALSE(fresh->hasList());
  lobby = app().showModal<GuildView>({.proxy = fresh});
  answer();
  EXPECT_EQ(link().sentCount(), sent + 1);
  EXPECT_GT(lobby->shownGuilds(), 0u) << "the realm's bots lead guilds";
}

// Back from a guild boss fight, the home screen reopens the windows its list names in order,
// up to the boss: that entry asks for fresh figures, shows the activities and ends the walk.
TEST_F(SocialScreensTest, TheHomeScreenReopensWindowsUpToTheBoss) {
  signInAndLoad();
  auto guild = service<GuildProxy>();
  guild->createGuild("炉边会", 1);
  answer();
  guild->getInfo();
  answer();
  ASSERT_TRUE(guild->guild());
  Value windows = Value::list();
  windows.push(Value{{"window", "ShopView"}});
  windows.push(Value{{"window", "GuildBossView"}, {"data", 1}});
  windows.push(Value{{"window", "InnView"}});
  GuildDetailView* home = GuildDetailView::open(app(), guild, windows);
  ASSERT_NE(home, nullptr);
  step(3);
  answer();
  EXPECT_NE(screen("ShopView"), nullptr);
  EXPECT_NE(screen("GuildBossView"), nullptr) << "opened on the boss figures' reply";
  EXPECT_EQ(screen("InnView"), nullptr) << "the walk ends at the boss";
  EXPECT_EQ(home->tab(), 5);
}

class SocialRefusalsTest : public ServiceTest {};

// The realm's refusal is shown; the lobby stays on its founding tab with the name typed, and
// no diamonds are spent.
TEST_F(SocialRefusalsTest, ARefusedFoundingLeavesTheLobbyAsItWas) {
  signInAndLoad();
  auto* lobby = app().showModal<GuildView>({.proxy = app().createProxy<GuildProxy>()});
  answer();
  const int64_t stone = role().getStone();
  tap("btnPage2");
  type("tfName", "风语者");  // a bots' guild already has it
  tap("btnCreate");
  EXPECT_EQ(takeTip(), "该军团名已被使用");
  EXPECT_EQ(screen("GuildView"), lobby);
  EXPECT_EQ(lobby->tab(), 2);
  EXPECT_EQ(textOf("tfName"), "风语者");
  EXPECT_EQ(role().getStone(), stone);
  EXPECT_EQ(stored("stone"), stone);
}

// A line refused by the realm stays in the field to be sent again.
TEST_F(SocialRefusalsTest, ARefusedChatLineStaysInTheField) {
  signInAndLoad();
  auto* chat = dynamic_cast<ChatroomView*>(app().showModal("ChatroomView"));
  ASSERT_NE(chat, nullptr);
  answer();
  type("tf_text", "   ");
  tap("btn_send");
  EXPECT_EQ(takeTip(), "说话内容为空！");
  EXPECT_EQ(textOf("tf_text"), "   ");
}

}  // namespace
}  // namespace hm::test

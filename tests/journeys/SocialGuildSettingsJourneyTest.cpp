// A guild's leader edits the guild through the officer menu against the real local realm: the
// notices and the join level are saved and the dialogs stay open on their tips, the icon and
// the name change under the settings dialog (the name for its diamonds, after a question),
// the log tells what happened, and a dismissal asked for first leaves the player in no guild.
#include <gtest/gtest.h>

#include "SocialJourney.h"

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/social/SocialRows.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class SocialGuildSettingsJourney : public SocialJourney {
 protected:
  // From the home screen's manage button, one of the officer menu's dialogs.
  void openOfficerDialog(std::string_view button, const char* dialog) {
    tap("btnManage");
    stepUntil([this] { return screen("GuildManageView") != nullptr; }, 60, "the officer menu");
    tap(button);
    stepUntil([this, dialog] { return screen(dialog) != nullptr; }, 60, dialog);
    settle();
  }
  std::string detail(const char* label) const {
    return guildHome()->widget("pnlDetail")->find<Text>(label)->text();
  }
  std::string guildText(const char* column, int64_t guild) {
    std::string value;
    realm().transact([&](realm::CommandContext& context) {
      auto st =
          context.store.prepare("SELECT " + std::string(column) + " FROM guilds WHERE id = ?");
      st.with(guild);
      if (st.step()) value = st.text(0);
    });
    return value;
  }
  // The tip on screen, closed; "" when none shows.
  std::string takeTip() {
    stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the tip");
    std::string text = screen("AlertView")->widget<Text>("lblText")->text();
    screen("AlertView")->close();
    step(2);
    return text;
  }
  void confirmAlert() {
    stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the question");
    tap(screen("AlertView")->widget("btnOk"));
    settle();
  }
  void tapPlus(const char* dialog) {
    const Rect box = screen(dialog)->widget("stpLevel")->worldBounds();
    touchAt({box.x + box.width - 8, box.y + box.height / 2});
  }
};

TEST_F(SocialGuildSettingsJourney, TheLeaderEditsTheGuildReadsItsLogAndDismissesIt) {
  signInToHub();
  const int64_t guild = foundGuild("炉边会");
  ASSERT_GT(guild, 0);
  const TextTables& texts = app().texts();

  // The notices: saved by the realm and shown on the home screen; the editor stays open.
  openOfficerDialog("btnModify", "GuildModifyView");
  type("tfNotice1", "明晚八点集合");
  type("tfNotice2", "一起打首领");
  tap("btnSave");
  EXPECT_EQ(takeTip(), texts.msg("GUILD_MODIFY_SUCCESS"));
  EXPECT_NE(screen("GuildModifyView"), nullptr);
  EXPECT_EQ(guildText("notice1", guild), "明晚八点集合");
  EXPECT_EQ(guildText("notice2", guild), "一起打首领");
  EXPECT_EQ(detail("lblNotice"), "明晚八点集合");
  EXPECT_EQ(detail("lblNotice1"), "一起打首领");
  screen("GuildModifyView")->close();
  step(2);

  // The join level: two steps up from the one shown, saved as shown.
  openOfficerDialog("btnSetup", "GuildSetupView");
  const int64_t level = toInteger(textOf("lblNumber"), 0);
  ASSERT_GE(level, 1);
  tapPlus("GuildSetupView");
  tapPlus("GuildSetupView");
  EXPECT_EQ(textOf("lblNumber"), std::to_string(level + 2));
  tap("btnSave");
  EXPECT_EQ(takeTip(), texts.msg("GUILD_SETUP_SUCCESS"));
  EXPECT_EQ(realmNumber("SELECT req_level FROM guilds WHERE id = ?", guild), level + 2);

  // The icon picker over the settings closes once the realm took the third icon; both the
  // settings and the home screen show it.
  tap("btnModifyIcon");
  stepUntil([this] { return screen("GuildChangeIconView") != nullptr; }, 60, "the icon picker");
  settle();
  touchCell(screen("GuildChangeIconView")->widget<TableView>("svItems")->cellAt(2));
  stepUntil([this] { return screen("GuildChangeIconView") == nullptr; }, 60, "the picker to close");
  EXPECT_EQ(realmNumber("SELECT icon FROM guilds WHERE id = ?", guild), 3);
  const std::string third = SocialRows::guildIcon(3, app().config().data()["guild_icon"].integer());
  EXPECT_EQ(screen("GuildSetupView")->widget<ImageView>("imgIcon")->picture(), third);
  EXPECT_EQ(guildHome()->widget("pnlDetail")->find<ImageView>("imgIcon")->picture(), third);

  // A rename costs its diamonds after a question, and shows on both screens.
  const int64_t stone = role().getStone();
  const int64_t price = app().config().data()["guild_change_name"].integer();
  tap("btnModifyName");
  stepUntil([this] { return screen("GuildChangeNameView") != nullptr; }, 60, "the rename");
  type("lblName", "火炉会");
  tap(screen("GuildChangeNameView")->widget("btnOk"));
  confirmAlert();
  stepUntil([this] { return screen("GuildChangeNameView") == nullptr; }, 60, "the rename to close");
  EXPECT_EQ(role().getStone(), stone - price);
  EXPECT_EQ(realmNumber("SELECT stone FROM roles WHERE guid = ?", role().getGUID()), stone - price);
  EXPECT_EQ(guildText("guild_name", guild), "火炉会");
  EXPECT_EQ(screen("GuildSetupView")->widget<Text>("lblName")->text(), "火炉会");
  EXPECT_EQ(detail("lblName"), "火炉会");
  screen("GuildSetupView")->close();
  step(2);

  // The log names the founder and the new name.
  tap("btnLog");
  stepUntil([this] { return screen("GuildLogView") != nullptr; }, 60, "the log");
  settle();
  const std::string log = screen("GuildLogView")->widget<Text>("lblLog")->text();
  EXPECT_NE(log.find(role().getCharName()), std::string::npos) << log;
  EXPECT_NE(log.find("火炉会"), std::string::npos) << log;
  screen("GuildLogView")->close();
  step(2);

  // Dismissing asks first; then the home screen closes and the player is in no guild.
  openOfficerDialog("btnDismiss", "AlertView");
  tap(screen("AlertView")->widget("btnOk"));
  settle();
  stepUntil([this] { return guildHome() == nullptr; }, 60, "the home screen to close");
  EXPECT_EQ(screen("GuildManageView"), nullptr);
  EXPECT_EQ(role().record()["guild_id"].integer(), 0);
  EXPECT_EQ(realmNumber("SELECT COUNT(*) FROM guild_members WHERE guid = ?", role().getGUID()), 0);
}

}  // namespace
}  // namespace hm::test

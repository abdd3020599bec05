/*
 * Lists the guild's members for its officers and offers kick, demote and promote where the titles
 * allow it. The rows are drawn from shown_, a copy of the service's members taken at each refresh.
 * Replies then change that copy in place: a kick removes one entry and a title change copies the
 * new titles over, each followed by a reload. The buttons only send requests, so a row stays
 * unchanged until the reply arrives.
 */
#include "app/views/guild/GuildMemberListView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/social/SocialRows.h"
#include "base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(GuildMemberListView);

namespace {
constexpr int kLowestTitle = 4;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
}  // namespace

// A smaller number is a higher title, and only members strictly below the player can be acted on,
// which also rules out the player's own row. For a player of title 2, a member of title 3 can be
// kicked and demoted but not promoted, and one of title 4 can be kicked and promoted. For title 1,
// promotion starts at members of title 3.
GuildMemberListView::Actions GuildMemberListView::actionsFor(int own, int theirs) {
  Actions actions;
  if (theirs <= own) return actions;
  actions.kick = true;
  actions.demote = theirs < kLowestTitle;
  actions.promote = own == 2 ? theirs > 3 : theirs > 2;
  return actions;
}

// Works in seconds and rounds down: 3599 gives the BEFORE text, 7199 gives 1 hour and 90000 gives
// 1 day. A sign-in later than the server's now gives a negative value and also falls under BEFORE.
std::string GuildMemberListView::lastLoginText(int64_t lastLogin) const {
  const int64_t elapsed = config().now() - lastLogin;
  if (elapsed < kHour) return texts().tip("BEFORE");
  if (elapsed < kDay) return std::to_string(elapsed / kHour) + texts().tip("HOURS_AGO");
  return std::to_string(elapsed / kDay) + texts().tip("DAY_AGO");
}

void GuildMemberListView::onCreate() {
  createUILayer("guild/guildMemberListView");
  onTap("btnClose", [this] { close(); });
  table_ = SocialRows::bind(
      *this, "svItems", "templatePanel", [this] { return shown_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, shown_[i]); });
}

void GuildMemberListView::onGuild() {
  listen(guild(), [this](const GuildTitleUpSuccess&) { retitle(); });
  listen(guild(), [this](const GuildTitleDownSuccess&) { retitle(); });
  listen(guild(), [this](const GuildKickSuccess& kicked) {
    // The reply names the kicked player, so the entry is found by id and not by the row tapped,
    // whose position may have changed meanwhile. An id that is not listed removes nothing.
    const int64_t guid = kicked.retval["d_guid"].integer();
    auto found = std::find_if(shown_.begin(), shown_.end(),
                              [guid](const GuildMember& m) { return m.player.id == guid; });
    if (found != shown_.end()) shown_.erase(found);
    table_->reload();
  });
}

void GuildMemberListView::refresh() {
  shown_ = guild().members();
  table_->reload(false);
}

// The service has written the new titles into its rows, for a promotion possibly into two.
void GuildMemberListView::retitle() {
  // Matches by player id and copies only the title, so the rows keep their order. A shown member
  // the service does not have keeps the old title.
  for (GuildMember& shown : shown_) {
    for (const GuildMember& kept : guild().members()) {
      if (kept.player.id == shown.player.id) shown.title = kept.title;
    }
  }
  table_->reload();
}

void GuildMemberListView::fillRow(Widget& row, const GuildMember& member) {
  row.find<Text>("lblName")->setText(member.player.charName);
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {member.player.level}));
  row.find<Text>("lblPower")->setText(std::to_string(member.player.power));
  row.find<Text>("lblTitle")
      ->setText(
          texts().listItem(TextTable::Tips, "GUILD_TITLE", static_cast<size_t>(member.title)));
  row.find<Text>("lblLoginTime")->setText(lastLoginText(member.lastLogin));
  SocialRows::showPortrait(role().data(), row, member.player.head, member.player.frame);

  // Without a guild record the player counts as the lowest title, so no member of title 1 to 4
  // gets a button.
  const int own = guild().guild() ? guild().guild()->title : kLowestTitle;
  const Actions actions = actionsFor(own, member.title);
  auto* kick = row.find<Button>("btnKick");
  auto* down = row.find<Button>("btnDown");
  auto* up = row.find<Button>("btnUp");
  kick->setVisible(actions.kick);
  down->setVisible(actions.demote);
  up->setVisible(actions.promote);
  const int64_t guid = member.player.id;
  up->onTap([this, guid, up] { guild().titleUp(guid, up); });
  down->onTap([this, guid, down] { guild().titleDown(guid, down); });
  // The handler keeps its own copy because `member` refers into shown_, whose entries move or
  // vanish when a kick or a refresh changes the list. The other two handlers need only the id.
  const GuildMember copy = member;
  kick->onTap([this, copy, kick] { confirmKick(copy, kick); });
}

void GuildMemberListView::confirmKick(const GuildMember& member, Widget* button) {
  const int64_t guid = member.player.id;
  app().showAlert(
      {.text = formatText(texts().msg("GUILD_KICK_CONFIRM_TEXT"), {member.player.charName}),
       .callback =
           [self = WeakNode<GuildMemberListView>(this), guid, button](bool ok) {
             // The list may have been closed while the alert was open; the weak reference then
             // yields null and no kick is sent.
             GuildMemberListView* view = self.get();
             if (!ok || !view) return;
             view->guild().kick(guid, button);
           },
       .btnOk = {.title = texts().msg("GUILD_BUTTON_KICK_TEXT")},
       .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_CANCEL")}});
}

}  // namespace hm

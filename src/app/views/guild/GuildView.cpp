/*
 * Runs the guild lobby on one GuildProxy: buttons send requests through it, and the listeners set
 * up in take() turn its replies into list_ and icon_ and redraw. The two update() overloads are
 * the ways in. The one opened by name asks for the player's guild first and keeps the panel hidden
 * until the answer, while the one given a proxy shows the list tab at once. Whichever stores
 * proxy_ first wins, since both return early once it is set.
 */
#include "app/views/guild/GuildView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildChangeIconView.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/social/SocialRows.h"
#include "base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(GuildView);

void GuildView::onCreate() {
  createUILayer("guild/guildView");
  onTap("btnClose", [this] { close(); });
  for (int tab : {1, 2}) {
    onTap("btnPage" + std::to_string(tab), [this, tab] { showTab(tab); });
  }
  // Both callbacks read list_ when the table asks, so a change to list_ has to be followed by
  // table_->reload() or the rows and their count disagree.
  table_ = SocialRows::bind(
      *this, "svItems", "templatePanel", [this] { return list_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, list_[i]); });
  onTap("btnSearch", [this] {
    if (proxy_) proxy_->getList(widget<TextField>("lblInput")->text());
  });
  onTap("btnModifyIcon", [this] {
    if (proxy_) app().showModal<GuildChangeIconView>({.proxy = proxy_, .create = true});
  });
  onTap("btnCreate", [this] { found(); });
  widget<Text>("lblStone")
      ->setText(formatText(texts().msg("GUILD_BUTTON_CREATE_TEXT"),
                           {config().data()["create_guild_consume_stone"].integer()}));
  // Hidden until a guild reply or a handed-over proxy decides that the lobby is wanted; the
  // failure listener also reads this flag.
  widget("guildPanel")->setVisible(false);
}

// Opened by name (the hub): the player's guild decides which screen shows.
void GuildView::update(const Value& data) {
  if (proxy_) return;
  if (data["window_list"].present()) windows_ = data["window_list"];
  auto proxy = app().createProxy<GuildProxy>();
  // Registered before getInfo() is sent, so the reply cannot be missed. proxy_ is still null here,
  // but take() has set it by the time the reply runs this.
  listen(proxy, [this](const GuildGetInfoSuccess& info) {
    if (info.guild) {
      GuildDetailView::open(app(), proxy_, windows_);
      close();
      return;
    }
    widget("guildPanel")->setVisible(true);
    // tab_ is 0 until a tab is first shown, so a later reply without a guild leaves the player's
    // current tab alone.
    if (tab_ == 0) showTab(1);
  });
  // Nothing is shown until the guild is known: a load that fails leaves no blank screen.
  listen(proxy, [this](const GuildGetInfoFailed&) {
    if (!widget("guildPanel")->visible()) close();
  });
  // Accepted by a guild meanwhile (the heartbeat's alert says so): the lobby gives way to the
  // guild's own screen.
  if (auto* heartbeat = HeartBeatProxy::ofSignedIn(app())) {
    // Asking for the info again sends the change through the same success listener, which alone
    // opens the guild screen here.
    listen(*heartbeat, [this](const GuildStatusChanged& change) {
      if (change.inGuild() && proxy_) proxy_->getInfo();
    });
  }
  take(proxy);
  proxy_->getInfo();
}

void GuildView::update(const Params& params) {
  if (proxy_ || !params.proxy) return;
  take(params.proxy);
  widget("guildPanel")->setVisible(true);
  showTab(1);
}

// The argument is moved from on the first line, so everything after it has to go through proxy_.
void GuildView::take(std::shared_ptr<GuildProxy> proxy) {
  proxy_ = std::move(proxy);
  hold(proxy_);
  listen(*proxy_, [this](const GuildGetListSuccess&) {
    list_ = proxy_->list();
    table_->reload(false);
  });
  listen(*proxy_,
         [this](const GuildApplySuccess&) { app().showTips(texts().msg("GUILD_APPLY_SUCCESS")); });
  // The picker opened by btnModifyIcon answers with this event; icon_ is kept for found() to send.
  listen(*proxy_, [this](const GuildChangeIconByCreate& chosen) {
    icon_ = chosen.icon;
    widget("pnlCreate")
        ->find<ImageView>("imgIcon")
        ->setPicture(SocialRows::guildIcon(icon_, config().data()["guild_icon"].integer()));
  });
  listen(*proxy_, [this](const GuildCreateSuccess&) { proxy_->getInfo(); });
}

void GuildView::showTab(int tab) {
  tab_ = tab;
  SocialRows::markTabs(*widget("guildPanel"), "btnPage", "lblDesc", 2, tab);
  widget("pnlList")->setVisible(tab == 1);
  widget("pnlCreate")->setVisible(tab == 2);
  if (tab == 1) showList();
}

void GuildView::showList() {
  if (!proxy_) return;
  // A list the realm already sent, even an empty one, is shown without asking again.
  if (!proxy_->hasList()) {
    // The reply comes back to the GuildGetListSuccess listener in take(), which fills list_ and
    // reloads the table.
    proxy_->getList();
    return;
  }
  list_ = proxy_->list();
  table_->reload(false);
}

void GuildView::fillRow(Widget& row, const GuildListRow& guild) {
  SocialRows::showGuild(role().data(), row, guild, config().data()["guild_icon"].integer());
  auto* apply = row.find<Button>("btnApplay");
  // The id is copied because `guild` refers into list_, which the next list reply replaces while
  // the row's button still holds this callback.
  const int64_t id = guild.id;
  apply->onTap([this, id, apply] { proxy_->apply(id, apply); });
}

// The price is the server's to check: the reply's resource change lowers the diamonds.
void GuildView::found() {
  const std::string name = widget<TextField>("tfName")->text();
  if (name.empty()) return app().showTips(texts().msg("GUILD_NAME_IS_NULL"));
  if (proxy_) proxy_->createGuild(name, icon_);
}

}  // namespace hm

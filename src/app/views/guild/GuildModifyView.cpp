/*
 * Loads the guild's two notices into text fields and sends both together on save. Each refresh
 * writes the record's notices over the fields, replacing unsaved typing, and a successful save
 * only shows a tip.
 */
#include "app/views/guild/GuildModifyView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/proxys/social/GuildProxy.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(GuildModifyView);

void GuildModifyView::onCreate() {
  createUILayer("guild/guildModifyView");
  onTap("btnClose", [this] { close(); });
  onTap("btnSave", [this] {
    if (!hasGuild()) return;
    guild().modify(widget<Button>("btnSave"), widget<TextField>("tfNotice1")->text(),
                   widget<TextField>("tfNotice2")->text());
  });
}

void GuildModifyView::onGuild() {
  listen(guild(), [this](const GuildModifySuccess&) {
    app().showTips(texts().msg("GUILD_MODIFY_SUCCESS"));
  });
}

void GuildModifyView::refresh() {
  // Without a guild record the fields keep what they hold.
  if (const auto& record = guild().guild()) {
    widget<TextField>("tfNotice1")->setText(record->notice1);
    widget<TextField>("tfNotice2")->setText(record->notice2);
  }
}

}  // namespace hm

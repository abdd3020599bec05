#include "app/views/guild/GuildChangeIconView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"

namespace hm {

HM_REGISTER_SCREEN(GuildChangeIconView);

void GuildChangeIconView::onCreate() {
  createUILayer("guild/guildChangeIconView");
  onTap("btnClose", [this] { close(); });
  table_ = SocialRows::bind(
      *this, "svItems", "pnlHeadTemplate",
      [this] { return static_cast<size_t>(std::max<int64_t>(iconCount(), 0)); },
      [this](Widget& cell, size_t i) {
        cell.find<ImageView>("imgHead")->setPicture(
            SocialRows::guildIcon(static_cast<int64_t>(i) + 1, iconCount()));
      });
  table_->setCellsAcross(kColumns);
  table_->onCellTouched([this](TableCell& cell) { pick(static_cast<int>(cell.index()) + 1); });
}

int64_t GuildChangeIconView::iconCount() const {
  return config().data()["guild_icon"].integer();
}

void GuildChangeIconView::onGuild() {
  listen(guild(), [this](const GuildChangeIconSuccess&) { close(); });
}

void GuildChangeIconView::refresh() {
  table_->reload(false);
}

// The current icon is not marked: picking it again is sent all the same.
void GuildChangeIconView::pick(int icon) {
  if (!hasGuild() || icon < 1 || icon > iconCount()) return;
  if (params().create) {
    guild().dispatch(GuildChangeIconByCreate{icon});
    close();
    return;
  }
  guild().changeIcon(icon);
}

}  // namespace hm

#include "app/views/guild/GuildApplyListView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(GuildApplyListView);

void GuildApplyListView::onCreate() {
  createUILayer("guild/guildApplyListView");
  onTap("btnClose", [this] { close(); });
  table_ = SocialRows::bind(
      *this, "svItems", "templatePanel", [this] { return shown_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, shown_[i]); });
}

void GuildApplyListView::onGuild() {
  listen(guild(), [this](const GuildApplyAgreeSuccess& agreed) {
    removeHandled(agreed.retval);
    showCount();
  });
  listen(guild(),
         [this](const GuildApplyRejectSuccess& rejected) { removeHandled(rejected.retval); });
}

void GuildApplyListView::refresh() {
  showCount();
  shown_ = guild().applications();
  widget("lblNullApplyList")->setVisible(shown_.empty());
  table_->reload(false);
}

void GuildApplyListView::showCount() {
  if (const auto& record = guild().guild()) {
    widget<Text>("lblAmount")
        ->setText(std::to_string(record->number) + "/" +
                  std::to_string(SocialRows::memberCap(role().data(), record->talent)));
  }
}

void GuildApplyListView::fillRow(Widget& row, const PlayerSummary& application) {
  row.find<Text>("lblName")->setText(application.charName);
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {application.level}));
  row.find<Text>("lblTitle")->setText({});
  SocialRows::showPortrait(role().data(), row, application.head, application.frame);
  const int64_t id = application.id;
  auto* agree = row.find<Button>("btnAgree");
  auto* refuse = row.find<Button>("btnRefuse");
  agree->onTap([this, id, agree] { guild().agree(id, agree); });
  refuse->onTap([this, id, refuse] { guild().reject(id, refuse); });
}

void GuildApplyListView::removeHandled(const Value& reply) {
  const int64_t id = reply["applyId"].integer();
  auto found = std::find_if(shown_.begin(), shown_.end(),
                            [id](const PlayerSummary& row) { return row.id == id; });
  if (found != shown_.end()) shown_.erase(found);
  widget("lblNullApplyList")->setVisible(shown_.empty());
  table_->reload();
}

}  // namespace hm

/*
 * Edits the guild's join level and leads to the icon and name dialogs. The stepper writes its
 * value into a label, and saving reads the level back from that label. Refresh loads level, name
 * and icon from the record, while a changed icon or name redraws only those two.
 */
#include "app/views/guild/GuildSetupView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildChangeIconView.h"
#include "app/views/guild/GuildChangeNameView.h"
#include "app/views/social/SocialRows.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(GuildSetupView);

void GuildSetupView::onCreate() {
  createUILayer("guild/guildSetupView");
  onTap("btnClose", [this] { close(); });
  stepper_ = widget<Stepper>("stpLevel");
  // The range is set before refresh puts the record's level into the stepper.
  stepper_->setRange(kLowestLevel, kHighestLevel);
  stepper_->onChanged(
      [this](int value) { widget<Text>("lblNumber")->setText(std::to_string(value)); });
  // The label's text is what is sent, so the value shown is the value saved.
  onTap("btnSave", [this] {
    if (hasGuild()) {
      guild().setup(widget<Button>("btnSave"),
                    toInteger(widget<Text>("lblNumber")->text(), kLowestLevel));
    }
  });
  onTap("btnModifyIcon", [this] {
    if (hasGuild()) app().showModal<GuildChangeIconView>({.proxy = params().proxy});
  });
  onTap("btnModifyName", [this] {
    if (hasGuild()) app().showModal<GuildChangeNameView>({.proxy = params().proxy});
  });
}

void GuildSetupView::onGuild() {
  listen(guild(),
         [this](const GuildSetupSuccess&) { app().showTips(texts().msg("GUILD_SETUP_SUCCESS")); });
  // Calls showLook and not refresh, because refresh would put the saved level back over one chosen
  // on the stepper but not yet saved.
  listen(guild(), [this](const GuildChangeIconSuccess&) { showLook(); });
  listen(guild(), [this](const GuildChangeNameSuccess&) { showLook(); });
}

void GuildSetupView::refresh() {
  const auto& record = guild().guild();
  if (!record) return;
  const int level = static_cast<int>(record->reqLevel);
  // The label is written directly as well, so it shows the record's level even if setting the
  // stepper does not report a change.
  widget<Text>("lblNumber")->setText(std::to_string(level));
  stepper_->setValue(level);
  showLook();
}

// Expects the service's record to hold the new name or icon already, as it reads both from there
// and not from the reply.
void GuildSetupView::showLook() {
  const auto& record = guild().guild();
  if (!record) return;
  widget<Text>("lblName")->setText(record->guildName);
  widget<ImageView>("imgIcon")->setPicture(
      SocialRows::guildIcon(record->icon, config().data()["guild_icon"].integer()));
}

}  // namespace hm

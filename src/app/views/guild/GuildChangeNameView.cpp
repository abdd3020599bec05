#include "app/views/guild/GuildChangeNameView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/StringFormator.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/proxys/social/GuildProxy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(GuildChangeNameView);

void GuildChangeNameView::onCreate() {
  createUILayer("guild/guildChangeNameView");
  onTap("btnClose", [this] { close(); });
  onTap("btnOk", [this] { confirm(); });
  widget<Text>("lblPrice")->setText(config().data()["guild_change_name"].text());
}

void GuildChangeNameView::onGuild() {
  listen(guild(), [this](const GuildChangeNameSuccess&) { close(); });
}

void GuildChangeNameView::confirm() {
  const std::string price = config().data()["guild_change_name"].text();
  app().showAlert({.text = StringFormator::format(texts().msg("CHANGE_GUILD_NAME"), {price}),
                   .callback =
                       [self = WeakNode<GuildChangeNameView>(this)](bool ok) {
                         GuildChangeNameView* view = self.get();
                         if (!ok || !view) return;
                         const std::string name = view->widget<TextField>("lblName")->text();
                         if (name.empty()) {
                           return view->app().showTips(view->texts().msg("GUILD_NAME_IS_NULL"));
                         }
                         if (view->hasGuild()) {
                           view->guild().changeName(name, view->widget<Button>("btnOk"));
                         }
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_MODIFY")}});
}

}  // namespace hm

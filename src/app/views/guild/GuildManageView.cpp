/*
 * Runs the officer menu, whose buttons lead to the other guild dialogs or end the membership.
 * Members, notices and settings open at once, while the application list opens only when the
 * service reports the applications loaded. Each dialog opened receives the same shared guild
 * service, so it keeps working after the menu has closed.
 */
#include "app/views/guild/GuildManageView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildApplyListView.h"
#include "app/views/guild/GuildMemberListView.h"
#include "app/views/guild/GuildModifyView.h"
#include "app/views/guild/GuildSetupView.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace hm {

HM_REGISTER_SCREEN(GuildManageView);

void GuildManageView::onCreate() {
  createUILayer("guild/guildManageView");
  onTap("btnClose", [this] { close(); });
  onTap("btnApplyList", [this] {
    // Only sends the request; the listener in onGuild opens the list and closes the menu once the
    // reply is in, so a failed request leaves the menu open.
    if (hasGuild()) guild().getApply(widget<Button>("btnApplyList"));
  });
  // Builds one tap handler for each dialog type. The argument is an empty tag that carries the
  // type, as a generic lambda deduces its types from its arguments. The next dialog is shown
  // before close, while the menu's parameters are still at hand.
  const auto openAndClose = [this](auto tag) {
    using Dialog = typename decltype(tag)::type;
    return [this] {
      if (!hasGuild()) return;
      app().showModal<Dialog>({.proxy = params().proxy});
      close();
    };
  };
  onTap("btnMemberList", openAndClose(std::type_identity<GuildMemberListView>{}));
  onTap("btnModify", openAndClose(std::type_identity<GuildModifyView>{}));
  onTap("btnSetup", openAndClose(std::type_identity<GuildSetupView>{}));
  onTap("btnDismiss", [this] { dismiss(); });
}

void GuildManageView::onGuild() {
  listen(guild(), [this](const GuildApplyGetSuccess&) {
    app().showModal<GuildApplyListView>({.proxy = params().proxy});
    close();
  });
  listen(guild(), [this](const GuildDismissSuccess&) { close(); });
}

void GuildManageView::refresh() {
  // Without a guild record the title is 0, which gives the exit wording and no badge. The badge
  // needs title 1 or 2 and at least one waiting application.
  const int title = guild().guild() ? guild().guild()->title : 0;
  widget<Button>("btnDismiss")
      ->setTitle(texts().msg(title == 1 ? "GUILD_BUTTON_DISMISS_TEXT" : "GUILD_BUTTON_EXIT_TEXT"));
  auto* button = widget<Button>("btnApplyList");
  const bool show = (title == 1 || title == 2) && !guild().applications().empty();
  SocialRows::setBadge(*button, show);
}

// Title 1 is asked to confirm before the guild is dismissed; any other title sends the request to
// quit straight away.
void GuildManageView::dismiss() {
  if (!hasGuild() || !guild().guild()) return;
  if (guild().guild()->title != 1) return guild().quit(widget<Button>("btnDismiss"));
  app().showAlert({.text = texts().msg("GUILD_DISSMISS_CONFIRM_TEXT"),
                   .callback =
                       [self = WeakNode<GuildManageView>(this)](bool ok) {
                         // The alert can be answered after the menu is gone, so the view is
                         // reached through a weak reference and tested first.
                         GuildManageView* view = self.get();
                         if (!ok || !view || !view->hasGuild()) return;
                         view->guild().dismiss(view->widget<Button>("btnDismiss"));
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_DISMISS")},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_CANCEL")}});
}

}  // namespace hm

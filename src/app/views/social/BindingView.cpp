/*
 * Sends a typed invitation code and, once the server accepts it, opens the item popup with the
 * reply and closes itself.
 */
#include "app/views/social/BindingView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/proxys/social/InviteProxy.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(BindingView);

void BindingView::onCreate() {
  createUILayer("social/bindingView");
  onTap("btnClose", [this] { close(); });
  invite_ = app().createProxy<InviteProxy>();
  listen(invite_, [this](const InviteBindingSuccess& bound) {
    app().showModal("GetItemsListView", bound.retval);
    close();
  });
  onTap("btnOk", [this] {
    const std::string code = widget<TextField>("tfCDkey")->text();
    // An empty field is answered with a tip on the spot; no request is sent and the dialog stays
    // open.
    if (code.empty()) return app().showTips(texts().msg("INVITE_INVALID"));
    invite_->binding(code, widget<Button>("btnOk"));
  });
}

}  // namespace hm

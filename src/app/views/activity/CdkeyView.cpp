/*
 * Sends the typed gift code to the server through a CDKeyProxy made for this dialog; onCreate
 * wires the whole exchange, from the tap on "btnOk" to the success reply that closes the view.
 */
#include "app/views/activity/CdkeyView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/proxys/activity/CDKeyProxy.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(CdkeyView);

void CdkeyView::onCreate() {
  createUILayer("activity/cdkeyView");
  cdk_ = app().createProxy<CDKeyProxy>();
  onTap("btnClose", [this] { close(); });
  onTap("btnOk", [this] {
    const std::string code = widget<TextField>("tfCDkey")->text();
    if (code.empty()) {
      app().showTips(texts().msg("CDKEY_IS_INVALID"));
      return;
    }
    cdk_->getCDKey(code);
  });
  listen(cdk_, [this](const CdkeyGetSuccess&) { close(); });
}

}  // namespace hm

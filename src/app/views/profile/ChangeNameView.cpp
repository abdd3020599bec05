/*
 * Lets the player type or draw a name, asks for confirmation at the configured price, then sends
 * the name through the role service. update must supply that service before a confirmed name can
 * go out, and its success event closes the dialog.
 */
#include "app/views/profile/ChangeNameView.h"

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/StringFormator.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/login/RoleProxy.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ChangeNameView);

void ChangeNameView::onCreate() {
  createUILayer("profile/changeNameView");
  onTap("btnClose", [this] { close(); });
  onTap("btnRandom", [this] { widget<TextField>("lblName")->setText(getRandomName()); });
  onTap("btnOk", [this] { confirm(); });
}

void ChangeNameView::update(const Params& params) {
  // The first service stays; later updates are ignored, so the success listener is registered
  // once.
  if (proxy_ || !params.proxy) return;
  proxy_ = params.proxy;
  listen(proxy_, [this](const UpdateNameSuccess&) { close(); });
}

void ChangeNameView::update(const Value& /*data*/) {
  update(Params{.proxy = app().createProxy<RoleProxy>()});
}

std::string ChangeNameView::getRandomName() const {
  const auto& data = role().data();
  if (!data.content) return {};
  const auto& nouns = data.content->profile().nouns();
  const auto& adjectives = data.content->profile().adjectives();
  // An empty list would give pick the range 0 to -1 and an index outside the list.
  if (nouns.empty() || adjectives.empty()) return {};
  // A generator of its own: drawing a name leaves the game's random sequence alone.
  Random names(static_cast<uint64_t>(app().context().clock().nowSeconds()));
  const auto pick = [&names](const std::vector<std::string>& words) {
    return words[static_cast<size_t>(names.between(0, static_cast<int64_t>(words.size()) - 1))];
  };
  // The adjective is drawn in a statement of its own because C++ doesn't fix the order in which
  // the operands of + are evaluated; drawing both in one expression could swap the draws.
  const std::string adjective = pick(adjectives);
  return adjective + pick(nouns);
}

void ChangeNameView::confirm() {
  const std::string price = config().data()["change_name_req"].text();
  app().showAlert({.text = StringFormator::format(texts().msg("CHANGE_ROLE_NAME"), {price}),
                   .callback =
                       [self = WeakNode<ChangeNameView>(this)](bool ok) {
                         // The dialog may be gone by the time the alert is answered, hence the
                         // weak reference. The name is read here, so what counts is the field's
                         // text at the answer, not when the alert opened.
                         ChangeNameView* view = self.get();
                         if (!ok || !view) return;
                         const std::string name = view->widget<TextField>("lblName")->text();
                         if (name.empty())
                           return view->app().showTips(view->texts().msg("ROLE_NAME_IS_NULL"));
                         if (view->proxy_)
                           view->proxy_->updateName(name, view->widget<Button>("btnOk"));
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_MODIFY")}});
}

}  // namespace hm

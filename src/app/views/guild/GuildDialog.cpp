/*
 * Takes up a guild service once and redraws from it on every later update. The data form creates
 * its own service, waits for the guild information and then goes through the parameter form, so
 * both ways of opening share one start.
 */
#include "app/views/guild/GuildDialog.h"

#include "app/frame/AppBase.h"
#include "app/proxys/social/GuildProxy.h"

namespace hm {

void GuildDialog::update(const Params& params) {
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    params_ = params;
    hold(proxy_);
    // The service and parameters are stored first because onGuild reaches them through guild() and
    // params(). Later updates skip this block, so listeners are not added twice.
    onGuild();
  }
  if (proxy_) refresh();
}

void GuildDialog::update(const Value& data) {
  if (proxy_) return;
  auto proxy = app().createProxy<GuildProxy>();
  hold(proxy);
  const bool create = data["type"].text() == "create";
  const Value& info = data["retval"];
  // The listener lives on the service: it must not own it too.
  std::weak_ptr<GuildProxy> weak = proxy;
  listen(*proxy, [this, weak, create, info](const GuildGetInfoSuccess&) {
    if (auto loaded = weak.lock()) update(Params{.proxy = loaded, .create = create, .info = info});
  });
  proxy->getInfo();
}

}  // namespace hm

#pragma once
// The base of the guild's dialogs: each works on the guild service the home screen or the
// lobby hands it, listens to that service while it is open, and redraws from its record.
// Opened by name (the screen launcher), a dialog loads a guild service of its own first.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class GuildProxy;

struct GuildDialogParams {
  std::shared_ptr<GuildProxy> proxy;
  // The icon picker of a guild not founded yet: it only tells the lobby the icon chosen.
  bool create = false;
  // The boss screen's information, the reply that opened it.
  Value info;
};

class GuildDialog : public ViewBase {
 public:
  using Params = GuildDialogParams;

  void update(const Params& params);
  void update(const Value& data) override;

 protected:
  // Once, when the service is taken: the dialog's listeners.
  virtual void onGuild() {}
  // Every opening, and whenever the dialog redraws from the service.
  virtual void refresh() {}

  GuildProxy& guild() const { return *proxy_; }
  bool hasGuild() const { return proxy_ != nullptr; }
  const Params& params() const { return params_; }

 private:
  std::shared_ptr<GuildProxy> proxy_;
  Params params_;
};

}  // namespace hm

#include "app/proxys/guide/NavHelpProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "engine/Director.h"

namespace hm {

HM_REGISTER_SERVICE(NavHelpProxy);

void NavHelpProxy::setData(Value entries) {
  entries_ = std::move(entries);
  next_ = 0;
}

void NavHelpProxy::showNext(ViewBase* current) {
  if (next_ >= entries_.size()) {
    screen_.reset();
    if (current) current->close();
    events().dispatchNamed("BATTLE_VIEW_RESUME");
    return;
  }
  const Value entry = entries_[next_++];
  const std::string viewName = entry["viewName"].text();
  if (viewName == "battleView" || entry["scene"].truthy()) {
    app().enterScene(viewName, entry["data"]);
    return;
  }
  Director::instance().scheduler().nextFrame(lifetime(), [this, entry, viewName] {
    if (ViewBase* open = screen_.get(); open && open->className() == viewName) {
      open->update(entry);
    } else {
      screen_ = app().showModal(viewName, entry, {.opacity = kTransparentBackdrop});
    }
  });
}

void NavHelpProxy::showViewForBattle() {
  events().dispatchNamed("BATTLE_VIEW_PAUSE");
  showNext();
}

}  // namespace hm

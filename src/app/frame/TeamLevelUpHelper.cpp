/*
 * Holds one pending level, the latest one given, until a call to show it takes it.
 */
#include "app/frame/TeamLevelUpHelper.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "engine/Director.h"

namespace hm {

HM_REGISTER_SERVICE(TeamLevelUpHelper);

void TeamLevelUpHelper::enable(int64_t level) {
  level_ = level;
}

void TeamLevelUpHelper::showView(std::function<void()> then) {
  if (!pending()) {
    if (then) then();
    return;
  }
  const int64_t level = level_;
  // Cleared now, not in the callback, so a second call in the same frame opens no second popup.
  level_ = 0;
  Director::instance().scheduler().nextFrame(lifetime(), [this, level, then = std::move(then)] {
    ViewBase* popup = app().showModal("LevelUpView", {{"level", level}});
    if (popup && then) popup->onClosed(then);
  });
}

}  // namespace hm

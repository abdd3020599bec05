/*
 * Decides once, on creation, which doors are open today, draws each panel to match and gives it a
 * tap that either opens the difficulty picker or shows a tip.
 */
#include "app/views/challenge/TimeDoorView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "engine/ui/ImageView.h"

namespace hm {

HM_REGISTER_SCREEN(TimeDoorView);

bool TimeDoorView::openOn(const Value& openDays, int door, int weekday) {
  // Door 1 reads the first list of days. The fallback of -1 matters because 0 is Sunday: an
  // unreadable entry must not match it.
  for (const Value& day : openDays[static_cast<size_t>(door - 1)].items()) {
    if (day.integer(-1) == weekday) return true;
  }
  return false;
}

void TimeDoorView::onCreate() {
  createUILayer("challenge/timeDoorView");
  onTap("btnClose", [this] { close(); });
  // The doors open on the days the realm opens them.
  const int weekday = config().clock().weekday();
  for (int door = 1; door <= kDoors; ++door) {
    const bool isOpen = openOn(config().data()["timedoor_open"], door, weekday);
    open_[static_cast<size_t>(door - 1)] = isOpen;
    Widget* panel = widget("pnlCatalog" + std::to_string(door));
    panel->find<ImageView>("imgHero")->setGrey(!isOpen);
    panel->find<Widget>("imgClosed")->setVisible(!isOpen);
    // The tap keeps the state found at creation, so it agrees with the grey picture even if the
    // day changes meanwhile.
    onTap(*panel, [this, door, isOpen] {
      if (!isOpen) {
        app().showTips(texts().listItem(TextTable::Tips, "DOOR_TIPS", static_cast<size_t>(door)));
        return;
      }
      app().showModal(
          "TimeDoorLevelSelectView",
          Value{{"type", door}, {"window_list", Value::list({Value{{"window", "TimeDoorView"}}})}});
    });
  }
}

}  // namespace hm

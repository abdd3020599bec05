/*
 * Builds the screen from its layout and lets btnClose close it; ArenaView opens it by name.
 */
#include "app/views/challenge/ArenaRewardsListView.h"

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SCREEN(ArenaRewardsListView);

void ArenaRewardsListView::onCreate() {
  createUILayer("challenge/arenaRewardsListView");
  onTap("btnClose", [this] { close(); });
}

}  // namespace hm

/*
 * Drives the hub and the guild lobby by touch and by widget name, and reads the realm's store for
 * checks. Touches on cells and buildings all end in touchAt, which takes world coordinates and
 * converts them for the Director.
 */
#include "SocialJourney.h"

#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/mainView.h"
#include "engine/Director.h"
#include "engine/ui/TableView.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {

void SocialJourney::touchAt(Vec2 at) {
  settle();
  auto& director = Director::instance();
  director.injectTouch(TouchPhase::Began, director.worldToWindow(at));
  // The press gets a step of its own before the release.
  step();
  director.injectTouch(TouchPhase::Ended, director.worldToWindow(at));
  step(2);
  settle();
}

void SocialJourney::touchCell(Widget* cell) {
  // A failed assertion returns from this helper only; the calling test runs on.
  ASSERT_NE(cell, nullptr);
  settle();
  const Rect box = cell->worldBounds();
  touchAt({box.x + box.width / 2, box.y + box.height / 2});
}

void SocialJourney::openBuilding(int building) {
  auto* hub = dynamic_cast<mainView*>(screen("mainView"));
  ASSERT_NE(hub, nullptr);
  if (building == kSocietyHall) {
    hub->panorama().surface().scrollToRight();
    step(2);
  }
  // The point is read after any scrolling, so it matches where the building now stands.
  touchAt(hub->panorama().buildingOnScreen(building));
}

int64_t SocialJourney::foundGuild(const std::string& name) {
  openGuildHall();
  stepUntil([this] { return showing("btnPage2"); }, 120, "the guild lobby");
  tap("btnPage2");
  type("tfName", name);
  tap("btnCreate");
  stepUntil([this] { return guildHome() != nullptr; }, 300, "the guild home screen");
  settle();
  const auto& guild = guildHome()->proxy().guild();
  // 0 means the home screen opened without guild data.
  return guild ? guild->id : 0;
}

GuildDetailView* SocialJourney::guildHome() const {
  // Null while the screen is closed, which foundGuild's wait relies on.
  return dynamic_cast<GuildDetailView*>(screen("GuildDetailView"));
}

int64_t SocialJourney::realmNumber(const std::string& sql, int64_t guid) {
  // A COUNT(*) query yields a row even when nothing matches, so it gives 0, not -1.
  int64_t value = -1;
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare(sql);
    st.with(guid);
    if (st.step()) value = st.integer(0);
  });
  return value;
}

void SocialJourney::dismissTip() {
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the tip");
  screen("AlertView")->close();
  step(2);
}

}  // namespace hm::test

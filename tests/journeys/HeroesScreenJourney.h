#pragma once
// The hero screen's journeys: a hero's crystal and the wait for the promotion popup, on top of
// what the hero and inventory journeys share.
#include <gtest/gtest.h>

#include "HeroesJourney.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/heroes/HerosView.h"
#include "tables/HeroCatalog.h"

namespace hm::test {

constexpr int kFirstInLineUp = 2;  // the veteran's line-up 2 starts with hero 2
constexpr int kGearedHero = 1;     // wears pieces in slots 1 to 3

class HeroesScreenJourney : public HeroesJourney {
 protected:
  int chipOf(int heroId) const { return role().data().heroes->hero(heroId)->getChipId(); }
  // Waits out a promotion's effect, during which the screen ignores its close button.
  void waitForPromotion() {
    stepUntil([this] { return screen("HeroLevelUpView") != nullptr; }, 300, "the promotion popup");
    settle();
  }
};

}  // namespace hm::test

// Damage numbers over a crowd: each new one is placed where it covers none still shown, and a
// spot frees up again once its number has gone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OffscreenSceneTest.h"
#include "app/views/battle/NumberSpots.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"

namespace hm {
namespace {

constexpr Size kNumber{60, 30};

Rect box(const Node& number) {
  return {number.position().x - kNumber.width * 0.6f, number.position().y, kNumber.width * 1.2f,
          kNumber.height};
}

class NumberSpotsTest : public test::OffscreenSceneTest {
 protected:
  Node* show(Vec2 wanted) {
    Node* number = scene_->add<Node>();
    number->setPosition(spots_.place(wanted, kNumber));
    spots_.placed(*number, kNumber);
    return number;
  }

  NumberSpots spots_;
};

TEST_F(NumberSpotsTest, NumbersOverNeighboursNeverCoverEachOther) {
  // Three heroes shoulder to shoulder, each hit three times at once.
  std::vector<Node*> shown;
  for (int blow = 0; blow < 3; ++blow) {
    for (float x : {300.f, 330.f, 360.f}) shown.push_back(show({x, 200}));
  }
  EXPECT_EQ(shown.front()->position(), (Vec2{300, 200}));  // the first goes where it was asked
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(box(*shown[i]).intersects(box(*shown[j]))) << i << " and " << j;
    }
  }
  // None strays far from the crowd.
  for (const Node* number : shown) {
    EXPECT_LT(std::abs(number->position().x - 330), 200);
    EXPECT_GE(number->position().y, 200);
  }
}

TEST_F(NumberSpotsTest, ASpotIsFreeAgainOnceItsNumberHasGone) {
  Node* first = show({300, 200});
  EXPECT_NE(show({300, 200})->position(), (Vec2{300, 200}));
  first->removeFromParent();
  Director::instance().step();
  EXPECT_EQ(show({300, 200})->position(), (Vec2{300, 200}));
}

}  // namespace
}  // namespace hm

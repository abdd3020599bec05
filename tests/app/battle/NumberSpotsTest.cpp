// Damage numbers and battle words over a crowd: each new one is placed where it covers none
// still shown and inside the window, and a spot frees up again once its number has gone.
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
  Node* show(Vec2 wanted, Size size = kNumber, NumberSpots::Span within = {}, float spread = 0,
             float rise = 0) {
    Node* number = scene_->add<Node>();
    number->setPosition(spots_.place(wanted, size, within, spread, rise));
    spots_.placed(*number, size, rise);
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

// A word ("格挡") and the number of the same blow over the leftmost hero of a 960-point
// window: neither covers the other, and neither sticks out of the window.
TEST_F(NumberSpotsTest, WordsAndNumbersOverTheLeftmostHeroStayClearAndInside) {
  constexpr Size kWord{44, 26};
  constexpr NumberSpots::Span kWindow{4, 956};
  struct Shown {
    Node* node;
    Size size;
  };
  std::vector<Shown> shown;
  for (float x : {10.f, 10.f, 950.f}) {
    shown.push_back({show({x, 200}, kWord, kWindow), kWord});
    shown.push_back({show({x, 200}, kNumber, kWindow), kNumber});
    shown.push_back({show({x + 4, 204}, kWord, kWindow), kWord});
  }
  const auto boxOf = [](const Shown& s) {
    const float width = s.size.width * NumberSpots::kPopScale;
    return Rect{s.node->position().x - width / 2, s.node->position().y, width, s.size.height};
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const Rect box = boxOf(shown[i]);
    EXPECT_GE(box.left(), kWindow.left) << i;
    EXPECT_LE(box.right(), kWindow.right) << i;
    for (size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(box.intersects(boxOf(shown[j]))) << i << " and " << j;
    }
  }
}

// A volley on one large target (the dragon): its numbers spread across its width instead of
// piling into a column, and none lies on the way another rises.
TEST_F(NumberSpotsTest, NumbersOverOneLargeTargetSpreadAcrossItAndRiseClearOfEachOther) {
  constexpr float kRise = 44;
  constexpr float kSpread = 300;  // half the target's width
  constexpr Vec2 kWanted{500, 200};
  std::vector<Node*> shown;
  shown.reserve(8);
  for (int blow = 0; blow < 8; ++blow) shown.push_back(show(kWanted, kNumber, {}, kSpread, kRise));
  const auto way = [](const Node& number) {
    Rect b = box(number);
    b.height += kRise;
    return b;
  };
  float highest = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    highest = std::max(highest, shown[i]->position().y);
    EXPECT_LE(std::abs(shown[i]->position().x - kWanted.x), kSpread) << i;
    for (size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(way(*shown[i]).intersects(way(*shown[j]))) << i << " and " << j;
    }
  }
  EXPECT_LE(highest - kWanted.y, kNumber.height + kRise + 2) << "two rows at most, side by side";
  // A number asked for below one still rising goes where the other will not pass.
  Node* rising = shown.front();
  rising->setPosition(rising->position() + Vec2{0, kRise / 2});
  const Node* later = show(kWanted, kNumber, {}, kSpread, kRise);
  for (const Node* other : shown) EXPECT_FALSE(way(*later).intersects(way(*other)));
}

}  // namespace
}  // namespace hm

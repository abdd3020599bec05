// A wandering fighter's heroes stand inside their cards: every hero rig, measured by what it
// draws through its stand clip rather than by its base's bounds, which a bear's snout or a
// raised staff reaches past.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MapSceneTest.h"
#include "app/views/map/MapRandomNpcView.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {
namespace {

constexpr Size kCard{120, 180};  // the layout's figure panel
constexpr float kFigureScale = 0.55f;
constexpr float kSlack = 1;  // poses between the fitted samples may sway a point further
constexpr int kFrames = 60;

class MapRandomNpcFigure : public MapSceneTest {};

TEST_F(MapRandomNpcFigure, EveryHeroStandsInsideItsCard) {
  int looked = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(std::filesystem::path(HM_BAKED_DIR) / "rigs/heroes")) {
    if (file.path().extension() != ".json") continue;
    const std::string rig = "heroes/" + file.path().stem().string();
    auto* card = scene_->add<Node>();
    card->setContentSize(kCard);
    auto* figure = card->addChild(std::make_unique<SkeletonNode>(rig, kFigureScale));
    if (!figure->hasClip("stand")) {
      card->removeFromParent();
      continue;
    }
    MapRandomNpcView::standInCard(*figure);
    ++looked;
    for (int frame = 0; frame < kFrames; ++frame, figure->advance(1.0 / 30)) {
      const Rect drawn = figure->parentTransform().applyToRect(figure->poseBounds());
      ASSERT_GT(drawn.width, 0) << rig;
      EXPECT_GE(drawn.left(), -kSlack) << rig << " frame " << frame;
      EXPECT_LE(drawn.right(), kCard.width + kSlack) << rig << " frame " << frame;
      EXPECT_GE(drawn.bottom(), -kSlack) << rig << " frame " << frame;
      EXPECT_LE(drawn.top(), kCard.height + kSlack) << rig << " frame " << frame;
      if (HasFailure()) return;
    }
    card->removeFromParent();
  }
  EXPECT_GT(looked, 20) << "the heroes' rigs were found";
}

}  // namespace
}  // namespace hm

/*
 * Puts the boss's rig on the stage and switches it between idling and falling; stand must run
 * first, since show works on the pointers it stores.
 */
#include "app/views/common/BossFigure.h"

#include <memory>

#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"

namespace hm {

void BossFigure::stand(Widget& stage, ImageView& still, std::string_view rig, Vec2 feet,
                       Vec2 scale) {
  auto figure = std::make_unique<SkeletonNode>(rig);
  figure->setSkin("default");
  figure->setName("figure");
  figure->setPosition(feet);
  figure->setScale(scale.x, scale.y);
  still.setVisible(!figure->valid());
  figure->setVisible(figure->valid());
  still_ = &still;
  // The stage takes ownership; node_ only points at the figure and must not be used after the
  // stage drops it.
  node_ = stage.addChild(std::move(figure), 1);
}

void BossFigure::show(bool fallen) {
  if (still_) still_->setGrey(fallen);
  if (!node_) return;
  if (fallen) {
    if (node_->current() == "die") return;  // already down: a refresh does not fell it again
    node_->setToSetupPose();
    node_->play("die", false);
  } else {
    node_->setTimeScale(1);
    node_->play("stand", true);
  }
}

}  // namespace hm

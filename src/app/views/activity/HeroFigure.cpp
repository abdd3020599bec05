/*
 * Puts one standing hero figure into a holder panel in place of the one an earlier call left
 * there, which it finds by the node name "figure".
 */
#include "app/views/activity/HeroFigure.h"

#include <memory>

#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"

namespace hm {

namespace {
constexpr float kScale = 1.2f;
constexpr float kTallScale = 0.8f;
constexpr float kTallDrop = 30;
constexpr const char* kTall = "Desperate";
}  // namespace

void HeroFigure::show(Widget& holder, const std::string& skin, bool mirrored) {
  if (Node* old = holder.findOptional<Node>("figure")) old->removeFromParent();
  const std::string rig = "heroes/" + skin;
  // The old figure is already gone, so an empty skin or one without a rig file leaves the holder
  // empty.
  if (skin.empty() || !Director::instance().paths().exists("rigs/" + rig + ".json")) return;
  const bool tall = skin == kTall;
  auto figure = std::make_unique<SkeletonNode>(rig, tall ? kTallScale : kScale);
  figure->setTimeScale(kScale);
  figure->play("stand", true);
  figure->setPosition(holder.contentSize().width / 2, tall ? -kTallDrop : 0.f);
  // The size was given to the rig itself, so this scale only flips it.
  if (mirrored) figure->setScale(-1, 1);
  figure->setName("figure");
  holder.addChild(std::move(figure));
}

}  // namespace hm

/*
 * Scrolls one backdrop layer without end by moving its parent node and passing a few side-by-side
 * copies of the layer from one end to the other. The constructor builds the copies; tick moves the
 * parent and then places copies anew. Copy positions are in the parent's space, so tick tests
 * parentX_ plus a copy's x, and nextX_ is where the next copy on the right goes.
 */
#include "app/views/battle/Background.h"

#include <cmath>

#include "app/views/battle/BackdropPicture.h"
#include "app/views/battle/BattleArt.h"
#include "engine/scene/Node.h"

namespace hm {

namespace {

// Layers are scaled up only on screens narrower than 3:2, where the design height is taller.
constexpr double kScaledAspectBelow = 1.5;

// What a missing picture is drawn as, by the kind of layer it belongs to.
Color standInColour(const std::string& layer) {
  if (layer == "skyPanel") return {150, 196, 222, 255};
  if (layer == "montainPanel") return {118, 138, 158, 255};
  if (layer == "forgePanel" || layer == "buildingPanel" || layer == "backbuildingPanel") {
    return {104, 132, 88, 255};
  }
  if (layer == "roadPanel") return {150, 112, 72, 255};
  return {60, 78, 46, 200};
}

Size standInSize(const BackgroundLayer& layer, Size screen) {
  if (layer.name == "roadPanel") return {static_cast<float>(layer.width), 150};
  if (layer.name == "frontPanel" || layer.name == "backbuildingPanel") {
    return {static_cast<float>(layer.width), 40};
  }
  return {static_cast<float>(layer.width), screen.height};
}

}  // namespace

// One copy more than covers the screen is kept for moving: a screen of 1136 and a width of 400
// need 3 and get 4. `width` must be above zero, since it divides.
int Background::copiesFor(double width, double screenWidth) {
  if (width > screenWidth) return 2;
  return static_cast<int>(std::ceil(screenWidth / width)) + 1;
}

Background::Background(Node& parent, double ratio, const BackgroundLayer* layer, Size screen)
    : parent_(&parent), ratio_(ratio), parentX_(parent.position().x) {
  // Without a layer there are no copies, and tick only moves the parent.
  if (!layer) return;
  width_ = layer->width;
  moveSelf_ = layer->moveSelf;
  const int count = copiesFor(width_, screen.width);
  const bool narrow = screen.height > 0 && screen.width / screen.height < kScaledAspectBelow;
  for (int i = 0; i < count; ++i) {
    auto copy = std::make_unique<Node>();
    copy->setPosition({static_cast<float>(nextX_), 0});
    for (const BackgroundPiece& piece : layer->pieces) {
      std::unique_ptr<Node> picture =
          BattleArt::hasPicture(piece.file)
              ? std::make_unique<BackdropPicture>(piece.file, screen)
              : BattleArt::picture(piece.file, standInSize(*layer, screen),
                                   standInColour(layer->name));
      picture->setAnchor(piece.anchor);
      picture->setPosition({piece.x, piece.y});
      copy->addChild(std::move(picture));
    }
    Node* node = parent.addChild(std::move(copy));
    if (layer->scale != 1 && narrow) parent.setScale(static_cast<float>(layer->scale));
    copies_.push_back({node, nextX_});
    nextX_ += width_ - 1;  // the first copies overlap by one point
  }
}

void Background::tick(double /*dt*/, double step) {
  // A step of 10 at a ratio of 0.5 moves the parent 5 to the left. The sum is kept as a double, so
  // rounding for the node does not add up.
  parentX_ -= step * ratio_;
  parent_->setPosition({static_cast<float>(parentX_), parent_->position().y});
  if (copies_.empty()) return;
  const double p = parentX_;
  bool someStartLeft = false;
  for (Copy& copy : copies_) {
    // This copy lies wholly left of 0, so it goes to the right end, where the next place is a full
    // width on, without the overlap.
    if (p + copy.x + width_ < 0) {
      copy.x = nextX_;
      nextX_ += width_;
      copy.node->setPosition({static_cast<float>(copy.x), 0});
    }
    if (p + copy.x < 0) someStartLeft = true;
  }
  if (someStartLeft) return;
  // Keep a copy ready on the left for a view that scrolls back (or starts at 0).
  Copy* last = &copies_.front();
  for (Copy& copy : copies_) {
    if (copy.x > last->x) last = &copy;
  }
  // Take two copies 1000 wide at 0 and 999: the right one goes to 999 - 1999 = -1000 and ends
  // where the other begins.
  last->x -= static_cast<double>(copies_.size()) * width_ - 1;
  nextX_ -= width_;
  last->node->setPosition({static_cast<float>(last->x), 0});
}

// The order is that of creation, which need not be left to right once a copy has moved.
std::vector<double> Background::copyXs() const {
  std::vector<double> out;
  for (const Copy& copy : copies_) out.push_back(copy.x);
  return out;
}

}  // namespace hm

#include "app/views/battle/BillBoardView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/frame/ClassRegistry.h"
#include "app/views/battle/BattleArt.h"
#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace hm {

HM_REGISTER_SCREEN(BillBoardView);

namespace {

constexpr double kDragFactor = 0.5;
constexpr double kDesignAspect = 960.0 / 640.0;

Vec3 normalise(Vec3 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0) return v;
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

void BillBoardView::onCreate() {
  createUILayer("battle/billBoardView");
  layer_ = widget("pnlBoards");
  struct Picture {
    const char* file;
    Vec3 at;
  };
  const Picture pictures[] = {
      {"images/hub/mc_sky.png", {0, 0, 1000}},   {"images/hub/mc_mountain.png", {0, 0, 950}},
      {"images/hub/mc_land.png", {0, 0, 900}},   {"images/hub/mc_front_mid.png", {0, 0, 600}},
      {"images/hub/mc_front.png", {0, 0, 590}},  {"images/hub/mc_backdoor.png", {120, 70, 890}},
      {"images/hub/mc_castle.png", {0, 0, 850}},
  };
  // Far boards first, so that nearer ones cover them.
  for (const Picture& p : pictures) {
    auto sprite = std::make_unique<Sprite>(p.file);
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setName("board" + std::to_string(boards_.size()));
    boards_.push_back({layer_->addChild(std::move(sprite)), p.at});
  }
  activePanel()->onTouch([this](Widget& panel, TouchPhase phase) {
    const Touch* t = panel.currentTouch();
    if (phase == TouchPhase::Moved && t) {
      const Vec2 d = t->previousWorld - t->world;
      drag(d.x, d.y);
    }
  });
  place();
}

void BillBoardView::drag(double dx, double dy) {
  // The camera's own axes: it looks down its -z, so forward is the way to its target, and
  // its x axis is up × z, which for a look toward +z points to -x.
  const Vec3 look =
      normalise({target_.x - camera_.x, target_.y - camera_.y, target_.z - camera_.z});
  Vec3 forward = look;
  forward.y = 0;
  Vec3 right = normalise({-look.z, 0, look.x});
  right.y = 0;
  const Vec3 move{forward.x * dy * kDragFactor + right.x * dx * kDragFactor, 0,
                  forward.z * dy * kDragFactor + right.z * dx * kDragFactor};
  camera_ = {camera_.x + move.x, camera_.y, camera_.z + move.z};
  target_ = {target_.x + move.x, target_.y, target_.z + move.z};
  place();
}

std::optional<BillBoardView::Projection> BillBoardView::project(const Vec3& point) const {
  const double depth = point.z - camera_.z;
  if (depth < kNear || depth > kFar) return std::nullopt;
  const Size screen = Director::exists() ? Director::instance().visibleSize() : Size{960, 640};
  // The field of view is the height's on a 3:2 window; a wider one keeps the 3:2 window's
  // width of view instead, so that the boards fill it from edge to edge.
  const double widening = std::max(1.0, (screen.width / screen.height) / kDesignAspect);
  const double focal =
      widening * (screen.height / 2) / std::tan(kFieldOfView / 2 * std::numbers::pi / 180);
  const double scale = focal / depth;
  // The screen's right is the camera's x axis, which is world -x.
  return Projection{{static_cast<float>(screen.width / 2 - (point.x - camera_.x) * scale),
                     static_cast<float>(screen.height / 2 + (point.y - camera_.y) * scale)},
                    scale};
}

void BillBoardView::place() {
  for (Board& board : boards_) {
    const auto at = project(board.position);
    board.sprite->setVisible(at.has_value());
    if (!at) continue;
    board.sprite->setPosition(at->screen);
    board.sprite->setScale(static_cast<float>(at->scale));
  }
}

}  // namespace hm

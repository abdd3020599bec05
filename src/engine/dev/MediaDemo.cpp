/*
 * Builds a scene of three independent parts: a figure that changes clip on touch, a drifting tile
 * map in a clipping frame, and a looping movie. The constructor adds them in turn, and the scene
 * tree owns the nodes while the members are plain pointers to them. After that, touches, actions
 * and movie events drive everything.
 */
#include "engine/dev/MediaDemo.h"

#include <array>

#include "base/Log.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Panel.h"
#include "engine/video/VideoPlayer.h"

namespace hm {
namespace {

// The order counts: playNextClip() loops the first two and plays the others once.
constexpr std::array<const char*, 5> kClips = {"stand", "run", "attack1", "win", "die"};
const Color kBackground = Color::fromHex("#2c170b");
const Color kFrame = Color::fromHex("#63391f");
const Color kTitle = Color::fromHex("#eab64a");

// Returns a borrowed pointer; `parent` owns the label.
Label* caption(Node& parent, std::string text, Vec2 at, float size = 20) {
  auto* label = parent.addChild(std::make_unique<Label>(std::move(text), size), 10);
  label->setOutline(Color::black(), 2);
  label->setPosition(at);
  return label;
}

}  // namespace

MediaDemo::MediaDemo() {
  addChild(std::make_unique<ColorLayer>(kBackground, Size{2000, 2000}), -10);
  Label* title = caption(*this, "引擎展示：骨骼、地图与视频", {480, 606}, 30);
  title->setTextColor(kTitle);
  addFigure();
  addMap();
  addMovie();
}

// The strings are static because the caller gets a reference.
const std::string& MediaDemo::clip() const {
  static const std::array<std::string, kClips.size()> names = {kClips[0], kClips[1], kClips[2],
                                                               kClips[3], kClips[4]};
  return names[clipIndex_];
}

void MediaDemo::addFigure() {
  auto* stage = addChild(std::make_unique<ColorLayer>(kFrame, Size{300, 520}));
  stage->setPosition(20, 40);
  figure_ = stage->addChild(std::make_unique<SkeletonNode>(kRig, 1.0f));
  figure_->setPosition(150, 90);
  figure_->setContentSize({200, 300});
  figure_->setAnchor({0.5f, 0});
  clipLabel_ = caption(*stage, "", {150, 40});
  caption(*stage, "点击英雄换动作", {150, 490}, 18);
  stage->touch().ended = [this](const Touch&) { playNextClip(); };
  // Starting at the last clip makes the call below wrap round to the first, "stand". It needs
  // `figure_` and `clipLabel_` to be set already.
  clipIndex_ = kClips.size() - 1;
  playNextClip();
}

void MediaDemo::playNextClip() {
  // Steps round the list, so index 4 goes back to 0. A clip that plays once has "stand" queued
  // after it, so the figure does not end on its last pose.
  clipIndex_ = (clipIndex_ + 1) % kClips.size();
  const bool loops = clipIndex_ < 2;
  figure_->play(kClips[clipIndex_], loops);
  if (!loops) figure_->queue("stand", {.loop = true});
  clipLabel_->setText(std::string("动作：") + kClips[clipIndex_]);
}

void MediaDemo::addMap() {
  auto frame = std::make_unique<Panel>(Size{600, 320});
  frame->setBackgroundColor(kFrame);
  frame->setClipping(true);
  Panel* window = addChild(std::move(frame));
  window->setPosition(340, 250);
  auto map = TileMap::load(kMap);
  if (!map) {
    // The scene goes on without the map, leaving an empty frame.
    logError("demo", map.error());
    return;
  }
  TileMap* tiles = window->addChild(std::move(*map));
  tiles->setScale(0.75f);
  // The map is wider than its frame: let it drift to one edge and back.
  const float overhang = 24 * 48 * 0.75f - 600;
  // The overhang is 24 * 48 * 0.75 - 600 = 264 points. The map moves 264 left in 6 seconds and 264
  // back in the next 6, so each round ends where it began.
  tiles->runAction(repeatForever(
      sequence(easeInOut(moveBy(6, {-overhang, 0}), 2), easeInOut(moveBy(6, {overhang, 0}), 2))));
  caption(*this, "地图：" + std::string(kMap), {640, 228}, 18);
}

void MediaDemo::addMovie() {
  auto* player = addChild(std::make_unique<VideoPlayer>());
  player->setPosition(340, 20);
  player->setContentSize({300, 190});
  player->setLooping(true);
  movieLabel_ = caption(*this, "视频：等待开始", {790, 115}, 18);
  // Set before play(), so that early events are not missed, and after `movieLabel_`, which the
  // handler writes to.
  player->onEvent([this](VideoEvent event) {
    if (event == VideoEvent::Completed) ++laps_;
    if (event == VideoEvent::Failed) movieLabel_->setText("视频：无法播放");
    if (event == VideoEvent::Playing) movieLabel_->setText("视频：播放中（循环）");
  });
  player->setFileName(kMovie);
  player->play();
}

}  // namespace hm

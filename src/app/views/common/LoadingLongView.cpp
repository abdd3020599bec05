#include "app/views/common/LoadingLongView.h"

#include <cmath>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/views/battle/BattleArt.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(LoadingLongView);

namespace {
constexpr const char* kHintsTable = "tables/basic_loading.json";
constexpr int kFramesPerSecond = 30;
// The hint's hero runs above the bar, at this place of the loading panel.
constexpr Vec2 kRunnerAt{321, 150};
constexpr float kRunnerScale = 0.9f;
}  // namespace

// The hint's hero is one of many, and the next loading screen most likely runs another: its
// rig and pictures go with this screen, unless something else shows them, rather than wait
// in the caches.
LoadingLongView::~LoadingLongView() {
  if (!runner_) return;
  const std::string rig = runner_->rigName();
  if (Node* panel = runner_->parent()) panel->detachChild(runner_);  // gone by the next line
  SkeletonNode::release(rig);
}

void LoadingLongView::onCreate() {
  createUILayer("common/loadingLongView");
  widget("imgFlash")->setPosition(kFlashStart, widget("imgFlash")->position().y);
  widget<ProgressBar>("pbLoading")->setPercent(0);
  showHint();
  if (app().getAppConfig()["showHealthWords"].boolean()) {
    auto* words = widget<ImageView>("imgHealthWords");
    words->setPicture("images/game_health_words.png");
    words->setVisible(true);
  }
}

// One hint row, drawn uniformly.
void LoadingLongView::showHint() {
  const auto file = Director::instance().paths().resolve(kHintsTable);
  const auto text = file ? readFile(*file) : std::nullopt;
  Result<Value> rows = text ? parseJson(*text) : Result<Value>(fail("missing"));
  if (!rows || rows->empty()) {
    logError("LoadingLongView", std::string("the loading hints ") + kHintsTable + " are missing");
    return;
  }
  const auto pick = app().random().between(0, static_cast<int64_t>(rows->size()) - 1);
  const Value& row = (*rows)[static_cast<size_t>(pick)];
  widget<Text>("lblTips")->setText(row["desc"].text());
  auto runner = BattleArt::figure(row["skin"].text(), kRunnerScale);
  if (runner->hasClip("run")) runner->play("run", true);
  runner->setPosition(kRunnerAt);
  runner_ = runner.get();
  widget("loadingPanel")->addChild(std::move(runner));
}

void LoadingLongView::update(const Value& data) {
  if (!data["autoClose"].present()) return;
  autoFrames_ = std::max<int64_t>(1, std::llround(data["autoClose"].number() * kFramesPerSecond));
  onUpdate([this](double) {
    ++frame_;
    setPercent(static_cast<float>(frame_ * 100) / static_cast<float>(autoFrames_));
    if (frame_ == autoFrames_) close();
  });
}

void LoadingLongView::setText(int percent, const std::string& text) {
  widget<Text>("lblText")->setText(text);
  setPercent(static_cast<float>(percent));
}

void LoadingLongView::setPercent(float percent) {
  widget<ProgressBar>("pbLoading")->setPercent(percent);
  Widget* flash = widget("imgFlash");
  flash->setVisible(percent < 100);
  flash->setPosition(percent * kBarWidth / 100, flash->position().y);
}

}  // namespace hm

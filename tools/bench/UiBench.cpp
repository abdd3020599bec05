// Frame costs of the scene graph and the widgets, on the offscreen software renderer.
// "Submission" is everything the game does for a frame up to handing the triangles over:
// actions, timers, the walk of the tree and the batched draw calls, not the rasterising.
#include <SDL.h>

#include <chrono>
#include <cmath>

#include "Bench.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

// A 32 × 32 picture made in memory, so the bench needs no baked files.
hm::SpriteFrame solidFrame() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 140, 60, 255));
  hm::TexturePtr texture = hm::Director::instance().textures().fromSurface(surface, 1);
  SDL_FreeSurface(surface);
  return {texture, {0, 0, 32, 32}, {32, 32}, {}, "bench"};
}

enum class Raster { Skipped, Software };

// Milliseconds per frame of update and drawing, over `frames` frames: the submission alone,
// or with the software renderer's pixel filling.
double submissionMs(hm::Scene& scene, int frames, Raster mode = Raster::Skipped) {
  hm::Director& director = hm::Director::instance();
  hm::Renderer& renderer = director.renderer();
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    scene.tick(hm::Director::kFrameSeconds);
    renderer.clear({0, 0, 0, 255});
    if (mode == Raster::Skipped) {
      // The software renderer fills pixels as it receives triangles; a one-pixel clip leaves
      // it all the work of receiving them and none of the filling, which a GPU does.
      const SDL_Rect pixel{0, 0, 1, 1};
      SDL_RenderSetClipRect(director.sdlRenderer(), &pixel);
    }
    scene.visit(renderer, {hm::Affine(), hm::Color::white()});
    renderer.flush();
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    renderer.present();  // the rasterising, outside the figure
  }
  return total / frames;
}

std::unique_ptr<hm::Scene> openScene() {
  hm::Director::create({.offscreen = true});
  auto scene = std::make_unique<hm::Scene>();
  scene->setContentSize(hm::Director::kDesignSize);
  return scene;
}

}  // namespace

HM_BENCH(uiSpritesAndLabels) {
  auto scene = openScene();
  const hm::SpriteFrame frame = solidFrame();
  for (int i = 0; i < 500; ++i) {
    auto* sprite = scene->add<hm::Sprite>();
    sprite->setFrame(frame);
    const int column = i % 25, row = i / 25;
    sprite->setPosition(static_cast<float>(column) * 38 + 20, static_cast<float>(row) * 30 + 20);
    sprite->runAction(
        hm::repeatForever(hm::sequence(hm::moveBy(0.5, {6, 0}), hm::moveBy(0.5, {-6, 0}))));
  }
  for (int i = 0; i < 50; ++i) {
    auto* label = scene->add<hm::Label>("英雄 " + std::to_string(i), 18);
    const int column = i % 10, row = i / 10;
    label->setPosition(static_cast<float>(column) * 90 + 50, static_cast<float>(row) * 40 + 420);
  }
  submissionMs(*scene, 10);  // textures and glyphs made once
  report.figure("ui_500_sprites_50_labels_submission", submissionMs(*scene, 300), "ms");
  report.figure("ui_500_sprites_50_labels_software_frame",
                submissionMs(*scene, 100, Raster::Software), "ms");
  scene.reset();
  hm::Director::destroy();
}

// The per-frame cost of a table that scrolls steadily, for a short and a very long list.
HM_BENCH(uiTableScroll) {
  for (size_t rows : {size_t{1000}, size_t{100000}}) {
    auto scene = openScene();
    auto* table = scene->add<hm::TableView>();
    table->setContentSize({400, 560});
    table->setPosition(280, 40);
    table->setSource({
        .count = [rows] { return rows; },
        .cellSize =
            [](size_t) {
              return hm::Size{400, 64};
            },
        .makeCell =
            [](hm::TableCell& cell) {
              auto* name = cell.add<hm::Text>("", 18);
              name->setName("lblName");
              name->setPosition(100, 32);
            },
        .fillCell =
            [](hm::TableCell& cell, size_t i) {
              cell.find<hm::Text>("lblName")->setText("英雄 " + std::to_string(i % 97));
            },
    });
    table->reload(false);
    const float step = 37;  // points a frame: a brisk fling
    auto scroll = [&] {
      hm::Vec2 next = table->offset() + hm::Vec2{0, step};
      if (next.y > 0) next.y = table->minOffset().y;
      table->setOffset(next);
    };
    for (int i = 0; i < 30; ++i) scroll();
    submissionMs(*scene, 5);
    double total = 0;
    const int frames = 300;
    for (int i = 0; i < frames; ++i) {
      const auto start = Clock::now();
      scroll();
      total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      total += submissionMs(*scene, 1);
    }
    report.figure("ui_table_scroll_" + std::to_string(rows) + "_rows_frame", total / frames, "ms");
    report.figure("ui_table_cells_made_" + std::to_string(rows) + "_rows",
                  static_cast<double>(table->cellsMade()), "cells");
    scene.reset();
    hm::Director::destroy();
  }
}

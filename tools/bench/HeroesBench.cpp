// The hero screen's roster with every hero of the tables and the bag with a thousand pieces,
// built from their own layouts, the real tables and the real models: the time from nothing to
// the first drawn frame, and the per-frame cost of a steady scroll, for a short list and for
// the long one (the cells are reused, so the cost should not grow with the list).
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Bench.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/inventory/StorageView.h"
#include "base/Clock.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kPieces = 1000;
constexpr size_t kShortList = 40;
// At 23 points a frame these frames travel 2760 points, so a list shorter than that starts over on
// the way.
constexpr int kScrollFrames = 120;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One frame of the scene, up to handing the triangles over.
double frameMs(hm::Scene& scene) {
  hm::Director& director = hm::Director::instance();
  const auto start = Clock::now();
  scene.tick(hm::Director::kFrameSeconds);
  director.renderer().clear({0, 0, 0, 255});
  // The one-pixel clip is there to keep the filling of pixels from weighing in the figure; it is
  // set after the clear and before the scene is visited.
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_RenderSetClipRect(director.sdlRenderer(), &pixel);
  scene.visit(director.renderer(), {hm::Affine(), hm::Color::white()});
  director.renderer().flush();
  // Read before present, which is therefore no part of the returned time. The opening figures run
  // on their own clock around this whole call and do include it.
  const double ms = msSince(start);
  director.renderer().present();
  return ms;
}

// Creates the Director and loads the texts and game data a list needs. When either load fails,
// ready stays false and the benches return without reporting a figure.
struct Fixture {
  // Must stay above config, which is built from it: members are initialised in the order they are
  // declared.
  hm::SystemClock clock;
  hm::Config config{clock};
  std::shared_ptr<hm::TextTables> texts = std::make_shared<hm::TextTables>();
  hm::Role role;
  bool ready = false;

  Fixture() {
    const fs::path source = HM_SOURCE_DIR;
    hm::Director::create({.width = 960, .height = 640, .offscreen = true});
    hm::Director& director = hm::Director::instance();
    director.paths().setRoots({fs::path(HM_BAKED_DIR), source / "res", source / "languages/zh_CN"});
    director.textures().loadSheet("sheets/ui.json");
    if (!texts->load(director.paths())) return;
    auto data = hm::GameData::load({source / "languages/zh_CN"}, texts, config);
    if (!data) return;
    role.useData(*data);
    ready = true;
  }
  // This body runs before the members are destroyed. The benches declare their ListScene after the
  // fixture, so the scene and its widgets are gone before the Director is.
  ~Fixture() { hm::Director::destroy(); }
};

// A list of the layout's own cells in the layout's own table, on a scene of its own.
struct ListScene {
  // Owns the layout until show() passes it to the scene. The two raw pointers below lead into the
  // layout's tree and stay null when the file does not load or the name is not found, which
  // callers check before use.
  std::unique_ptr<hm::Scene> scene = std::make_unique<hm::Scene>();
  std::unique_ptr<hm::Widget> layout;
  hm::TableView* table = nullptr;
  hm::Widget* templ = nullptr;

  ListScene(std::string_view file, std::string_view tableName, std::string_view cellName) {
    scene->setContentSize(hm::Director::kDesignSize);
    auto loaded = hm::LayoutLoader::shared().load(file);
    if (!loaded) return;
    layout = std::move(*loaded);
    layout->setContentSize(hm::Director::kDesignSize);
    table = layout->findOptional<hm::TableView>(tableName);
    templ = layout->findOptional<hm::Widget>(cellName);
  }
  // Can be called once, as it gives the layout away. table and templ remain usable afterwards,
  // because only the ownership of the tree moves, not its widgets.
  void show() { scene->addChild(std::move(layout)); }
  // Needs a table that was found. Returns the mean of what frameMs measures; the call to setOffset
  // falls outside that clock.
  double scrollMs() {
    double total = 0;
    const bool horizontal = table->direction() == hm::ScrollDirection::Horizontal;
    for (int i = 0; i < kScrollFrames; ++i) {
      hm::Vec2 next = table->offset() + (horizontal ? hm::Vec2{-23, 0} : hm::Vec2{0, 23});
      // Past the end the list jumps back to where the scroll began. A vertical list climbs towards
      // 0: from y = -10 the next step would be 13, so it restarts at minOffset.
      if (horizontal && next.x < table->minOffset().x) next = table->maxOffset();
      if (!horizontal && next.y > 0) next = table->minOffset();
      table->setOffset(next);
      total += frameMs(*scene);
    }
    return total / kScrollFrames;
  }
};

}  // namespace

static void openRoster(hm::Role& role, hm::bench::Report& report, const std::string& when);

HM_BENCH(heroesRosterOfEveryHero) {
  Fixture fixture;
  if (!fixture.ready) return;
  // The first opening also loads the pictures and glyphs; the second is the one a player
  // meets once the game has shown them.
  for (const char* when : {"_first", ""}) {
    // Each pass builds a roster and scene of its own, while the Director and its texture cache
    // live on in the fixture and carry over to the second pass.
    openRoster(fixture.role, report, when);
  }
}

// In play the hub always comes first: its layout has loaded the shared styles, fonts and
// pictures before the hero screen first opens.
HM_BENCH(heroesRosterAfterTheHub) {
  Fixture fixture;
  if (!fixture.ready) return;
  ListScene hub("hub/mainView", "", "");
  hub.show();
  // Draws the hub once, untimed, so that what it loads while drawing is also there before the
  // roster's clock starts.
  frameMs(*hub.scene);
  openRoster(fixture.role, report, "_first_after_hub");
}

// The clock covers creating the hero models, loading the layout, filling the cells and drawing the
// first frame. The text in when ends the figure's name and also decides whether the scroll is
// measured.
static void openRoster(hm::Role& role, hm::bench::Report& report, const std::string& when) {
  const auto start = Clock::now();
  std::vector<std::shared_ptr<hm::Hero>> heroes;
  for (int id : role.data().heroes->heroIds()) {
    heroes.push_back(std::make_shared<hm::Hero>(
        role, hm::Value{{"id", 0}, {"isNew", true}, {"level", 1}, {"hero_id", id}}));
  }
  ListScene list("heroes/herosView", "tvHeroes", "heroCellTemplate");
  if (!list.table || !list.templ) return;
  // The callbacks hold heroes and list by reference. Both outlive the table, since it belongs to
  // list, and list is destroyed before heroes.
  list.table->setSource({
      .count = [&heroes] { return heroes.size(); },
      .cellSize =
          [](size_t) {
            return hm::Size{112, 120};
          },
      .makeCell =
          [&list](hm::TableCell& cell) { cell.addChild(hm::TemplateCell::copyOf(*list.templ)); },
      .fillCell =
          [&heroes](hm::TableCell& cell, size_t i) {
            // The cast relies on makeCell having put the template's copy in as the cell's first
            // child. Even indexes are drawn as owned and odd ones as not, so both looks are
            // measured.
            hm::HeroArt::fillHeroCell(static_cast<hm::Widget&>(*cell.children().front()),
                                      *heroes[i], {.owned = i % 2 == 0, .badge = true});
          },
  });
  list.table->reload(false);
  list.show();
  frameMs(*list.scene);
  report.figure("heroes_roster_open_" + std::to_string(heroes.size()) + "_heroes" + when,
                msSince(start), "ms");
  // Only the pass with an empty suffix scrolls, so this figure is reported once and with
  // everything already loaded.
  if (when.empty()) report.figure("heroes_roster_scroll_frame", list.scrollMs(), "ms");
}

HM_BENCH(heroesStorageOfAThousandPieces) {
  Fixture fixture;
  if (!fixture.ready) return;
  hm::Role& role = fixture.role;
  const auto& rows = role.data().content->equipment().equipment();
  for (size_t count : {kShortList, kPieces}) {
    // Empties the bag of the previous round, whose pieces used the same ids from 1 up. It comes
    // before the clock starts, so clearing is not counted.
    role.clearEquip();
    const auto start = Clock::now();
    std::vector<hm::StorageView::Entry> entries;
    for (size_t i = 0; i < count; ++i) {
      // The table's rows repeat when there are fewer of them than pieces, and the stages cycle
      // through 0 to 3: piece 5 (i = 4) is at stage 0 again.
      auto piece = hm::Equip::create({{"id", static_cast<int64_t>(i) + 1},
                                      {"equip_id", rows[i % rows.size()].id},
                                      {"equip_stage", static_cast<int64_t>(i % 4)},
                                      {"equip_enchant", ""},
                                      {"equip_hero", 0}},
                                     role.sharedData());
      // A piece that could not be created is left out, so the list may be shorter than the count
      // in the figures' names.
      if (!piece) continue;
      role.addEquip(piece);
      entries.push_back({.piece = piece});
    }
    ListScene list("inventory/storageView", "tvItems", "cellTemplate");
    if (!list.table || !list.templ) return;
    // Four to a row makes 10 rows of the short list and 250 of the long one.
    list.table->setCellsAcross(4);
    list.table->setSource({
        .count = [&entries] { return entries.size(); },
        .cellSize =
            [](size_t) {
              return hm::Size{110, 110};
            },
        .makeCell =
            [&list](hm::TableCell& cell) { cell.addChild(hm::TemplateCell::copyOf(*list.templ)); },
        .fillCell =
            [&entries, &role](hm::TableCell& cell, size_t i) {
              hm::StorageView::drawEntry(static_cast<hm::Widget&>(*cell.children().front()), role,
                                         entries[i], i == 0);
            },
    });
    list.table->reload(false);
    list.show();
    frameMs(*list.scene);
    const std::string size = std::to_string(count);
    report.figure("heroes_storage_open_" + size + "_pieces", msSince(start), "ms");
    report.figure("heroes_storage_scroll_frame_" + size + "_pieces", list.scrollMs(), "ms");
    // Read after the scroll, so cells made on the way are included. While cells are reused, this
    // number should follow what fits on the screen, not the length of the list.
    report.figure("heroes_storage_cells_made_" + size + "_pieces",
                  static_cast<double>(list.table->cellsMade()), "cells");
  }
}

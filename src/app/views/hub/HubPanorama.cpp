#include "app/views/hub/HubPanorama.h"

#include <algorithm>
#include <tuple>

#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr float kSkyWidth = 1805;
constexpr float kSkyScale = 1.2f;
constexpr float kDragThreshold = 5;
constexpr int kSurfaceZ = 5;
constexpr int kPlateZ = 5;
constexpr int kPlateTag = 101;
constexpr float kPlateHeight = 34;
constexpr float kPressedScale = 0.95f;
constexpr float kPlateStep = 8;  // the grid the places a plate may move to lie on

const std::array<HubLayer, 9> kLayers = {{
    {1, "mc_sky", 1.2f, true},
    {2, "mc_mountain", 1.1f, false},
    {3, "mc_far", 1.05f, false},
    {4, "mc_land", 1.0f, false},
    {5, "mc_land_up", 0.95f, false},
    {6, "mc_land_near", 0.9f, false},
    {7, "mc_front_far", 0.85f, false},
    {8, "mc_front_mid", 0.8f, false},
    {9, "mc_front", 0.75f, false},
}};

// Plate offsets fit our pictures: the gate's plate stands on its battlements, clear of the
// door, the hall's on its roof, the only part of it the hills in front leave in view, and the
// shop's and the tower's, whose buildings open the view at the right edge, stay clear of the
// button column there.
const std::array<HubBuilding, 12> kBuildings = {{
    {1, "mc_backdoor", 3, 0, {698, 379}, {0, 62}, nullptr},
    {2, "mc_lab", 2, 0, {97, 431}, {0, 0}, nullptr},
    {3, "mc_arena", 5, 2, {290, 290}, {0, -20}, "l_arena"},
    {4, "mc_training", 5, 2, {1444, 319}, {0, -20}, nullptr},
    {5, "mc_timedoor", 4, 2, {1174, 305}, {-30, -45}, "l_door"},
    {6, "mc_hero", 6, 3, {635, 150}, {-15, 24}, nullptr},
    {7, "mc_guild", 6, 2, {490, 227}, {0, 0}, "l_guild"},
    {8, "mc_shop", 6, 2, {1287, 198}, {-125, -40}, nullptr},
    {9, "mc_castle", 4, 2, {922, 307}, {0, 0}, nullptr},
    {10, "mc_society", 7, 2, {1405, 140}, {-20, -20}, "l_society"},
    {11, "mc_inn", 7, 2, {188, 209}, {0, 0}, nullptr},
    {12, "mc_tower", 2, 0, {1354, 405}, {-60, 100}, "l_tower"},
}};

}  // namespace

// The scroll surface tells the panorama of every touch it takes, and still scrolls.
class HubScrollSurface : public ScrollView {
 public:
  explicit HubScrollSurface(HubPanorama& owner) : owner_(owner) {}

 protected:
  void touchBegan(const Touch& touch) override {
    ScrollView::touchBegan(touch);
    owner_.pressBegan(touch.world);
  }
  void touchMoved(const Touch& touch) override {
    ScrollView::touchMoved(touch);
    owner_.pressMoved(touch.world);
  }
  void touchEnded(const Touch& touch) override {
    ScrollView::touchEnded(touch);
    owner_.pressEnded(touch.world);
  }
  void touchCancelled(const Touch& touch) override {
    ScrollView::touchCancelled(touch);
    owner_.dragging_ = true;
    owner_.pressEnded(touch.world);
  }

 private:
  HubPanorama& owner_;
};

const std::array<HubLayer, 9>& HubPanorama::layers() {
  return kLayers;
}
const std::array<HubBuilding, 12>& HubPanorama::buildings() {
  return kBuildings;
}

std::string HubPanorama::picturePath(std::string_view file) {
  return "images/hub/" + std::string(file) + ".png";
}

float HubPanorama::contentWidth(float screenWidth) {
  return screenWidth - (screenWidth - kSkyWidth) / kSkyScale;
}

Vec2 HubPanorama::pixelUnder(Rect rect, Vec2 layerPoint) {
  // A point on the picture's right or bottom edge still belongs to the picture: clamp
  // into the last column and row rather than read past them.
  const float lastColumn = std::max(0.0f, rect.width - 1);
  const float lastRow = std::max(0.0f, rect.height - 1);
  const float column = std::clamp(layerPoint.x - rect.left(), 0.0f, lastColumn);
  const float row = std::clamp(rect.height - (layerPoint.y - rect.bottom()), 0.0f, lastRow);
  return {column, row};
}

HubPanorama::HubPanorama(Size screen, std::function<std::string(int)> names)
    : names_(std::move(names)) {
  setContentSize(screen);
  buildLayers(screen);
  buildBuildings();
  addScenery();
  // A window resized while the hub is open: the panorama fills the new screen, the sky
  // hanging from its top, and keeps the share of its scroll it stood at.
  Director::instance().events().on<VisibleAreaChanged>(
      lifetime(), [this](const VisibleAreaChanged& changed) { fitTo(changed.visible); });
}

void HubPanorama::fitTo(Size screen) {
  const Size before = contentSize();
  if (screen.width == before.width && screen.height == before.height) return;
  const float range = surface_->innerSize().width - before.width;
  const float share = range > 0 ? surface_->offset().x / -range : 0.5f;
  setContentSize(screen);
  for (const HubLayer& row : kLayers) {
    if (row.top) layers_[static_cast<size_t>(row.tag - 1)]->setPosition(0, screen.height);
  }
  surface_->setContentSize(screen);
  surface_->setInnerSize({contentWidth(screen.width), screen.height});
  surface_->setOffset({-(contentWidth(screen.width) - screen.width) * share, 0});
  scrolled();
  placed_ = false;
  placePlates();
}

// Water that falls and ripples, a flag on the keep, the glow of the time door: looping
// actions on plain pictures, so the castle never stands still.
void HubPanorama::addScenery() {
  const auto place = [](Node& parent, const char* file, Vec2 at, int z) {
    auto sprite = std::make_unique<Sprite>(picturePath(file));
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setPosition(at);
    return parent.addChild(std::move(sprite), z);
  };
  Sprite* falls = place(*layer(4), "falls_water", {942, 122}, 1);
  falls->runAction(repeatForever(sequence(fadeTo(0.5, 150), fadeTo(0.5, 255))));
  falls->runAction(repeatForever(sequence(moveBy(0.25, {0, -3}), moveBy(0.25, {0, 3}))));
  const std::tuple<int, Vec2, double> ripples[] = {
      {6, {668, 69}, 1.6}, {7, {1182, 61}, 1.9}, {8, {380, 26}, 2.2}};
  for (const auto& [tag, at, period] : ripples) {
    Sprite* ripple = place(*layer(tag), "water_ripple", at, 1);
    ripple->runAction(repeatForever(sequence(spawn(scaleTo(period, 1.15f), fadeTo(period, 90)),
                                             spawn(scaleTo(period, 1.0f), fadeTo(period, 255)))));
  }
  if (Widget* keep = buildingPanel(9)) {
    // On the keep's roof tip; it waves towards its pole.
    Sprite* flag = place(*keep, "flag_banner", {172, keep->contentSize().height - 26}, -1);
    flag->setAnchor({0.09f, 0});
    flag->runAction(repeatForever(
        sequence(easeInOut(scaleTo(0.6, 0.82f, 1), 2), easeInOut(scaleTo(0.6, 1, 1), 2))));
  }
  if (Widget* door = buildingPanel(5)) {
    Sprite* glow = place(*door, "portal_glow", {80, 90}, -1);
    glow->runAction(repeatForever(sequence(fadeTo(1.2, 80), fadeTo(1.2, 255))));
  }
}

HubPanorama::~HubPanorama() = default;

void HubPanorama::buildLayers(Size screen) {
  for (const HubLayer& row : kLayers) {
    auto sprite = std::make_unique<Sprite>(picturePath(row.file));
    if (row.top) {
      sprite->setAnchor({0, 1});
      sprite->setPosition(0, screen.height);
    } else {
      sprite->setAnchor({0, 0});
      sprite->setPosition(0, 0);
    }
    layers_[static_cast<size_t>(row.tag - 1)] = addChild(std::move(sprite), row.tag);
  }
  auto surface = std::make_unique<HubScrollSurface>(*this);
  surface->setDirection(ScrollDirection::Horizontal);
  surface->setBounce(false);
  surface->setClipping(true);
  surface->setBarVisible(false);
  surface->setContentSize(screen);
  surface->setInnerSize({contentWidth(screen.width), screen.height});
  surface_ = addChild(std::move(surface), kSurfaceZ);
  surface_->onScroll([this](ScrollView&) { scrolled(); });
  // The view opens on the middle of the castle.
  surface_->setOffset({-(contentWidth(screen.width) - screen.width) / 2, 0});
  scrolled();
}

void HubPanorama::scrolled() {
  const float x = surface_->offset().x;
  for (const HubLayer& row : kLayers) {
    Sprite* sprite = layers_[static_cast<size_t>(row.tag - 1)];
    sprite->setPosition(x * row.scale, sprite->position().y);
  }
}

void HubPanorama::buildBuildings() {
  for (const HubBuilding& row : kBuildings) {
    auto picture = std::make_unique<Sprite>(picturePath(row.file));
    const Size size = picture->contentSize();
    auto panel = std::make_unique<Widget>();
    panel->setContentSize(size);
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(row.pt);
    panel->setTag(row.id);
    picture->setAnchor({0.5f, 0.5f});
    picture->setPosition(size.width / 2, size.height / 2);
    panel->addChild(std::move(picture));
    const auto index = static_cast<size_t>(row.id - 1);
    rects_[index] = {row.pt.x - size.width / 2, row.pt.y - size.height / 2, size.width,
                     size.height};
    panels_[index] = layer(row.layer)->addChild(std::move(panel), row.zorder);
  }
}

void HubPanorama::refreshPlates(const std::function<bool(const HubBuilding&)>& locked) {
  if (!plate_) return;
  for (const HubBuilding& row : kBuildings) {
    Widget* panel = panels_[static_cast<size_t>(row.id - 1)];
    // The old plates leave at the end of the frame; the new one is the one kept. A second
    // refresh in one frame finds the first one's plate beside one already leaving.
    for (const auto& child : panel->children()) {
      if (child->tag() == kPlateTag) child->removeFromParent();
    }
    plates_[static_cast<size_t>(row.id - 1)] = nullptr;
    const std::string name = names_(row.id);
    if (name.empty()) continue;
    auto plate = plate_->cloneWidget();
    plate->setVisible(true);
    plate->setTag(kPlateTag);
    auto* label = plate->find<Text>("lblName");
    auto* lock = plate->find<Widget>("imgLock");
    const bool isLocked = row.lock && locked(row);
    float width = 0;
    if (label) {
      label->setText(name);
      label->setAnchor({0, 0.5f});
      const float labelX = isLocked ? 40 : 18;
      label->setPosition(labelX, kPlateHeight / 2);
      width = label->contentSize().width + (isLocked ? 58 : 36);
    }
    if (lock) lock->setVisible(isLocked);
    plate->setAnchor({0, 0});
    plate->setContentSize({width, kPlateHeight});
    const Size picture = panel->contentSize();
    const Vec2 home{picture.width / 2 - width / 2 + row.offset.x,
                    picture.height / 2 + row.offset.y};
    plateHomes_[static_cast<size_t>(row.id - 1)] = home;
    plate->setPosition(home);
    plates_[static_cast<size_t>(row.id - 1)] = panel->addChild(std::move(plate), kPlateZ);
  }
  placed_ = false;
  placePlates();
}

void HubPanorama::keepPlatesClearOf(std::function<void(std::vector<Rect>&)> areas) {
  keepClear_ = std::move(areas);
  placed_ = false;
  onUpdate([this](double) { placePlates(); });
}

bool HubPanorama::plateFits(const Rect& box, const Rect& window) const {
  if (box.left() < window.left() || box.right() > window.right() ||
      box.bottom() < window.bottom() || box.top() > window.top()) {
    return false;
  }
  return std::none_of(covered_.begin(), covered_.end(),
                      [&box](const Rect& area) { return area.intersects(box); });
}

// Only when the scroll or what lies over the panorama changed: a still hub does no work.
void HubPanorama::placePlates() {
  if (!keepClear_ || !surface_) return;
  covered_.clear();
  keepClear_(covered_);
  const float scroll = surface_->offset().x;
  if (placed_ && scroll == placedAt_ && covered_ == placedFor_) return;
  placed_ = true;
  placedAt_ = scroll;
  placedFor_ = covered_;
  const Rect window = worldBounds();
  for (const HubBuilding& row : kBuildings) {
    const auto index = static_cast<size_t>(row.id - 1);
    Widget* plate = this->plate(row.id);
    if (!plate) continue;
    const Affine toWorld = panels_[index]->worldTransform();
    const Size size = plate->contentSize();
    const Vec2 home = plateHomes_[index];
    const auto boxAt = [&](Vec2 at) {
      return toWorld.applyToRect({at.x, at.y, size.width, size.height});
    };
    // A plate wholly out of the window waits there for the scroll to bring it in.
    if (!boxAt(home).intersects(window)) {
      plate->setPosition(home);
      plate->setVisible(true);
      continue;
    }
    // Its own place, else the nearest clear one within half the building's size of it.
    std::optional<Vec2> best;
    if (plateFits(boxAt(home), window)) best = home;
    const int across = static_cast<int>(rects_[index].width / 2 / kPlateStep);
    const int down = static_cast<int>(rects_[index].height / 2 / kPlateStep);
    const bool atHome = best.has_value();
    float bestDistance = 0;
    for (int j = -down; j <= down && !atHome; ++j) {
      for (int i = -across; i <= across; ++i) {
        const Vec2 by{static_cast<float>(i) * kPlateStep, static_cast<float>(j) * kPlateStep};
        const float distance = by.x * by.x + by.y * by.y;
        if (best && distance >= bestDistance) continue;
        if (!plateFits(boxAt(home + by), window)) continue;
        bestDistance = distance;
        best = home + by;
      }
    }
    plate->setVisible(best.has_value());
    if (best) plate->setPosition(*best);
  }
}

Sprite* HubPanorama::layer(int tag) const {
  if (tag < 1 || tag > static_cast<int>(layers_.size())) return nullptr;
  return layers_[static_cast<size_t>(tag - 1)];
}

Widget* HubPanorama::buildingPanel(int id) const {
  if (id < 1 || id > static_cast<int>(panels_.size())) return nullptr;
  return panels_[static_cast<size_t>(id - 1)];
}

Widget* HubPanorama::plate(int id) const {
  if (id < 1 || id > static_cast<int>(plates_.size())) return nullptr;
  return plates_[static_cast<size_t>(id - 1)];
}

bool HubPanorama::transparentAt(const HubBuilding& building, Vec2 layerPoint) const {
  const Rect rect = rects_[static_cast<size_t>(building.id - 1)];
  const Vec2 pixel = pixelUnder(rect, layerPoint);
  // The mask's own points run from the bottom; the pixel's row runs from the top.
  const Vec2 local{pixel.x + 0.5f, rect.height - pixel.y - 0.5f};
  return !Director::instance().textures().opaqueAt(picturePath(building.file), local, 0);
}

std::optional<int> HubPanorama::buildingAt(Vec2 world, bool named) const {
  // A building's plate stands over the pictures and names it: a touch on it is a touch on
  // the building, wherever the plate has moved to keep clear.
  for (const HubBuilding& row : kBuildings) {
    const Widget* shown = plate(row.id);
    if (shown && shown->visibleInTree() && shown->worldBounds().contains(world)) return row.id;
  }
  for (const HubBuilding& row : kBuildings) {
    const Vec2 local = layer(row.layer)->toLocal(world);
    if (!rects_[static_cast<size_t>(row.id - 1)].contains(local)) continue;
    if (named && names_(row.id).empty()) continue;
    if (transparentAt(row, local)) continue;
    return row.id;
  }
  return std::nullopt;
}

Vec2 HubPanorama::buildingOnScreen(int id) const {
  const Widget* panel = buildingPanel(id);
  if (!panel) return {};
  const Size size = panel->contentSize();
  return panel->toWorld({size.width / 2, size.height / 2});
}

void HubPanorama::pressBegan(Vec2 world) {
  dragging_ = false;
  dragStart_ = world;
  pressed_ = buildingAt(world, true);
  if (pressed_) buildingPanel(*pressed_)->runAction(scaleTo(0.1, kPressedScale));
}

void HubPanorama::pressMoved(Vec2 world) {
  if (!dragging_ && std::abs(world.x - dragStart_.x) > kDragThreshold) dragging_ = true;
}

void HubPanorama::pressEnded(Vec2 world) {
  if (pressed_) {
    Widget* panel = buildingPanel(*pressed_);
    panel->stopAllActions();
    panel->runAction(bounceOut(scaleTo(0.4, 1)));
    pressed_.reset();
  }
  if (dragging_) return;
  if (const auto hit = buildingAt(world, false); hit && activate_) activate_(*hit);
}

}  // namespace hm

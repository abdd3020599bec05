/*
 * Drives another player's car over a region map as a loop of timed actions: rest waits, wake draws
 * a path, walkNext drives it leg by leg and arrive returns to rest. legs_ carries the path between
 * these steps as a stack whose back is the next leg. Pausing sets a flag that wake and walkNext's
 * callback check, so the chain halts by itself and doResume starts it again. initRandomMove comes
 * before all of this, since it supplies the grid and the random source.
 */
#include "app/views/map/MapCarSprite.h"

#include <algorithm>

#include "app/views/map/MapCarFigure.h"
#include "app/views/map/RegionMap.h"
#include "base/Random.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr int kShortestRest = 2;
constexpr int kLongestRest = 5;
constexpr float kPlateY = 40;
constexpr float kPlateScale = 0.8f;

}  // namespace

void MapCarSprite::fitPlate(ImageView& plate, Text& name) {
  constexpr float kMargin = 12;
  const Size size = plate.contentSize();
  // The plate grows but never shrinks: on a 90 wide picture a 100 wide name gives 124, a 40 wide
  // one leaves 90. Text and font have to be set before, since the name's size is read here.
  plate.setContentSize({std::max(size.width, name.contentSize().width + 2 * kMargin), size.height});
  name.setPosition({plate.contentSize().width / 2, size.height / 2});
}

MapCarSprite::MapCarSprite(Value record, std::string_view carIcon) : record_(std::move(record)) {
  auto figure = MapCarFigure::make(carIcon);
  figure->setPosition({0, -RegionMap::kCell / 3});
  figure_ = addChild(std::move(figure), 2);
  auto* plate = add<ImageView>("images/map/name_plate.png");
  plate_ = plate;
  plate->setPosition({0, kPlateY});
  plate->setScale(kPlateScale);
  auto* name = plate->add<Text>();
  name->setText(record_["char_name"].text());
  name->setFontSize(14);
  name->setTextColor(Color::white());
  fitPlate(*plate, *name);
}

void MapCarSprite::liftPlate(float by) {
  // Counted from kPlateY, not from where the plate stands, so calls do not add up: lifting by 10
  // twice leaves it at 50.
  plate_->setPosition({0, kPlateY + by});
}

void MapCarSprite::placeOn(GridPos at, int mapHeight) {
  setPosition(RegionMap::centreOf(at, mapHeight));
}

GridPos MapCarSprite::cell() const {
  // Map points count y from the bottom, rows from the top: on a grid 10 high, a y of 3.5 cells
  // gives row 10 - 3 - 1 = 6. Without a grid only the column is meaningful.
  const int rows = grid_ ? grid_->height() : 0;
  return {static_cast<int>(position().x / RegionMap::kCell),
          rows - static_cast<int>(position().y / RegionMap::kCell) - 1};
}

void MapCarSprite::initRandomMove(const MapGrid* grid, Random& random,
                                  std::function<bool()> playerWalking) {
  grid_ = grid;
  random_ = &random;
  playerWalking_ = std::move(playerWalking);
  finder_.init(grid, true);
  rest(0);
}

std::vector<MapCarSprite::Leg> MapCarSprite::legsOf(const std::vector<GridPos>& path,
                                                    const MapGrid& grid) {
  std::vector<Leg> legs;
  if (path.size() < 2) return legs;
  // From the start end towards the target; the start cell itself is not walked.
  const GridPos start = path.back();
  bool horizontal = true;
  GridPos before = start;
  // From (2,5) over (3,5) and (4,5) to (4,6) the legs grow as {1,(3,5)}, then {2,(4,5)}, and the
  // turn adds {1,(4,6)}. An object on (3,5) would keep the first two cells apart.
  for (size_t i = path.size() - 1; i-- > 0;) {
    const GridPos cell = path[i];
    if (legs.empty()) {
      if (cell.y != start.y) horizontal = false;
      legs.push_back({1, cell});
    } else {
      const bool turns = horizontal ? cell.y != before.y : cell.x != before.x;
      if (turns) {
        horizontal = !horizontal;
        legs.push_back({1, cell});
      } else if (!grid.at(before).hasObject()) {
        legs.back() = {legs.back().cells + 1, cell};
      } else {
        legs.push_back({1, cell});
      }
    }
    before = cell;
  }
  std::reverse(legs.begin(), legs.end());
  return legs;
}

// A rest of the given seconds, or of 2 to 5 whole seconds drawn.
void MapCarSprite::rest(double seconds) {
  // Drops a pending timer or a half-driven move, so that two chains do not run at once.
  stopAllActions();
  walking_ = false;
  setRunning(false);
  legs_.clear();
  if (seconds <= 0) {
    seconds = static_cast<double>(random_->between(kShortestRest, kLongestRest));
  }
  runAction(sequence(delay(seconds), call([this] { wake(); })));
}

void MapCarSprite::wake() {
  if (paused_) return;
  if (playerWalking_ && playerWalking_()) return rest(0);
  const GridPos from = cell();
  for (int attempt = 1; attempt < kAttempts; ++attempt) {
    const std::vector<GridPos> path = finder_.findPathRandom(from, kRadius, *random_, true);
    if (path.empty()) continue;
    legs_ = legsOf(path, *grid_);
    if (legs_.empty()) return rest(0);
    if (!shown_) {
      shown_ = true;
      setVisible(true);
    }
    // Kept now because legs_ is empty by the time arrive asks where the car stopped.
    destination_ = legs_.front().to;
    walking_ = true;
    setRunning(true);
    return walkNext();
  }
  // Nowhere to go: the car stays for the rest of the visit.
}

void MapCarSprite::walkNext() {
  if (legs_.empty()) return arrive();
  const Leg leg = legs_.back();
  legs_.pop_back();
  face(leg.to);
  const Vec2 to = RegionMap::centreOf(leg.to, grid_->height());
  // Time grows with the leg's length, so the speed stays even: 3 cells take 0.6 seconds. A pause
  // lets the leg finish and holds back the next.
  runAction(sequence(moveTo(kSecondsPerCell * leg.cells, to), call([this] {
                       setLocalZ(grid_->at(cell()).cover ? RegionMap::kPlayerDown
                                                         : RegionMap::kPlayerUp);
                       if (paused_) return;
                       walkNext();
                     })));
}

void MapCarSprite::arrive() {
  walking_ = false;
  if (grid_->at(destination_).objectType == MapObjectType::Dungeon) {
    shown_ = false;
    setVisible(false);
    return rest(kDungeonRest);
  }
  rest(0);
}

void MapCarSprite::face(GridPos to) {
  faceAlong(static_cast<float>(to.x - cell().x));
}

void MapCarSprite::faceAlong(float dx) {
  // Only the figure is flipped, so the name on the plate beside it is not mirrored; 0 matches
  // neither test and keeps the facing.
  if (dx < 0) figure_->setScale(-1, 1);
  if (dx > 0) figure_->setScale(1, 1);
}

void MapCarSprite::setRunning(bool running) {
  const char* clip = running ? MapCarFigure::kRun : MapCarFigure::kStand;
  if (figure_->current() != clip) figure_->play(clip, true);
}

void MapCarSprite::doPause() {
  paused_ = true;
}

void MapCarSprite::doResume() {
  // Without this check a resume that follows no pause would cut a walk short, as rest stops the
  // move and clears the legs.
  if (!paused_) return;
  paused_ = false;
  rest(0);
}

}  // namespace hm

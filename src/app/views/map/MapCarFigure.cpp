#include "app/views/map/MapCarFigure.h"

#include "app/views/map/MainMapView.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {

namespace {

constexpr const char* kFirstCar = "car1";

}  // namespace

std::string MapCarFigure::rigOf(std::string_view icon) {
  return "map/player/" + std::string(icon) + "/carleft";
}

std::unique_ptr<SkeletonNode> MapCarFigure::make(std::string_view icon, float scale) {
  // The look comes from the table; only a plain name that has a rig picks one.
  const bool known = MainMapView::plainName(icon) &&
                     Director::instance().paths().exists("rigs/" + rigOf(icon) + ".json");
  auto figure = std::make_unique<SkeletonNode>(rigOf(known ? icon : kFirstCar), scale);
  figure->play(kStand, true);
  return figure;
}

}  // namespace hm

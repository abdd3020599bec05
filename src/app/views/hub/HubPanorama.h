#pragma once
// The castle panorama of the hub: nine picture layers that scroll sideways at their own
// rates over one clipped scroll surface, and the twelve buildings that stand on them. A
// building answers a tap only where its picture is opaque, and a horizontal drag of more
// than a few points is a scroll, never a tap.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace hm {

class ScrollView;
class Sprite;

struct HubLayer {
  int tag;  // also its z-order among the layers
  const char* file;
  float scale;  // the share of the scroll the layer moves by
  bool top;     // hangs from the top of the screen instead of standing on the bottom
};

struct HubBuilding {
  int id;  // also its index in the table
  const char* file;
  int layer;
  int zorder;
  Vec2 pt;  // centre, in its layer's points
  Vec2 offset;
  const char* lock;  // key of `open_level_limit_new`, or nullptr when always open
};

class HubPanorama : public Widget {
 public:
  static const std::array<HubLayer, 9>& layers();
  static const std::array<HubBuilding, 12>& buildings();
  static std::string picturePath(std::string_view file);
  // Width of the scrolled content for a screen width: full scroll moves the sky (scale 1.2)
  // across the rest of its 1805 points.
  static float contentWidth(float screenWidth);
  // The pixel of a building's picture under a point in its layer, clamped into the picture,
  // as column and row in points with row 0 at the top.
  static Vec2 pixelUnder(Rect rect, Vec2 layerPoint);

  // `names` gives a building's plate text (empty: no plate, no press feedback); `lockLevel`
  // the team level that opens a lock key.
  HubPanorama(Size screen, std::function<std::string(int id)> names);
  ~HubPanorama() override;

  // Adds each building's plate from the hidden template, with the lock mark when locked.
  void setPlateTemplate(const Widget& plate) { plate_ = &plate; }
  void refreshPlates(const std::function<bool(const HubBuilding&)>& locked);
  void onActivate(std::function<void(int id)> fn) { activate_ = std::move(fn); }
  // What lies over the panorama (in world points) that no plate may hide under: the hub's
  // buttons and panels, asked each frame since they come and go. A plate that would stand
  // under one, or be cut by the window's edge, moves to the nearest clear place over its
  // building; with none there it hides until a scroll makes room.
  void keepPlatesClearOf(std::function<void(std::vector<Rect>&)> areas);
  // Places the plates again now, for a hub that moved its buttons while it was paused.
  void placePlates();

  ScrollView& surface() const { return *surface_; }
  Sprite* layer(int tag) const;
  Widget* buildingPanel(int id) const;
  // A building's name plate; nullptr for one without a name.
  Widget* plate(int id) const;
  // The building whose shown plate holds the point (in world points), or else the first in
  // table order that holds it on an opaque pixel; with `named`, only buildings with a plate
  // text count.
  std::optional<int> buildingAt(Vec2 world, bool named) const;
  bool transparentAt(const HubBuilding& building, Vec2 layerPoint) const;
  // A building's centre on the screen as it stands now.
  Vec2 buildingOnScreen(int id) const;

 private:
  void buildLayers(Size screen);
  void fitTo(Size screen);
  void buildBuildings();
  void addScenery();
  void scrolled();
  bool plateFits(const Rect& box, const Rect& window) const;
  void pressBegan(Vec2 world);
  void pressMoved(Vec2 world);
  void pressEnded(Vec2 world);

  std::function<std::string(int)> names_;
  std::function<void(int)> activate_;
  const Widget* plate_ = nullptr;
  std::array<Sprite*, 9> layers_{};
  std::array<Widget*, 12> panels_{};
  std::array<Rect, 12> rects_{};
  std::array<Widget*, 12> plates_{};
  std::array<Vec2, 12> plateHomes_{};  // each plate's own place in its building's points
  std::function<void(std::vector<Rect>&)> keepClear_;
  std::vector<Rect> covered_;
  std::vector<Rect> placedFor_;  // the areas and the scroll the plates were last placed for
  float placedAt_ = 0;
  bool placed_ = false;
  ScrollView* surface_ = nullptr;
  bool dragging_ = false;
  Vec2 dragStart_;
  std::optional<int> pressed_;

  friend class HubScrollSurface;
};

}  // namespace hm

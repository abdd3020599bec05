#pragma once
// The darkness over a region map: a surface twice the visible area, black at 60% opacity,
// with one picture drawn into its centre at twice its size that clears the darkness where the
// picture is opaque (destination × (1 − source alpha), on colour and alpha). The clear spot
// follows the player's avatar; because the surface is twice the screen, the darkness always
// covers the rest of it. Made on the CPU, since the software renderer has no such blending.
// Only the part on the screen is drawn: the software rasteriser drops or seams triangles that
// reach far past the window, and the overlay always does.
//
//   auto fog = std::make_unique<DarknessOverlay>(visible, "map/map_placeholder.png");
//   fog->setPosition(avatarOnScreen);
#include <string>
#include <string_view>

#include "engine/scene/Sprite.h"

namespace hm {

struct DarknessStyle {
  float alpha = 0.6f;      // of the darkness, 0..1
  float holeScale = 2.0f;  // the clearing picture's scale
};

class DarknessOverlay : public Sprite {
 public:
  // `visible` is the area to cover in points; the surface is twice as wide and high.
  DarknessOverlay(Size visible, std::string_view hole, DarknessStyle style = {});
  void draw(Renderer& renderer, const DrawState& state) override;
  // The part of the overlay (in its own points, whole points) that lies on the screen.
  Rect onScreen(const Affine& world) const;

 private:
  void paint(Size visible, std::string_view hole, DarknessStyle style);

  Size visible_;
};

}  // namespace hm

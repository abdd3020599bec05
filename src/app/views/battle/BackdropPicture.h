#pragma once
// A backdrop picture drawn as narrow columns, of which only those on the screen are sent to
// the renderer. Backdrop pictures are wider than the screen and cross its edges; whole, a
// scaled one (a skill's zoom) makes the software renderer scale all of it on every frame,
// and its parts off the screen cost the same as those on it. Columns keep that work to what
// is seen.
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace hm {

class BackdropPicture : public Node {
 public:
  // `screen` is the visible area in world points, where columns are drawn.
  BackdropPicture(std::string_view picture, Size screen);

  void draw(Renderer& renderer, const DrawState& state) override;
  // How many columns the last draw sent; for tests.
  int drawnColumns() const { return drawn_; }

  static constexpr float kColumnWidth = 128;

 private:
  static constexpr float kHair = 0.01f;  // pixels
  static bool onTarget(Rect& dest, const Affine& toPixels, Size target);

  SpriteFrame frame_;
  Rect screen_;
  int drawn_ = 0;
};

}  // namespace hm

#pragma once
// A rectangle that holds other widgets: a solid colour with its own alpha (modal
// backgrounds, dimmers), a background picture (parchment, wood), optional clipping of what
// lies inside, and, when touch-enabled, a wall that swallows touches meant for what is below.
#include <optional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

class Panel : public Widget {
 public:
  Panel();
  explicit Panel(Size size);

  // The colour's alpha is the background's own opacity, independent of the panel's.
  void setBackgroundColor(Color color);
  void clearBackgroundColor();
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  // A picture stretched over the panel; nine-sliced when it has insets. A panel without a
  // size yet takes the picture's.
  void setBackgroundPicture(std::string_view picture, std::optional<Insets> insets = {});
  const Picture& backgroundPicture() const { return background_; }
  // Children are drawn, and touched, only inside the panel's rectangle.
  void setClipping(bool clip);
  bool clipping() const { return clipping_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  bool clipsChildren() const override { return clipping_; }
  std::unique_ptr<Node> cloneSelf() const override;
  void copyPanelStateTo(Panel& other) const;

 private:
  std::optional<Color> backgroundColor_;
  Picture background_;
  bool clipping_ = false;
};

}  // namespace hm

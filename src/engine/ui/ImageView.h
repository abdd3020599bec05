#pragma once
// A picture as a widget: a file or a sprite-sheet frame, at its own size or stretched to the
// widget's (nine-sliced when the picture has insets), greyed and restored (locked heroes,
// spent rewards).
#include <optional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

class ImageView : public Widget {
 public:
  ImageView();
  explicit ImageView(std::string_view picture);

  // Without stretching the widget takes the picture's size.
  void setPicture(std::string_view picture);
  const std::string& picture() const { return picture_.name(); }
  // The picture fills the widget's size instead of setting it.
  void setStretch(bool stretch);
  bool stretch() const { return stretch_; }
  // Nine-slice insets in points; implies stretching.
  void setInsets(Insets insets);
  void setGrey(bool grey);
  bool grey() const { return picture_.grey(); }
  void setFlip(bool x, bool y);

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  Picture picture_;
  bool stretch_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace hm

#pragma once
// A picture that a widget draws inside its own box: a file or a sprite-sheet frame, at any
// size, nine-sliced when it has slice insets (from its sheet or given here), and greyed on
// demand. Widgets hold several (a button's normal, pressed and disabled looks).
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace hm {

class Renderer;
struct Affine;

class Picture {
 public:
  Picture() = default;
  explicit Picture(std::string_view name) { set(name); }

  // Loads by resource name; an empty name clears. A missing picture is logged.
  void set(std::string_view name);
  const std::string& name() const { return name_; }
  bool empty() const { return !frame_; }
  explicit operator bool() const { return !empty(); }

  void setGrey(bool grey);
  bool grey() const { return grey_; }
  // Nine-slice insets in points, overriding the sheet's; nullopt returns to the sheet's.
  void setInsets(std::optional<Insets> insets);
  bool sliced() const { return !frame_.slice.empty(); }

  // The picture's own size in points.
  Size size() const { return frame_.size; }
  const SpriteFrame& frame() const { return frame_; }

  void draw(Renderer& renderer, const Rect& dest, const Affine& world, Color tint) const;
  // Draws the part of the picture from `from` to `to` (fractions of its width and height,
  // 0..1) into the same part of `dest`: progress bars crop rather than squeeze. A nine-slice
  // picture is drawn whole into that part instead, keeping its rounded ends.
  void drawPart(Renderer& renderer, const Rect& dest, Vec2 from, Vec2 to, const Affine& world,
                Color tint) const;

 private:
  void reload();

  std::string name_;
  SpriteFrame frame_;
  bool grey_ = false;
  std::optional<Insets> insets_;
};

}  // namespace hm

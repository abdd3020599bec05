#pragma once
// A picture: a file or a sprite-sheet frame, drawn at its own size unless stretched, or as a
// nine-slice panel when the frame has slice insets. It can be mirrored and greyed.
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace hm {

class Sprite : public Node {
 public:
  Sprite();
  explicit Sprite(std::string_view picture);

  // Loads a picture by name; a missing one logs an error and draws nothing.
  void setPicture(std::string_view picture);
  const std::string& picture() const { return picture_; }
  void setFrame(SpriteFrame frame);
  const SpriteFrame& frame() const { return frame_; }

  // Grey drawing (locked buildings, dead heroes); the picture keeps its name.
  void setGrey(bool grey);
  bool grey() const { return grey_; }
  void setFlip(bool x, bool y);
  // With nine-slice insets the frame stretches to the content size without stretching its
  // corners; without them the picture scales to the content size.
  void setStretch(bool stretch) { stretch_ = stretch; }
  // Whether the picture is opaque at a world point (buildings answer only there).
  bool opaqueAt(Vec2 world) const;

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  std::string picture_;
  SpriteFrame frame_;
  bool grey_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
  bool stretch_ = false;
};

// A rectangle of one colour; modal backgrounds and dimmers.
class ColorLayer : public Node {
 public:
  explicit ColorLayer(Color color = {0, 0, 0, 255}, Size size = {});
  void draw(Renderer& renderer, const DrawState& state) override;
  bool cascadesColor() const override { return false; }

 protected:
  std::unique_ptr<Node> cloneSelf() const override;
};

}  // namespace hm

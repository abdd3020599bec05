#pragma once
// A run of text in one style: font, size in points, colour, optional outline and shadow,
// natural width or wrapped to a width, aligned in its box. The picture is rendered at the
// window's own pixel density, so text stays sharp at any scale; its size in points is known
// at once (measure), before anything is drawn.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace hm {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string font = "default";
  float size = 20;  // points
  Color color = Color::white();
  Color outlineColor = Color::black();
  float outline = 0;  // points; 0 for none
  Color shadowColor = {0, 0, 0, 160};
  Vec2 shadowOffset;      // points; zero for none
  float lineSpacing = 0;  // extra points between lines
};

class Label : public Node {
 public:
  Label();
  explicit Label(std::string text, float size = 20, std::string font = "default");

  void setText(std::string text);
  const std::string& text() const { return text_; }
  void setStyle(const TextStyle& style);
  const TextStyle& style() const { return style_; }
  void setFontSize(float size);
  void setFont(std::string font);
  void setTextColor(Color color);
  void setOutline(Color color, float width);
  void setShadow(Color color, Vec2 offset);
  // 0: one line per paragraph, as wide as the text. Above 0: wraps to that width.
  void setWrapWidth(float width);
  float wrapWidth() const { return wrapWidth_; }
  // A fixed box: the text is wrapped to its width and aligned inside it.
  void setBox(Size box);
  void setAlign(TextAlign align, VerticalAlign vertical = VerticalAlign::Middle);

  // The size of the laid-out text in points.
  Size measure() const;
  int lineCount() const;

  void draw(Renderer& renderer, const DrawState& state) override;
  // The picture of the text as last drawn; empty before the first draw.
  const TexturePtr& texture() const { return texture_; }

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void relayout();
  void render(float pixelsPerPoint);

  std::string text_;
  TextStyle style_;
  float wrapWidth_ = 0;
  Size box_;
  TextAlign align_ = TextAlign::Left;
  VerticalAlign vertical_ = VerticalAlign::Middle;
  std::vector<std::string> lines_;
  Size measured_;
  TexturePtr texture_;
  float renderedDensity_ = 0;
  float measuredDensity_ = 0;
};

}  // namespace hm

#pragma once
// A line or block of text as a widget: font, size, colour, bold, outline and shadow; its
// natural size, wrapped to a width (the height follows), or set in a fixed box and aligned
// there. Its measured size is known at once, before anything is drawn.
#include <memory>
#include <string>

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace hm {

class Text : public Widget {
 public:
  Text();
  explicit Text(std::string text, float size = 20, std::string font = "default");
  ~Text() override;

  void setText(std::string text);
  const std::string& text() const { return label_->text(); }
  void setFontSize(float size);
  float fontSize() const { return label_->style().size; }
  void setFont(std::string font);
  const std::string& font() const { return label_->style().font; }
  // The bold face of the body font (titles keep their own face).
  void setBold(bool bold);
  void setTextColor(Color color);
  Color textColor() const { return label_->style().color; }
  void setOutline(Color color, float width);
  void setShadow(Color color, Vec2 offset);
  void setLineSpacing(float spacing);
  void setStyle(const TextStyle& style);
  const TextStyle& style() const { return label_->style(); }

  // 0: natural width. Above 0: the widget is that wide, the text wraps inside it and the
  // height follows.
  void setWrapWidth(float width);
  // A fixed box; the text wraps to its width and is aligned inside it.
  void setBox(Size box);
  void setAlign(TextAlign align, VerticalAlign vertical = VerticalAlign::Middle);
  // A size from the layout: a new width wraps the text there (the height follows), unless the
  // text stands in a fixed box, which takes the whole size.
  void setContentSize(Size size) override;

  // The size of the laid-out text itself, whatever the box.
  Size measure() const { return label_->measure(); }
  int lineCount() const { return label_->lineCount(); }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void follow();

  enum class Fit { Natural, Width, Box };
  std::unique_ptr<Label> label_;
  Fit fit_ = Fit::Natural;
  float width_ = 0;
  bool following_ = false;  // inside follow(): the layout's answer is not followed again
};

}  // namespace hm

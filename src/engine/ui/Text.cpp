#include "engine/ui/Text.h"

namespace hm {

Text::Text() : label_(std::make_unique<Label>()) {
  setAnchor({0.5f, 0.5f});
}

Text::Text(std::string text, float size, std::string font)
    : label_(std::make_unique<Label>(std::move(text), size, std::move(font))) {
  setAnchor({0.5f, 0.5f});
  follow();
}

Text::~Text() = default;

// The label is drawn in the widget's own space; the widget takes its size. A text of fixed
// width is wrapped first, then boxed at the height its lines take.
void Text::follow() {
  if (fit_ == Fit::Width) {
    label_->setBox({});
    label_->setWrapWidth(width_);
    label_->setBox({width_, label_->measure().height});
  }
  Widget::setContentSize(label_->contentSize());
  // The layout may answer with a size the label cannot take (a stretch between edges that
  // overlap is negative): the label's own size stands then, instead of asking without end.
  if (!following_) {
    following_ = true;
    contentResized();
    following_ = false;
  }
  markDirty();
}

void Text::setText(std::string text) {
  label_->setText(std::move(text));
  follow();
}

void Text::setFontSize(float size) {
  label_->setFontSize(size);
  follow();
}

void Text::setFont(std::string font) {
  label_->setFont(std::move(font));
  follow();
}

void Text::setBold(bool bold) {
  const std::string& current = label_->style().font;
  if (current.find("Title") != std::string::npos) return;
  const bool isBold = current.find("Bold") != std::string::npos;
  if (bold != isBold) setFont(bold ? "Bold" : "default");
}

void Text::setTextColor(Color color) {
  label_->setTextColor(color);
  markDirty();
}

void Text::setOutline(Color color, float width) {
  label_->setOutline(color, width);
  follow();
}

void Text::setShadow(Color color, Vec2 offset) {
  label_->setShadow(color, offset);
  follow();
}

void Text::setLineSpacing(float spacing) {
  TextStyle style = label_->style();
  style.lineSpacing = spacing;
  label_->setStyle(style);
  follow();
}

void Text::setStyle(const TextStyle& style) {
  label_->setStyle(style);
  follow();
}

void Text::setWrapWidth(float width) {
  fit_ = width > 0 ? Fit::Width : Fit::Natural;
  width_ = width;
  label_->setBox({});
  label_->setWrapWidth(width);
  follow();
}

void Text::setBox(Size box) {
  fit_ = Fit::Box;
  label_->setBox(box);
  follow();
}

void Text::setAlign(TextAlign align, VerticalAlign vertical) {
  label_->setAlign(align, vertical);
  markDirty();
}

void Text::setContentSize(Size size) {
  if (size == contentSize()) return;
  if (fit_ == Fit::Box || size.width == contentSize().width) {
    setBox(size);
  } else {
    setWrapWidth(size.width);
  }
}

void Text::draw(Renderer& renderer, const DrawState& state) {
  label_->draw(renderer, state);
  // A density change re-measures the text: keep the widget's size with it.
  if (!(label_->contentSize() == contentSize())) Widget::setContentSize(label_->contentSize());
}

std::unique_ptr<Node> Text::cloneSelf() const {
  auto copy = std::make_unique<Text>();
  copyWidgetStateTo(*copy);
  std::unique_ptr<Node> label = label_->clone();
  copy->label_.reset(static_cast<Label*>(label.release()));
  copy->fit_ = fit_;
  copy->width_ = width_;
  return copy;
}

}  // namespace hm

/*
 * Builds a tip out of up to two named children, a rich text and a picture, and fits the panel
 * around them. The children are looked up by name at each use and made on first need, so no
 * pointer to them is held. Changes to text or picture end in resize(), and showBeside() reads the
 * resulting size, so fill the tooltip before placing it.
 */
#include "engine/ui/Tooltip.h"

#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"

namespace hm {
namespace {
constexpr float kPictureGap = 5;
constexpr float kLineSpacing = 10;
}  // namespace

Tooltip::Tooltip() {
  setName("tipsPanel");
}

RichText& Tooltip::richText() {
  if (auto* existing = findOptional<RichText>("tipText")) return *existing;
  auto* rich = add<RichText>();
  rich->setName("tipText");
  rich->setAnchor({0, 0});
  rich->setLineSpacing(kLineSpacing);
  rich->setDefaults({.size = kTextSize});
  return *rich;
}

ImageView* Tooltip::picture() const {
  return findOptional<ImageView>("imgItem");
}

void Tooltip::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  RichText& rich = richText();
  // Drops the width that an earlier long text may have fixed, so that resize() measures the new
  // one unwrapped.
  rich.setFixedWidth(0);
  rich.setText(text_, kTextSize);
  resize();
}

void Tooltip::setPicture(std::string_view name) {
  ImageView* image = picture();
  if (name.empty()) {
    if (image) image->setVisible(false);
  } else {
    if (!image) {
      image = add<ImageView>();
      image->setName("imgItem");
      image->setAnchor({0, 0});
    }
    image->setPicture(name);
    image->setVisible(true);
  }
  resize();
}

void Tooltip::resize() {
  RichText& rich = richText();
  Size text = rich.measure();
  if (text.width > kWrapFrom) {
    rich.setFixedWidth(kWrapAt);
    text = rich.measure();
  }
  float width = text.width;
  float height = text.height;
  // A 100x20 text with a 40x40 picture puts the text at x = 30 + 40 + 5 = 75 in a panel of 200x80.
  float x = kTextAt.x;
  if (ImageView* image = picture(); image && image->visible()) {
    const Size p = image->contentSize();
    width += p.width;
    height = std::max(height, p.height);
    x += p.width + kPictureGap;
    image->setPosition(kTextAt.x, kTextAt.y);
  }
  rich.setPosition(x, kTextAt.y);
  setContentSize({width + kPadding.width, height + kPadding.height});
}

Vec2 Tooltip::placeBeside(Vec2 p, Vec2 anchor, Size z, Size s, float screenWidth) {
  if (anchor.x == 0) {
    p.x += z.width;
  } else if (anchor.x == 0.5f) {
    p.x += z.width / 2;
  }
  // A centred sender 40 wide at x = 900 gives 920; a 200-wide panel would end at 1120 on a 960
  // screen, so it moves to 920 - 200 - 40 = 680 and ends at the sender's left edge.
  if (p.x + s.width > screenWidth + 5) p.x = p.x - s.width - z.width;
  if (anchor.y == 1) {
    p.y -= z.height / 2;
  } else if (anchor.y == 0.5f) {
    p.y -= s.height / 2;
  } else if (anchor.y == 0) {
    p.y += z.height / 2 - s.height / 2;
  }
  return p;
}

void Tooltip::showBeside(const Node& sender) {
  const Vec2 at = sender.toWorld({sender.anchor().x * sender.contentSize().width,
                                  sender.anchor().y * sender.contentSize().height});
  const Rect bounds = sender.worldBounds();
  const float screenWidth =
      Director::exists() ? Director::instance().visibleSize().width : Director::kDesignSize.width;
  const Vec2 world =
      placeBeside(at, sender.anchor(), {bounds.width, bounds.height}, contentSize(), screenWidth);
  setAnchor({0, 0});
  setPosition(parent() ? parent()->toLocal(world) : world);
}

std::unique_ptr<Node> Tooltip::cloneSelf() const {
  auto copy = std::make_unique<Tooltip>();
  copyPanelStateTo(*copy);
  copy->text_ = text_;
  return copy;
}

// Takes the widget's single onTouch slot, replacing a callback set before. With closeOnMove,
// `close` runs at each move and again at the end, so it must bear repeated calls.
void holdToShow(Widget& widget, std::function<void()> open, std::function<void()> close,
                bool closeOnMove) {
  widget.setTouchEnabled(true);
  widget.onTouch(
      [open = std::move(open), close = std::move(close), closeOnMove](Widget&, TouchPhase phase) {
        switch (phase) {
          case TouchPhase::Began:
            if (open) open();
            break;
          case TouchPhase::Moved:
            if (closeOnMove && close) close();
            break;
          case TouchPhase::Ended:
          case TouchPhase::Cancelled:
            if (close) close();
            break;
        }
      });
}

}  // namespace hm

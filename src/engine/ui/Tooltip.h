#pragma once
// The small borderless panel that explains what a finger holds: a text (and optionally a
// picture at its left), sized to its content, wrapped once it grows wide, and placed beside
// the held widget, to its right unless that would pass the screen's edge.
//
//   holdToShow(*icon, [this, icon] { tip_ = showTip(*icon, item.name); }, [this] { closeTip(); });
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Panel.h"

namespace hm {

class ImageView;
class RichText;

class Tooltip : public Panel {
 public:
  static constexpr float kTextSize = 14;
  static constexpr float kWrapFrom = 200;  // texts wider than this wrap…
  static constexpr float kWrapAt = 250;    // …at this width
  static constexpr Vec2 kTextAt{30, 20};
  static constexpr Size kPadding{60, 40};

  Tooltip();

  // The same text again changes nothing (a once-a-second refresh redraws only on change).
  void setText(std::string text);
  const std::string& text() const { return text_; }
  // An empty name hides the picture.
  void setPicture(std::string_view picture);
  // Moves the tooltip (its origin) beside the sender, in the tooltip's parent's space.
  void showBeside(const Node& sender);

  // Where the tooltip's origin goes, in screen points, for a sender whose anchor point lies
  // at `senderAt` with that anchor and size, a panel of `panel` size, on a screen so wide.
  static Vec2 placeBeside(Vec2 senderAt, Vec2 senderAnchor, Size senderSize, Size panel,
                          float screenWidth);

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  RichText& richText();
  ImageView* picture() const;
  void resize();

  std::string text_;
};

// Calls `open` when a finger goes down on the widget and `close` when it lifts or the touch
// is cancelled; with `closeOnMove`, a moving finger closes it too.
void holdToShow(Widget& widget, std::function<void()> open, std::function<void()> close,
                bool closeOnMove = false);

}  // namespace hm

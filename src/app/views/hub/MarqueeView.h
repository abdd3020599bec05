#pragma once
// The banner of server announcements, drawn over every screen and taking no touches. Each
// announcement is laid out from its template in the server configuration and scrolls by at
// a fixed speed, 50 points after the one before; when the last has passed, the banner fades
// out and closes. Announcements whose tail had not come into view go on in the next scene.
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class Widget;

class MarqueeView : public ViewBase {
 public:
  static constexpr const char* kClass = "MarqueeView";
  static constexpr float kSpeed = 60;  // points a second
  static constexpr float kGap = 50;

  void onCreate() override;
  void update(const Value& data) override;

  // The text pieces of an announcement: its template's, or the plain text in black.
  struct Piece {
    std::string text;
    Color color;
  };
  std::vector<Piece> pieces(const Value& entry) const;
  float offset() const { return offset_; }
  // Where the banner stands now, and whether it shows: it keeps clear of the titles and
  // buttons of the screen on top, and fades while that screen leaves it no room.
  Rect band() const;
  bool standsAside() const { return aside_; }
  float contentWidth() const { return contentWidth_; }

 private:
  void layOut(Value entry);
  void tick(double dt);
  std::string nameOf(const Value& reference) const;
  void showBanner();
  void keepClear();

  Widget* panel_ = nullptr;
  Widget* content_ = nullptr;
  float offset_ = 0;
  float contentWidth_ = 0;
  bool fading_ = false;
  bool aside_ = false;
  Vec2 home_;
};

}  // namespace hm

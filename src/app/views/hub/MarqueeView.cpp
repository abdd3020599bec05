#include "app/views/hub/MarqueeView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/hub/MarqueeProxy.h"
#include "engine/actions/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MarqueeView);

namespace {

// A piece without a colour of its own: a dark rose brown that reads on the light band.
constexpr Color kPieceColor{112, 72, 66, 255};
constexpr Color kPlainColor{0, 0, 0, 255};
constexpr float kFontSize = 20;
constexpr float kLineY = 15;
constexpr int kBannerZ = 10000;
constexpr int kFadeTag = 7;
constexpr float kEdgeMargin = 4;  // between the banner and the window's edge

// What a player reads or touches on a screen: its buttons and its texts.
void collectObstacles(const Node& node, std::vector<Rect>& found) {
  if (!node.visible()) return;
  if (dynamic_cast<const Button*>(&node) || dynamic_cast<const Text*>(&node)) {
    const Rect bounds = node.worldBounds();
    if (bounds.width > 0 && bounds.height > 0) found.push_back(bounds);
  }
  for (const auto& child : node.children()) collectObstacles(*child, found);
}

// The screen the banner is drawn over: the top one of its scene that is not closing. The
// scene's own screen (the hub, a region map, a fight) keeps a place for the banner, and what
// scrolls by on it (map labels, name plates) is no reason to move; only a screen shown over
// it counts.
ViewBase* screenUnder(const Node& banner) {
  const Node* scene = banner.parent();
  if (!scene) return nullptr;
  const ViewBase* own = nullptr;
  for (const auto& child : scene->children()) {
    own = dynamic_cast<const ViewBase*>(child.get());
    if (own) break;
  }
  const auto& screens = scene->children();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    auto* view = dynamic_cast<ViewBase*>(it->get());
    if (view && view != &banner && !view->closing() && view->visible()) {
      return view == own ? nullptr : view;
    }
  }
  return nullptr;
}

Color pieceColor(const Value& piece) {
  const Value& rgb = piece["color"];
  if (rgb.size() < 3) return kPieceColor;
  return {static_cast<uint8_t>(rgb[0].integer()), static_cast<uint8_t>(rgb[1].integer()),
          static_cast<uint8_t>(rgb[2].integer()), 255};
}

}  // namespace

void MarqueeView::onCreate() {
  createUILayer("hub/marqueeView");
  setLocalZ(kBannerZ);
  panel_ = widget("marqueePanel");
  auto content = std::make_unique<Widget>();
  content->setContentSize(panel_->contentSize());
  content_ = widget("marqueeClip")->addChild(std::move(content));
  contentWidth_ = panel_->contentSize().width;
  onUpdate([this](double dt) { tick(dt); });
  panel_->setOpacity(0);
  home_ = panel_->position();
}

Rect MarqueeView::band() const {
  return panel_->worldBounds();
}

// The banner's own place lies under the hub's top bar; a full-screen view puts its title,
// tabs or buttons there. The banner then takes the first of the window's top and bottom
// edges that the view leaves clear, and stands aside, still scrolling, where it leaves none.
void MarqueeView::keepClear() {
  std::vector<Rect> obstacles;
  if (ViewBase* under = screenUnder(*this)) {
    collectObstacles(*under, obstacles);
    for (Widget* title : DialogTitles::of(*under)) obstacles.push_back(title->worldBounds());
  }
  panel_->setPosition(home_);
  const Rect home = band();
  const Rect window = activePanel()->worldBounds();
  const float scale = home.height / std::max(1.f, panel_->contentSize().height);
  const float lifts[] = {0, window.top() - kEdgeMargin - home.top(),
                         window.bottom() + kEdgeMargin - home.bottom()};
  for (const float lift : lifts) {
    Rect place = home;
    place.y += lift;
    const bool clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const Rect& obstacle) {
      return obstacle.intersects(place);
    });
    if (!clear) continue;
    panel_->setPosition(home_.x, home_.y + lift / scale);
    aside_ = false;
    panel_->setVisible(true);
    return;
  }
  aside_ = true;
  panel_->setVisible(false);
}

void MarqueeView::showBanner() {
  panel_->stopActionsByTag(kFadeTag);
  fading_ = false;
  panel_->runAction(hm::fadeIn(1), kFadeTag);
}

void MarqueeView::update(const Value& data) {
  showBanner();
  if (data["text"].present()) {
    layOut(data);
    return;
  }
  auto& marquee = app().sharedProxy<MarqueeProxy>();
  const Value carried = marquee.getList();
  marquee.clearList();
  for (const Value& entry : carried.items()) layOut(entry);
}

// A data reference names a table by a fixed name; only the tables listed here answer, so a
// server text can never make the client open anything else.
std::string MarqueeView::nameOf(const Value& reference) const {
  if (reference["file"].text() != "basic_maps") return "";
  const std::string effect = reference["effect"].text();
  const int64_t type = reference["type"].integer();
  for (const auto& region : role().data().content->maps().points()) {
    for (const MapPointRow& point : region) {
      if (point.effect == effect && static_cast<int64_t>(point.type) == type) return point.name;
    }
  }
  return "";
}

std::vector<MarqueeView::Piece> MarqueeView::pieces(const Value& entry) const {
  const Value& text = entry["text"];
  const Value& tmpl = config().data()["marquee"][entry["type"].text()];
  if (!text.isRecord() || !tmpl.isList() || tmpl.empty()) {
    // A record without a template has nothing to show but its own values' texts.
    if (text.isRecord()) return {{text["msg"].text(), kPlainColor}};
    return {{text.text(), kPlainColor}};
  }
  std::vector<Piece> out;
  for (const Value& piece : tmpl.items()) {
    if (piece.isText()) {
      out.push_back({piece.text(), kPieceColor});
    } else if (piece["key"].present()) {
      const Value& value = text[piece["key"].text()];
      out.push_back({value.isRecord() ? nameOf(value) : value.text(), pieceColor(piece)});
    } else {
      out.push_back({piece["text"].text(), pieceColor(piece)});
    }
  }
  return out;
}

void MarqueeView::layOut(Value entry) {
  auto line = std::make_unique<RichText>();
  line->setDefaults({.font = "Arial-BoldMT", .size = kFontSize, .color = kPlainColor});
  line->setLineSpacing(0);
  for (const Piece& piece : pieces(entry))
    line->addText({.text = piece.text, .color = piece.color});
  const float width = line->measure().width;
  line->setAnchor({0, 0.5f});
  const float view = panel_->contentSize().width;
  // After the tail of the previous line when that is still beyond the right edge, else just
  // beyond the right edge.
  const float start =
      contentWidth_ + offset_ - view > view ? contentWidth_ - view + kGap : view - offset_ + kGap;
  line->setPosition(start, kLineY);
  content_->addChild(std::move(line));
  contentWidth_ = start + width + view;
  content_->setContentSize({contentWidth_, panel_->contentSize().height});
  entry.set("endX", start + width - view);
  app().sharedProxy<MarqueeProxy>().getList().push(std::move(entry));
}

void MarqueeView::tick(double dt) {
  keepClear();
  const float view = panel_->contentSize().width;
  if (view - offset_ >= contentWidth_) {
    if (!fading_) {
      fading_ = true;
      panel_->runAction(sequence(fadeOut(1), call([this] { close(); })), kFadeTag);
    }
    return;
  }
  Value& list = app().sharedProxy<MarqueeProxy>().getList();
  if (!list.empty() && list[0]["endX"].number() + offset_ <= 0) {
    list.mutableItems().erase(list.mutableItems().begin());
  }
  // The scroll never passes its end.
  offset_ = std::max(view - contentWidth_, offset_ - kSpeed * static_cast<float>(dt));
  content_->setPosition(offset_, 0);
}

}  // namespace hm

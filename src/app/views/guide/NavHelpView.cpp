#include "app/views/guide/NavHelpView.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/BreathingAction.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/Widgets.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/guide/HintRoom.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tables/content/ScreenExpr.h"

namespace hm {

HM_REGISTER_SCREEN(NavHelpView);

namespace {

constexpr int kDefaultZOrder = 100;
constexpr uint8_t kDimAlpha = 120;
constexpr int kPointerTag = 7;
constexpr int kArrowTag = 8;
constexpr float kSpeakerScale = 1.5f;
constexpr float kLeftSpeakerX = 80;
constexpr float kRightSpeakerX = 120;
constexpr int kLineOrder = 1;  // over the speakers' figures
constexpr int kFigureTag = 9;
constexpr float kHintMargin = 8;
constexpr float kHintTailX = 24;  // where the bubble's tail leaves its lower left corner
constexpr float kRingHalf = HintRoom::kRingHalf;
constexpr float kFingerHeight = HintRoom::kFingerSize;
constexpr float kHintLineHeight = 28;       // a hint that wraps grows its bubble a line at a time
constexpr float kNarrowHintWidth = 180;     // a bubble that wraps its words to fit a corner
constexpr double kHintSettleSeconds = 0.2;  // till the screen under a new step stands still
constexpr const char* kConnectError = "HTTP_CONNECT_ERROR";

// Screens whose opening a step waiting for any screen must not take for the player's move:
// another overlay, the stage dialog (which announces its own closing instead) and the
// marquee, which opens by itself at any moment.
bool ignoredOpening(const NamedEvent& event) {
  if (event.name != "VIEW_OPEN") return false;
  const std::string view = event.payload["viewName"].text();
  return view == NavHelpView::kClass || view == "MapDungeonView" || view == "MarqueeView";
}

void setRect(Widget* panel, const Rect& rect) {
  panel->clearLayoutParams();
  panel->setAnchor({0, 0});
  panel->setPosition(rect.x, rect.y);
  panel->setContentSize({std::max(0.f, rect.width), std::max(0.f, rect.height)});
}

}  // namespace

GuideHole GuideHole::around(Vec2 spot, Size screen) {
  const float x = spot.x, y = spot.y, w = screen.width, h = screen.height;
  return GuideHole{
      .top = {0, y + kHalf, w, h - y - kHalf},
      .right = {x + kHalf, 0, w - x - kHalf, h},
      .bottom = {0, 0, w, y - kHalf},
      .left = {0, 0, x - kHalf, h},
  };
}

void NavHelpView::onCreate() {
  createUILayer("guide/navHelpView");
  activePanel()->setTouchEnabled(false);
  for (const char* name : {"pnlTop", "pnlRight", "pnlBottom", "pnlLeft", "pnlCenter", "pnlShade"}) {
    widget(name)->setVisible(false);
  }
  widget("pnlFinger")->setVisible(false);
  widget("pnlNpc")->setVisible(false);
  widget("pnlDialgoue")->setVisible(false);
  // A speaker's weapon may reach over the line; the words stay on top, readable.
  widget("lblText")->setLocalZ(kLineOrder);
  fingerStart_ = widget("imgFinger")->position();
  hintSize_ = widget("pnlNpc")->contentSize();
  auto* arrow = widget("imgArrow");
  arrow->runAction(repeatForever(sequence(easeInOut(moveBy(0.5, {0, -10}), 1.2f),
                                          easeInOut(moveBy(0.5, {0, 10}), 1.2f))),
                   kArrowTag);
  auto* center = widget("pnlCenter");
  center->onTap([this, center] {
    center->setVisible(false);
    showStep();
  });
  auto* line = widget("pnlDialgoue");
  line->onTap([this, line] {
    line->setTouchEnabled(false);
    showStep();
  });
  line->setTouchEnabled(false);
  app().sharedProxy<NavHelpProxy>().events().onNamed(bus_, kConnectError,
                                                     [this](const NamedEvent&) { endOnFailure(); });
}

void NavHelpView::update(const Value& entry) {
  dialogue_ = entry["dialogue"].isList() ? entry["dialogue"] : Value::list();
  next_ = 1;
  showStep();
}

void NavHelpView::onModalClose() {
  // Every listener this overlay put on the bus goes with it, the failure listener too.
  bus_.reset();
  app().sharedProxy<NavHelpProxy>().callback();
}

// ---- Steps ----

void NavHelpView::showStep() {
  if (ended_ || next_ > dialogue_.size()) return;
  const Value step = dialogue_[next_ - 1];
  ++next_;
  auto& guide = app().sharedProxy<NavHelpProxy>();
  setLocalZ(step["zorder"].present() ? static_cast<int>(step["zorder"].integer()) : kDefaultZOrder);
  if (step["eventName"].present()) app().announceGuideEvent(step["eventName"].text());
  if (ended_) return;  // the announcement ended the overlay (a failure on the bus)
  if (step["circle"].isRecord()) {
    layOutSpot(step["circle"]);
  } else {
    dimScreen();
  }
  if (step["npc"].isRecord()) {
    showHint(step["npc"]);
  } else {
    widget("pnlNpc")->setVisible(false);
  }
  if (step["next"].truthy()) guide.showNext();
  if (step["scheduleClose"].present()) guide.start(step["scheduleClose"].number());
  if (step["hide"].truthy()) setVisible(false);
  if (step["show"].isRecord()) catchShow(step["show"]["eventCatch"].text());
  if (step["save"].present()) save(step["save"]);
  if (step["close"].truthy()) {
    closeOverlay();
    return;
  }
  if (step["dialogue"].isRecord()) {
    showLine(step["dialogue"]);
  } else {
    widget("pnlDialgoue")->setVisible(false);
  }
}

void NavHelpView::layOutSpot(const Value& circle) {
  widgets::setBackdrop(*activePanel(), kNoBackdrop);
  const Size screen = activePanel()->contentSize();
  spot_ = screenPoint(circle["pt"]);
  spotlit_ = true;
  const GuideHole hole = GuideHole::around(spot_, screen);
  const bool blocking = !(circle["hold"].present() && !circle["hold"].truthy());
  const struct {
    const char* name;
    Rect rect;
  } panels[] = {{"pnlTop", hole.top},
                {"pnlRight", hole.right},
                {"pnlBottom", hole.bottom},
                {"pnlLeft", hole.left}};
  for (const auto& [name, rect] : panels) {
    auto* panel = widget(name);
    setRect(panel, rect);
    panel->setVisible(blocking);
  }
  shadeAround(blocking);
  auto* center = widget("pnlCenter");
  const float side = 2 * GuideHole::kHalf;
  setRect(center, {spot_.x - GuideHole::kHalf, spot_.y - GuideHole::kHalf, side, side});
  center->setVisible(circle["fake"].truthy());
  if (circle["clickClose"].truthy()) setRect(center, {0, 0, screen.width, screen.height});
  auto* pointer = widget("pnlFinger");
  pointer->setVisible(true);
  pointer->setPosition(spot_);
  animatePointer();
  if (circle["eventCatch"].present()) {
    const std::string name = circle["eventCatch"].text();
    app().sharedProxy<NavHelpProxy>().events().onNamed(
        bus_, name, [this, name](const NamedEvent& event, Delivery& delivery) {
          if (ignoredOpening(event)) return;
          delivery.stop();
          catchEvent(name);
        });
  }
  if (circle["closeCatch"].present()) {
    app().sharedProxy<NavHelpProxy>().events().onNamed(
        bus_, circle["closeCatch"].text(), [this](const NamedEvent&) { endOnFailure(); });
  }
}

// The blocking panels overlap at the corners; the shade covers the same frame in four
// pieces that do not, so the screen darkens evenly around the hole.
void NavHelpView::shadeAround(bool shown) {
  auto* shade = widget("pnlShade");
  shade->setVisible(shown);
  if (!shown) return;
  const Size screen = activePanel()->contentSize();
  const float half = GuideHole::kHalf;
  const float x0 = std::clamp(spot_.x - half, 0.f, screen.width);
  const float x1 = std::clamp(spot_.x + half, 0.f, screen.width);
  const float y0 = std::clamp(spot_.y - half, 0.f, screen.height);
  const float y1 = std::clamp(spot_.y + half, 0.f, screen.height);
  setRect(shade->find<Widget>("shadeTop"), {0, y1, screen.width, screen.height - y1});
  setRect(shade->find<Widget>("shadeBottom"), {0, 0, screen.width, y0});
  setRect(shade->find<Widget>("shadeLeft"), {0, y0, x0, y1 - y0});
  setRect(shade->find<Widget>("shadeRight"), {x1, y0, screen.width - x1, y1 - y0});
  // The square between them is shaded too, but for a round hole under the ring.
  auto* hole = shade->find<Widget>("shadeHole");
  hole->setAnchor({0.5f, 0.5f});
  hole->setPosition(spot_);
  hole->setContentSize({2 * half, 2 * half});
}

void NavHelpView::animatePointer() {
  auto* finger = widget("imgFinger");
  auto* ring = widget("imgCircle");
  finger->stopActionsByTag(kPointerTag);
  ring->stopActionsByTag(kPointerTag);
  finger->setPosition(fingerStart_);
  ring->setScale(1);
  finger->runAction(repeatForever(sequence(easeInOut(moveBy(0.5, {20, -20}), 1.5f),
                                           easeInOut(moveBy(0.5, {-20, 20}), 1.5f))),
                    kPointerTag);
  ring->runAction(repeatForever(sequence(easeInOut(scaleTo(0.5, 1.2f), 1.5f),
                                         easeInOut(scaleTo(0.5, 1.f), 1.5f))),
                  kPointerTag);
}

void NavHelpView::dimScreen() {
  for (const char* name : {"pnlTop", "pnlRight", "pnlBottom", "pnlLeft", "pnlCenter", "pnlShade"}) {
    widget(name)->setVisible(false);
  }
  widget("pnlFinger")->setVisible(false);
  spotlit_ = false;
  widgets::setBackdrop(*activePanel(), {kDimAlpha, true, Color::black()});
}

void NavHelpView::showHint(const Value& npc, bool again) {
  auto* bubble = widget("pnlNpc");
  if (again) {
    const size_t step = next_;
    after(kHintSettleSeconds, [this, npc, step] {
      if (next_ == step && widget("pnlNpc")->visible()) showHint(npc, false);
    });
  }
  bubble->setVisible(true);
  bubble->clearLayoutParams();
  bubble->setAnchor({0, 0});
  auto* text = widget<Text>("lblDesc");
  text->setText(npc["text"].text());
  // The bubble as wide as `width`, as high as its lines need there.
  const auto sizeBubble = [&](float width) {
    bubble->setContentSize({width, hintSize_.height});
    bubble->layoutChildren();
    const auto lines = static_cast<float>(std::max(1, text->lineCount()));
    bubble->setContentSize({width, hintSize_.height + (lines - 1) * kHintLineHeight});
    bubble->layoutChildren();
  };
  sizeBubble(hintSize_.width);
  HintRoom room = roomOnScreen(npc);
  if (spotlit_ && room.empty()) {
    // Over the ring where that covers no words of the screen under the overlay; else the
    // nearest place that covers none of them.
    bubble->setPosition(besideSpot(bubble->contentSize()));
    room.keep = wordsUnder();
    const Rect over = bubble->boundsInParent();
    if (std::none_of(room.keep.begin(), room.keep.end(),
                     [&over](const Rect& words) { return words.intersects(over); })) {
      room.keep.clear();
    }
  }
  if (spotlit_ && !room.empty()) {
    const Size screen = activePanel()->contentSize();
    const auto coversKept = [&room](Vec2 at, Size size) {
      const Rect over{at.x, at.y, size.width, size.height};
      return std::any_of(room.keep.begin(), room.keep.end(),
                         [&over](const Rect& kept) { return kept.intersects(over); });
    };
    Vec2 at = room.placeFor(bubble->contentSize(), spot_, screen);
    if (coversKept(at, bubble->contentSize())) {
      // A crowded screen may still have a corner for the words on two lines.
      sizeBubble(kNarrowHintWidth);
      const Vec2 narrow = room.placeFor(bubble->contentSize(), spot_, screen);
      if (coversKept(narrow, bubble->contentSize())) {
        sizeBubble(hintSize_.width);
      } else {
        at = narrow;
      }
    }
    bubble->setPosition(at);
  } else if (!spotlit_) {
    bubble->setPosition(screenValue(npc["x"]), screenValue(npc["y"]));
  }
}

// The script's bubble corners were written for one screen width; beside a lit spot the bubble
// follows its finger instead: its tail over the ring, or under the finger when the spot is
// too high, and always whole on the screen.
Vec2 NavHelpView::besideSpot(Size bubble) const {
  const Size screen = activePanel()->contentSize();
  const float x = std::clamp(spot_.x - kHintTailX, kHintMargin,
                             std::max(kHintMargin, screen.width - kHintMargin - bubble.width));
  const float above = spot_.y + kRingHalf + kHintMargin;
  if (above + bubble.height + kHintMargin <= screen.height) return {x, above};
  const float below = spot_.y - kRingHalf - kFingerHeight - kHintMargin - bubble.height;
  return {x, std::max(kHintMargin, below)};
}

// A step's rooms are in the scene's points; the bubble is placed in the overlay's.
HintRoom NavHelpView::roomOnScreen(const Value& npc) const {
  HintRoom room = HintRoom::read(npc["keepClear"], npc["ratherClear"]);
  const Affine toOverlay = activePanel()->worldTransform().inverse();
  for (std::vector<Rect>* rects : {&room.keep, &room.rather}) {
    for (Rect& rect : *rects) rect = toOverlay.applyToRect(rect);
  }
  return room;
}

// The words the screen just under the overlay shows, in the overlay's points.
std::vector<Rect> NavHelpView::wordsUnder() const {
  std::vector<Rect> out;
  // A fresh overlay fills its first step before it joins the scene, over every screen there.
  const Node* layer = parent() != nullptr ? parent() : Director::instance().scene();
  const Node* under = nullptr;
  if (layer != nullptr) {
    for (const auto& sibling : layer->children()) {
      if (sibling.get() == this) break;
      const auto* view = dynamic_cast<const ViewBase*>(sibling.get());
      // The marquee and the loading layer come and go by themselves: the screen is below.
      if (view == nullptr || !view->visible() || view->closing()) continue;
      if (view->getName() != "MarqueeView" && view->getName() != "LoadingView") under = view;
    }
  }
  if (under == nullptr) return out;
  const Affine toOverlay = activePanel()->worldTransform().inverse();
  std::function<void(const Node&)> collect = [&](const Node& node) {
    if (!node.visible()) return;
    if (const auto* words = dynamic_cast<const Text*>(&node); words && !words->text().empty()) {
      out.push_back(toOverlay.applyToRect(words->worldBounds()));
    }
    // A button's own words are drawn by the button, and are as much to read.
    if (const auto* button = dynamic_cast<const Button*>(&node);
        button && !button->title().empty()) {
      out.push_back(
          toOverlay.applyToRect(button->worldTransform().applyToRect(button->titleBounds())));
    }
    for (const auto& child : node.children()) collect(*child);
  };
  collect(*under);
  return out;
}

void NavHelpView::showLine(const Value& line) {
  auto* panel = widget("pnlDialgoue");
  panel->setVisible(true);
  widget<Text>("lblText")->setText(line["text"].text());
  panel->setTouchEnabled(line["touch"].truthy());
  showSpeaker(line["hero"]);
  BreathingAction::make(widget("imgNext"), ArrowSide::Right);
  // The line holds the screen: nothing under it is touched until it is read.
  auto* left = widget("pnlLeft");
  setRect(left, {0, 0, activePanel()->contentSize().width, activePanel()->contentSize().height});
  left->setVisible(true);
}

void NavHelpView::showSpeaker(const Value& hero) {
  auto* leftSlot = widget("pnlHeroLeft");
  auto* rightSlot = widget("pnlHeroRight");
  if (!hero.isRecord() || hero["skin"].text().empty()) {
    leftSlot->setVisible(false);
    rightSlot->setVisible(false);
    return;
  }
  const bool right = hero["dir"].integer() == 2;
  Widget* slot = right ? rightSlot : leftSlot;
  (right ? leftSlot : rightSlot)->setVisible(false);
  slot->setVisible(true);
  if (Node* old = slot->childByTag(kFigureTag)) old->removeFromParent();
  auto figure = BattleArt::figure(hero["skin"].text(), kSpeakerScale);
  if (figure->hasClip("stand")) figure->play("stand", true);
  figure->setPosition(right ? kRightSpeakerX : kLeftSpeakerX, 0);
  if (right) figure->setScale(-figure->scaleX(), figure->scaleY());
  slot->addChild(std::move(figure), -1)->setTag(kFigureTag);
  slot->find<Text>("lblName")->setText(hero["name"].text());
  widget<Text>("lblText")->setAlign(right ? TextAlign::Right : TextAlign::Left, VerticalAlign::Top);
}

// ---- Events ----

void NavHelpView::catchEvent(const std::string& name) {
  app().sharedProxy<NavHelpProxy>().events().removeByName(name);
  showStep();
}

void NavHelpView::catchShow(const std::string& name) {
  app().sharedProxy<NavHelpProxy>().events().onNamed(
      bus_, name, [this, name](const NamedEvent&, Delivery& delivery) {
        delivery.stop();
        app().sharedProxy<NavHelpProxy>().events().removeByName(name);
        setVisible(true);
        showStep();
      });
}

// A failed call ends the guide as if its remaining steps had run: their progress is saved
// and their announcements made (a paused battle resumes, role creation goes on), in order.
void NavHelpView::endOnFailure() {
  if (ended_) return;
  ended_ = true;
  const Value steps = dialogue_;
  const size_t from = next_;
  next_ = steps.size() + 1;
  for (size_t i = from; i <= steps.size(); ++i) {
    if (steps[i - 1]["save"].present()) save(steps[i - 1]["save"]);
  }
  closeOverlay();
  for (size_t i = from; i <= steps.size(); ++i) {
    if (steps[i - 1]["eventName"].present()) {
      app().announceGuideEvent(steps[i - 1]["eventName"].text());
    }
  }
}

// `save` is a progress bit, written as a number or as {type}.
void NavHelpView::save(const Value& save) {
  const int64_t bit = save.isRecord() ? save["type"].integer() : save.integer();
  if (bit <= 0) return;
  app().createProxy<RoleProxy>()->updateNav(static_cast<Guide>(bit));
}

void NavHelpView::closeOverlay() {
  ended_ = true;
  app().sharedProxy<NavHelpProxy>().clearView();
  if (!closing()) close();
}

// ---- Points ----

float NavHelpView::screenValue(const Value& value) const {
  if (!value.isText()) return static_cast<float>(value.number());
  auto expr = ScreenExpr::parse(value.text());
  if (!expr) return 0;
  const Size visible = activePanel()->contentSize();
  return static_cast<float>(expr->evaluate({visible.width, visible.height}));
}

// Script points count from the visible screen's bottom left, which is the overlay's own.
Vec2 NavHelpView::screenPoint(const Value& pt) const {
  if (pt.isRecord()) return {screenValue(pt["x"]), screenValue(pt["y"])};
  return {screenValue(pt[0]), screenValue(pt[1])};
}

Vec2 NavHelpView::spotOnScreen() const {
  return activePanel()->toWorld(spot_);
}

}  // namespace hm

#include "scene/TextOverlaps.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>
#include <utility>

#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {
namespace {

constexpr float kSlack = 1;           // points a glyph may pass an edge by: rounding, no fault
constexpr float kMinOverlap = 2;      // points both ways two texts must share to touch
constexpr float kHiddenShare = 0.2f;  // of one character's square hidden: a word is spoilt
constexpr uint8_t kOpaque = 192;      // the alpha from which a cover hides what lies under it

bool isEmpty(const Rect& r) {
  return r.width <= 0 || r.height <= 0;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.right() <= outer.right() + kSlack && inner.top() <= outer.top() + kSlack;
}

Rect united(const Rect& a, const Rect& b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

Rect grown(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A node as the last frame drew it.
struct Drawn {
  Node* node = nullptr;
  DrawState state;
  Rect clip;                     // what the window and the clipping containers leave visible
  const Node* cutter = nullptr;  // the innermost of those containers; nullptr for none
  bool scrollsX = false;         // inside a list that scrolls across
  bool scrollsY = false;         // inside a list that scrolls up and down
  Rect box;                      // its own rectangle, in world points
  Rect bounds;                   // where it draws, in world points
  int order = 0;                 // in drawing order
  // For a text: its words, where its glyphs fall (world points, one rectangle per line, as
  // drawn on the window, and the parts of those its clipping containers let show), and
  // whether its lines run past the box they are fitted to.
  std::string words;
  std::vector<Rect> ink;
  std::vector<Rect> seen;
  bool spills = false;
  bool moving = false;  // moved since the frame before: a ticker, a number flying up
};

// The words a node shows; empty for a node without words.
std::string wordsOf(const Node& node) {
  if (const auto* field = dynamic_cast<const TextField*>(&node)) {
    return field->text().empty() ? field->placeholder() : field->text();
  }
  if (const auto* text = dynamic_cast<const Text*>(&node)) return text->text();
  if (const auto* label = dynamic_cast<const Label*>(&node)) return label->text();
  if (const auto* rich = dynamic_cast<const RichText*>(&node)) return rich->plainText();
  if (const auto* button = dynamic_cast<const Button*>(&node)) return button->title();
  return {};
}

bool clips(const Node& node) {
  if (const auto* panel = dynamic_cast<const Panel*>(&node)) return panel->clipping();
  return dynamic_cast<const ScrollView*>(&node) != nullptr;  // a list always clips
}

// Whether a node draws anything of its own: plain containers only hold others.
bool paints(const Node& node) {
  if (typeid(node) == typeid(Node) || typeid(node) == typeid(Widget) ||
      typeid(node) == typeid(Scene)) {
    return false;
  }
  if (const auto* panel = dynamic_cast<const Panel*>(&node)) {
    return (panel->backgroundColor() && panel->backgroundColor()->a > 0) ||
           !panel->backgroundPicture().empty();
  }
  return !dynamic_cast<const ScrollView*>(&node);
}

// Texts only put words down: where they meet other words is for the overlap check to say.
bool onlyWords(const Node& node) {
  return dynamic_cast<const Text*>(&node) || dynamic_cast<const Label*>(&node) ||
         dynamic_cast<const RichText*>(&node) || dynamic_cast<const TextField*>(&node);
}

// The scene walked as Node::visit draws it, each node recorded where it draws itself.
class Walk {
 public:
  explicit Walk(const Node& screen) : screen_(screen) {}

  std::vector<Drawn> drawn;
  int screenFrom = -1;  // the order of the screen's first node

  // Where a node stands: what clips it, and whether a list scrolls it along each direction.
  struct Place {
    Rect clip;
    const Node* cutter = nullptr;
    bool scrollsX = false;
    bool scrollsY = false;
  };

  void visit(Node& node, const DrawState& parent, Place place) {
    if (!node.visible()) return;
    DrawState state;
    state.world = parent.world * node.parentTransform();
    const Color& p = parent.color;
    const Color c = node.color();
    state.color = {static_cast<uint8_t>(c.r * p.r / 255), static_cast<uint8_t>(c.g * p.g / 255),
                   static_cast<uint8_t>(c.b * p.b / 255),
                   static_cast<uint8_t>(node.opacity() * p.a / 255)};
    if (state.color.a == 0) return;
    if (&node == &screen_) screenFrom = order_;
    const Rect box = state.world.applyToRect(node.localBounds());
    if (clips(node)) {
      place.clip = place.clip.intersection(box);
      place.cutter = &node;
    }
    if (const auto* list = dynamic_cast<const ScrollView*>(&node)) {
      place.scrollsX |= list->direction() != ScrollDirection::Vertical;
      place.scrollsY |= list->direction() != ScrollDirection::Horizontal;
    }
    DrawState inner = state;
    if (!node.cascadesColor()) inner.color = {p.r, p.g, p.b, state.color.a};
    const auto& children = node.children();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZ() < 0; ++i) {
      visit(*children[i], inner, place);
    }
    Drawn d{.node = &node,
            .state = state,
            .clip = place.clip,
            .cutter = place.cutter,
            .scrollsX = place.scrollsX,
            .scrollsY = place.scrollsY,
            .box = box,
            .bounds = box,
            .order = order_++,
            .words = wordsOf(node)};
    if (const auto* figure = dynamic_cast<const SkeletonNode*>(&node)) {
      d.bounds = state.world.applyToRect(figure->poseBounds());
    }
    drawn.push_back(std::move(d));
    for (; i < children.size(); ++i) visit(*children[i], inner, place);
  }

 private:
  const Node& screen_;
  int order_ = 0;
};

// Draws one node's own pictures alone into a picture the window's size and reads back the
// alpha it leaves in a region of world points: where a text's glyphs fall, and which of a
// cover's pixels are opaque enough to hide what lies under them.
class Probe {
 public:
  Probe() : renderer_(Director::instance().renderer()) {
    const Size pixels = renderer_.outputSize();
    width_ = static_cast<int>(pixels.width);
    height_ = static_cast<int>(pixels.height);
    target_ = SDL_CreateTexture(renderer_.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                width_, height_);
    if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
  }
  ~Probe() {
    if (target_) SDL_DestroyTexture(target_);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // Draws `draw` clipped to `region`; false when nothing could be drawn there.
  template <class Draw>
  bool take(const Rect& region, Draw&& draw) {
    area_ = pixelsOf(region);
    if (!target_ || area_.w <= 0 || area_.h <= 0) return false;
    renderer_.pushTarget(target_, renderer_.view(), renderer_.pixelsPerPoint());
    SDL_SetRenderDrawBlendMode(renderer_.sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.sdl(), 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_.sdl(), &area_);
    renderer_.pushClip(region);
    draw(renderer_);
    renderer_.popClip();
    rgba_.assign(static_cast<size_t>(area_.w) * static_cast<size_t>(area_.h) * 4, 0);
    const bool read = SDL_RenderReadPixels(renderer_.sdl(), &area_, SDL_PIXELFORMAT_RGBA32,
                                           rgba_.data(), area_.w * 4) == 0;
    renderer_.popTarget();
    alpha_.resize(rgba_.size() / 4);
    for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = rgba_[i * 4 + 3];
    return read;
  }

  bool take(const Drawn& d, const Rect& region) {
    return take(region, [&](Renderer& renderer) { d.node->draw(renderer, d.state); });
  }

  // The share of `rect` (world points) left at least that opaque.
  float share(const Rect& rect, uint8_t least = kOpaque) const {
    const SDL_Rect px = pixelsOf(rect);
    if (px.w <= 0 || px.h <= 0) return 0;
    int hidden = 0;
    forEach(px, [&](uint8_t alpha) { hidden += alpha >= least ? 1 : 0; });
    return static_cast<float>(hidden) / static_cast<float>(px.w * px.h);
  }

  // The most of one character's square along a line (world points) left hidden: the line's
  // height square, slid along it.
  float worstSquare(const Rect& line) const {
    const SDL_Rect px = pixelsOf(line);
    if (px.w <= 0 || px.h <= 0) return 0;
    std::vector<int> columns(static_cast<size_t>(px.w), 0);
    for (int y = std::max(px.y, area_.y); y < std::min(px.y + px.h, area_.y + area_.h); ++y) {
      const uint8_t* row =
          alpha_.data() + static_cast<size_t>(y - area_.y) * static_cast<size_t>(area_.w);
      for (int x = std::max(px.x, area_.x); x < std::min(px.x + px.w, area_.x + area_.w); ++x) {
        if (row[x - area_.x] >= kOpaque) ++columns[static_cast<size_t>(x - px.x)];
      }
    }
    const int side = std::min(px.h, px.w);
    int inSquare = 0, worst = 0;
    for (int x = 0; x < px.w; ++x) {
      inSquare += columns[static_cast<size_t>(x)];
      if (x >= side) inSquare -= columns[static_cast<size_t>(x - side)];
      worst = std::max(worst, inSquare);
    }
    return static_cast<float>(worst) / static_cast<float>(side * px.h);
  }

  // Whether a sharp line of what was taken runs through the middle of `line` (world points),
  // along it or across it: a stroke of a frame or a divider (a thin band of rows or columns
  // far lighter or darker than those on both sides), or the end of a silhouette (opaque on
  // one side, clear on the other). The outer sixth at each side is left out: a line at a
  // text's foot or top edge does not run through its words.
  bool struckThrough(const Rect& line) const {
    const SDL_Rect px = pixelsOf(line);
    const int x0 = std::max(px.x, area_.x), x1 = std::min(px.x + px.w, area_.x + area_.w);
    const int y0 = std::max(px.y, area_.y), y1 = std::min(px.y + px.h, area_.y + area_.h);
    if (x1 - x0 < 4 || y1 - y0 < 4) return false;
    // The mean brightness and opacity of each row and each column of the line's rectangle.
    const size_t w = static_cast<size_t>(x1 - x0), h = static_cast<size_t>(y1 - y0);
    std::vector<float> rowLight(h, 0), rowAlpha(h, 0), colLight(w, 0), colAlpha(w, 0);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const size_t at = (static_cast<size_t>(y - area_.y) * static_cast<size_t>(area_.w) +
                           static_cast<size_t>(x - area_.x)) *
                          4;
        const float a = rgba_[at + 3];
        // Drawn over a middle grey, so that clear, dark and light all differ.
        const float light =
            (0.3f * rgba_[at] + 0.59f * rgba_[at + 1] + 0.11f * rgba_[at + 2]) * a / 255 +
            128 * (255 - a) / 255;
        const size_t r = static_cast<size_t>(y - y0), c = static_cast<size_t>(x - x0);
        rowLight[r] += light / static_cast<float>(w);
        rowAlpha[r] += a / static_cast<float>(w);
        colLight[c] += light / static_cast<float>(h);
        colAlpha[c] += a / static_cast<float>(h);
      }
    }
    const int reach = std::max(2, static_cast<int>(std::lround(2 * renderer_.pixelsPerPoint())));
    return hasLine(rowLight, rowAlpha, reach) || hasLine(colLight, colAlpha, reach);
  }

  // The lines of ink in what was taken: bands of rows with some ink, each as wide as its ink.
  std::vector<Rect> inkLines() const {
    std::vector<Rect> lines;
    SDL_Rect band{0, 0, 0, 0};
    bool open = false;
    auto close = [&] {
      if (open) lines.push_back(worldOf(band));
      open = false;
    };
    for (int y = 0; y < area_.h; ++y) {
      int left = area_.w, right = -1;
      const uint8_t* row = alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(area_.w);
      for (int x = 0; x < area_.w; ++x) {
        if (row[x] == 0) continue;
        left = std::min(left, x);
        right = x;
      }
      if (right < 0) {
        close();
        continue;
      }
      const SDL_Rect here{area_.x + left, area_.y + y, right - left + 1, 1};
      if (!open) {
        band = here;
        open = true;
        continue;
      }
      const int x0 = std::min(band.x, here.x);
      const int x1 = std::max(band.x + band.w, here.x + here.w);
      band = {x0, band.y, x1 - x0, band.h + 1};
    }
    close();
    return lines;
  }

 private:
  SDL_Rect pixelsOf(const Rect& world) const {
    const Rect p = renderer_.view().applyToRect(world);
    const int x0 = std::clamp(static_cast<int>(std::floor(p.x)), 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(p.y)), 0, height_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(p.right())), 0, width_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(p.top())), 0, height_);
    return {x0, y0, x1 - x0, y1 - y0};
  }

  Rect worldOf(const SDL_Rect& px) const {
    return renderer_.view().inverse().applyToRect(
        {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
         static_cast<float>(px.h)});
  }

  static bool hasLine(const std::vector<float>& light, const std::vector<float>& alpha, int reach) {
    constexpr float kStroke = 24;  // brightness a line stands out by from both sides
    const int n = static_cast<int>(light.size());
    const int from = std::max(reach, n / 6), to = std::min(n - reach, n - n / 6);
    for (int i = from; i < to; ++i) {
      const size_t at = static_cast<size_t>(i);
      const float before = light[at - static_cast<size_t>(reach)];
      const float after = light[at + static_cast<size_t>(reach)];
      const float here = light[at];
      if ((here - before > kStroke && here - after > kStroke) ||
          (before - here > kStroke && after - here > kStroke)) {
        return true;
      }
      // The silhouette's end itself within the middle, not at the words' top or foot.
      if (i + reach >= to) continue;
      const float a0 = alpha[at];
      const float a1 = alpha[at + static_cast<size_t>(reach)];
      if ((a0 >= kOpaque && a1 < 64) || (a1 >= kOpaque && a0 < 64)) return true;
    }
    return false;
  }

  template <class Look>
  void forEach(const SDL_Rect& px, Look&& look) const {
    const int x0 = std::max(px.x, area_.x), x1 = std::min(px.x + px.w, area_.x + area_.w);
    const int y0 = std::max(px.y, area_.y), y1 = std::min(px.y + px.h, area_.y + area_.h);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row =
          alpha_.data() + static_cast<size_t>(y - area_.y) * static_cast<size_t>(area_.w);
      for (int x = x0; x < x1; ++x) look(row[x - area_.x]);
    }
  }

  Renderer& renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  SDL_Rect area_{};
  std::vector<uint8_t> rgba_;
  std::vector<uint8_t> alpha_;
};

void clipInk(Drawn& d) {
  // A field clips its entry to its own box.
  const Rect clip = dynamic_cast<const TextField*>(d.node) ? d.clip.intersection(d.box) : d.clip;
  for (const Rect& line : d.ink) {
    const Rect part = line.intersection(clip);
    if (!isEmpty(part)) d.seen.push_back(part);
  }
}

// Where a text's glyphs fall as drawn, and whether its lines are wider than the box they are
// fitted to: a text set in a box or a fixed width that neither shrinks nor wraps enough (one
// word longer than the width), a title wider than its button, an entry longer than its field.
// Lines below a box are looked at where they meet other things.
void measureInk(Drawn& d, const Rect& window, Probe& probe) {
  Node& node = *d.node;
  const Rect box = node.localBounds();
  auto pastSides = [&] {
    return std::any_of(d.ink.begin(), d.ink.end(), [&](const Rect& line) {
      return line.x < d.box.x - kSlack || line.right() > d.box.right() + kSlack;
    });
  };
  if (auto* button = dynamic_cast<Button*>(&node)) {
    // The title alone, set as the button sets it.
    const Rect place = button->titleBounds();
    Label title(button->title());
    title.setStyle(button->titleStyle());
    const DrawState at{d.state.world * Affine::translation(place.x, place.y), d.state.color};
    const Rect region = grown(d.state.world.applyToRect(place), 4).intersection(window);
    if (!probe.take(region, [&](Renderer& renderer) { title.draw(renderer, at); })) return;
    d.ink = probe.inkLines();
    clipInk(d);
    // A title set in the button's picture must fit it; a caption beside an icon stands free.
    d.spills = !button->normalPicture().empty() && box.contains(place.center()) && pastSides();
    return;
  }
  Rect local = box;
  if (auto* text = dynamic_cast<Text*>(&node)) {
    local = united(local, {0, 0, text->measure().width, text->measure().height});
  } else if (auto* label = dynamic_cast<Label*>(&node)) {
    local = united(local, {0, 0, label->measure().width, label->measure().height});
  } else if (auto* rich = dynamic_cast<RichText*>(&node)) {
    local = united(local, {0, 0, rich->measure().width, rich->measure().height});
  }
  const Rect region = grown(d.state.world.applyToRect(local), 4).intersection(window);
  if (!probe.take(d, region)) return;
  d.ink = probe.inkLines();
  clipInk(d);
  if (auto* field = dynamic_cast<TextField*>(&node)) {
    // A field clips its entry, showing its end: the whole entry measured says whether it fits.
    Label whole(d.words);
    whole.setStyle(field->textStyle());
    d.spills = whole.measure().width > box.width + kSlack;
  } else if (auto* rich = dynamic_cast<RichText*>(&node)) {
    d.spills = rich->fixedWidth() > 0 && pastSides();
  } else {
    d.spills = pastSides();
  }
}

std::string kindOf(const Node& node) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), &std::free);
  std::string kind = status == 0 && name ? name.get() : typeid(node).name();
  if (kind.starts_with("hm::")) kind.erase(0, 4);
  return kind;
}

// "lblPrice in itemRow": the node's name (or its kind) and its nearest named ancestor's.
std::string nameOf(const Node& node) {
  std::string name = node.name().empty() ? "a " + kindOf(node) : node.name();
  for (const Node* up = node.parent(); up; up = up->parent()) {
    if (!up->name().empty()) return name + " in " + up->name();
  }
  return name;
}

std::string describe(const Drawn& d) {
  if (d.words.empty()) return nameOf(*d.node);
  constexpr size_t kShown = 24;
  std::string shown = utf8Prefix(d.words, kShown);
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  if (shown.size() < d.words.size()) shown += "…";
  return nameOf(*d.node) + " \"" + shown + "\"";
}

bool related(const Node& a, const Node& b) {
  return &a == &b || a.isAncestorOf(&b) || b.isAncestorOf(&a);
}

// Whether a node paints (nearly) the whole window, dims included: a backdrop.
bool isBackdrop(const Drawn& d, const Rect& window, Probe& probe) {
  if (!paints(*d.node) || !inside(window, d.bounds) || !probe.take(d, window)) return false;
  constexpr int kSamples = 16;
  int painted = 0;
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) {
      const Rect spot{window.width * (static_cast<float>(i) + 0.5f) / kSamples,
                      window.height * (static_cast<float>(j) + 0.5f) / kSamples, 1, 1};
      // A dim counts though it is translucent: what it lies over is not there to be read.
      if (probe.share(spot, 1) > 0) ++painted;
    }
  }
  return painted * 10 >= kSamples * kSamples * 9;
}

// Texts cut by the window or a container, and texts wider than their box.
void cutOrSpilt(const std::vector<Drawn*>& texts, const Rect& whole,
                std::vector<std::string>& found) {
  const Rect window = grown(whole, -kSlack);
  for (const Drawn* text : texts) {
    const Drawn& t = *text;
    // A list's edge along its scrolling direction cuts rows by design, wherever it stands.
    auto past = [&](const Rect& line, const Rect& edge) {
      return (!t.scrollsX && (line.x < edge.x || line.right() > edge.right())) ||
             (!t.scrollsY && (line.y < edge.y || line.top() > edge.top()));
    };
    // What lies past the window was never drawn: a line reaching its edge is cut there.
    const bool byWindow = std::any_of(t.seen.begin(), t.seen.end(),
                                      [&](const Rect& line) { return past(line, window); });
    const Rect container = grown(t.clip, kSlack);
    const bool byContainer = std::any_of(t.ink.begin(), t.ink.end(),
                                         [&](const Rect& line) { return past(line, container); });
    if ((byWindow || byContainer) && !t.moving) {
      found.push_back("the text " + describe(t) + " is cut by " +
                      (byContainer && t.cutter ? "the edge of " + nameOf(*t.cutter)
                                               : std::string("the window's edge")));
    }
    if (t.spills) found.push_back("the text " + describe(t) + " runs past its box");
  }
}

using Pairs = std::set<std::pair<const Node*, const Node*>>;

// Words over words, neither text inside the other; the pairs found, the earlier drawn first.
Pairs wordsOverWords(const std::vector<Drawn*>& texts, std::vector<std::string>& found) {
  Pairs touching;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Drawn& a = *texts[i];
      const Drawn& b = *texts[j];
      if (related(*a.node, *b.node)) continue;
      const bool touch = std::any_of(a.seen.begin(), a.seen.end(), [&](const Rect& x) {
        return std::any_of(b.seen.begin(), b.seen.end(), [&](const Rect& y) {
          const Rect both = x.intersection(y);
          return both.width >= kMinOverlap && both.height >= kMinOverlap;
        });
      });
      if (!touch) continue;
      touching.insert({a.node, b.node});
      found.push_back("the text " + describe(a) + " lies under the text " + describe(b));
    }
  }
  return touching;
}

// Words under a picture, a plate or a figure drawn after them (from `lookFrom` on), each
// cover drawn alone once for all the texts it meets.
void wordsUnderCovers(const std::vector<Drawn>& drawn, int lookFrom,
                      const std::vector<Drawn*>& texts, const Pairs& touching, Probe& probe,
                      std::vector<std::string>& found) {
  for (const Drawn& cover : drawn) {
    if (cover.order <= lookFrom || onlyWords(*cover.node) || !paints(*cover.node)) continue;
    const Rect seen = cover.bounds.intersection(cover.clip);
    if (isEmpty(seen)) continue;
    std::vector<std::pair<const Drawn*, std::vector<Rect>>> under;
    Rect region;
    for (const Drawn* text : texts) {
      if (text->order >= cover.order || cover.node->isAncestorOf(text->node) ||
          touching.contains({text->node, cover.node})) {
        continue;
      }
      std::vector<Rect> lines;
      for (const Rect& line : text->seen) {
        if (!isEmpty(line.intersection(seen))) lines.push_back(line);
      }
      if (lines.empty()) continue;
      for (const Rect& line : lines) region = united(region, line.intersection(seen));
      under.emplace_back(text, std::move(lines));
    }
    if (under.empty() || !probe.take(cover, region)) continue;
    for (const auto& [text, lines] : under) {
      const bool hidden = std::any_of(lines.begin(), lines.end(), [&](const Rect& line) {
        return probe.worstSquare(line) >= kHiddenShare;
      });
      if (hidden) {
        found.push_back("the text " + describe(*text) + " is covered by " + describe(cover));
      }
    }
  }
}

// Whether a text's own letters carry an outline, which sets them off from whatever they lie on.
bool outlined(const Node& node) {
  if (const auto* text = dynamic_cast<const Text*>(&node)) return text->style().outline > 0;
  if (const auto* label = dynamic_cast<const Label*>(&node)) return label->style().outline > 0;
  return false;
}

// Words struck through by an edge of what they stand on: the picture or plate drawn nearest
// under a line of words (the last drawn before it that paints most of the line) is drawn
// alone there, and a frame's stroke, a divider or the end of its silhouette running through
// the middle of the words spoils them. Outlined words stand out from any ground; words that
// move are looked at where they come to rest.
void wordsOverEdges(const std::vector<Drawn>& drawn, int lookFrom, const std::vector<Drawn*>& texts,
                    Probe& probe, std::vector<std::string>& found) {
  constexpr int kGroundsTried = 3;        // pictures looked at under a line before giving up
  constexpr float kGroundShare = 0.3f;    // of a line's rectangle a ground's box holds
  constexpr float kPaintedShare = 0.15f;  // of it that the ground paints opaquely
  for (const Drawn* text : texts) {
    const Drawn& t = *text;
    if (t.moving || outlined(*t.node) || dynamic_cast<const Button*>(t.node)) continue;
    const auto struck = std::find_if(t.seen.begin(), t.seen.end(), [&](const Rect& line) {
      int tried = 0;
      for (auto g = drawn.rbegin(); g != drawn.rend() && tried < kGroundsTried; ++g) {
        const Drawn& ground = *g;
        if (ground.order >= t.order || ground.order < lookFrom) continue;
        if (onlyWords(*ground.node) || !paints(*ground.node) || t.node->isAncestorOf(ground.node)) {
          continue;
        }
        const Rect under = ground.bounds.intersection(ground.clip).intersection(line);
        if (under.width * under.height < kGroundShare * line.width * line.height) continue;
        ++tried;
        // Drawn a little past the line, so that the edge of the drawing is not taken for one of
        // the ground's.
        if (!probe.take(ground, grown(line, 3)) || probe.share(line) < kPaintedShare) continue;
        return probe.struckThrough(line);
      }
      return false;
    });
    if (struck != t.seen.end()) {
      found.push_back("the text " + describe(t) +
                      " is struck through by an edge of what it "
                      "stands on");
    }
  }
}

// The node a touch beginning at `world` would go to, asked without side effects; nullptr when
// nothing takes it or a node in the way can only tell by taking it.
const Node* touchTaker(Vec2 world) {
  Touch probe;
  probe.world = probe.startWorld = probe.previousWorld = world;
  for (Node* node : Director::instance().nodesAt(world)) {
    const TouchHandler* handler = node->touchHandler();
    if (!handler->wouldClaim) return nullptr;
    if (handler->wouldClaim(probe)) return node;
  }
  return nullptr;
}

void coveredButtons(const Node& node, Rect clip,
                    const std::function<const Node*(const Node&)>& screenOf,
                    std::vector<std::string>& found) {
  if (!node.visible() || node.opacity() == 0) return;
  if (const auto* button = dynamic_cast<const Button*>(&node);
      button && button->enabledInTree() && button->touchEnabled()) {
    const Vec2 middle = button->worldBounds().center();
    const Node* target = clip.contains(middle) ? touchTaker(middle) : nullptr;
    if (target && target != button && !button->isAncestorOf(target) &&
        screenOf(*target) == screenOf(*button)) {
      found.push_back("the button " + nameOf(*button) + " lies under " + nameOf(*target) +
                      ", which takes a touch at its middle");
    }
  }
  if (clips(node)) clip = clip.intersection(node.worldBounds());
  for (const auto& child : node.children()) coveredButtons(*child, clip, screenOf, found);
}

}  // namespace

std::vector<std::string> coveredButtons(const Node& screen, Size window,
                                        const std::function<const Node*(const Node&)>& screenOf) {
  std::vector<std::string> found;
  coveredButtons(screen, {0, 0, window.width, window.height}, screenOf, found);
  return found;
}

std::vector<std::string> textOverlaps(Node& scene, const Node& screen, Size window,
                                      const std::function<void()>& nextFrame) {
  const Rect whole{0, 0, window.width, window.height};
  const DrawState root{Affine(), Color::white()};
  // Where each text stands now, to tell after the next frame which ones move.
  std::map<const Node*, std::pair<LifetimeWatch, Vec2>> before;
  if (nextFrame) {
    Walk first(screen);
    first.visit(scene, root, {.clip = whole});
    for (const Drawn& d : first.drawn) {
      if (!d.words.empty()) before[d.node] = {LifetimeWatch(d.node->lifetime()), d.box.center()};
    }
    nextFrame();
  }
  Walk walk(screen);
  walk.visit(scene, root, {.clip = whole});
  std::vector<std::string> found;
  if (walk.screenFrom < 0) return found;
  std::vector<Drawn>& drawn = walk.drawn;
  Probe probe;

  // A later node that paints the whole window hides, or dims, what came before it.
  int lookFrom = walk.screenFrom;
  for (const Drawn& d : drawn) {
    if (d.order > lookFrom && isBackdrop(d, whole, probe)) lookFrom = d.order;
  }

  // The texts a player sees, and where their glyphs fall.
  std::vector<Drawn*> texts;
  for (Drawn& d : drawn) {
    if (d.order < lookFrom || d.words.empty() || isEmpty(d.clip)) continue;
    measureInk(d, whole, probe);
    if (d.seen.empty()) continue;  // scrolled away, or off the window
    const auto was = before.find(d.node);
    d.moving = was != before.end() && was->second.first.boundTo(d.node->lifetime()) &&
               (was->second.second - d.box.center()).length() > 0.5f;
    texts.push_back(&d);
  }

  cutOrSpilt(texts, whole, found);
  const Pairs touching = wordsOverWords(texts, found);
  wordsUnderCovers(drawn, lookFrom, texts, touching, probe, found);
  wordsOverEdges(drawn, lookFrom, texts, probe, found);
  return found;
}

}  // namespace hm

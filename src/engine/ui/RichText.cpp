/*
 * Turns a list of text runs, pictures and breaks into wrapped, aligned lines and draws them. The
 * setters and add methods only change stored elements or settings and mark the layout stale.
 * relayout() then feeds the elements in order to a Composer, which advances a pen position and
 * fills lines with fragments, each a one-line Label or a Picture with its box. It stacks the
 * finished lines and sets the widget's size. measure(), lineCount() and draw() run it when needed,
 * so the size is current only after one of them.
 */
#include "engine/ui/RichText.h"

#include <cmath>
#include <limits>

#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontCache.h"
#include "engine/text/LineBreaker.h"

namespace hm {
namespace {

std::string_view trimEnd(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trimStart(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

}  // namespace

struct RichText::Fragment {
  std::unique_ptr<Label> label;  // a text fragment, or
  Picture picture;               // a picture
  Rect box;                      // x and size in the line; y from the line's bottom
};

struct RichText::Line {
  std::vector<Fragment> fragments;
  float width = 0;
  float height = 0;
  float bottom = 0;  // in the widget, once the block is laid out
};

// Lays elements out into lines, measuring with the fonts at the window's pixel size so that
// the lines break where the drawn text would.
class RichText::Composer {
 public:
  // A fixed width of 0 becomes an infinite limit, so everything fits and only explicit breaks
  // start new lines.
  Composer(const RichText& rich, float pixelsPerPoint)
      : rich_(rich),
        ppp_(pixelsPerPoint),
        limit_(rich.fixedWidth_ > 0 ? rich.fixedWidth_ : std::numeric_limits<float>::infinity()) {
    lines_.emplace_back();
  }

  void text(const RichTextRun& run) {
    TextStyle style = rich_.defaults_;
    if (run.color) style.color = *run.color;
    if (run.size) style.size = *run.size;
    if (!run.font.empty()) style.font = run.font;
    // The run's opacity scales the alpha of its colour: alpha 200 with opacity 128 gives 200 * 128
    // / 255 = 100.
    style.color.a = static_cast<uint8_t>(style.color.a * run.opacity / 255);
    style.lineSpacing = 0;
    // The font is keyed by its size in pixels: 18 points at 2 pixels per point asks for 36.
    // Measured widths and heights are divided by the same factor to return to points.
    font_ = {faceForName(style.font), static_cast<int>(std::lround(style.size * ppp_))};
    FontCache& fonts = Director::instance().fonts();
    lineHeight_ =
        fonts.available(font_) ? static_cast<float>(fonts.lineSkip(font_)) / ppp_ : style.size;
    const std::vector<std::string> paragraphs = split(run.text, '\n');
    for (size_t p = 0; p < paragraphs.size(); ++p) {
      if (p > 0) lineBreak();
      const std::vector<std::string> stops = split(paragraphs[p], '\t');
      for (size_t t = 0; t < stops.size(); ++t) {
        if (t > 0) tab();
        place(stops[t], style);
      }
    }
  }

  void image(const std::string& name, float scale) {
    Fragment f;
    f.picture.set(name);
    const Size size = f.picture.size();
    const Size drawn{size.width * scale, size.height * scale};
    // At the start of a line a picture stays whatever its width, since a new line would give it no
    // more room.
    if (x_ > 0 && x_ + drawn.width > limit_) newLine();
    f.box = {x_, 0, drawn.width, drawn.height};
    add(std::move(f), drawn.height);
  }

  void lineBreak() {
    // A line without fragments still needs a height, or blank lines would collapse. It takes that
    // of the latest text run, or the default font's when there was none.
    if (line().height == 0) line().height = lineHeight_ > 0 ? lineHeight_ : defaultHeight();
    newLine();
  }

  std::vector<Line> finish() {
    // With no elements there are no lines and the height is 0. A trailing break does count: a run
    // ending in "\n" leaves an empty last line of default height.
    if (lines_.size() == 1 && lines_.back().fragments.empty()) return {};
    if (line().height == 0) line().height = defaultHeight();
    return std::move(lines_);
  }

 private:
  Line& line() { return lines_.back(); }

  float defaultHeight() const {
    const FontKey font{faceForName(rich_.defaults_.font),
                       static_cast<int>(std::lround(rich_.defaults_.size * ppp_))};
    FontCache& fonts = Director::instance().fonts();
    return fonts.available(font) ? static_cast<float>(fonts.lineSkip(font)) / ppp_
                                 : rich_.defaults_.size;
  }

  float width(std::string_view text) const {
    return static_cast<float>(Director::instance().fonts().textWidth(font_, text)) / ppp_;
  }

  void newLine() {
    lines_.emplace_back();
    x_ = 0;
  }

  void tab() {
    const float stop = rich_.tabWidth_ > 0 ? rich_.tabWidth_ : rich_.defaults_.size * 4;
    // Moves to the next stop strictly after the pen: with stops every 72 points, 50 goes to 72 and
    // 72 to 144. A stop past the limit turns the tab into a line break.
    x_ = (std::floor(x_ / stop) + 1) * stop;
    if (x_ > limit_) newLine();
  }

  void add(Fragment fragment, float height) {
    x_ += fragment.box.width;
    line().width = std::max(line().width, x_);
    line().height = std::max(line().height, height);
    line().fragments.push_back(std::move(fragment));
  }

  void emit(std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    Fragment f;
    f.label = std::make_unique<Label>();
    f.label->setStyle(style);
    f.label->setText(std::string(text));
    f.box = {x_, 0, width(text), lineHeight_};
    add(std::move(f), lineHeight_);
  }

  // Greedy filling of one tab-free piece of a paragraph.
  void place(std::string_view text, const TextStyle& style) {
    std::string pending;
    for (const std::string& piece : linePieces(text)) {
      const std::string candidate = pending + piece;
      // Trailing spaces are left out of the test, so they never push a word to the next line. With
      // a limit of 100, if the candidate measures 110, the pending text is emitted and the piece
      // opens the next line. At the start of a line any piece is accepted, because the loop below
      // cuts it when it is too wide.
      if (x_ + width(trimEnd(candidate)) <= limit_ || (x_ == 0 && pending.empty())) {
        pending = candidate;
      } else {
        emit(trimEnd(pending), style);
        newLine();
        pending = std::string(trimStart(piece));
      }
      // A piece wider than a whole line is cut between characters.
      while (x_ == 0 && width(trimEnd(pending)) > limit_ && codePointCount(pending) > 1) {
        std::string head;
        size_t pos = 0;
        while (pos < pending.size()) {
          size_t next = pos;
          nextCodePoint(pending, next);
          const std::string longer = head + pending.substr(pos, next - pos);
          // The head takes at least one character even if that is wider than the line, so each
          // pass shortens pending and the loop ends. With a limit of 100 and characters of 30
          // points, three go on each line.
          if (!head.empty() && width(longer) > limit_) break;
          head = longer;
          pos = next;
        }
        emit(head, style);
        newLine();
        pending = pending.substr(pos);
      }
    }
    // Trailing spaces stay here, since the next run may continue on this line and needs the gap.
    emit(pending, style);
  }

  const RichText& rich_;
  float ppp_;
  float limit_;
  float x_ = 0;
  FontKey font_;
  float lineHeight_ = 0;
  std::vector<Line> lines_;
};

RichText::RichText() {
  setAnchor({0.5f, 0.5f});
  defaults_.color = Color::white();
}

// Defined here because destroying lines_ needs the complete Line and Fragment types, which the
// header only declares.
RichText::~RichText() = default;

// Layout is put off, so several edits in a row cost one relayout, and contentSize() keeps its old
// value until then.
void RichText::changed() {
  dirty_ = true;
  markDirty();
}

void RichText::setDefaults(const TextStyle& style) {
  defaults_ = style;
  changed();
}

void RichText::addText(RichTextRun run) {
  elements_.push_back({Element::Kind::Text, std::move(run), {}, 1});
  changed();
}

void RichText::addImage(std::string picture, float scale) {
  elements_.push_back({Element::Kind::Image, {}, std::move(picture), scale});
  changed();
}

void RichText::addBreak() {
  elements_.push_back({Element::Kind::Break, {}, {}, 1});
  changed();
}

void RichText::clear() {
  elements_.clear();
  changed();
}

std::string RichText::plainText() const {
  std::string text;
  for (const Element& element : elements_) {
    if (element.kind == Element::Kind::Text) text += element.run.text;
    if (element.kind == Element::Kind::Break) text += '\n';
  }
  return text;
}

void RichText::setText(std::string text, float size) {
  elements_.clear();
  addText({.text = std::move(text), .size = size});
}

void RichText::setFixedWidth(float width) {
  fixedWidth_ = std::max(0.f, width);
  changed();
}

void RichText::setLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  changed();
}

void RichText::setTabWidth(float width) {
  tabWidth_ = width;
  changed();
}

void RichText::setAlign(TextAlign align) {
  align_ = align;
  changed();
}

void RichText::relayout() {
  const float ppp = Director::instance().pixelsPerPoint();
  Composer composer(*this, ppp);
  for (const Element& e : elements_) {
    switch (e.kind) {
      case Element::Kind::Text:
        composer.text(e.run);
        break;
      case Element::Kind::Image:
        composer.image(e.picture, e.scale);
        break;
      case Element::Kind::Break:
        composer.lineBreak();
        break;
    }
  }
  lines_ = composer.finish();
  float height = 0;
  float widest = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    height += lines_[i].height + (i > 0 ? lineSpacing_ : 0);
    widest = std::max(widest, lines_[i].width);
  }
  // Lines are placed from the top down, with y growing upwards. Heights 20 and 30 with spacing 5
  // give a block of 55: the first line's bottom is at 35, the second's at 0.
  float top = height;
  for (size_t i = 0; i < lines_.size(); ++i) {
    top -= (i > 0 ? lineSpacing_ : 0);
    lines_[i].bottom = top - lines_[i].height;
    top = lines_[i].bottom;
  }
  dirty_ = false;
  laidOutDensity_ = ppp;
  Widget::setContentSize({fixedWidth_ > 0 ? fixedWidth_ : std::ceil(widest), std::ceil(height)});
  contentResized();
}

Size RichText::measure() {
  if (dirty_) relayout();
  return contentSize();
}

size_t RichText::lineCount() {
  if (dirty_) relayout();
  return lines_.size();
}

void RichText::draw(Renderer& renderer, const DrawState& state) {
  if (dirty_ || laidOutDensity_ != renderer.pixelsPerPoint()) relayout();
  const float width = contentSize().width;
  for (const Line& line : lines_) {
    const float free = width - line.width;
    const float shift = align_ == TextAlign::Center  ? free / 2
                        : align_ == TextAlign::Right ? free
                                                     : 0;
    for (const Fragment& f : line.fragments) {
      if (f.label) {
        // Text sits on the line's bottom; pictures stand in its middle.
        f.label->draw(renderer, {state.world * Affine::translation(f.box.x + shift, line.bottom),
                                 state.color});
      } else {
        const Rect box{f.box.x + shift, line.bottom + (line.height - f.box.height) / 2, f.box.width,
                       f.box.height};
        f.picture.draw(renderer, box, state.world, state.color);
      }
    }
  }
}

std::unique_ptr<Node> RichText::cloneSelf() const {
  // lines_ is left out, as its fragments own their labels and cannot be copied. The copy starts
  // dirty and lays itself out when first measured or drawn.
  auto copy = std::make_unique<RichText>();
  copyWidgetStateTo(*copy);
  copy->defaults_ = defaults_;
  copy->elements_ = elements_;
  copy->fixedWidth_ = fixedWidth_;
  copy->lineSpacing_ = lineSpacing_;
  copy->tabWidth_ = tabWidth_;
  copy->align_ = align_;
  return copy;
}

}  // namespace hm

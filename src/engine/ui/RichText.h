#pragma once
// Text in several styles in one block: coloured and sized runs, pictures drawn at a scale
// inside the line, line breaks and tab stops, with spacing between lines. With a fixed width
// the text wraps (Chinese between any two characters, other scripts between words, never
// before closing punctuation) and the height follows; without one the block takes its
// natural size. Rule pages, alerts, tooltips and VIP pages are written with it.
//
//   rich->setDefaults({.font = "Arial-BoldMT", .size = 18, .color = {169, 134, 130, 255}});
//   rich->setFixedWidth(400);
//   rich->addText({.text = "每日可领取"});
//   rich->addText({.text = "100", .color = Color{255, 210, 60, 255}});
//   rich->addImage("images/icons/gold.png", 0.5f);
//   const Size size = rich->measure();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

struct RichTextRun {
  std::string text;
  std::optional<Color> color;  // the defaults' colour when unset
  std::optional<float> size;
  std::string font;  // the defaults' font when empty
  uint8_t opacity = 255;
};

class RichText : public Widget {
 public:
  RichText();
  ~RichText() override;

  // The style of runs that do not say otherwise: the plain colour, the font and its size.
  void setDefaults(const TextStyle& style);
  const TextStyle& defaults() const { return defaults_; }
  // "\n" inside a run breaks the line; "\t" moves to the next tab stop.
  void addText(RichTextRun run);
  void addImage(std::string picture, float scale = 1);
  void addBreak();
  void clear();
  // The whole text in one style: the defaults at this size.
  void setText(std::string text, float size);
  bool empty() const { return elements_.empty(); }
  // The words as a reader sees them: the runs in order, a break as "\n", pictures left out.
  std::string plainText() const;

  // 0: natural size. Above 0: the text wraps at this width and the height follows.
  void setFixedWidth(float width);
  float fixedWidth() const { return fixedWidth_; }
  void setLineSpacing(float spacing);
  // Tab stops every this many points (0: four times the default size).
  void setTabWidth(float width);
  // Alignment of each line within the fixed width.
  void setAlign(TextAlign align);

  // Lays the text out now if it changed, sets the widget's size and returns it.
  Size measure();
  size_t lineCount();

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  struct Element {
    enum class Kind { Text, Image, Break } kind;
    RichTextRun run;
    std::string picture;
    float scale = 1;
  };
  struct Fragment;
  struct Line;
  class Composer;

  void changed();
  void relayout();

  TextStyle defaults_;
  std::vector<Element> elements_;
  float fixedWidth_ = 0;
  float lineSpacing_ = 0;
  float tabWidth_ = 0;
  TextAlign align_ = TextAlign::Left;
  bool dirty_ = true;
  float laidOutDensity_ = 0;
  std::vector<Line> lines_;
};

}  // namespace hm

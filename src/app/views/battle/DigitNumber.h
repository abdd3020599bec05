#pragma once
// A number drawn from a strip of ten digit pictures ("0" to "9", left to right, of equal
// width), as the battle draws damage and healing: crisp at any scale, and one picture for
// every number.
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace hm {

class DigitNumber : public Node {
 public:
  // `strip` names the picture; `spacing` narrows the advance between glyphs (points).
  DigitNumber(const std::string& strip, long long value, float spacing = 6);

  static bool available(const std::string& strip);
  const std::string& digits() const { return digits_; }
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  SpriteFrame strip_;
  std::string digits_;
  float glyphWidth_ = 0;
  float advance_ = 0;
};

}  // namespace hm

#pragma once
// A screen coordinate written as a little formula of the visible width W and height H in
// design points, such as "121 + (W - 960) / 2" or "H - 45": the tutorial's highlights follow
// controls that are anchored to a corner or centred, whatever the screen's shape.
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm {

struct ScreenSize {
  double width = 960;
  double height = 640;
};

class ScreenExpr {
 public:
  ScreenExpr() = default;
  static ScreenExpr constant(double value);
  // Numbers, W, H, + - * / and brackets; anything else is an error naming the text.
  static Result<ScreenExpr> parse(std::string_view text);

  double evaluate(const ScreenSize& screen) const;
  const std::string& text() const { return text_; }

 private:
  enum class Op { Number, Width, Height, Add, Subtract, Multiply, Divide, Negate };
  struct Token {
    Op op;
    double value = 0;
  };
  class Parser;

  std::vector<Token> program_;  // postfix
  std::string text_;
};

struct ScreenPoint {
  ScreenExpr x;
  ScreenExpr y;
};

}  // namespace hm

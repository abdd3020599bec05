/*
 * Compiles a coordinate formula into postfix tokens once, then evaluates them against a screen
 * size as often as needed. The nested parser is a recursive descent: sums call products, products
 * call factors, and a bracketed factor calls sums again, which gives * and / their precedence.
 * Each level writes its operator after both operands, so evaluation needs just a stack.
 */
#include "tables/content/ScreenExpr.h"

#include <cctype>
#include <charconv>

namespace hm {

class ScreenExpr::Parser {
 public:
  Parser(std::string_view text, std::vector<Token>& out) : text_(text), out_(out) {}

  // The whole text must be used up: "W 2" reads W as a complete sum and is then refused for the
  // leftover 2.
  bool parse() { return sum() && (skip(), pos_ == text_.size()); }

 private:
  void skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool take(char c) {
    skip();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Emitting each operator as soon as its right operand is read groups from the left: "10 - 4 - 3"
  // gives 3, not 9.
  bool sum() {
    if (!product()) return false;
    for (;;) {
      if (take('+')) {
        if (!product()) return false;
        out_.push_back({Op::Add});
      } else if (take('-')) {
        if (!product()) return false;
        out_.push_back({Op::Subtract});
      } else {
        return true;
      }
    }
  }
  bool product() {
    if (!factor()) return false;
    for (;;) {
      if (take('*')) {
        if (!factor()) return false;
        out_.push_back({Op::Multiply});
      } else if (take('/')) {
        if (!factor()) return false;
        out_.push_back({Op::Divide});
      } else {
        return true;
      }
    }
  }
  bool factor() {
    if (take('(')) return sum() && take(')');
    // Recursing into factor lets a minus stand before W, H, a bracket or another minus, and binds
    // it tighter than * and /.
    if (take('-')) {
      if (!factor()) return false;
      out_.push_back({Op::Negate});
      return true;
    }
    if (take('W')) return out_.push_back({Op::Width}), true;
    if (take('H')) return out_.push_back({Op::Height}), true;
    skip();
    double value = 0;
    const char* begin = text_.data() + pos_;
    const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
    if (error != std::errc() || end == begin) return false;
    pos_ += static_cast<size_t>(end - begin);
    out_.push_back({Op::Number, value});
    return true;
  }

  std::string_view text_;
  std::vector<Token>& out_;
  size_t pos_ = 0;
};

ScreenExpr ScreenExpr::constant(double value) {
  ScreenExpr e;
  e.program_.push_back({Op::Number, value});
  // The text has six decimals, so 12 is kept as "12.000000"; evaluation uses the number itself.
  e.text_ = std::to_string(value);
  return e;
}

Result<ScreenExpr> ScreenExpr::parse(std::string_view text) {
  ScreenExpr e;
  e.text_ = std::string(text);
  if (!Parser(text, e.program_).parse()) return fail("not a screen formula: \"" + e.text_ + "\"");
  return e;
}

// Relies on the parser's postfix order, so that each operator finds its operands on the stack.
// With W at 1136, "121 + (W - 960) / 2" runs as 121 W 960 - 2 / +: 176, then 88, then 209. An
// expression built by default has no tokens and gives 0.
double ScreenExpr::evaluate(const ScreenSize& screen) const {
  std::vector<double> stack;
  stack.reserve(program_.size());
  for (const Token& t : program_) {
    if (t.op == Op::Number || t.op == Op::Width || t.op == Op::Height) {
      stack.push_back(t.op == Op::Number  ? t.value
                      : t.op == Op::Width ? screen.width
                                          : screen.height);
      continue;
    }
    if (t.op == Op::Negate) {
      stack.back() = -stack.back();
      continue;
    }
    // The right operand was pushed last, so it comes off first; the left one is then overwritten
    // in place with the result.
    const double b = stack.back();
    stack.pop_back();
    double& a = stack.back();
    switch (t.op) {
      case Op::Add:
        a += b;
        break;
      case Op::Subtract:
        a -= b;
        break;
      case Op::Multiply:
        a *= b;
        break;
      default:
        a = b == 0 ? 0 : a / b;  // a formula never divides by a screen size that is 0
        break;
    }
  }
  return stack.empty() ? 0 : stack.back();
}

}  // namespace hm

#pragma once
// The one checked formatter for player-visible templates. Templates come from text tables,
// so they are data: "%s" takes any argument as text, "%d" an integer (text that holds a
// number is read as one), "%%" is a percent sign, and "{1}", "{2}" … name arguments by
// position. A template that asks for more or fewer arguments than given, or "%d" for
// something that is not a number, is reported through the log and never reads past its
// arguments.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace hm {

struct FormatArg {
  FormatArg(const Value& v) : value(v) {}        // NOLINT(google-explicit-constructor)
  FormatArg(std::string_view s) : value(s) {}    // NOLINT
  FormatArg(const std::string& s) : value(s) {}  // NOLINT
  FormatArg(const char* s) : value(s) {}         // NOLINT
  FormatArg(int n) : value(n) {}                 // NOLINT
  FormatArg(long n) : value(n) {}                // NOLINT
  FormatArg(long long n) : value(n) {}           // NOLINT
  FormatArg(unsigned n) : value(n) {}            // NOLINT
  FormatArg(unsigned long n) : value(n) {}       // NOLINT
  FormatArg(double n) : value(n) {}              // NOLINT
  Value value;
};

// Fills "%s", "%d" and "%%" in order.
std::string formatText(std::string_view tmpl, std::initializer_list<FormatArg> args);
std::string formatText(std::string_view tmpl, const std::vector<Value>& args);
// Fills "{1}", "{2}" … by position; unknown positions stay as written and are reported.
std::string fillPlaceholders(std::string_view tmpl, const std::vector<Value>& args);

// Counts the conversions of a template, or -1 when it holds an unknown one such as "%x".
int countConversions(std::string_view tmpl);

// Countdown text h:mm:ss with unpadded hours; negative seconds show 0:00:00.
std::string formatCountdown(int64_t seconds);
// Seconds shown to the player for a frame count at 30 per second, rounded up.
int64_t framesToSeconds(int64_t frames);

}  // namespace hm

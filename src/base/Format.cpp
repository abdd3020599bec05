/*
 * Turns templates with arguments into text, and frame or second counts into countdown figures.
 * formatText consumes its arguments in order, while fillPlaceholders picks them by number and so
 * may repeat or skip them. Both walk the template once, append to a single output and log a
 * missing argument instead of failing, so the caller still gets a string.
 */
#include "base/Format.h"

#include <fmt/format.h>

#include "base/Log.h"

namespace hm {

std::string formatText(std::string_view tmpl, std::initializer_list<FormatArg> args) {
  std::vector<Value> values;
  values.reserve(args.size());
  for (const auto& arg : args) values.push_back(arg.value);
  return formatText(tmpl, values);
}

std::string formatText(std::string_view tmpl, const std::vector<Value>& args) {
  std::string out;
  out.reserve(tmpl.size() + 16);
  size_t next = 0;
  bool reported = false;
  // Logs only the first problem of a call, so one bad template gives one line.
  auto report = [&](std::string_view why) {
    if (!reported) logError("format", fmt::format("template \"{}\": {}", tmpl, why));
    reported = true;
  };
  for (size_t i = 0; i < tmpl.size(); ++i) {
    const char c = tmpl[i];
    if (c != '%' || i + 1 >= tmpl.size()) {
      out += c;
      continue;
    }
    const char conv = tmpl[i + 1];
    if (conv == '%') {
      out += '%';
      ++i;
    } else if (conv == 's' || conv == 'd') {
      ++i;
      // A conversion without an argument adds nothing, and the rest of the template is still
      // filled.
      if (next >= args.size()) {
        report("more conversions than arguments");
        continue;
      }
      const Value& arg = args[next++];
      if (conv == 's') {
        out += arg.text();
      } else if (arg.isNumeric()) {
        out += std::to_string(arg.integer());
      } else {
        report("%d given something that is not a number");
        out += arg.text();
      }
    } else {
      // An unknown conversion keeps its percent sign; i stays put, so the next pass copies the
      // letter.
      out += c;
    }
  }
  if (next < args.size()) report("fewer conversions than arguments");
  return out;
}

std::string fillPlaceholders(std::string_view tmpl, const std::vector<Value>& args) {
  std::string out;
  out.reserve(tmpl.size() + 16);
  for (size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '{') {
      const size_t close = tmpl.find('}', i + 1);
      // One to three characters may stand between the braces, which keeps index small; longer text
      // such as "{name}" is copied as written.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        bool digits = true;
        size_t index = 0;
        for (size_t k = i + 1; k < close; ++k) {
          if (tmpl[k] < '0' || tmpl[k] > '9') digits = false;
          index = index * 10 + static_cast<size_t>(tmpl[k] - '0');
        }
        if (digits && index >= 1 && index <= args.size()) {
          out += args[index - 1].text();
          i = close;
          continue;
        }
        if (digits) logError("format", fmt::format("template \"{}\": no argument {}", tmpl, index));
      }
    }
    out += tmpl[i];
  }
  return out;
}

int countConversions(std::string_view tmpl) {
  int count = 0;
  // A lone percent sign at the very end is neither counted nor refused, matching formatText, which
  // copies it.
  for (size_t i = 0; i + 1 < tmpl.size(); ++i) {
    if (tmpl[i] != '%') continue;
    const char conv = tmpl[++i];
    if (conv == 's' || conv == 'd') {
      ++count;
    } else if (conv != '%') {
      return -1;
    }
  }
  return count;
}

std::string formatCountdown(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

int64_t framesToSeconds(int64_t frames) {
  constexpr int64_t kFramesPerSecond = 30;
  if (frames <= 0) return 0;
  // Adding 29 first rounds up: 30 frames give 59 / 30 = 1, and 31 give 60 / 30 = 2.
  return (frames + kFramesPerSecond - 1) / kFramesPerSecond;
}

}  // namespace hm

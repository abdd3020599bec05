/*
 * Fills placeholders by plain text search, one value after another.
 */
#include "app/frame/StringFormator.h"

namespace hm {

std::string StringFormator::format(std::string_view tmpl, const std::vector<Value>& values) {
  std::string out(tmpl);
  for (size_t k = 0; k < values.size(); ++k) {
    if (values[k].isAbsent()) continue;
    const std::string placeholder = "{" + std::to_string(k + 1) + "}";
    const std::string text = values[k].text();
    // The search goes on behind the inserted text, so a value "{1}" is not replaced endlessly.
    for (size_t at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + text.size())) {
      out.replace(at, placeholder.size(), text);
    }
  }
  return out;
}

}  // namespace hm

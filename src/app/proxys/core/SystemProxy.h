#pragma once
// Switches the language while the game runs: the search paths, the text tables and every
// data table are taken from the new language's folders, the choice is stored for the next
// start, the screens that listen redraw their texts, and the configuration is fetched again.
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

struct LanguageChanged {
  static constexpr const char* kName = "LANGUAGE_CHANGED";
  std::string language;
  Value payload() const { return {{"retval", Value{{"language", language}}}}; }
};

class SystemProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "SystemProxy";

  void changeTo(const std::string& code);
};

}  // namespace hm

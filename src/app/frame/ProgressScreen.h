#pragma once
// What the loading screen offers the services that drive it: a percentage and a text.
#include <string>

namespace hm {

class ProgressScreen {
 public:
  virtual ~ProgressScreen() = default;
  virtual void setText(int percent, const std::string& text) = 0;
};

}  // namespace hm

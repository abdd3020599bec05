#pragma once
// The player's invitation code with the invitation rules above it. The code is asked of the
// server the first time; afterwards the role record holds it.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class InviteProxy;

class RecruitView : public ViewBase {
 public:
  static constexpr const char* kClass = "RecruitView";
  void onCreate() override;
  void update(const Value& data) override;

 private:
  void show();
  std::shared_ptr<InviteProxy> invite_;
};

}  // namespace hm

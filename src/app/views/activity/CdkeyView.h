#pragma once
// The gift-code dialog: the code as typed goes to the server, which decides what it gives.
// An empty field says so and sends nothing; a refused code leaves it in the field.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class CDKeyProxy;

class CdkeyView : public ViewBase {
 public:
  static constexpr const char* kClass = "CdkeyView";

  void onCreate() override;

 private:
  std::shared_ptr<CDKeyProxy> cdk_;
};

}  // namespace hm

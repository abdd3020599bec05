#pragma once
// The patch service: asks the login server which patch archives this build needs. A refused
// request shows why and ends the game, or hands a full package update to the platform.
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

struct UpdateGetPatchListSuccess {
  static constexpr const char* kName = "UPDATE_GET_PATCH_LIST_SUCCESS";
  Value retval;  // {cdn, list of {filename, size, cksum}}
};

class UpdateProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "UpdateProxy";
  static constexpr int64_t kFullPackageNeeded = 21;

  void getList(const std::string& revision);
};

}  // namespace hm

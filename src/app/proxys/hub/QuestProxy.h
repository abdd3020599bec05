#pragma once
// The quest service: loads the main and daily quest progress at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct QuestInfoSuccess {
  static constexpr const char* kName = "QUEST_INFO_SUCCESS";
};

class QuestProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "QuestProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm

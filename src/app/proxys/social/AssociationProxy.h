#pragma once
// The society service: loads the prestige record, the captains and the robbing log at
// sign-in, and takes the robbing news the heartbeat brings.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

struct AssociationPrestigeSuccess {
  static constexpr const char* kName = "ASSOCIATION_PRESTIGE_SUCCESS";
};
struct HeartLogSuccess {
  static constexpr const char* kName = "HEART_LOG_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};

class AssociationProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "AssociationProxy";

  void init() override;
  void clearData() override;

  // The robbing index the heartbeat sends: 0 at creation and after a log arrived.
  int64_t getIndex() const { return index_; }
  // A robbing log from the heartbeat: kept, counted, and its lost items taken away.
  void writeLog(const Value& log);
  // Hands the last robbing log to the listeners again.
  void readLog();

 private:
  int64_t index_ = 0;
  Value lastLog_;
};

}  // namespace hm

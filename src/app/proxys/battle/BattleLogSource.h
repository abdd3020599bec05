#pragma once
// What the battle log screen needs of the service whose fights it lists (arena, hall or
// society): the recorded fight of a log row, announced as "GET_LOG_RESULT_SUCCESS" on the
// same service. A failed call is shown by the server link and announces nothing.
#include <cstdint>

#include "base/Events.h"
#include "base/Value.h"

namespace hm {

struct GetLogResultSuccess {
  static constexpr const char* kName = "GET_LOG_RESULT_SUCCESS";
  Value retval;  // the recorded fight
};

class BattleLogSource {
 public:
  virtual ~BattleLogSource() = default;
  virtual void getLogResult(int64_t id) = 0;
  virtual EventHub& logEvents() = 0;
};

}  // namespace hm

#pragma once
// What a society captain is doing, by the server's now: idle, on a mission, finished (its
// reward waits) or fallen (it may be revived or buried). The society screen's rows and the
// hub's badge follow it.
#include <cstdint>

#include "base/Value.h"

namespace hm {

enum class CaptainState { Idle, OnMission, Finished, Fallen };

inline CaptainState captainState(const Value& captain, int64_t now) {
  if (captain["quest_id"].integer() <= 0) return CaptainState::Idle;
  const int64_t dies = captain["die_stamp"].integer();
  if (dies > 0) return dies <= now ? CaptainState::Fallen : CaptainState::OnMission;
  const int64_t ends = captain["start_stamp"].integer() + captain["stamp"].integer();
  return ends > now ? CaptainState::OnMission : CaptainState::Finished;
}

}  // namespace hm

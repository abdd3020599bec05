#pragma once
// The opening a player without a role sees: the script's list (movie, dialogues of the
// tutorial fight, second movie, conversation, role creation) with the scripted fight itself
// put second, read afresh from its record each time, so its pauses are never used up.
#include <cstddef>

#include "base/Value.h"

namespace hm {

class GuideScript;

class OpeningGuide {
 public:
  // The fight's place in the list, from 1.
  static constexpr size_t kBattlePosition = 2;

  // The list for the tutorial runner; without a readable fight record, the list plays on
  // without it (the record's absence has been logged).
  static Value entries(const GuideScript& script);
  // {viewName "battleView", data {type "typeNav", retval: the record}}, or absent.
  static Value battleEntry();
};

}  // namespace hm

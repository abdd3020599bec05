#pragma once
// Another player as lists, rankings and offers show one: name, level, power, portrait and
// frame, and the id that list keys its rows by (a friend's role id, an application's id, a
// found player's role id), read from that list's own field.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace hm {

struct PlayerSummary {
  int64_t id = 0;  // the list's own id field
  std::string charName;
  int64_t level = 0;
  int64_t power = 0;
  int head = 0;   // a `basic_head` row
  int frame = 0;  // a `basic_frame` row

  bool operator==(const PlayerSummary&) const = default;

  static PlayerSummary fromValue(const Value& row, std::string_view idField) {
    return {row[idField].integer(), row["char_name"].text(), row["level"].integer(),
            row["power"].integer(), row["head"].toInt(),     row["frame"].toInt()};
  }
};

}  // namespace hm

#pragma once
// The melting exchange as the server reports it: the offers (a piece of `basic_equip_melting`
// with the enchantments it will carry, taken or not) and the refreshes used today.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm {

struct MeltingOffer {
  int meltingId = 0;         // `melting_id`: the position of its `basic_equip_melting` row
  std::string addAttribute;  // `add_attribute`: the enchantments, as `equip_enchant`
  int isBuy = 0;             // 0 while it can be taken

  static MeltingOffer fromValue(const Value& row) {
    return {row["melting_id"].toInt(), row["add_attribute"].text(), row["isBuy"].toInt()};
  }
  static std::vector<MeltingOffer> listOf(const Value& list) {
    std::vector<MeltingOffer> offers;
    for (const Value& row : list.items()) offers.push_back(fromValue(row));
    return offers;
  }
};

struct MeltingInfo {
  std::vector<MeltingOffer> list;
  int64_t times = 0;  // `info.times`: refreshes used, as the server counts them
};

}  // namespace hm

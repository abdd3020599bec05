#pragma once
// One reward of a reward string, ready for display: what it is, how much, its name with and
// without the amount, its pictures and the colour of its frame.
#include <cstdint>
#include <string>
#include <string_view>

namespace hm {

// The kinds of a reward string's entries.
enum class RewardType {
  SmallIcon = -1,
  Item = 1,
  Hero = 2,
  Currency = 3,
  Equipment = 4,
};

// The ids of currency entries (type 3).
enum class Currency { Gold = 1, Stone = 2, Exp = 3, Honor = 4, Prestige = 5 };

// The framed picture of a currency, drawn at an item's size, by its id (1 gold, 2 diamonds,
// 3 experience, 4 honor, 5 prestige).
inline std::string currencyPicture(int currency) {
  if (currency < 1 || currency > 5) return {};
  return "images/items/-" + std::to_string(currency) + ".png";
}

// The small icon of a reward entry: currencies by id, and the small icons of type -1 (1 refine
// stone, 2 screw, 3 gear).
inline std::string_view smallCurrencyPicture(int currency) {
  switch (currency) {
    case 1:
      return "images/ui/icon_gold.png";
    case 2:
      return "images/ui/icon_diamond.png";
    case 3:
      return "images/popup/icon_exp.png";
    case 4:
      return "images/ui/icon_honor.png";
    case 5:
      return "images/ui/icon_prestige.png";
    default:
      return {};
  }
}
inline std::string_view smallIconPicture(int id) {
  switch (id) {
    case 1:
      return "images/popup/icon_stone.png";
    case 2:
      return "images/popup/icon_screw.png";
    case 3:
      return "images/popup/icon_gear.png";
    default:
      return {};
  }
}

struct RewardEntry {
  int type = 0;    // a RewardType code; other codes are kept and shown as nothing
  int itemId = 0;  // `item_id`: the item, hero, currency or equipment id
  int64_t amount = 0;
  std::string name;      // with the amount: "灵魂水晶 x 5", "金币x 200"
  std::string namePure;  // `name_pure`
  std::string url;       // the picture; empty when none
  std::string urlSmall;  // `url_small`: a small icon; empty when none
  int quality = 1;       // `class`: the frame, "images/item_frame/<class>.png"
  int stage = 0;         // equipment: the refine stage
};

}  // namespace hm

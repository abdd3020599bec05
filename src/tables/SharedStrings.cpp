#include "tables/SharedStrings.h"

#include <charconv>
#include <cmath>

#include "base/Strings.h"

namespace hm {
namespace {

bool readNumber(std::string_view text, double& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool readWhole(std::string_view text, int& out) {
  double n = 0;
  if (!readNumber(text, n) || std::floor(n) != n || std::abs(n) > 2e9) return false;
  out = static_cast<int>(n);
  return true;
}

Error entryError(std::string_view what, size_t index, std::string_view entry,
                 std::string_view why) {
  return fail(std::string(what) + " entry " + std::to_string(index + 1) + " \"" +
              std::string(entry) + "\": " + std::string(why));
}

// The entries of a comma-joined list; an empty text has none, an empty entry is kept so that
// the caller reports it.
std::vector<std::string> entriesOf(std::string_view text, char separator) {
  if (trim(text).empty()) return {};
  return split(text, separator);
}

}  // namespace

double RewardString::total(int type, int id) const {
  double sum = 0;
  for (const auto& item : items) {
    if (item.type == type && item.id == id) sum += item.amount;
  }
  return sum;
}

Result<RewardString> parseRewardString(std::string_view text) {
  RewardString reward;
  const auto sections = split(text, ';');
  if (sections.size() > 2) return fail("reward string has more than one \";\"");
  const auto items = entriesOf(sections.empty() ? "" : sections[0], ',');
  for (size_t i = 0; i < items.size(); ++i) {
    const auto words = splitWords(items[i]);
    if (words.size() < 2 || words.size() > 3) {
      return entryError("reward", i, items[i], "expected type, id and amount");
    }
    RewardItem item;
    if (!readWhole(words[0], item.type) || !readWhole(words[1], item.id)) {
      return entryError("reward", i, items[i], "type and id must be whole numbers");
    }
    if (words.size() == 3) {
      if (!readNumber(words[2], item.amount)) {
        return entryError("reward", i, items[i], "amount must be a number");
      }
      item.hasAmount = true;
    }
    reward.items.push_back(item);
  }
  if (sections.size() == 2) {
    const auto equipment = entriesOf(sections[1], ':');
    for (size_t i = 0; i < equipment.size(); ++i) {
      const auto bar = equipment[i].find('|');
      if (bar == std::string::npos) {
        return entryError("equipment", i, equipment[i], "expected \"id|enchantment\"");
      }
      RewardEquipment piece;
      piece.equipId = std::string(trim(std::string_view(equipment[i]).substr(0, bar)));
      if (piece.equipId.empty()) return entryError("equipment", i, equipment[i], "empty id");
      std::string_view rest = std::string_view(equipment[i]).substr(bar + 1);
      const auto star = rest.find('*');
      piece.enchantment = std::string(rest.substr(0, star));
      if (star != std::string_view::npos && !trim(rest.substr(star + 1)).empty() &&
          !readWhole(rest.substr(star + 1), piece.stage)) {
        return entryError("equipment", i, equipment[i], "stage must be a whole number");
      }
      reward.equipment.push_back(std::move(piece));
    }
  }
  return reward;
}

Result<std::vector<Condition>> parseConditionString(std::string_view text) {
  std::vector<Condition> conditions;
  const auto entries = entriesOf(text, ',');
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto words = splitWords(entries[i]);
    if (words.empty()) return entryError("condition", i, entries[i], "empty entry");
    Condition condition;
    for (size_t w = 0; w < words.size(); ++w) {
      int n = 0;
      if (!readWhole(words[w], n)) {
        return entryError("condition", i, entries[i], "values must be whole numbers");
      }
      if (w == 0) {
        condition.code = n;
      } else {
        condition.args.push_back(n);
      }
    }
    conditions.push_back(std::move(condition));
  }
  return conditions;
}

Result<std::vector<AttributeEntry>> parseAttributeList(std::string_view text) {
  std::vector<AttributeEntry> attributes;
  const auto entries = entriesOf(text, ',');
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto words = splitWords(entries[i]);
    AttributeEntry entry;
    if (words.size() != 2 || !readWhole(words[0], entry.id) || !readNumber(words[1], entry.value)) {
      return entryError("attribute", i, entries[i], "expected an attribute id and a value");
    }
    attributes.push_back(entry);
  }
  return attributes;
}

Result<std::vector<ItemAmount>> parseItemAmountList(std::string_view text) {
  std::vector<ItemAmount> amounts;
  const auto entries = entriesOf(text, ',');
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto words = splitWords(entries[i]);
    ItemAmount entry;
    if (words.size() < 2 || words.size() > 3 || !readWhole(words[0], entry.itemId) ||
        !readNumber(words[1], entry.amount) ||
        (words.size() == 3 && !readWhole(words[2], entry.heroId))) {
      return entryError("item", i, entries[i], "expected an item id and an amount");
    }
    amounts.push_back(entry);
  }
  return amounts;
}

}  // namespace hm

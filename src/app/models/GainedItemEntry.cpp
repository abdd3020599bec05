/*
 * Converts gains to and from the Value maps of `item_list`. Both directions must use the same
 * keys, since listOf reads back what toValue wrote.
 */
#include "app/models/GainedItemEntry.h"

namespace hm {

Value GainedItemEntry::toValue() const {
  Value entry{{"type", static_cast<int>(type)},
              {"id", id},
              {"name", name},
              {"desc", desc},
              {"url", url},
              {"class", quality},
              {"amount", amount},
              {"stage", stage}};
  // The two hero keys are written only when they differ from the defaults 0 and false.
  if (heroId != 0) entry.set("b_hero", heroId);
  if (heroShown) entry.set("showHero", true);
  return entry;
}

GainedItemEntry GainedItemEntry::fromValue(const Value& entry) {
  // The fallback 1 for type and class matches the struct's own defaults, GainType::Item and
  // quality 1.
  return {.type = static_cast<GainType>(entry["type"].toInt(1)),
          .id = entry["id"].toInt(),
          .name = entry["name"].text(),
          .desc = entry["desc"].text(),
          .url = entry["url"].text(),
          .quality = entry["class"].toInt(1),
          .amount = entry["amount"].integer(),
          .stage = entry["stage"].toInt(),
          .heroId = entry["b_hero"].toInt(),
          .heroShown = entry["showHero"].truthy()};
}

std::vector<GainedItemEntry> GainedItemEntry::listOf(const Value& retval) {
  std::vector<GainedItemEntry> out;
  for (const Value& entry : retval["item_list"].items()) out.push_back(fromValue(entry));
  return out;
}

}  // namespace hm

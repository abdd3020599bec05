/*
 * Picks the guide the hub should start next, from the role's finished-guide bits and its progress
 * on the map.
 */
#include "app/views/hub/HubGuides.h"

#include "app/models/Role.h"
#include "base/Strings.h"
#include "tables/content/GuideScript.h"

namespace hm {

namespace {

constexpr int kArenaPoint = 7;

bool bitSet(const Role& role, int bit) {
  // Bits count from 1: with nav 5, bit 3 shifts by 2 and is set. A bit of 0 or less never counts
  // as set.
  return bit > 0 && (role.getNav() >> (bit - 1) & 1) != 0;
}

}  // namespace

std::string HubGuides::due(const Role& role, const GuideScript& script) {
  if (!bitSet(role, 1) && script.guide(kInnGuide)) return kInnGuide;
  const auto& triggers = script.triggers();
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (i == kSkippedTrigger) continue;
    const GuideTrigger& row = triggers[i];
    if (bitSet(role, row.bit) || !checkMap(role, row.catalog, row.point)) continue;
    // A trigger whose guide the script lacks is passed over, so a later one can still be due.
    if (script.guide(row.guide)) return row.guide;
  }
  return {};
}

bool HubGuides::checkMap(const Role& role, int catalog, int point) {
  const MapData* region = role.getMapByCatalog(catalog);
  const MapItemData* item = region ? region->getItemById(point) : nullptr;
  if (!item) return false;
  const Value& star = item->getStar();
  if (item->getType() != kArenaPoint) return star.number() > 0;
  // This point keeps its star as text, and the first word has to be above 0.
  const auto words = splitWords(star.text());
  return !words.empty() && toInteger(words.front(), 0) > 0;
}

}  // namespace hm

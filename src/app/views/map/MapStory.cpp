/*
 * Chooses what the tutorial overlay plays and hands it to the shared NavHelpProxy, where setData
 * must come before showNext. showNavHelp tries the region's story, the map tutorial and the
 * triggers in that order and stops at the first that starts; talk stands apart and plays a
 * character's conversation.
 */
#include "app/views/map/MapStory.h"

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/frame/WeakNode.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/battle/GuideValues.h"
#include "base/Strings.h"
#include "platform/Settings.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

// An overlay entry of the given steps, closed by one more step.
Value overlayOf(const GuideSteps& steps) {
  Value dialogue = guideStepsValue(steps);
  dialogue.push(Value{{"close", true}});
  return Value::list({Value{{"viewName", "NavHelpView"}, {"dialogue", std::move(dialogue)}}});
}

// Bits count from 1, so bit 3 looks at the value 4 in the mask. Zero or a negative bit reads as
// unset.
bool bitSet(const Role& role, int bit) {
  return bit > 0 && ((role.getNav() >> (bit - 1)) & 1) != 0;
}

}  // namespace

std::string MapStory::storyKey(int64_t guid, int catalog) {
  return "map_" + std::to_string(guid) + "_" + std::to_string(catalog);
}

bool MapStory::checkMap(const Role& role, int catalog, int point) {
  const MapData* region = role.getMapByCatalog(catalog);
  const MapItemData* entry = region ? region->getItemById(point) : nullptr;
  // An unknown region or point counts as not cleared.
  if (entry == nullptr) return false;
  if (entry->getType() != static_cast<int>(MapObjectType::Arena))
    return entry->getStar().toInt() > 0;
  const auto stars = splitWords(entry->getStar().text());
  // Only the first word of the star text decides; one that is no number counts as 0.
  return !stars.empty() && toInteger(stars.front(), 0) > 0;
}

bool MapStory::showStory() {
  Settings& settings = scene_.app().settings();
  const std::string key = storyKey(scene_.role().getGUID(), catalog_);
  if (!settings.getString(key).empty()) return false;
  const GuideSteps* story = scene_.role().data().content->encounters().regionStory(catalog_);
  if (story == nullptr || story->empty()) return false;
  auto& guide = scene_.app().sharedProxy<NavHelpProxy>();
  // The callback may run after the scene is gone, and this object can be a temporary, so it holds
  // a weak handle and the region number and builds a new MapStory.
  WeakNode<ViewBase> scene(&scene_);
  const int catalog = catalog_;
  guide.setData(overlayOf(*story), [scene, catalog] {
    if (ViewBase* view = scene.get()) MapStory(*view, catalog).showNavHelp();
  });
  guide.showNext(nullptr, &scene_);
  // Set as soon as the story starts: the check at its end then finds it told and goes on to the
  // tutorials, and a story broken off does not come again.
  settings.setString(key, "1");
  (void)settings.flush();
  return true;
}

bool MapStory::showNavHelp() {
  if (showStory()) return true;
  const Role& role = scene_.role();
  const GuideScript& script = role.data().content->guides();
  auto& guide = scene_.app().sharedProxy<NavHelpProxy>();
  if (!bitSet(role, static_cast<int>(Guide::Map))) {
    if (const GuideEntry* map = script.guide("Map")) {
      guide.setData(Value::list({guideEntryValue(*map)}));
      guide.showNext(nullptr, &scene_);
      return true;
    }
  }
  for (const GuideTrigger& trigger : script.triggers()) {
    // The first trigger in table order that is not yet done, whose point is cleared and whose
    // guide exists is the one played; the rest wait for a later check.
    if (bitSet(role, trigger.bit) || !checkMap(role, trigger.catalog, trigger.point)) continue;
    const GuideEntry* entry = script.guide(trigger.guide);
    if (entry == nullptr) continue;
    guide.setData(Value::list({guideEntryValue(*entry)}));
    guide.showNext(nullptr, &scene_);
    return true;
  }
  return false;
}

bool MapStory::talk(const MapPointRow& row) {
  const MapTables& maps = scene_.role().data().content->maps();
  const MapNpcRow* npc = maps.npc(static_cast<int>(toInteger(row.effect, 0)));
  if (npc == nullptr) return false;
  const bool met = scene_.role().mapInCondition(npc->condition).met;
  // Entry 0 holds the words before the condition is met, entry 1 those after; text that is no
  // number becomes sequence 0.
  const int sequence = static_cast<int>(toInteger(npc->dialogue[met ? 1 : 0], 0));
  const GuideSteps* steps = scene_.role().data().content->encounters().conversation(sequence);
  if (steps == nullptr || steps->empty()) return false;
  auto& guide = scene_.app().sharedProxy<NavHelpProxy>();
  guide.setData(overlayOf(*steps));
  guide.showNext(nullptr, &scene_);
  return true;
}

}  // namespace hm

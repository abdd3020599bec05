/*
 * Turns a requirement list into one verdict and one text. evaluate splits the list into entries,
 * reads each entry's first word as a code and the rest as integer arguments, and lets a
 * short-lived Reader check it against the role. The role supplies the facts and its game data
 * supplies the names, so a lacking table shortens the text but does not by itself decide the
 * verdict. Verdicts are combined with "and", while texts are gathered from met and unmet entries
 * alike.
 */
#include "app/models/ConditionEvaluator.h"

#include <string>
#include <vector>

#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

// The numbers are the codes written in the condition strings, so they must not be renumbered.
// evaluate uses PointOpened as the upper limit; a later code has to move that limit too.
enum class ConditionCode {
  OwnsItem = 1,
  OwnsHero = 2,
  TeamLevel = 3,
  RegionExplored = 4,
  StrongholdWon = 5,
  PointOpened = 6,
};

constexpr const char* kColon = "：";  // full-width, after "needs"

struct Check {
  bool met = true;
  std::string text;
};

// Holds references only, so the role and the argument list must outlive it; evaluate uses it
// within one statement.
class Reader {
 public:
  Reader(const Role& role, const std::vector<int>& args)
      : role_(role), data_(role.data()), args_(args) {}

  Check check(ConditionCode code) const {
    switch (code) {
      case ConditionCode::OwnsItem:
        return ownsItem();
      case ConditionCode::OwnsHero:
        return ownsHero();
      case ConditionCode::TeamLevel:
        return {role_.getLevel() >= arg(0), tip("ROLE_LEVEL") + std::to_string(arg(0))};
      case ConditionCode::RegionExplored:
        return regionExplored();
      case ConditionCode::StrongholdWon:
        return strongholdWon();
      case ConditionCode::PointOpened:
        return pointOpened();
    }
    // Reached only for a value outside the enum, which evaluate filters out; the default Check is
    // met and has no text.
    return {};
  }

 private:
  // An argument the entry leaves out reads as 0, which keeps short entries within bounds.
  int arg(size_t i) const { return i < args_.size() ? args_[i] : 0; }
  std::string tip(const char* key) const { return data_.texts ? data_.texts->tip(key) : ""; }

  Check ownsItem() const {
    const ItemRow* row = data_.content ? data_.content->items().item(arg(0)) : nullptr;
    return {role_.itemAmount(arg(0)) >= 1, row ? row->name : std::string()};
  }
  Check ownsHero() const {
    const auto facts = heroFacts(data_, arg(0));
    return {role_.getHeroByHeroId(arg(0)) != nullptr, facts ? facts->name : std::string()};
  }
  Check regionExplored() const {
    const MapData* map = role_.getMapByCatalog(arg(0));
    const MapCatalogRow* row = data_.content ? data_.content->maps().region(arg(0)) : nullptr;
    return {map && map->getComplete(data_).complete,
            row ? row->name + tip("MAP_TANSUO") + "100%" : std::string()};
  }
  Check strongholdWon() const {
    const MapData* map = role_.getMapByCatalog(arg(0));
    const MapItemData* point = map ? map->getItemById(arg(1)) : nullptr;
    const bool met = point && point->getType() == static_cast<int>(MapObjectType::Dungeon) &&
                     point->getStar().number() > 0;
    // The name comes from the role's own map point, so there is no text while the role lacks that
    // point. pointOpened takes its name from the content table instead and can name a point the
    // role does not have yet.
    return {met, point ? tip("MAP_STRONGHOLD") + point->getName(data_) : std::string()};
  }
  Check pointOpened() const {
    const MapData* map = role_.getMapByCatalog(arg(0));
    const MapItemData* point = map ? map->getItemById(arg(1)) : nullptr;
    const MapPointRow* row = data_.content ? data_.content->maps().point(arg(0), arg(1)) : nullptr;
    return {point && point->getOpen() == 1,
            row ? tip("MAP_STRONGHOLD") + "<" + row->name + ">" : std::string()};
  }

  const Role& role_;
  const GameData& data_;
  const std::vector<int>& args_;
};

}  // namespace

ConditionResult ConditionEvaluator::evaluate(const Role& role, std::string_view condition) {
  // A blank condition returns before the prefix is added, so its text stays empty.
  if (trim(condition).empty()) return {.met = true};
  bool met = true;
  std::vector<std::string> texts;
  for (const std::string& entry : split(condition, ',')) {
    const std::vector<std::string> words = splitWords(entry);
    if (words.empty()) continue;
    std::vector<int> args;
    for (size_t i = 1; i < words.size(); ++i) args.push_back(Value(words[i]).toInt());
    const int code = Value(words[0]).toInt();
    // Entries with an unknown code are skipped and neither block the result nor add text.
    if (code < 1 || code > static_cast<int>(ConditionCode::PointOpened)) continue;
    const Check check = Reader(role, args).check(static_cast<ConditionCode>(code));
    // For "3 10" the code is 3 and the arguments are {10}: a level 9 role fails here, and the text
    // still gains the level label followed by 10.
    met = met && check.met;
    if (!check.text.empty()) texts.push_back(check.text);
  }
  const TextTables* tables = role.data().texts.get();
  const std::string needs = tables ? tables->tip("REQ") : std::string();
  return {.met = met, .text = needs + kColon + join(texts, ",")};
}

}  // namespace hm

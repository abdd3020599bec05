/*
 * Loads the unit, buff, fate, relation, skin and stage cost tables from one folder into a catalog
 * that is then handed out as const. The loader class does the reading and checks that keys,
 * positions and ids agree, because the lookups at the end of the file index lists by id - 1
 * without looking at the rows. Any fault stops the load with a message naming its place, so
 * callers get a complete catalog or an error.
 */
#include "tables/HeroCatalog.h"

#include <algorithm>

#include "base/Strings.h"
#include "tables/BuffTableParser.h"
#include "tables/FieldReader.h"
#include "tables/HeroTableParser.h"
#include "tables/TableFile.h"

namespace hm {

// Builds a catalog table by table; each step reports the first fault of its file.
class HeroCatalogLoader {
 public:
  explicit HeroCatalogLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The order of the steps matters: buffs() must run before heroes(), which resolves its
  // references against the stored buffs. crossCheck() runs last because it needs heroes, fates and
  // relations together. The first failing step ends the load and the half-filled catalog is
  // dropped.
  Result<std::shared_ptr<const HeroCatalog>> load() {
    auto catalog = std::make_shared<HeroCatalog>();
    for (auto step : {&HeroCatalogLoader::buffs, &HeroCatalogLoader::heroes,
                      &HeroCatalogLoader::fates, &HeroCatalogLoader::relations,
                      &HeroCatalogLoader::skins, &HeroCatalogLoader::stageCosts}) {
      if (Status status = (this->*step)(*catalog); !status) return Error{status.error()};
    }
    if (Status status = crossCheck(*catalog); !status) return Error{status.error()};
    return std::shared_ptr<const HeroCatalog>(std::move(catalog));
  }

 private:
  // Loads one file and runs `read` over its root; a read fault becomes the file's error.
  template <class Read>
  Status file(std::string_view name, Read read) {
    // The root reader and those made from it hold pointers into this value, so it has to live
    // until read() is done. Steps store finished rows in the catalog, not readers.
    auto value = TableFile::load(folder_, name);
    if (!value) return fail(value.error());
    const FieldReader root(*value, std::string(name) + ".json");
    read(root);
    // Readers made from the root share its error, so this one check catches a fault at any depth,
    // even when read() carried on after it.
    if (root.failed()) return fail(root.error());
    return {};
  }

  // The id in a key such as "id4" or "id_4"; -1 when the key is not of that form.
  static int keyId(std::string_view key, std::string_view prefix) {
    // With the prefix "id_", the key "id_12" gives 12 and "12" gives -1. An empty prefix lets
    // plain number keys such as "3" through.
    if (!startsWith(key, prefix)) return -1;
    const int64_t id = toInteger(key.substr(prefix.size()), -1);
    // The upper bound keeps the cast to int in range: 999999 is the largest id accepted.
    return id >= 0 && id < 1000000 ? static_cast<int>(id) : -1;
  }

  Status buffs(HeroCatalog& catalog) {
    return file("basic_skills_buff", [&](const FieldReader& root) {
      if (!root.expectRecord()) return;
      for (const auto& [key, ignored] : root.value().fields()) {
        const FieldReader row = root.row(key);
        const int id = keyId(key, "id_");
        if (id < 0) return row.fail("keys are \"id_\" and the buff id");
        BuffRow buff = BuffTableParser::buff(row);
        // A malformed row leaves here before it can be stored. The next check ties key and row
        // together, so "id_7" must hold a row whose first field is 7.
        if (root.failed()) return;
        if (buff.getId() != id) return row.at(1, "id").fail("differs from the key");
        catalog.buffs_.emplace(id, std::move(buff));
      }
    });
  }

  Status heroes(HeroCatalog& catalog) {
    return file("basic_heros", [&](const FieldReader& root) {
      if (!root.expectRecord()) return;
      for (const auto& [key, ignored] : root.value().fields()) {
        const FieldReader row = root.row(key);
        const int id = keyId(key, "id");
        if (id < 0) return row.fail("keys are \"id\" and the unit id");
        HeroRow hero = HeroTableParser::hero(row);
        if (root.failed()) return;
        if (hero.getId() != id) return row.at(1, "id").fail("differs from the key");
        // Done while the row is still local, so a hero that names an unknown buff or level does
        // not reach the catalog.
        resolveBuffs(catalog, hero, row);
        if (root.failed()) return;
        catalog.heroes_.emplace(id, std::move(hero));
      }
    });
  }

  // Turns the {buff id, level} references of every level into rows of the buff table.
  static void resolveBuffs(const HeroCatalog& catalog, HeroRow& hero, const FieldReader& row) {
    // A bad reference records a fault and is left out of the result. The loop goes on, but the
    // reader keeps the first fault and heroes() then stops.
    auto refs = [&](const std::vector<std::pair<int, int>>& ids, const FieldReader& where) {
      std::vector<BuffRef> out;
      for (const auto& [id, level] : ids) {
        const BuffRow* buff = catalog.buff(id);
        if (!buff) {
          where.fail("names buff " + std::to_string(id) + ", which basic_skills_buff lacks");
        } else if (!buff->getLevelBasicData(level)) {
          where.fail("names level " + std::to_string(level) + " of buff " + std::to_string(id) +
                     ", which it lacks");
        } else {
          // The reference is made from the address of a row inside the catalog, so buff rows must
          // not be removed or replaced once heroes have been read.
          out.push_back(BuffRef{buff, level});
        }
      }
      return out;
    };
    auto& slots = HeroTableParser::slots(hero);
    for (size_t s = 0; s < slots.size(); ++s) {
      if (!slots[s]) continue;
      auto& levels = HeroTableParser::levels(*slots[s]);
      for (size_t l = 0; l < levels.size(); ++l) {
        // This path serves the messages alone. Slot index 0 is field 16 of the hero row, so s = 2
        // and l = 0 give field 18, field 17, field 1. The numbers have to follow the row layout,
        // or a fault would point at the wrong place.
        const FieldReader where = row.at(16 + s, "skill").at(17, "levels").at(l + 1, "level");
        auto buffs = refs(HeroTableParser::buffIds(levels[l]), where.at(4, "buffs"));
        auto halos = refs(HeroTableParser::haloIds(levels[l]), where.at(8, "halos"));
        HeroTableParser::resolve(levels[l], std::move(buffs), std::move(halos));
      }
    }
  }

  Status fates(HeroCatalog& catalog) {
    Status status = file("basic_fates", [&](const FieldReader& root) {
      if (!root.expectList()) return;
      for (size_t i = 1; i <= root.size(); ++i) {
        const FieldReader row = root.at(i, "fate");
        FateRow fate{row.key("id").toInt(), row.key("name").toText(), row.key("desc").toText()};
        // fate() finds a row at index id - 1, so the third entry must carry id 3. An id of the
        // wrong type reads as 0 and stops here too, with the type fault kept as the error.
        if (fate.id != static_cast<int>(i)) return row.key("id").fail("differs from the position");
        catalog.fates_.push_back(std::move(fate));
      }
    });
    if (!status) return status;
    // Makes one level list per fate before the effects are read, so that id - 1 is a valid index
    // below. A fate without an entry in the second file keeps an empty list.
    catalog.fateLevels_.resize(catalog.fates_.size());
    return file("basic_fates_effect", [&](const FieldReader& root) {
      if (!root.expectRecord()) return;
      for (const auto& [key, ignored] : root.value().fields()) {
        const FieldReader levels = root.row(key);
        const int id = keyId(key, "");
        if (id < 1 || static_cast<size_t>(id) > catalog.fates_.size()) {
          return levels.fail("names no fate of basic_fates");
        }
        if (!levels.expectList()) return;
        for (size_t l = 1; l <= levels.size(); ++l) {
          const FieldReader entry = levels.at(l, "level");
          FateLevelRow level;
          // The level number comes from the position in the list, the first entry being level 1.
          level.level = static_cast<int>(l);
          level.desc = split(entry.key("desc").toText(), ',');
          auto effect = parseAttributeTriples(entry.key("effect"));
          level.effect = std::move(effect);
          level.reqGold = entry.key("req_gold").toInt();
          catalog.fateLevels_[static_cast<size_t>(id) - 1].push_back(std::move(level));
        }
      }
    });
  }

  // "from to amount" entries joined by ",".
  static std::vector<FateConversion> parseAttributeTriples(const FieldReader& field) {
    std::vector<FateConversion> out;
    const std::string text = field.toText();
    // The text "1 2 0.5,3 4 10" gives two conversions: from 1 to 2 with amount 0.5, and from 3 to
    // 4 with amount 10. The first bad entry records a fault and ends the loop.
    for (const auto& entry : split(text, ',')) {
      const auto words = splitWords(entry);
      if (words.size() != 3) {
        field.fail("expected \"from to amount\" entries, got \"" + entry + "\"");
        return out;
      }
      FateConversion conversion;
      conversion.from = static_cast<int>(toInteger(words[0], -1));
      conversion.to = static_cast<int>(toInteger(words[1], -1));
      // The amount is read by the attribute list parser with a made-up id 0 in front: "0.5"
      // becomes the entry "0 0.5", and just its value is used.
      const auto amount = parseAttributeList("0 " + words[2]);
      if (conversion.from < 0 || conversion.to < 0 || !amount) {
        field.fail("expected whole attribute ids and a number in \"" + entry + "\"");
        return out;
      }
      conversion.amount = amount->front().value;
      out.push_back(conversion);
    }
    return out;
  }

  static std::vector<AttributeEntry> attributes(const FieldReader& field) {
    // The parser knows nothing of tables, so its error is recorded through the field, which adds
    // file, row and field name.
    auto parsed = parseAttributeList(field.toText());
    if (!parsed) {
      field.fail(parsed.error());
      return {};
    }
    return std::move(parsed).value();
  }

  Status relations(HeroCatalog& catalog) {
    return file("basic_relations", [&](const FieldReader& root) {
      if (!root.expectList()) return;
      for (size_t i = 1; i <= root.size(); ++i) {
        const FieldReader row = root.at(i, "relation");
        RelationRow relation;
        relation.id = row.key("id").toInt();
        // relation() relies on this match in the same way as fate() does.
        if (relation.id != static_cast<int>(i))
          return row.key("id").fail("differs from the position");
        relation.name = row.key("name").toText();
        relation.desc = row.key("desc").toText();
        const int type = row.key("type").toInt();
        // The cast below checks no range, so the bounds are tested first. A field of the wrong
        // type reads as 0 and is refused here as well.
        if (type < 1 || type > 3) return row.key("type").fail("expected 1, 2 or 3");
        relation.type = static_cast<RelationType>(type);
        // A condition of "3 5 8" becomes the list 3, 5, 8. A negative number or a word that is no
        // whole number stops the read.
        for (const auto& word : splitWords(row.key("condition").toText())) {
          const int64_t n = toInteger(word, -1);
          if (n < 0) return row.key("condition").fail("expected whole numbers");
          relation.condition.push_back(static_cast<int>(n));
        }
        relation.effect = attributes(row.key("effect"));
        catalog.relations_.push_back(std::move(relation));
      }
    });
  }

  Status skins(HeroCatalog& catalog) {
    return file("basic_heros_skin", [&](const FieldReader& root) {
      if (!root.expectList()) return;
      // The outer position is the hero id and the inner one the sort number, so the second skin in
      // the fourth list needs id 4 and sort 2. A hero without skins still needs an empty list, or
      // those after it would move up one place.
      for (size_t h = 1; h <= root.size(); ++h) {
        const FieldReader list = root.at(h, "hero");
        std::vector<SkinRow> skins;
        if (!list.expectList()) return;
        for (size_t i = 1; i <= list.size(); ++i) {
          const FieldReader row = list.at(i, "skin");
          SkinRow skin;
          skin.id = row.key("id").toInt();
          skin.sort = row.key("sort").toInt();
          if (skin.id != static_cast<int>(h)) return row.key("id").fail("differs from the hero");
          if (skin.sort != static_cast<int>(i))
            return row.key("sort").fail("differs from the position");
          skin.name = row.key("name").toText();
          skin.desc = row.key("desc").optText();
          skin.effect = attributes(row.key("effect"));
          skins.push_back(std::move(skin));
        }
        catalog.skins_.push_back(std::move(skins));
      }
    });
  }

  Status stageCosts(HeroCatalog& catalog) {
    return file("basic_heros_up", [&](const FieldReader& root) {
      if (!root.expectRecord()) return;
      for (const auto& [groupKey, ignored] : root.value().fields()) {
        const FieldReader group = root.row(groupKey);
        const int upType = keyId(groupKey, "");
        // Group numbers start at 1. If the key is fine but the value is no record, expectRecord()
        // has already recorded that fault and this fail() changes nothing.
        if (upType < 1 || !group.expectRecord()) return group.fail("expected a group number");
        for (const auto& [stageKey, unused] : group.value().fields()) {
          const FieldReader entry = group.row(stageKey);
          const int stage = keyId(stageKey, "");
          // Unlike a group, a stage may be 0.
          if (stage < 0) return entry.fail("expected a stage number");
          StageCost cost;
          // A missing or zero id skips its place, so gaps are allowed and the list closes up. With
          // req_item1 = 5 and req_item1_number = 10 the entry starts with 5 and 10. The amount is
          // required once the id is positive.
          for (int n = 1; n <= 6; ++n) {
            const std::string item = "req_item" + std::to_string(n);
            const int id = entry.key(item).optInt(0);
            if (id > 0) {
              cost.items.push_back(ItemAmount{id, entry.key(item + "_number").toNumber(), 0});
            }
          }
          cost.reqGold = entry.key("req_gold").toInt();
          catalog.stageCosts_[upType][stage] = std::move(cost);
        }
      }
    });
  }

  // References between tables that no single file can check.
  static Status crossCheck(const HeroCatalog& catalog) {
    // The ids come sorted, so among several faults the one of the lowest hero id is reported,
    // whatever order the map has.
    for (const int id : catalog.heroIds()) {
      const HeroRow& hero = *catalog.hero(id);
      const std::string where = "basic_heros.json, row id" + std::to_string(id) + ": ";
      for (int s = 0; s < 6; ++s) {
        const SkillRow* skill = hero.slot(s);
        if (!skill) continue;
        for (int l = 1; l <= skill->levelCount(); ++l) {
          const auto& unit = skill->getLevelBasicData(l)->getBattleUnit();
          // A summoned unit is a row of the same table and may stand after its summoner, so this
          // has to wait until the whole table is stored.
          if (unit && !catalog.hero(unit->getUnitId())) {
            return fail(where + "skill " + std::to_string(skill->getId()) + " summons unit " +
                        std::to_string(unit->getUnitId()) + ", which has no row");
          }
        }
      }
      for (int i = 1; i <= 6; ++i) {
        // 0 means that the place is empty; any other id must have a row.
        if (hero.getFate(i) != 0 && !catalog.fate(hero.getFate(i))) {
          return fail(where + "names fate " + std::to_string(hero.getFate(i)) +
                      ", which has no row");
        }
      }
      for (int i = 1; i <= 4; ++i) {
        // Relations follow the same rule, with four places in place of six.
        if (hero.getRelation(i) != 0 && !catalog.relation(hero.getRelation(i))) {
          return fail(where + "names relation " + std::to_string(hero.getRelation(i)) +
                      ", which has no row");
        }
      }
    }
    return {};
  }

  std::filesystem::path folder_;
};

Result<std::shared_ptr<const HeroCatalog>> HeroCatalog::load(const std::filesystem::path& folder) {
  return HeroCatalogLoader(folder).load();
}

// The pointer leads into the catalog and is good only while the catalog lives; an unknown id gives
// null.
const HeroRow* HeroCatalog::hero(int id) const {
  const auto it = heroes_.find(id);
  return it == heroes_.end() ? nullptr : &it->second;
}

const BuffRow* HeroCatalog::buff(int id) const {
  const auto it = buffs_.find(id);
  return it == buffs_.end() ? nullptr : &it->second;
}

const FateRow* HeroCatalog::fate(int id) const {
  // Ids count from 1, so id 1 is index 0, while 0 and ids past the end give null.
  return id >= 1 && static_cast<size_t>(id) <= fates_.size() ? &fates_[id - 1] : nullptr;
}

const FateLevelRow* HeroCatalog::fateLevel(int fateId, int level) const {
  // Once fate() accepts the id, the index below is in range, since both lists were given the same
  // length at load.
  if (!fate(fateId)) return nullptr;
  const auto& levels = fateLevels_[static_cast<size_t>(fateId) - 1];
  return level >= 1 && static_cast<size_t>(level) <= levels.size() ? &levels[level - 1] : nullptr;
}

const RelationRow* HeroCatalog::relation(int id) const {
  return id >= 1 && static_cast<size_t>(id) <= relations_.size() ? &relations_[id - 1] : nullptr;
}

const std::vector<SkinRow>& HeroCatalog::skins(int heroId) const {
  // A static empty list gives callers a reference that stays valid even when the hero id is out of
  // range.
  static const std::vector<SkinRow> kNone;
  return heroId >= 1 && static_cast<size_t>(heroId) <= skins_.size() ? skins_[heroId - 1] : kNone;
}

const StageCost* HeroCatalog::stageCost(int upType, int stage) const {
  // Looked up with find(), since operator[] would insert a missing group and cannot be used on a
  // const map.
  const auto group = stageCosts_.find(upType);
  if (group == stageCosts_.end()) return nullptr;
  const auto it = group->second.find(stage);
  return it == group->second.end() ? nullptr : &it->second;
}

std::vector<int> HeroCatalog::heroIds() const {
  std::vector<int> ids;
  for (const auto& [id, row] : heroes_) ids.push_back(id);
  // Sorting makes the result independent of the map's own order, which crossCheck() relies on for
  // steady messages.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<int> HeroCatalog::buffIds() const {
  std::vector<int> ids;
  for (const auto& [id, row] : buffs_) ids.push_back(id);
  // Sorted for the same reason, so callers see buff ids in ascending order.
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace hm

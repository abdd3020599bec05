/*
 * Reads and changes the stored heroes of the role in the context, and turns gained experience into
 * hero levels. Nothing is cached: find builds a record from the row on each call, and gainExp
 * starts from such a record and writes its results back through set, one column per statement.
 * Column names are joined into the SQL text, so set accepts only names from a fixed list, while
 * values are bound. The static helpers need no role: they give the star a hero starts at, the SQL
 * that lifts stored heroes to it, and the column names to hand to set.
 */
#include "realm/commands/OwnedHeroes.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Store.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// These names are both the columns find selects and the keys of its record. A name added here must
// exist in the heroes table, and set will accept it too.
constexpr std::array kNumberFields{
    "id",           "hero_id",      "level",        "exp",          "star",         "stage",
    "skill_points", "mskill_level", "skill1_level", "skill2_level", "skill3_level", "skill4_level",
    "fate1_level",  "fate2_level",  "fate3_level",  "equip1",       "equip2",       "equip3",
    "equip4",       "equip5",       "equip6",       "skin"};

bool isNumberField(std::string_view field) {
  for (const char* known : kNumberFields) {
    if (field == known) return true;
  }
  return false;
}

}  // namespace

// Only a reference is kept, so the context must outlive this object.
OwnedHeroes::OwnedHeroes(CommandContext& context) : context_(context) {}

int64_t OwnedHeroes::joiningStar(const HeroCatalog& heroes, int64_t heroId) {
  const HeroRow* row = heroes.hero(static_cast<int>(heroId));
  return row ? std::max(row->getBasicStar(), 1) : 1;
}

std::string OwnedHeroes::liftToJoiningStarSql(const HeroCatalog& heroes) {
  std::map<int64_t, std::vector<std::string>> byStar;
  for (int heroId : heroes.heroIds()) {
    // Heroes starting at star 1 need no statement.
    if (const int64_t star = joiningStar(heroes, heroId); star > 1) {
      byStar[star].push_back(std::to_string(heroId));
    }
  }
  std::string sql;
  // One statement covers all heroes of a base star. If heroes 5 and 9 start at 3, the text is
  // "UPDATE heroes SET star = 3 WHERE star < 3 AND hero_id IN (5, 9);". Higher stars are
  // untouched, so running it again changes nothing, and the text is empty when no hero starts
  // above 1.
  for (const auto& [star, ids] : byStar) {
    const std::string value = std::to_string(star);
    sql.append("UPDATE heroes SET star = ")
        .append(value)
        .append(" WHERE star < ")
        .append(value)
        .append(" AND hero_id IN (")
        .append(join(ids, ", "))
        .append(");");
  }
  return sql;
}

std::optional<Value> OwnedHeroes::find(int64_t heroId) {
  std::string sql = "SELECT skin_list";
  for (const char* field : kNumberFields) sql += std::string(", ") + field;
  sql += " FROM heroes WHERE guid = ? AND hero_id = ?";
  auto st = context_.store.prepare(sql);
  st.with(context_.guid, heroId);
  if (!st.step()) return std::nullopt;
  Value hero = Value::record();
  // Column 0 is skin_list, so the number fields start at 1 and follow the order of the SELECT.
  int column = 1;
  for (const char* field : kNumberFields) hero.set(field, st.integer(column++));
  Value skins = Value::list();
  for (const std::string& sort : splitWords(st.text(0))) skins.push(toInteger(sort));
  hero.set("skin_list", std::move(skins));
  return hero;
}

// A hero the role does not own matches no row, and the call then changes nothing without an error.
void OwnedHeroes::set(int64_t heroId, std::string_view field, int64_t value) {
  // Only the fixed column names reach the statement.
  if (!isNumberField(field) || field == "id" || field == "hero_id") {
    throw std::logic_error("not a writable hero column: " + std::string(field));
  }
  context_.store
      .prepare("UPDATE heroes SET " + std::string(field) + " = ? WHERE guid = ? AND hero_id = ?")
      .with(value, context_.guid, heroId)
      .run();
}

std::optional<Value> OwnedHeroes::gainExp(int64_t heroId, int64_t gained) {
  const auto hero = find(heroId);
  if (!hero) return std::nullopt;
  const ProfileTables& profile = context_.content().tables().profile();
  const int64_t teamLevel = Roles(context_.store).number(context_.guid, "level");
  int64_t level = (*hero)["level"].integer();
  // A negative gain counts as 0, so experience is never taken away here.
  int64_t exp = (*hero)["exp"].integer() + std::max<int64_t>(0, gained);
  int64_t points = (*hero)["skill_points"].integer();
  int64_t added = std::max<int64_t>(0, gained);
  for (const ExpRow* row = profile.exp(static_cast<int>(level)); row && row->hero > 0;
       row = profile.exp(static_cast<int>(level))) {
    // At the team's level the hero stops one point short of the next level. With a need of 100, 50
    // held and 80 gained, 130 is cut to 99 and addExp falls from 80 to 49.
    if (level >= teamLevel) {
      const int64_t capped = std::min<int64_t>(exp, row->hero - 1);
      added -= exp - capped;
      exp = capped;
      break;
    }
    if (exp < row->hero) break;
    exp -= row->hero;
    ++level;
    ++points;
  }
  set(heroId, "level", level);
  set(heroId, "exp", exp);
  set(heroId, "skill_points", points);
  return Value{{"hero_id", heroId},
               {"level", level},
               {"exp", exp},
               {"skill_points", points},
               {"addExp", added}};
}

std::vector<int64_t> OwnedHeroes::heroIds() {
  auto st = context_.store.prepare("SELECT hero_id FROM heroes WHERE guid = ? ORDER BY id");
  st.with(context_.guid);
  std::vector<int64_t> ids;
  while (st.step()) ids.push_back(st.integer(0));
  return ids;
}

// Index 0 or below gives the main skill's column and 2 gives "skill2_level". An index without a
// column is not caught here, but set throws on the name.
std::string OwnedHeroes::skillField(int index) {
  return index <= 0 ? "mskill_level" : "skill" + std::to_string(index) + "_level";
}

std::string OwnedHeroes::fateField(int index) {
  return "fate" + std::to_string(index) + "_level";
}

std::string OwnedHeroes::slotField(int slot) {
  return "equip" + std::to_string(slot);
}

}  // namespace hm::realm

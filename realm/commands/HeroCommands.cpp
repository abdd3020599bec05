// The hero family: the heroes a role owns (`HeroRecord`), one per hero id.
#include <array>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/RealmContent.h"
#include "realm/commands/Families.h"
#include "realm/commands/OwnedHeroes.h"

namespace hm::realm {

namespace {

// The number fields of a hero record, in table order after `id` and `hero_id`.
constexpr std::array kNumberFields{"level",        "exp",          "star",         "stage",
                                   "skill_points", "mskill_level", "skill1_level", "skill2_level",
                                   "skill3_level", "skill4_level", "fate1_level",  "fate2_level",
                                   "fate3_level",  "equip1",       "equip2",       "equip3",
                                   "equip4",       "equip5",       "equip6",       "skin"};

Outcome getList(CommandContext& context) {
  std::string sql = "SELECT id, hero_id, skin_list";
  for (const char* field : kNumberFields) sql += std::string(", ") + field;
  sql += " FROM heroes WHERE guid = ? ORDER BY id";
  auto st = context.store.prepare(sql);
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    Value hero{{"id", st.integer(0)}, {"hero_id", st.integer(1)}};
    Value skins = Value::list();
    for (const std::string& sort : splitWords(st.text(2))) skins.push(toInteger(sort));
    int column = 3;
    for (const char* field : kNumberFields) hero.set(field, st.integer(column++));
    hero.set("skin_list", std::move(skins));
    list.push(std::move(hero));
  }
  return Outcome::reply(std::move(list));
}

}  // namespace

void addHeroCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"heroes_1",
       "CREATE TABLE heroes ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  hero_id INTEGER NOT NULL,"
       "  level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
       "  star INTEGER NOT NULL DEFAULT 1, stage INTEGER NOT NULL DEFAULT 1,"
       "  skill_points INTEGER NOT NULL DEFAULT 0, mskill_level INTEGER NOT NULL DEFAULT 1,"
       "  skill1_level INTEGER NOT NULL DEFAULT 0, skill2_level INTEGER NOT NULL DEFAULT 0,"
       "  skill3_level INTEGER NOT NULL DEFAULT 0, skill4_level INTEGER NOT NULL DEFAULT 0,"
       "  fate1_level INTEGER NOT NULL DEFAULT 0, fate2_level INTEGER NOT NULL DEFAULT 0,"
       "  fate3_level INTEGER NOT NULL DEFAULT 0,"
       "  equip1 INTEGER NOT NULL DEFAULT 0, equip2 INTEGER NOT NULL DEFAULT 0,"
       "  equip3 INTEGER NOT NULL DEFAULT 0, equip4 INTEGER NOT NULL DEFAULT 0,"
       "  equip5 INTEGER NOT NULL DEFAULT 0, equip6 INTEGER NOT NULL DEFAULT 0,"
       "  skin INTEGER NOT NULL DEFAULT 0, skin_list TEXT NOT NULL DEFAULT '',"
       "  UNIQUE (guid, hero_id));"});
  // A hero starts with its three fates at level 1, whichever way it joins (role creation, a
  // draw, a reward, a summon); heroes saved at level 0 are lifted to it.
  setup.schema.push_back(
      {"heroes_2",
       "UPDATE heroes SET fate1_level = MAX(fate1_level, 1), fate2_level = MAX(fate2_level, 1),"
       "  fate3_level = MAX(fate3_level, 1);"
       "CREATE TRIGGER heroes_fates_start AFTER INSERT ON heroes"
       "  WHEN NEW.fate1_level < 1 OR NEW.fate2_level < 1 OR NEW.fate3_level < 1 BEGIN"
       "  UPDATE heroes SET fate1_level = MAX(fate1_level, 1), fate2_level = MAX(fate2_level, 1),"
       "    fate3_level = MAX(fate3_level, 1) WHERE id = NEW.id;"
       "  END;"});
  // A hero joins at its own base star, as the client shows it from the first moment; heroes
  // saved below it, when every hero was stored at star 1, are lifted to it, so that a star-up
  // starts from the star on screen.
  setup.schema.push_back({"heroes_3", OwnedHeroes::liftToJoiningStarSql(setup.content.heroes())});
  setup.commands.add({"hero.getList", Server::Realm, Access::SignedIn, getList});
}

}  // namespace hm::realm

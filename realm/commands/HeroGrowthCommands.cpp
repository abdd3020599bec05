// The hero development family: skills, fates, stages, stars, summoning from soul crystals,
// feeding experience items and choosing a skin. Every rule the client shows is checked here
// again; a refusal changes nothing.
#include <algorithm>
#include <array>

#include "base/Strings.h"
#include "realm/Amounts.h"
#include "realm/CommandContext.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/OwnedHeroes.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// The highest level a skill reaches by raising it.
constexpr int kMaxSkillLevel = 5;
// The experience items a feeding may spend, in the order of `item_amount`.
constexpr std::array<int, 4> kExperienceItems{5021, 5022, 5023, 5024};

int64_t requestedHero(const CommandContext& context) {
  return context.request["hero_id"].integer();
}

// Takes `retval` by value so that the delta can add its part before the whole is moved into the
// outcome. Call it after the last spend or gain, because the delta is written out at this moment.
// The handlers that touch only the hero's own fields, `addSkill` and `updateHeroSkin`, have no
// delta and reply directly.
Outcome reply(Value retval, const ResourceDelta& delta) {
  delta.writeInto(retval);
  return Outcome::reply(std::move(retval));
}

// Entry `index` (from 1) of a list in the server configuration; 0 outside the list.
int64_t configEntry(const CommandContext& context, std::string_view key, int64_t index) {
  const Value& list = context.config()[key];
  // The test for values below 1 comes first, so a zero or negative index never reaches the cast to
  // an unsigned size. Index 2 of a three-entry list reads `list[1]`; index 4 gives 0, which
  // `upStar` and `chipGetHero` treat as a limit reached.
  if (index < 1 || static_cast<size_t>(index) > list.size()) return 0;
  return list[static_cast<size_t>(index - 1)].integer();
}

// Raises one skill by a single level and pays with the hero's own skill points, not with the
// role's resources.
Outcome addSkill(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  // The fallback of -1 matters because 0 is a valid slot: a request without a usable `idx` is
  // refused instead of raising the main skill.
  const int idx = context.request["idx"].toInt(-1);
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  const HeroRow* row = context.content().heroes().hero(static_cast<int>(heroId));
  if (!hero || !row) return Outcome::refuse(Refusal::UnknownHero);
  const SkillRow* skill = idx >= 0 && idx <= 4 ? row->slot(idx) : nullptr;
  if (!skill) return Outcome::refuse(Refusal::HeroAtLimit);

  const std::string field = OwnedHeroes::skillField(idx);
  // `level` is the level being bought, and its own row holds the price: a skill at 2 pays what row
  // 3 asks.
  const int level = (*hero)[field].toInt() + 1;
  const SkillLevelRow* next = skill->getLevelBasicData(level);
  // Two limits apply, the fixed cap and the end of the skill's table; `next` must be checked
  // before its price is read below.
  if (level > kMaxSkillLevel || !next) return Outcome::refuse(Refusal::HeroAtLimit);
  const int64_t points = (*hero)["skill_points"].integer();
  // Having exactly the price is enough: 3 points against a cost of 3 leaves 0.
  if (points < next->getSkillPoint()) return Outcome::refuse(Refusal::NotEnoughSkillPoints);

  heroes.set(heroId, field, level);
  heroes.set(heroId, "skill_points", points - next->getSkillPoint());
  return Outcome::reply(Value{{"hero_id", heroId},
                              {"idx", idx},
                              {"level", level},
                              {"skill_points", points - next->getSkillPoint()}});
}

// The skill points spent on a hero's skills: the main skill starts learned at level 1, the
// other four at 0.
int64_t spentSkillPoints(const Value& hero, const HeroRow& row) {
  // The sum is rebuilt from the skill tables, as no record of past payments is read, so changing a
  // cost in the tables also changes later refunds. With every skill at level 3, the main skill
  // counts rows 2 and 3, and each other skill rows 1, 2 and 3. A missing slot or row adds nothing.
  int64_t spent = 0;
  for (int idx = 0; idx <= 4; ++idx) {
    const SkillRow* skill = row.slot(idx);
    if (!skill) continue;
    const int level = hero[OwnedHeroes::skillField(idx)].toInt();
    for (int l = idx == 0 ? 2 : 1; l <= level; ++l) {
      if (const SkillLevelRow* paid = skill->getLevelBasicData(l)) spent += paid->getSkillPoint();
    }
  }
  return spent;
}

Outcome resetSkill(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  const HeroRow* row = context.content().heroes().hero(static_cast<int>(heroId));
  if (!hero || !row) return Outcome::refuse(Refusal::UnknownHero);
  const int64_t refund = spentSkillPoints(*hero, *row);
  // Tested before the diamonds are spent, so a hero with nothing to give back is not charged.
  if (refund == 0) return Outcome::refuse(Refusal::NothingToReset);

  ResourceDelta delta(context);
  if (!delta.spendStone(context.config()["reset_skill_points"].integer(), "reset_skill")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  // The refund is added to the unspent points: 4 left and 6 refunded make 10.
  const int64_t points = (*hero)["skill_points"].integer() + refund;
  // These levels must agree with where `spentSkillPoints` starts counting, 2 for the main skill
  // and 1 for the others. If a reset left a skill higher, the next reset would refund those levels
  // again.
  heroes.set(heroId, "mskill_level", 1);
  for (int idx = 1; idx <= 4; ++idx) heroes.set(heroId, OwnedHeroes::skillField(idx), 0);
  heroes.set(heroId, "skill_points", points);
  return reply(Value{{"hero_id", heroId}, {"skill_points", points}}, delta);
}

// Raises one fate once or ten times, as far as the gold and the hero's level allow: a fate
// never rises above the hero's level.
Outcome fateUp(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  const int idx = context.request["idx"].toInt();
  // Only two batch sizes exist: a request for 7 counts as 1, and one for 25 counts as 10.
  const int times = context.request["times"].integer() >= 10 ? 10 : 1;
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  const HeroRow* row = context.content().heroes().hero(static_cast<int>(heroId));
  if (!hero || !row) return Outcome::refuse(Refusal::UnknownHero);
  // A fate id of 0 stands for no fate, whether the index is outside 1 to 3 or the row has none
  // there.
  const int fateId = idx >= 1 && idx <= 3 ? row->getFate(idx) : 0;
  if (fateId == 0) return Outcome::refuse(Refusal::HeroAtLimit);

  const std::string field = OwnedHeroes::fateField(idx);
  const int heroLevel = (*hero)["level"].toInt();
  int level = (*hero)[field].toInt();
  ResourceDelta delta(context);
  // Each pass pays for one level at that level's own price. A limit or a lack of gold on the first
  // pass refuses the command; on a later pass it ends the loop and keeps the levels already paid
  // for. A fate at 3 on a level 5 hero, asked for ten, rises to 5 and stops when 6 exceeds the
  // hero's level.
  for (int raised = 0; raised < times; ++raised) {
    const FateLevelRow* next = context.content().heroes().fateLevel(fateId, level + 1);
    if (!next || level + 1 > heroLevel) {
      if (raised == 0) return Outcome::refuse(Refusal::HeroAtLimit);
      break;
    }
    if (!delta.spendGold(next->reqGold)) {
      if (raised == 0) return Outcome::refuse(Refusal::NotEnoughGold);
      break;
    }
    ++level;
  }
  // Reached only after at least one paid level, so a single write stores the whole climb.
  heroes.set(heroId, field, level);
  return reply(Value{{"hero_id", heroId}, {"idx", idx}, {"level", level}}, delta);
}

Outcome stageUp(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  const HeroRow* row = context.content().heroes().hero(static_cast<int>(heroId));
  if (!hero || !row) return Outcome::refuse(Refusal::UnknownHero);
  const int stage = (*hero)["stage"].toInt();
  // The cost is looked up by the current stage, not the next one as in `fateUp`; without a row for
  // it the hero can go no further.
  const StageCost* cost = context.content().heroes().stageCost(row->getUpType(), stage);
  if (!cost) return Outcome::refuse(Refusal::HeroAtLimit);

  ResourceDelta delta(context);
  if (!delta.spendGold(cost->reqGold)) return Outcome::refuse(Refusal::NotEnoughGold);
  for (const ItemAmount& item : cost->items) {
    // Entries without an item id are empty places in the cost list, not a price.
    if (item.itemId <= 0) continue;
    if (!delta.spendItem(item.itemId, static_cast<int64_t>(item.amount))) {
      return Outcome::refuse(Refusal::NotEnoughItems);
    }
  }
  heroes.set(heroId, "stage", stage + 1);
  return reply(Value{{"hero_id", heroId}, {"stage", stage + 1}}, delta);
}

Outcome upStar(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  const HeroRow* row = context.content().heroes().hero(static_cast<int>(heroId));
  if (!hero || !row) return Outcome::refuse(Refusal::UnknownHero);
  const int64_t star = (*hero)["star"].integer();
  // The entry at the current star prices the next one, so two stars read the second entry. The
  // list's length thereby sets the highest star.
  const int64_t need = configEntry(context, "hero_star_chip", star);
  if (need <= 0) return Outcome::refuse(Refusal::HeroAtLimit);

  ResourceDelta delta(context);
  if (!delta.spendItem(row->getChipId(), need)) return Outcome::refuse(Refusal::NotEnoughItems);
  heroes.set(heroId, "star", star + 1);
  return reply(Value{{"hero_id", heroId}, {"star", star + 1}}, delta);
}

// Summons a hero the role does not own from its soul crystals; the hero starts at its base
// star with one skill point and its fates learned.
Outcome chipGetHero(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  const HeroRow* row = context.content().heroes().hero(static_cast<int>(heroId));
  // A hero without a crystal item cannot be summoned this way and is refused as unknown.
  if (!row || row->getChipId() == 0) return Outcome::refuse(Refusal::UnknownHero);
  OwnedHeroes heroes(context);
  // Ownership is checked before the crystals are spent.
  if (heroes.find(heroId)) return Outcome::refuse(Refusal::HeroOwned);
  const int64_t need = configEntry(context, "hero_chip", row->getBasicStar());
  if (need <= 0) return Outcome::refuse(Refusal::HeroAtLimit);

  ResourceDelta delta(context);
  if (!delta.spendItem(row->getChipId(), need)) return Outcome::refuse(Refusal::NotEnoughItems);
  delta.addHero(heroId);
  return reply(Value{{"inc_hero_id", heroId}}, delta);
}

// Feeds experience items: `item_amount` holds the counts of the four kinds, smallest first.
// A hero rises at most to the team's level, keeping less than a full level of experience.
Outcome addExpByItem(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  if (!hero) return Outcome::refuse(Refusal::UnknownHero);
  const int64_t teamLevel = Roles(context.store).number(context.guid, "level");
  if ((*hero)["level"].integer() >= teamLevel) return Outcome::refuse(Refusal::HeroAtLimit);

  const auto counts = split(context.request["item_amount"].text(), ',');
  if (counts.size() > kExperienceItems.size()) return Outcome::refuse(Refusal::NotEnoughItems);
  ResourceDelta delta(context);
  int64_t gained = 0;
  // The list may be shorter than four; kinds left out are not spent. "2,0,1" spends two of the
  // first kind and one of the third. A count that is not a number becomes -1 and is refused.
  for (size_t k = 0; k < counts.size(); ++k) {
    const int64_t count = toInteger(counts[k], -1);
    const ItemRow* item = context.content().tables().items().item(kExperienceItems[k]);
    if (count < 0 || !item) return Outcome::refuse(Refusal::NotEnoughItems);
    if (count == 0) continue;
    if (!delta.spendItem(kExperienceItems[k], count)) {
      return Outcome::refuse(Refusal::NotEnoughItems);
    }
    // The item's `effect` is text holding the experience one item gives: 3 items worth 100 add
    // 300. Both the product and the running sum are checked, so an overflow refuses instead of
    // wrapping.
    const auto worth = checkedProduct(count, toInteger(item->effect));
    const auto sum = worth ? checkedSum(gained, *worth) : std::nullopt;
    if (!sum) return Outcome::refuse(Refusal::NotEnoughItems);
    gained = *sum;
  }
  // Catches a list of zeros, which passes the loop without spending.
  if (gained <= 0) return Outcome::refuse(Refusal::NotEnoughItems);

  const auto row = heroes.gainExp(heroId, gained);
  Value retval{{"hero_exp_ret", Value{{"list", Value::list({*row})}}}};
  return reply(std::move(retval), delta);
}

Outcome updateHeroSkin(CommandContext& context) {
  const int64_t heroId = requestedHero(context);
  const int64_t sort = context.request["sort"].integer();
  OwnedHeroes heroes(context);
  const auto hero = heroes.find(heroId);
  if (!hero) return Outcome::refuse(Refusal::UnknownHero);
  const auto& owned = (*hero)["skin_list"].items();
  const bool has = std::any_of(owned.begin(), owned.end(),
                               [&](const Value& skin) { return skin.integer() == sort; });
  // Skin 0 needs no entry in `skin_list`, so a hero can always return to it.
  if (sort != 0 && !has) return Outcome::refuse(Refusal::SkinNotOwned);
  heroes.set(heroId, "skin", sort);
  return Outcome::reply(Value{{"hero_id", heroId}, {"skin", sort}});
}

}  // namespace

// The handlers are local to this source file, so this table is the only way to reach them; a new
// one must be listed here.
void addHeroGrowthCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"hero.add_skill", addSkill},
      {"hero.reset_skill", resetSkill},
      {"hero.fate_up", fateUp},
      {"hero.stage_up", stageUp},
      {"hero.up_star", upStar},
      {"hero.chip_get_hero", chipGetHero},
      {"hero.add_exp_by_item", addExpByItem},
      {"hero.updateHeroSkin", updateHeroSkin},
  });
}

}  // namespace hm::realm

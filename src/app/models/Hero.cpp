/*
 * Computes a hero's attributes, power, suits, relations and upgrade hints from the server record,
 * the worn pieces and skins, and the tables reached through its Role. Most values are worked out
 * on demand from that state, so a change of level, equipment or skins shows at the next call.
 * attributeDiffer turns such changes into a list by comparing with the values it stored last.
 * getAttribute and getPower are separate sums over much the same sources, so a new source has to
 * be added to each.
 */
#include "app/models/Hero.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/frame/TextTables.h"
#include "app/models/AttributeList.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "base/Strings.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int kStepsPerStar = 4;  // a star adds 0.2 and a stage 0.05 to the growth factor,
constexpr int kFactorSteps = 20;  // counted here in twentieths so that the factor is exact
constexpr double kPercent = 100;
constexpr int kMaxSkillLevel = 5;
constexpr int kPassiveSkill = 2;  // the basic catalog of skills whose levels add attributes
constexpr int kFirstBase = 1, kLastBase = 4;
constexpr int kBoostOffset = 4;  // attribute n + 4 boosts attribute n in percent
constexpr int kStrength = 33, kAgility = 34, kIntelligence = 35, kVitality = 36;
constexpr int kMainAttack = 2;
constexpr double kAttackPerMainPoint = 3;
constexpr double kHpPerPower = 24, kOtherPerPower = 3;
constexpr double kSkillPower = 24, kFatePower = 5, kGuildSkillPower = 2, kCarPower = 8;
constexpr double kRatingScale = 1500;
constexpr int kRatingLevels = 12;
// Ratings 38 to 42 and the percentages they feed.
constexpr std::array<std::pair<int, int>, 5> kRatings{
    {{16, 38}, {19, 39}, {17, 40}, {22, 41}, {37, 42}}};
constexpr SegmentColour kWhite{255, 255, 255};
constexpr SegmentColour kNotOwned{168, 181, 183};
constexpr SegmentColour kOwned{255, 170, 0};

// Rounds up what would be whole but for the last bits of a product.
double ceilOf(double value) {
  // An excess below a millionth is dropped: 110.0000000001 gives 110, while 110.01 gives 111.
  return std::ceil(value - 1e-6);
}

double roundTo2(double value) {
  return std::round(value * kPercent) / kPercent;
}

std::string twoDecimals(double value) {
  char buffer[32];
  // to_chars ignores the locale, so the decimal sign is always a point. It writes no terminator,
  // which is why the string is built from buffer to end.
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

std::string numberText(double value) {
  // Whole values show without a fraction, 5 and not 5.0.
  return value == std::floor(value) ? std::to_string(static_cast<int64_t>(value))
                                    : Value(value).text();
}

void add(Hero::Attributes& values, int id, double value) {
  // Ids come from tables and texts, so one outside 1 to kAttributes is dropped rather than written
  // past the array. Values are indexed by the id itself, which leaves index 0 unused.
  if (id >= 1 && id <= Hero::kAttributes) values[static_cast<size_t>(id)] += value;
}

std::string slotField(int slot) {
  return "equip" + std::to_string(slot);
}

// A hero made on the client before the server has a row for it.
void completeNewRecord(Value& record, int basicStar) {
  // Stars come from the definition; the rest are fixed starting values. Fates begin at 1 but the
  // numbered skills at 0, a level that gives no attributes and that isUpSkill can offer to raise.
  record.set("star", basicStar);
  record.set("stage", 1);
  record.set("skill_points", 1);
  record.set("exp", 0);
  for (int fate = 1; fate <= Hero::kFates; ++fate) {
    record.set("fate" + std::to_string(fate) + "_level", 1);
  }
  record.set("mskill_level", 1);
  for (int skill = 1; skill <= Hero::kSkills; ++skill) {
    record.set("skill" + std::to_string(skill) + "_level", 0);
  }
}

}  // namespace

Hero::Hero(Role& role, Value record) : role_(role), record_(std::move(record)) {
  heroId_ = record_["hero_id"].toInt();
  level_ = record_["level"].toInt();
  // Must follow the assignment of heroId_, because getBasicData finds the row by it. The level
  // isn't filled in here, so even a new record has to bring its own.
  if (record_["isNew"].truthy()) {
    const HeroRow* row = getBasicData();
    completeNewRecord(record_, row ? row->getBasicStar() : 1);
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int id = record_[slotField(slot)].toInt();
    if (id <= 0) continue;
    // A piece the role doesn't have is skipped, and the hero is built without it.
    if (auto piece = role_.getEquipById(id)) equipment_.push_back(std::move(piece));
  }
  for (const Value& sort : record_["skin_list"].items()) addSkin(sort.toInt());
  // Has to come after equipment and skins are filled, since getAttribute sums both; otherwise the
  // first later call would report them as changes.
  attributeDiffer();  // the hero as built is the baseline
  const int worn = record_["skin"].toInt();
  // The worn skin is checked against the skin table, not against the owned list; an unknown one
  // falls back to 0, the hero's own figure.
  wornSkin_ = worn == 0 || skinRow(worn) ? worn : 0;
}

void Hero::updateLevel(int level, int64_t exp) {
  // The level is kept twice: growth reads level_, while the record holds the server's fields.
  // Nothing is recomputed here; the next attributeDiffer reports what the level brought.
  level_ = level;
  record_.set("level", level);
  record_.set("exp", exp);
}

// ---- The definition ----

const HeroRow* Hero::getBasicData() const {
  // Looked up through the role at each call and not stored, so the hero follows the role to newly
  // loaded tables. Callers must handle null, for missing tables or an unknown hero.
  const auto& heroes = role_.data().heroes;
  return heroes ? heroes->hero(heroId_) : nullptr;
}

std::string Hero::getName() const {
  const HeroRow* row = getBasicData();
  return row ? row->getName() : std::to_string(heroId_);
}

int Hero::getCatalog() const {
  const HeroRow* row = getBasicData();
  return row ? row->getCatalog() : 0;
}

double Hero::getAtkRange() const {
  const HeroRow* row = getBasicData();
  return row ? row->getAtkRange() : 0;
}

// ---- Skins ----

// A sort the skin table doesn't know has no figure to show: it is neither owned nor worn.
void Hero::addSkin(int sort) {
  // A sort already owned isn't added again, because getAttribute adds the effect once for each
  // element of skins_.
  if (!ownsSkin(sort) && skinRow(sort)) skins_.push_back(sort);
}

const SkinRow* Hero::skinRow(int sort) const {
  const auto& heroes = role_.data().heroes;
  if (!heroes) return nullptr;
  for (const SkinRow& skin : heroes->skins(heroId_)) {
    if (skin.sort == sort) return &skin;
  }
  return nullptr;
}

bool Hero::ownsSkin(int sort) const {
  return std::find(skins_.begin(), skins_.end(), sort) != skins_.end();
}

const SkinRow* Hero::getSkinBySort(int sort) const {
  return ownsSkin(sort) ? skinRow(sort) : nullptr;
}

void Hero::setSkin(int sort) {
  // 0 takes the skin off; a sort the hero doesn't own is ignored and the present one stays.
  if (sort == 0 || ownsSkin(sort)) wornSkin_ = sort;
}

std::string Hero::getSkin() const {
  const HeroRow* row = getBasicData();
  const std::string skin = row ? row->getSkin() : std::string();
  // With the base skin "a", worn skin 2 gives "a_2" and 0 gives "a".
  return wornSkin_ != 0 ? skin + "_" + std::to_string(wornSkin_) : skin;
}

// ---- Equipment ----

Equip* Hero::getEquip(int slot) const {
  // The slot comes from the piece's own row, not from the record's equip fields. The pointer is
  // borrowed, so don't keep it across changeEquip.
  for (const auto& piece : equipment_) {
    if (piece->getSlot() == slot) return piece.get();
  }
  return nullptr;
}

void Hero::changeEquip(int newId, int oldId, int slot) {
  // An id of 0 means no piece: newId 0 takes one off, oldId 0 fills an empty slot. The old piece
  // is found by its id, not by the slot, so a wrong oldId would leave both pieces counting. The
  // wearer stored in the pieces isn't changed here.
  if (newId == oldId) return;
  record_.set(slotField(slot), newId);
  if (oldId > 0) {
    auto worn = std::find_if(equipment_.begin(), equipment_.end(),
                             [oldId](const auto& piece) { return piece->getId() == oldId; });
    if (worn != equipment_.end()) equipment_.erase(worn);
  }
  if (newId > 0) {
    if (auto piece = role_.getEquipById(newId)) equipment_.push_back(std::move(piece));
  }
}

// Two pieces of a suit give its first effect; three the second and the first; four the third,
// the first and the second.
std::vector<Hero::WornSuit> Hero::getEquipSuit() const {
  // Suits are listed in the order their first piece is met in equipment_.
  std::vector<WornSuit> suits;
  for (const auto& piece : equipment_) {
    const int suit = piece->getSuit();
    if (suit <= 0) continue;
    auto found = std::find_if(suits.begin(), suits.end(),
                              [suit](const WornSuit& worn) { return worn.id == suit; });
    if (found == suits.end()) {
      suits.push_back({suit, 1, {}});
    } else {
      ++found->times;
    }
  }
  const auto& content = role_.data().content;
  for (WornSuit& worn : suits) {
    const EquipSuitRow* row = content ? content->equipment().suit(worn.id) : nullptr;
    // A single piece or a suit without a row stays in the list with an empty effect; relation
    // still reads its count.
    if (!row || worn.times < 2) continue;
    const std::array<const std::string*, 3> effects{&row->effect1, &row->effect2, &row->effect3};
    // The number of effects reached: two pieces give 1, three give 2, and four or more give 3.
    const int n = std::min(worn.times - 1, 3);
    std::vector<std::string> parts{*effects[static_cast<size_t>(n - 1)]};
    for (int k = 1; k < n; ++k) parts.push_back(*effects[static_cast<size_t>(k - 1)]);
    worn.effect = join(parts, ",");
  }
  return suits;
}

// ---- Line-up ----

void Hero::setTroop(int position) {
  if (position != 0) {
    // Clears the previous holder so that no two heroes share a position. If this hero already
    // holds it, troop_ is cleared and set again below. Position 0 means outside the line-up and
    // may be shared by many.
    if (Hero* holder = role_.getHeroByTroopIdx(position)) holder->troop_ = 0;
  }
  troop_ = position;
}

// ---- Values ----

// Base values and their growth per level, times the factor of stars and stages.
Hero::Growth Hero::growth(const HeroRow& row) const {
  // Star 3 and stage 2 give 20 + 2 * 4 + 1 = 29 twentieths, a factor of 1.45. At level 11 a base
  // of 100 growing by 5 is then (100 + 50) * 29 / 20 = 217.5.
  const double factor = kFactorSteps + (getStar() - 1) * kStepsPerStar + (getStage() - 1);
  const double levels = level_ - 1;
  auto grown = [&](double base, double gain) {
    return (base + gain * levels) * factor / kFactorSteps;
  };
  return {grown(row.getStr(), row.getStrUp()), grown(row.getAgi(), row.getAgiUp()),
          grown(row.getInt(), row.getIntUp()), grown(row.getVit(), row.getVitUp())};
}

// The main skill, then skills 1 to 4, with the levels the record gives them.
std::vector<Hero::SkillSlot> Hero::skillSlots(const HeroRow& row) const {
  // A slot whose skill is missing stays in the list as null, so callers test slot.skill before
  // using it.
  std::vector<SkillSlot> slots{{row.getMainSkill(), record_["mskill_level"].toInt()}};
  for (int i = 1; i <= kSkills; ++i) {
    slots.push_back(
        {row.getSkillByIndex(i), record_["skill" + std::to_string(i) + "_level"].toInt()});
  }
  return slots;
}

int Hero::fateLevel(int fate) const {
  return record_["fate" + std::to_string(fate) + "_level"].toInt();
}

Hero::Attributes Hero::getAttribute() const {
  // The steps build on each other: flat values are summed first, conversions then read those sums,
  // the four base values are boosted and rounded, and the rating percentages come last. Changing
  // the order changes the results.
  Attributes values{};
  const HeroRow* row = getBasicData();
  if (!row) return values;
  const Growth base = growth(*row);
  for (const auto& piece : equipment_) {
    for (const AttributeValue& a : piece->getAttribute()) add(values, a.idx, a.val);
    for (const AttributeValue& a : piece->getEnchant()) add(values, a.idx, a.val);
  }
  for (const WornSuit& suit : getEquipSuit()) {
    for (const AttributeValue& a : parseAttributeValues(suit.effect)) add(values, a.idx, a.val);
  }
  // Every owned skin counts, not just the one worn.
  for (int sort : skins_) {
    if (const SkinRow* skin = getSkinBySort(sort)) {
      for (const AttributeEntry& a : skin->effect) add(values, a.id, a.value);
    }
  }
  for (const SkillSlot& slot : skillSlots(*row)) {
    // Only learned passive skills add attributes; level 0 means not learned.
    if (!slot.skill || slot.level <= 0 || slot.skill->getBasicCatalog() != kPassiveSkill) continue;
    if (const SkillLevelRow* level = slot.skill->getLevelBasicData(slot.level)) {
      for (const Additional& a : level->getAdditional()) add(values, a.id, a.value);
    }
  }
  // Added to whatever equipment, suits, skins and skills gave the same ids, and before the
  // conversions, so points from every source are converted alike.
  add(values, kStrength, base.strength);
  add(values, kAgility, base.agility);
  add(values, kIntelligence, base.intelligence);
  add(values, kVitality, base.vitality);

  // Conversions into the four base values are boosted apart from flat additions.
  std::array<double, kLastBase + 1> converted{};
  // Conversions run in list order. An amount for an attribute outside the four base values is
  // added at once and is seen by later conversions; amounts for the four are held in converted, so
  // a conversion that reads hp or attack sees only the flat part.
  for (const FateConversion& c : getChangeAttribute()) {
    if (c.from < 1 || c.from > kAttributes) continue;
    const double amount = values[static_cast<size_t>(c.from)] * c.amount;
    if (c.to >= kFirstBase && c.to <= kLastBase) {
      converted[static_cast<size_t>(c.to)] += amount;
    } else {
      add(values, c.to, amount);
    }
  }
  for (int n = kFirstBase; n <= kLastBase; ++n) {
    const auto i = static_cast<size_t>(n);
    const double boost = values[i + kBoostOffset];
    // The boost applies to the converted part only: 100 converted, a boost of 20 and 50 flat give
    // 100 * 120 / 100 + 50 = 170.
    values[i] = ceilOf(converted[i] * (kPercent + boost) / kPercent + values[i]);
  }
  for (const auto& [percent, rating] : kRatings) {
    const double r = values[static_cast<size_t>(rating)];
    // The same rating is worth less at a higher level. At level 38 a rating of 25000 gives 25000 *
    // 100 / (25000 + 1500 * 50) = 25 percent, and at level 88 about 14.3.
    const double divisor = r + kRatingScale * (level_ + kRatingLevels);
    // A negative rating could cancel the level part exactly; the test keeps that from dividing by
    // zero.
    const double gained = divisor != 0 ? r * kPercent / divisor : 0;
    values[static_cast<size_t>(percent)] = roundTo2(values[static_cast<size_t>(percent)] + gained);
  }
  return values;
}

std::vector<FateConversion> Hero::getChangeAttribute() const {
  // The order is configuration, fates, main attribute, and getAttribute applies the conversions in
  // that order.
  std::vector<FateConversion> out;
  if (const Config* config = role_.data().config) {
    for (const Value& text : config->data()["attribute_change"].items()) {
      const std::vector<std::string> parts = splitWords(text.text());
      // An entry is three words: source id, target id and amount per point. Other lengths are
      // skipped.
      if (parts.size() != 3) continue;
      out.push_back({Value(parts[0]).toInt(), Value(parts[1]).toInt(), Value(parts[2]).number()});
    }
  }
  for (const FateLevelRow* fate : getFateList()) {
    out.insert(out.end(), fate->effect.begin(), fate->effect.end());
  }
  const HeroRow* row = getBasicData();
  const int type = row ? row->getType() : 0;
  // The type picks the main attribute: type 2 gives 33 + 2 - 1 = 34, agility, and each point of it
  // becomes 3 attack. Vitality can't be picked, and other types get no such conversion.
  if (type >= 1 && type <= 3)
    out.push_back({kStrength + type - 1, kMainAttack, kAttackPerMainPoint});
  return out;
}

std::vector<const FateLevelRow*> Hero::getFateList() const {
  std::vector<const FateLevelRow*> out;
  const HeroRow* row = getBasicData();
  const auto& heroes = role_.data().heroes;
  if (!row || !heroes) return out;
  for (int fate = 1; fate <= kFates; ++fate) {
    const int level = fateLevel(fate);
    // A fate counts only when it has a level and the definition names one in that place. The
    // pointers lead into the role's current hero tables, so use them at once and don't store them.
    if (level <= 0 || row->getFate(fate) <= 0) continue;
    if (const FateLevelRow* entry = heroes->fateLevel(row->getFate(fate), level)) {
      out.push_back(entry);
    }
  }
  return out;
}

int64_t Hero::getPower() const {
  const HeroRow* row = getBasicData();
  if (!row) return 0;
  const Growth base = growth(*row);
  // Power has its own rules and isn't derived from getAttribute: the four grown values count one
  // for one, and conversions, boosts, ratings and skins have no part in it.
  double power = base.strength + base.agility + base.intelligence + base.vitality;
  for (const auto& piece : equipment_) power += piece->getPower();
  for (const WornSuit& suit : getEquipSuit()) {
    for (const AttributeValue& a : parseAttributeValues(suit.effect)) {
      // Suit effects use the same weights as equipment: hp 240 adds 10, and 30 of another
      // attribute adds 10 too.
      power += a.val / (a.idx == 1 ? kHpPerPower : kOtherPerPower);
    }
  }
  for (const SkillSlot& slot : skillSlots(*row)) {
    // Grows with the square of the level: level 3 adds 24 * 3 * 4 = 288. Passive or not, each
    // skill counts, and level 0 adds nothing.
    if (slot.skill) power += kSkillPower * slot.level * (slot.level + 1);
  }
  for (int fate = 1; fate <= kFates; ++fate) {
    if (fateLevel(fate) > 0) power += kFatePower * fateLevel(fate);
  }
  // These levels and the car belong to the role, so they add the same amount to each of its
  // heroes. The text "3 5" adds 2 * 3 + 2 * 5 = 16.
  for (const std::string& level : splitWords(role_.record()["guild_skill"].text())) {
    power += kGuildSkillPower * Value(level).number();
  }
  power += kCarPower * role_.record()["car"].number();
  return static_cast<int64_t>(ceilOf(power));
}

const std::vector<Hero::Change>& Hero::attributeDiffer() {
  const Attributes now = getAttribute();
  // The result is a reference to this list, which the next call clears and refills; copy it to
  // keep the changes.
  diff_.clear();
  for (int id = 1; id <= kAttributes; ++id) {
    const auto i = static_cast<size_t>(id);
    if (now[i] == old_[i]) continue;
    diff_.push_back({id, twoDecimals(now[i] - old_[i])});
    // Storing the new value makes each change appear once; a second call with nothing changed
    // gives an empty list.
    old_[i] = now[i];
  }
  return diff_;
}

// ---- Relations ----

std::vector<Hero::Relation> Hero::getRelations() const {
  std::vector<Relation> out;
  const HeroRow* row = getBasicData();
  const auto& heroes = role_.data().heroes;
  if (!row || !heroes) return out;
  for (int i = 1; i <= 4; ++i) {
    // The test is needed because relation dereferences the row it looks up.
    if (heroes->relation(row->getRelation(i))) out.push_back(relation(row->getRelation(i)));
  }
  return out;
}

Hero::Relation Hero::relation(int relationId) const {
  const GameData& data = role_.data();
  // Needs loaded hero tables and an id that has a row; getRelations checks both first.
  const RelationRow& row = *data.heroes->relation(relationId);
  Relation out{.name = row.name, .list = row.condition, .type = static_cast<int>(row.type)};
  out.desc.push_back({row.desc + " ", kWhite});
  switch (row.type) {
    case RelationType::Heroes: {
      // Starts as met and is lost with the first hero the role doesn't own. All names are still
      // listed, each coloured by whether it is owned.
      out.met = true;
      for (size_t k = 0; k < row.condition.size(); ++k) {
        const bool owned = role_.getHeroByHeroId(row.condition[k]) != nullptr;
        out.met = out.met && owned;
        const HeroRow* hero = data.heroes->hero(row.condition[k]);
        const std::string name = hero ? hero->getName() : std::to_string(row.condition[k]);
        const bool last = k + 1 == row.condition.size();
        // The last name takes a comma, which leads over to the effect text added below.
        out.desc.push_back({name + (last ? "，" : "、"), owned ? kOwned : kNotOwned});
      }
      break;
    }
    case RelationType::EquipmentClass: {
      // The condition holds a slot and the lowest class that will do. With fewer than two values
      // or an empty slot the relation isn't met.
      const Equip* piece = row.condition.size() >= 2 ? getEquip(row.condition[0]) : nullptr;
      out.met = piece && piece->getClass() >= row.condition[1];
      break;
    }
    case RelationType::Suit:
      for (const WornSuit& suit : getEquipSuit()) {
        // The condition is a number of pieces; any suit worn in that many meets it, whichever suit
        // it is.
        if (!row.condition.empty() && suit.times >= row.condition[0]) out.met = true;
      }
      break;
  }
  if (!row.effect.empty()) {
    // Only the first effect is shown, even when the row has more.
    out.idx = row.effect[0].id;
    out.val = row.effect[0].value;
    // Attribute ids start at 1 and the list at 0, hence idx - 1. Without texts an empty Value
    // takes its place, and binding it to the reference keeps it alive to the end of the block.
    const Value& kind =
        data.texts ? data.texts->entry(TextTable::Tips,
                                       "HERO_ATTRIBUTE_OBJ")[static_cast<size_t>(out.idx - 1)]
                   : Value();
    const std::string plus = data.texts ? data.texts->tip("ADD") : std::string();
    // The shown number includes the text table's own offset for the attribute, while out.val keeps
    // the plain value.
    const std::string value = numberText(out.val + kind["add"].number());
    out.desc.push_back(
        {kind["str"].text() + plus + plus + value + (kind["type"].integer() == 2 ? "%" : ""),
         kWhite});
  }
  return out;
}

// ---- What the hero badge lights for ----

bool Hero::isUpgrade() const {
  const HeroRow* row = getBasicData();
  const auto& heroes = role_.data().heroes;
  const StageCost* cost = row && heroes ? heroes->stageCost(row->getUpType(), getStage()) : nullptr;
  // Without a cost row for the current stage there is nothing to upgrade to, so the badge stays
  // dark.
  if (!cost) return false;
  for (const ItemAmount& item : cost->items) {
    // Entries with an item id of 0 or less ask for nothing and are passed over; one item in short
    // supply is enough to refuse.
    if (item.itemId > 0 && static_cast<double>(role_.itemAmount(item.itemId)) < item.amount) {
      return false;
    }
  }
  return role_.getGold() >= cost->reqGold;
}

bool Hero::isUpSkill() const {
  const HeroRow* row = getBasicData();
  if (!row) return false;
  for (const SkillSlot& slot : skillSlots(*row)) {
    // A skill at level 5 is left out, so the level looked up next is at most 5.
    if (!slot.skill || slot.level < 0 || slot.level >= kMaxSkillLevel) continue;
    const SkillLevelRow* next = slot.skill->getLevelBasicData(slot.level + 1);
    // One skill whose next level the hero's points can pay for is enough; points equal to the
    // price suffice.
    if (next && next->getSkillPoint() <= getSkillPoints()) return true;
  }
  return false;
}

bool Hero::isUpFate() const {
  for (int fate = 1; fate <= kFates; ++fate) {
    // The hero's level is the limit for each fate: at level 10 a single fate at 9 lights the
    // badge. No cost is looked at here.
    if (fateLevel(fate) < level_) return true;
  }
  return false;
}

}  // namespace hm

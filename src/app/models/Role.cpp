/*
 * Keeps the signed-in player's state in memory and applies to it what server replies change.
 * `init` fills it from the role row, `clearData` empties it, and in between `handleResult` turns a
 * reply's `inc_` and `dec_` fields into calls on the setters and list helpers. The gold, stone,
 * action point and experience setters store first and dispatch afterwards, so listeners reading
 * the getters see the new value. Gains are collected in one `GainList` along the way and written
 * back into the reply at the end. Level, experience and melting live in the role row itself, the
 * gold and stone balances in fields beside it.
 */
#include "app/models/Role.h"

#include <algorithm>
#include <utility>

#include "app/frame/TextTables.h"
#include "app/models/ConditionEvaluator.h"
#include "app/models/Equip.h"
#include "app/models/GainList.h"
#include "app/models/Hero.h"
#include "base/Strings.h"
#include "platform/GameAnalytics.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr const char* kEmptyTroop = "0 0 0 0 0 0";
constexpr const char* kUnknownReason = "unknown";

int numberOf(std::string_view text) {
  return Value(trim(text)).toInt();
}

}  // namespace

// Starts on an empty table set, so `data_` is non-null from the beginning and `data()` can
// dereference it.
Role::Role() : data_(std::make_shared<GameData>()) {}
Role::~Role() = default;

// Assigns the balances directly, so filling the role dispatches no change events. Items, heroes,
// equipment, maps and line-ups are left as they are.
void Role::init(const Value& record) {
  guid_ = record["guid"].integer();
  charName_ = record["char_name"].text();
  gold_ = record["gold"].integer();
  stone_ = record["stone"].integer();
  honor_ = record["honor"].integer();
  // Goes through the setter because the VIP level is derived from the experience.
  setVipExp(record["vip_exp"].integer());
  record_ = record;
  actionPoints_ = record["action_point"].integer();
  apStamp_ = record["ap_stamp"].integer();
  tenPump_ = record["ten_pump"].text();
  association_ = record["association"].text();
  nav_ = record["nav"].integer();
  mapRunTimes = 0;
  selectTroopTempIdx = 2;
}

// Nothing of the role that signed out may show through to the next one: what the next
// sign-in does not overwrite is emptied too.
void Role::clearData() {
  // Emptied without events. `vip_` has to be zeroed here because `setVipExp` assigns it only when
  // a table row is reached. The tables, the analytics and the badge rule stay in place for the
  // next role.
  guid_ = gold_ = stone_ = honor_ = vip_ = vipExp_ = actionPoints_ = apStamp_ = nav_ = 0;
  charName_.clear();
  tenPump_.clear();
  association_.clear();
  record_ = Value();
  items_.clear();
  heroes_.clear();
  equips_.clear();
  maps_.clear();
  troops_.clear();
  shop_ = Value::list();
  attached_ = Value::record();
  mapRunTimes = 0;
  selectTroopTempIdx = 2;
}

// Drops a pending loader first, or a later read would replace the set given here. A null set
// becomes an empty one, which keeps `data_` non-null, and the owned pieces are bound to the new
// set.
void Role::useData(std::shared_ptr<const GameData> data) {
  loader_ = {};
  data_ = data ? std::move(data) : std::make_shared<GameData>();
  for (const auto& piece : equips_) piece->rebind(data_);
}

const std::shared_ptr<const GameData>& Role::sharedData() const {
  if (loader_) {
    // The loader is taken out before it runs, so it runs once, and a read of the tables made
    // during the load returns the current set instead of starting another load.
    GameDataLoader load = std::exchange(loader_, {});
    const_cast<Role*>(this)->useData(load());
  }
  return data_;
}

// ---- Identity and currencies ----

void Role::setCharName(std::string name) {
  charName_ = std::move(name);
  // The row holds the name too, and both copies must stay in step.
  record_.set("char_name", charName_);
}

void Role::setExp(int64_t level, int64_t exp) {
  record_.set("level", level);
  record_.set("exp", exp);
  events_.dispatch(RoleExpChanged{});
}

void Role::setGold(int64_t gold) {
  // Taken before the field is overwritten: going from 500 to 300 announces gold 300 and change
  // -200.
  const int64_t change = gold - gold_;
  gold_ = gold;
  events_.dispatch(RoleGoldChanged{gold, change});
}

void Role::setStone(int64_t stone) {
  const int64_t change = stone - stone_;
  stone_ = stone;
  events_.dispatch(RoleStoneChanged{stone, change});
}

void Role::setAP(int64_t actionPoints) {
  actionPoints_ = actionPoints;
  events_.dispatch(RoleActionPointChanged{actionPoints});
}

void Role::setVipExp(int64_t exp) {
  vipExp_ = exp;
  // Without content tables the experience is stored and the level stays as it was.
  if (!data().content) return;
  for (const VipDataRow& row : data().content->shops().vipData()) {
    // The last row reached in table order wins, so rows are expected in rising order: with levels
    // 0, 1 and 2 at 0, 100 and 500, an experience of 250 ends at level 1.
    if (row.exp <= exp) vip_ = row.level;
  }
}

// ---- Items, heroes, equipment ----

Item* Role::getItemById(int id) {
  auto found = std::find_if(items_.begin(), items_.end(),
                            [id](const Item& item) { return item.getId() == id; });
  return found == items_.end() ? nullptr : &*found;
}

const Item* Role::getItemById(int id) const {
  return const_cast<Role*>(this)->getItemById(id);
}

int64_t Role::itemAmount(int id) const {
  const Item* item = getItemById(id);
  return item ? item->getAmount() : 0;
}

bool Role::addHero(std::shared_ptr<Hero> hero) {
  if (!hero || getHeroByHeroId(hero->getHeroId())) return false;
  heroes_.push_back(std::move(hero));
  return true;
}

void Role::sortHeros() {
  // The sort is stable: heroes of equal level keep the order they had before.
  std::stable_sort(heroes_.begin(), heroes_.end(),
                   [](const auto& a, const auto& b) { return a->getLevel() > b->getLevel(); });
}

Hero* Role::getHeroByHeroId(int heroId) const {
  for (const auto& hero : heroes_) {
    if (hero->getHeroId() == heroId) return hero.get();
  }
  return nullptr;
}

// Position 0 marks a hero outside the line-up, as `removeHeroTroop` sets it, so asking for 0 gives
// the first such hero.
Hero* Role::getHeroByTroopIdx(int position) const {
  for (const auto& hero : heroes_) {
    if (hero->getTroop() == position) return hero.get();
  }
  return nullptr;
}

void Role::removeHeroTroop() {
  for (const auto& hero : heroes_) hero->setTroop(0);
}

bool Role::addEquip(std::shared_ptr<Equip> piece) {
  if (!piece || getEquipById(piece->getId())) return false;
  equips_.push_back(std::move(piece));
  return true;
}

bool Role::removeEquipById(int id) {
  auto found = std::find_if(equips_.begin(), equips_.end(),
                            [id](const auto& piece) { return piece->getId() == id; });
  if (found == equips_.end()) return false;
  equips_.erase(found);
  return true;
}

// Shares ownership, so a piece obtained here outlives its removal from the role.
std::shared_ptr<Equip> Role::getEquipById(int id) const {
  for (const auto& piece : equips_) {
    if (piece->getId() == id) return piece;
  }
  return nullptr;
}

// ---- Maps ----

MapData* Role::getMapByCatalog(int catalog) {
  auto found = std::find_if(maps_.begin(), maps_.end(),
                            [catalog](const MapData& map) { return map.getCatalog() == catalog; });
  return found == maps_.end() ? nullptr : &*found;
}

const MapData* Role::getMapByCatalog(int catalog) const {
  return const_cast<Role*>(this)->getMapByCatalog(catalog);
}

bool Role::setMapByCatalog(int catalog, MapData map) {
  MapData* existing = getMapByCatalog(catalog);
  if (!existing) return false;
  *existing = std::move(map);
  return true;
}

ConditionResult Role::mapInCondition(std::optional<std::string_view> condition) const {
  // No condition at all counts as not met, whereas an empty text is still passed to the evaluator.
  if (!condition)
    return {.met = false, .text = data().texts ? data().texts->tip("MAP_NOT_OPEN") : ""};
  return ConditionEvaluator::evaluate(*this, *condition);
}

// ---- Line-ups ----

std::string Role::getTroopByIdx(int idx) const {
  for (const Troop& troop : troops_) {
    if (troop.idx == idx) return troop.troop;
  }
  return kEmptyTroop;
}

// Overwrites a saved line-up of the same index, which keeps one entry per index for
// `getTroopByIdx` to find.
void Role::setTroop(int idx, std::string troop) {
  for (Troop& saved : troops_) {
    if (saved.idx == idx) {
      saved.troop = std::move(troop);
      return;
    }
  }
  troops_.push_back({idx, std::move(troop)});
}

int64_t Role::getPower(int idx) const {
  int64_t power = 0;
  for (const std::string& id : splitWords(getTroopByIdx(idx))) {
    // 0 is an empty place, and an id that is not owned adds nothing: "12 0 7 0 0 0" sums heroes 12
    // and 7.
    if (const Hero* hero = getHeroByHeroId(numberOf(id)); hero && numberOf(id) != 0) {
      power += hero->getPower();
    }
  }
  return power;
}

// ---- Activity rewards ----

Value* Role::getActivityRewardByCatalog(int catalog) {
  if (!attached_["activity_reward_info"].isList()) return nullptr;
  for (Value& record : attached_.at("activity_reward_info").mutableItems()) {
    if (record["catalog"].toInt() == catalog) return &record;
  }
  return nullptr;
}

void Role::addActivityReward(Value record) {
  if (getActivityRewardByCatalog(record["catalog"].toInt())) return;
  Value& list = attached_.at("activity_reward_info");
  // The first record creates the list; a value of another kind under that name is replaced.
  if (!list.isList()) list = Value::list();
  list.push(std::move(record));
}

// ---- Resource changes ----

void Role::handleResult(Value& retval) {
  if (!retval.isRecord()) return;  // lists (realms, heroes) carry no resource changes
  // Both helpers read the reply at the time of the call, so a default written into it further down
  // is seen by the reads that follow.
  auto amount = [&](std::string_view field) { return retval[field].integer(); };
  auto has = [&](std::string_view field) { return retval[field].present(); };
  GainList gains(data());

  if (amount("inc_gold") > 0) {
    // Increase and decrease are separate steps with an event each: 100 gold with `inc_gold` 50 and
    // `dec_gold` 30 announces 150, then 120.
    setGold(gold_ + amount("inc_gold"));
    gains.currency(GainCurrency::Gold, amount("inc_gold"));
  }
  if (amount("dec_gold") > 0) setGold(gold_ - amount("dec_gold"));
  if (amount("inc_stone") > 0) {
    setStone(stone_ + amount("inc_stone"));
    gains.currency(GainCurrency::Stone, amount("inc_stone"));
    // The default is stored in the reply as well, so later readers of it find the same reason as
    // the analytics.
    if (!has("stoneType")) retval.set("stoneType", kUnknownReason);
    if (analytics_) analytics_->onReward(amount("inc_stone"), retval["stoneType"].text());
  }
  if (amount("dec_stone") > 0) {
    setStone(stone_ - amount("dec_stone"));
    if (!has("purchaseType")) retval.set("purchaseType", kUnknownReason);
    if (analytics_) analytics_->onPurchase(retval["purchaseType"].text(), 1, amount("dec_stone"));
  }
  if (amount("dec_honor") > 0) setHonor(honor_ - amount("dec_honor"));
  if (amount("inc_prestige") > 0) {
    // The stored prestige is raised only where its record is attached; the gain is listed either
    // way.
    if (attached_["prestige_obj"].isRecord()) {
      Value& prestige = attached_.at("prestige_obj");
      prestige.set("prestige3", prestige["prestige3"].integer() + amount("inc_prestige"));
    }
    gains.currency(GainCurrency::Prestige, amount("inc_prestige"));
  }
  if (amount("inc_honor") > 0) {
    setHonor(honor_ + amount("inc_honor"));
    gains.currency(GainCurrency::Honor, amount("inc_honor"));
  }
  for (const Value& entry : retval["hero_exp_ret"]["list"].items()) {
    // A field the row does not carry keeps the hero's own value: a missing number is no 0.
    if (Hero* hero = getHeroByHeroId(entry["hero_id"].toInt())) {
      if (entry.has("level") || entry.has("exp")) {
        hero->updateLevel(
            entry.has("level") ? entry["level"].toInt() : hero->getLevel(),
            entry.has("exp") ? entry["exp"].integer() : hero->record()["exp"].integer());
      }
      if (entry.has("skill_points")) {
        hero->mutableRecord().set("skill_points", entry["skill_points"].integer());
      }
    }
  }
  if (has("inc_skin")) {
    // Two values, the hero id and the skin id; a shorter text or a hero not owned changes nothing.
    const std::vector<std::string> skin = splitWords(retval["inc_skin"].text());
    if (skin.size() >= 2) {
      if (Hero* hero = getHeroByHeroId(numberOf(skin[0]))) hero->addSkin(numberOf(skin[1]));
    }
  }
  bool itemsChanged = false;
  if (has("dec_item")) {
    for (const std::string& entry : split(retval["dec_item"].text(), ',')) {
      const std::vector<std::string> values = splitWords(entry);
      if (values.size() < 2) continue;
      if (Item* item = getItemById(numberOf(values[0]))) {
        // An item used up stays in the list with amount 0: "1001 3" with 3 held leaves an entry of
        // 0.
        item->setAmount(item->getAmount() - Value(values[1]).integer());
      }
    }
    // Set even when no entry matched, so the field's presence alone triggers the event.
    itemsChanged = true;
  }
  if (has("dec_equip")) {
    for (const std::string& id : split(retval["dec_equip"].text(), ',')) {
      if (!trim(id).empty()) removeEquipById(numberOf(id));
    }
    announceEquipmentChange();
  }
  if (has("inc_melting"))
    record_.set("melting", record_["melting"].integer() + amount("inc_melting"));
  if (has("dec_melting"))
    record_.set("melting", record_["melting"].integer() - amount("dec_melting"));
  if (has("inc_item")) {
    addItems(retval["inc_item"].text(), &gains);
    itemsChanged = true;
  }
  if (has("inc_equip")) {
    addEquipment(retval["inc_equip"].text(), gains);
    announceEquipmentChange();
  }
  if (has("inc_item_extra")) {
    // Passing no gain list adds these items to the role but keeps them out of the reply's listed
    // gains.
    addItems(retval["inc_item_extra"].text(), nullptr);
    itemsChanged = true;
  }
  // Dispatched once, after the removals and both additions, so listeners see the final amounts.
  if (itemsChanged) events_.dispatch(ItemsChanged{});
  if (has("ten_pump")) tenPump_ = retval["ten_pump"].text();
  if (has("action_point")) setAP(amount("action_point"));
  if (has("ap_stamp")) apStamp_ = amount("ap_stamp");
  // Runs after the reply's own action points and stamp, so values inside `role_exp_ret` override
  // them.
  applyExperience(retval["role_exp_ret"], gains);
  if (has("association")) association_ = retval["association"].text();
  if (has("inc_hero")) addHeroes(retval["inc_hero"].text(), gains);
  // Must come last, because experience and heroes still add gains just above.
  gains.writeInto(retval);
}

// Entries "itemId amount [heroId]" joined by ","; the third value is the hero the gain
// comes from, which the reward popup reveals first.
void Role::addItems(std::string_view list, GainList* gains) {
  for (const std::string& entry : split(list, ',')) {
    const std::vector<std::string> values = splitWords(entry);
    if (values.size() < 2) continue;
    const int id = numberOf(values[0]);
    const int64_t gained = Value(values[1]).integer();
    // An id listed twice adds up: the first entry creates the item, the second finds it.
    if (Item* item = getItemById(id)) {
      item->setAmount(item->getAmount() + gained);
    } else {
      addItem(Item(id, gained));
    }
    if (gains) gains->item(id, gained, values.size() > 2 ? numberOf(values[2]) : 0);
  }
}

// Entries "pieceId equipId|enchantment*stage" joined by ":".
void Role::addEquipment(std::string_view list, GainList& gains) {
  for (const std::string& entry : split(list, ':')) {
    auto piece = Equip::fromGainEntry(entry, sharedData());
    if (!piece) continue;
    // Recorded before the move, which leaves `piece` empty. A piece whose id is already owned is
    // therefore listed as gained though `addEquip` refuses it.
    gains.equipment(*piece);
    addEquip(std::move(piece));
  }
}

// Entries "id heroId level" joined by ","; a hero already owned is not added twice, but is
// shown as gained all the same.
void Role::addHeroes(std::string_view list, GainList& gains) {
  for (const std::string& entry : split(list, ',')) {
    const std::vector<std::string> values = splitWords(entry);
    if (values.size() < 3) continue;
    const int heroId = numberOf(values[1]);
    addHero(std::make_shared<Hero>(*this, Value{{"isNew", true},
                                                {"id", values[0]},
                                                {"hero_id", heroId},
                                                {"level", numberOf(values[2])}}));
    gains.hero(heroId);
  }
}

void Role::applyExperience(const Value& result, GainList& gains) {
  // Without this check a reply carrying no experience result would set level and experience from
  // missing fields.
  if (!result.isRecord() || result.empty()) return;
  gains.currency(GainCurrency::Exp, result["add_exp"].integer());
  // These are new totals, not increments; `add_exp` serves the gain list alone.
  setExp(result["level"].integer(), result["exp"].integer());
  if (result["action_point"].present()) setAP(result["action_point"].integer());
  if (result["ap_stamp"].present()) apStamp_ = result["ap_stamp"].integer();
}

void Role::announceEquipmentChange() {
  // With no rule set the badge is announced as cleared.
  const int lit = questBadge_ ? questBadge_() : 0;
  events_.dispatch(TipsEvent{{{"idx", kMainQuestBadge}, {"bOk", lit}}});
}

}  // namespace hm

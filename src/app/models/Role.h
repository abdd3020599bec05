#pragma once
// The one player-state object: the signed-in role's identity, currencies, action points and
// tutorial bits, its heroes, items and equipment, its progress on the map regions and its
// saved line-ups, the role row the server sent (kept whole, updated in place by the feature
// services), and the records that feature services attach to it. Every successful reply's
// resource changes land here (`handleResult`), and each change is announced as an event.
//
// Listeners read the new values from the getters:
//   listen(role(), [this](const RoleGoldChanged&) { showGold(role().getGold()); });
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/GameData.h"
#include "app/models/Item.h"
#include "app/models/MapData.h"
#include "base/Events.h"
#include "base/Value.h"

namespace hm {

class Equip;
class GainList;
class GameAnalytics;
class Hero;

struct RoleGoldChanged {
  static constexpr const char* kName = "ROLE_GOLD_CHANGE";
  int64_t gold = 0;
  int64_t change = 0;
};
struct RoleStoneChanged {
  static constexpr const char* kName = "ROLE_STONE_CHANGE";
  int64_t stone = 0;
  int64_t change = 0;
};
struct RoleActionPointChanged {
  static constexpr const char* kName = "ROLE_ACTION_POINT_CHANGE";
  int64_t actionPoints = 0;
};
struct RoleExpChanged {
  static constexpr const char* kName = "ROLE_EXP_CHANGE";
};
struct ItemsChanged {
  static constexpr const char* kName = "INC_ITEMS";
};
// A badge lit or cleared: `idx` and `bOk` (1 lit), or a `list` of them.
struct TipsEvent {
  static constexpr const char* kName = "TIPS_EVENT";
  Value data;
  Value payload() const { return {{"data", data}}; }
};
// Passed through the role by the level-up popup when it closes.
struct RoleLevelUpOk {
  static constexpr const char* kName = "ROLE_LEVEL_UP_OK";
};
// Passed through the role by the item exchange dialog.
struct ItemExchange {
  static constexpr const char* kName = "ITEM_EXCHANGE";
  int64_t number = 0;
  Value payload() const { return {{"number", number}}; }
};

// The badge of the main quests, which the role raises after equipment changes.
inline constexpr int kMainQuestBadge = 3;

// Whether a requirement list is met, and what it asks for.
struct ConditionResult {
  bool met = false;
  std::optional<std::string> text;  // `str`; none for an empty list
};

class Role {
 public:
  Role();
  ~Role();
  Role(const Role&) = delete;
  Role& operator=(const Role&) = delete;

  // Takes the role row of "role.login" or "role.createRole".
  void init(const Value& record);
  // Forgets everything of the signed-in role (sign-out).
  void clearData();

  // ---- What the role reads and reports to ----
  // The tables of the current language; heroes and pieces follow a new set.
  void useData(std::shared_ptr<const GameData> data);
  // The tables load when they are first read: the start and the sign-in need none.
  void useDataLoader(GameDataLoader loader) { loader_ = std::move(loader); }
  const GameData& data() const { return *sharedData(); }
  const std::shared_ptr<const GameData>& sharedData() const;
  void setAnalytics(GameAnalytics* analytics) { analytics_ = analytics; }
  // The main-quest badge rule of the badge model: 1 when a step can be collected.
  void setQuestBadgeRule(std::function<int()> rule) { questBadge_ = std::move(rule); }

  // ---- Identity ----
  int64_t getGUID() const { return guid_; }
  void setGUID(int64_t guid) { guid_ = guid; }
  const std::string& getCharName() const { return charName_; }
  void setCharName(std::string name);
  int64_t getLevel() const { return record_["level"].integer(); }
  void setExp(int64_t level, int64_t exp);
  int64_t getGuild() const { return record_["guild_id"].integer(); }
  const Value& getRegisterTime() const { return record_["register_time"]; }
  int64_t getNav() const { return nav_; }
  void setNav(int64_t nav) { nav_ = nav; }
  // The role row as the server sent it, for the fields no getter covers.
  const Value& record() const { return record_; }
  Value& mutableRecord() { return record_; }

  // ---- Currencies, action points and VIP ----
  int64_t getGold() const { return gold_; }
  void setGold(int64_t gold);
  int64_t getStone() const { return stone_; }
  void setStone(int64_t stone);
  int64_t getHonor() const { return honor_; }
  void setHonor(int64_t honor) { honor_ = honor; }
  int64_t getAP() const { return actionPoints_; }
  void setAP(int64_t actionPoints);
  // The server time from which the next action point accrues; regeneration advances it.
  int64_t getApStamp() const { return apStamp_; }
  void setApStamp(int64_t stamp) { apStamp_ = stamp; }
  int64_t getVip() const { return vip_; }
  void setVip(int64_t vip) { vip_ = vip; }
  int64_t getVipExp() const { return vipExp_; }
  // Stores the experience and takes the VIP level of the last row it reaches.
  void setVipExp(int64_t exp);
  const std::string& getTenPump() const { return tenPump_; }
  // The society quests on offer, blank-separated.
  const std::string& getAssociation() const { return association_; }

  // ---- Items ----
  void addItem(Item item) { items_.push_back(item); }
  void clearItem() { items_.clear(); }
  const std::vector<Item>& getItems() const { return items_; }
  Item* getItemById(int id);
  const Item* getItemById(int id) const;
  // The amount held of an item; 0 when none.
  int64_t itemAmount(int id) const;

  // ---- Heroes ----
  // Adds a hero unless one of that hero id is owned; false when not added.
  bool addHero(std::shared_ptr<Hero> hero);
  void clearHero() { heroes_.clear(); }
  const std::vector<std::shared_ptr<Hero>>& getHeros() const { return heroes_; }
  // Highest level first; heroes of one level keep no defined order.
  void sortHeros();
  Hero* getHeroByHeroId(int heroId) const;
  Hero* getHeroByTroopIdx(int position) const;
  void removeHeroTroop();

  // ---- Equipment ----
  bool addEquip(std::shared_ptr<Equip> piece);
  // Removes the first piece of that id; false when none.
  bool removeEquipById(int id);
  void clearEquip() { equips_.clear(); }
  const std::vector<std::shared_ptr<Equip>>& getEquips() const { return equips_; }
  std::shared_ptr<Equip> getEquipById(int id) const;

  // ---- Maps ----
  std::vector<MapData>& getMapList() { return maps_; }
  void addMap(MapData map) { maps_.push_back(std::move(map)); }
  void clearMap() { maps_.clear(); }
  MapData* getMapByCatalog(int catalog);
  const MapData* getMapByCatalog(int catalog) const;
  // Replaces the region of that catalog; false when there is none.
  bool setMapByCatalog(int catalog, MapData map);
  // Whether a requirement list is met; nothing at all is "no new map opened".
  ConditionResult mapInCondition(std::optional<std::string_view> condition) const;
  // Cells walked on region maps since sign-in.
  int64_t mapRunTimes = 0;

  // ---- Line-ups ----
  // Six hero ids by position; "0 0 0 0 0 0" for a line-up not saved.
  std::string getTroopByIdx(int idx) const;
  void setTroop(int idx, std::string troop);
  void clearTroops() { troops_.clear(); }
  // The summed power of the owned heroes of a line-up.
  int64_t getPower(int idx = 1) const;
  // The line-up chosen in the troop editor.
  int selectTroopTempIdx = 2;

  // ---- Shop and activity rewards ----
  void setShop(Value list) { shop_ = std::move(list); }
  const Value& getShop() const { return shop_; }
  // The claim record of that catalog, or nothing.
  Value* getActivityRewardByCatalog(int catalog);
  // Appends the record unless one of its catalog exists.
  void addActivityReward(Value record);

  // ---- Records that feature services attach ("inn", "quest_data", "newMail", …) ----
  const Value& attached(std::string_view name) const { return attached_[name]; }
  void attach(std::string_view name, Value record) { attached_.set(name, std::move(record)); }

  // Applies a successful reply's resource changes in their fixed order; the gains become
  // the reply's `item_list` and the heroes to reveal its `get_hero_list`.
  void handleResult(Value& retval);

  EventHub& events() { return events_; }

 private:
  struct Troop {
    int idx;
    std::string troop;
  };
  void addItems(std::string_view list, GainList* gains);
  void addEquipment(std::string_view list, GainList& gains);
  void addHeroes(std::string_view list, GainList& gains);
  void applyExperience(const Value& result, GainList& gains);
  void announceEquipmentChange();

  mutable std::shared_ptr<const GameData> data_;
  mutable GameDataLoader loader_;
  GameAnalytics* analytics_ = nullptr;
  std::function<int()> questBadge_;

  int64_t guid_ = 0;
  std::string charName_;
  int64_t gold_ = 0;
  int64_t stone_ = 0;
  int64_t honor_ = 0;
  int64_t vip_ = 0;
  int64_t vipExp_ = 0;
  int64_t actionPoints_ = 0;
  int64_t apStamp_ = 0;
  int64_t nav_ = 0;
  std::string tenPump_;
  std::string association_;
  Value record_;
  std::vector<Item> items_;
  std::vector<std::shared_ptr<Hero>> heroes_;
  std::vector<std::shared_ptr<Equip>> equips_;
  std::vector<MapData> maps_;
  std::vector<Troop> troops_;
  Value shop_ = Value::list();
  Value attached_ = Value::record();
  EventHub events_;
};

}  // namespace hm

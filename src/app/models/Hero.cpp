#include "app/models/Hero.h"

#include <algorithm>
#include <string>

#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"

namespace hm {

namespace {

std::string slotField(int slot) {
  return "equip" + std::to_string(slot);
}

// A hero made on the client before the server has a row for it.
void completeNewRecord(Value& record, int basicStar) {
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
  if (record_["isNew"].truthy()) {
    const auto facts = heroFacts(role_.data(), heroId_);
    completeNewRecord(record_, facts ? facts->basicStar : 1);
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int id = record_[slotField(slot)].toInt();
    if (id <= 0) continue;
    if (auto piece = role_.getEquipById(id)) equipment_.push_back(std::move(piece));
  }
  for (const Value& sort : record_["skin_list"].items()) addSkin(sort.toInt());
  wornSkin_ = record_["skin"].toInt();
}

void Hero::updateLevel(int level, int64_t exp) {
  level_ = level;
  record_.set("level", level);
  record_.set("exp", exp);
}

// ---- Skins ----

void Hero::addSkin(int sort) {
  if (!ownsSkin(sort)) skins_.push_back(sort);
}

bool Hero::ownsSkin(int sort) const {
  return std::find(skins_.begin(), skins_.end(), sort) != skins_.end();
}

void Hero::setSkin(int sort) {
  if (sort == 0 || ownsSkin(sort)) wornSkin_ = sort;
}

// ---- Equipment ----

Equip* Hero::getEquip(int slot) const {
  for (const auto& piece : equipment_) {
    if (piece->getSlot() == slot) return piece.get();
  }
  return nullptr;
}

void Hero::changeEquip(int newId, int oldId, int slot) {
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

// ---- Line-up ----

void Hero::setTroop(int position) {
  if (position != 0) {
    if (Hero* holder = role_.getHeroByTroopIdx(position)) holder->troop_ = 0;
  }
  troop_ = position;
}

}  // namespace hm

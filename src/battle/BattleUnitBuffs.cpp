// The buffs and halos of BattleUnitBase: adding, stacking and ending buffs, their ticks, and
// the attributes halos and buffs add to the unit's own.
#include "battle/BattleUnitBase.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlePresenter.h"
#include "battle/BuffBase.h"
#include "battle/FightCore.h"
#include "battle/HaloBase.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"
#include "tables/HeroCatalog.h"

namespace hm {

// True means the buff was attached as a new entry. A resisted debuff and a refresh of an id
// already held both give false, so false does not mean that nothing changed.
bool BattleUnitBase::addBuff(const std::shared_ptr<BuffBase>& buff) {
  const BuffRow& row = buff->getBasicData();
  // A recorded buff was accepted when it was recorded; a replay rolls for nothing.
  if (row.isDebuff() && !buff->replayed()) {
    // Attribute 37 is a percent chance to refuse a debuff: at 30, a roll of 29 refuses and a roll
    // of 30 lets it through. At 0 or below, or from 100 up, no number is drawn.
    const double resist = attr(37);
    if (resist >= 100) return false;
    if (resist > 0 && fight().rules().between(1, 100) < resist) return false;
  }
  auto recordBuff = [&](int serial) {
    if (!buff->replayed()) this->recordBuff(*buff, serial);
  };
  for (const auto& held : buffs_) {
    if (held->getId() != row.getId()) continue;
    // A refresh of a replayed buff ends where the refreshing entry says.
    if (buff->replayed()) held->setRoute(buff->route());
    // The new object is dropped on a refresh, so the entry carries the serial of the buff that
    // stays in the list.
    recordBuff(held->serial());
    // An overlay limit of 1 or less restarts the held buff; a higher one goes through overlay()
    // instead.
    if (row.getEffectOverlay() <= 1) {
      held->reset();
    } else {
      held->overlay();
    }
    return false;
  }
  buffs_.push_back(buff);
  recordBuff(buff->serial());
  return true;
}

void BattleUnitBase::recordBuff(const BuffBase& buff, int serial) {
  if (replayed()) return;
  RouteEntry entry = RouteEntry::of(RouteKind::Buff);
  entry.buffId = buff.getId();
  entry.other = UnitRef{buff.maker().getIndex(), buff.maker().getSide()};
  entry.skillId = buff.skill().getId();
  recordRoute(entry, serial);
}

// Finds buffs already marked removed too, until the sweep takes them out; getBuffAmount leaves
// those out.
BuffBase* BattleUnitBase::getBuff(int id) const {
  for (const auto& buff : buffs_) {
    if (buff->getId() == id) return buff.get();
  }
  return nullptr;
}

int BattleUnitBase::getBuffAmount(int id) const {
  int stacks = 0;
  for (const auto& buff : buffs_) {
    if (buff->getId() == id && !buff->isMarkRemoved()) stacks += buff->getOverlay();
  }
  return stacks;
}

void BattleUnitBase::removeAllBuff() {
  while (!buffs_.empty()) {
    // The local pointer keeps the buff alive after the pop, and remove() runs when the list no
    // longer holds it.
    std::shared_ptr<BuffBase> buff = buffs_.back();
    buffs_.pop_back();
    buff->remove();
    if (!buff->replayed()) fight().presenter().buffEnded(*this, buff->serial(), fight().frame());
  }
}

void BattleUnitBase::removeMarkedAndEndBuff() {
  for (size_t i = buffs_.size(); i-- > 0;) {
    // remove() may shorten the list, so the index is checked again before use.
    if (i >= buffs_.size()) continue;
    if (!buffs_[i]->isMarkRemoved() && !buffs_[i]->isEnd()) continue;
    std::shared_ptr<BuffBase> buff = buffs_[i];
    buffs_.erase(buffs_.begin() + static_cast<std::ptrdiff_t>(i));
    buff->remove();
    if (!buff->replayed()) fight().presenter().buffEnded(*this, buff->serial(), fight().frame());
  }
}

void BattleUnitBase::tickBuffs(int frame) {
  // Last attached first; buffs added meanwhile wait for the next frame.
  for (size_t i = buffs_.size(); i-- > 0;) {
    if (i >= buffs_.size()) continue;
    std::shared_ptr<BuffBase> buff = buffs_[i];
    if (!buff->isMarkRemoved()) buff->tick(frame);
  }
  removeMarkedAndEndBuff();
}

// The unit's own halos and those of its troop simply add up.
double BattleUnitBase::getAttributeByHalo(int id, Presence place) const {
  double sum = 0;
  for (const auto& halo : halos_) sum += halo->getAttribute(id, place);
  return sum + getTroop().getAttributeByHalo(id, place);
}

// Applies one effect by id and returns the image name of the word to float, or an empty string for
// ids without one. Id 16 with value 10 gives lan_bt_text_16_up.png.
std::string BattleUnitBase::reckonAttribute(int id, double value) {
  if (id == 1) {
    doAddHp(value);
  } else if (id == 5) {
    // A percent of maximum hit points, rounded up: 7 on a maximum of 150 is 10.5, so 11.
    doAddHp(std::ceil(value * max_hp_ / 100));
  } else if (id >= 2 && id <= 29) {
    auto& list = data_.attributes;
    if (list.size() <= static_cast<size_t>(id)) list.resize(static_cast<size_t>(id) + 1, 0);
    list[static_cast<size_t>(id)] += value;
    // The ratio is derived from attribute 22, so it must be set after the sum changes: a time
    // scale of 1 and a total of 25 give 1.25.
    if (id == 22) setAttackRatio(config().timeScale * (100 + attr(22)) / 100);
    if (id == 28) doAddHpByRatio(value);
  } else if (id == 30) {
    setStatus(static_cast<int>(value));
  } else if (id == 31) {
    addAngry2(value);
  }
  if ((id >= 15 && id <= 20) || (id >= 22 && id <= 26)) {
    return "lan_bt_text_" + std::to_string(id) + (value > 0 ? "_up.png" : "_down.png");
  }
  return {};
}

// The caller must pass the value it gave to reckonAttribute, since the list keeps only totals.
void BattleUnitBase::unReckonAttribute(int id, double value) {
  if (id >= 2 && id <= 29) {
    auto& list = data_.attributes;
    if (list.size() <= static_cast<size_t>(id)) list.resize(static_cast<size_t>(id) + 1, 0);
    list[static_cast<size_t>(id)] -= value;
    if (id == 22) setAttackRatio(config().timeScale * (100 + attr(22)) / 100);
  } else if (id == 30) {
    clearStatus(static_cast<int>(value));
  }
}

void BattleUnitBase::addHalo(const std::shared_ptr<HaloBase>& halo) {
  halos_.push_back(halo);
}

// Takes out the first halo with this id only; a second one with the same id stays, and an unknown
// id changes nothing.
void BattleUnitBase::removeHalo(int id) {
  const auto it = std::find_if(halos_.begin(), halos_.end(),
                               [id](const auto& halo) { return halo->getId() == id; });
  if (it != halos_.end()) halos_.erase(it);
}

}  // namespace hm

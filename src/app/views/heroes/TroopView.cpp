/*
 * Edits the two saved line-ups of six slots. The placement lives in the Hero objects: setTroop()
 * records a hero's slot, 0 meaning none, and heroInSlot() looks it up through the role. Touches on
 * the list or on a slot change these numbers and then call arrange(), which closes gaps, orders
 * the front and redraws slots, list and power. save() compares the placement with base_, the
 * line-up as last read, and sends it on closing or on a tab switch.
 */
#include "app/views/heroes/TroopView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/heroes/FightLineUp.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(TroopView);

namespace {
constexpr Size kCellSize{120, 120};
constexpr Color kPageSelected{224, 172, 34, 255};
// Drawing order of the slot panels: the dragged one is lifted above its neighbours and put back
// when the touch ends.
constexpr int kMoveDown = 1;
constexpr int kMoveUp = 2;
constexpr double kCheerEvery = 5;
constexpr float kFigureScale = 0.8f;

std::string slotName(int slot) {
  return "itemPanel" + std::to_string(slot);
}
}  // namespace

void TroopView::onCreate() {
  createUILayer("heroes/troopView");
  wireLineUp();
  // Pages below kAllHeroes each show one hero catalog; the last page shows them all.
  for (int page = 1; page <= kAllHeroes; ++page) {
    onTap("btn_page" + std::to_string(page), [this, page] {
      page_ = page;
      showList();
    });
  }
  for (int tab = 1; tab <= 2; ++tab) {
    onTap("page" + std::to_string(tab), [this, tab] {
      // The other line-up is shown by save() itself, so an empty line-up, which save() refuses,
      // also keeps the player on the current tab.
      if (tab != lineUp_) save(false, tab);
    });
  }
  onTap("btnClose", [this] { save(true); });
}

void TroopView::wireLineUp() {
  widget("heroCellTemplate")->setVisible(false);
  auto* table = widget<TableView>("tvHeroes");
  table->setSource({
      .count = [this] { return list_.size(); },
      .cellSize = [](size_t) { return kCellSize; },
      .fillCell =
          [this](TableCell& cell, size_t index) {
            Widget& content = TemplateCell::contentOf(cell, *widget("heroCellTemplate"));
            // list_ holds plain pointers to the role's heroes. showList() rebuilds it and reloads
            // the table together, so that the cells and the list agree.
            const Hero& hero = *list_[index];
            content.find<ImageView>("imgFrame")->setPicture(HeroArt::stageFrame(hero.getStage()));
            content.find<ImageView>("imgIcon")->setPicture(HeroArt::portrait(hero));
            content.find<Text>("lblLevel")->setText(std::to_string(hero.getLevel()));
            HeroArt::showStars(*content.find("starRow"), hero.getStar());
            // Cells are reused, so a highlight left from an earlier press is cleared on each fill.
            content.find("imgClicked")->setVisible(false);
          },
  });
  table->onCellTouched([this](TableCell& cell) { addFromList(cell.index()); });
  // A pressed cell lights up until the finger lifts or the list scrolls.
  table->onCellPressed([this](TableCell& cell, bool down) {
    TemplateCell::contentOf(cell, *widget("heroCellTemplate")).find("imgClicked")->setVisible(down);
  });
  for (int slot = 1; slot <= kSlots; ++slot) wireSlot(slot);
  // Adds up frame time; slotTouch() measures the length of a touch with it.
  onUpdate([this](double dt) { clock_ += dt; });
}

void TroopView::startCheering() {
  if (cheering_) return;
  cheering_ = true;
  every(kCheerEvery, [this] { cheer(); });
}

void TroopView::update(const Value& data) {
  update(Params{.troopIdx = data["troop_idx"].toInt(1), .openWindow = data["open_window"].text()});
}

void TroopView::update(const Params& params) {
  // The proxy and its listener are set up on the first update and kept, so a later update does not
  // listen twice.
  if (!proxy_) {
    proxy_ = params.proxy ? params.proxy : app().createProxy<TroopProxy>();
    hold(proxy_);
    listen(*proxy_, [this](const TroopTempSaveSuccess&) {
      // A save made by a tab switch raises the same event but must leave the editor open, hence
      // closing_. closed_ keeps the editor from closing twice when the event comes again.
      if (closing_ && !closed_) {
        closed_ = true;
        close();
      }
    });
  }
  openWindow_ = params.openWindow;
  startCheering();
  role().removeHeroTroop();
  // Any index other than 2 opens the first line-up.
  showLineUp(params.troopIdx == 2 ? 2 : 1);
}

void TroopView::onModalClose() {
  app().announceGuideEvent("TROOP_FULL");
  if (proxy_) proxy_->events().dispatch(TroopViewClose{});
}

void TroopView::showLineUp(int lineUp) {
  lineUp_ = lineUp;
  // Kept for save(), which sends a line-up only if its text differs from this one.
  base_ = TroopString::parse(role().getTroopByIdx(lineUp));
  for (int tab = 1; tab <= 2; ++tab) {
    widget("page" + std::to_string(tab))->find("imgSelect")->setVisible(tab == lineUp);
  }
  widget<Text>("lblDesc")->setText(
      texts().listItem(TextTable::Tips, "TROOP_DESC", static_cast<size_t>(lineUp)));
  // A line-up never saved is empty: the player places its heroes, and closing it empty is
  // refused.
  const TroopString shown = FightLineUp::of(role(), lineUp).ids();
  // The slots of the line-up shown before are cleared first; otherwise its heroes would mix with
  // those of the new one.
  role().removeHeroTroop();
  for (int slot = 1; slot <= kSlots; ++slot) {
    // An id for which the role has no hero leaves its slot empty; arrange() then closes the gap.
    if (Hero* hero = role().getHeroByHeroId(shown.at(slot))) hero->setTroop(slot);
  }
  arrange();
}

Hero* TroopView::heroInSlot(int slot) const {
  return role().getHeroByTroopIdx(slot);
}

TroopString TroopView::current() const {
  TroopString out;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const Hero* hero = heroInSlot(slot);
    // Slots count from 1 and the array from 0; an empty slot is written as id 0.
    out.heroes[static_cast<size_t>(slot - 1)] = hero ? hero->getHeroId() : 0;
  }
  return out;
}

// The first three take the front in slot order, ordered by range with a fixed sequence of
// exchanges (a hero passes another only when its range is strictly smaller).
void TroopView::arrange() {
  // The heroes are gathered before any slot number changes, because renumbering would disturb the
  // lookup by slot. With heroes in slots 1, 2, 5 and 6, the one in slot 5 moves up to the front
  // and the one in slot 6 becomes the first backup, in slot 4.
  std::vector<Hero*> placed;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (Hero* hero = heroInSlot(slot)) placed.push_back(hero);
  }
  std::vector<Hero*> front;
  std::vector<Hero*> backups;
  // Walking in slot order, the front line fills first: it never takes more than three.
  for (Hero* hero : placed) {
    (hero->getTroop() <= kFront || front.size() < kFront ? front : backups).push_back(hero);
  }
  auto exchangeIfCloser = [&front](size_t a, size_t b) {
    // Equal ranges do not exchange, so heroes with the same range are not swapped back and forth
    // against each other.
    if (front[b]->getAtkRange() >= front[a]->getAtkRange()) return false;
    std::swap(front[a], front[b]);
    return true;
  };
  if (front.size() == 2) exchangeIfCloser(0, 1);
  if (front.size() == 3) {
    // Ranges 300, 100, 200 become 200, 100, 300 by the first exchange and 100, 200, 300 by the
    // second. The last comparison is needed just when the second exchange did not happen.
    exchangeIfCloser(0, 2);
    if (!exchangeIfCloser(0, 1)) exchangeIfCloser(1, 2);
  }
  // Renumbering leaves no gaps: backups exist only when the front is full, so the first empty slot
  // follows the last hero.
  for (size_t i = 0; i < front.size(); ++i) front[i]->setTroop(static_cast<int>(i) + 1);
  for (size_t i = 0; i < backups.size(); ++i) {
    backups[i]->setTroop(kFront + static_cast<int>(i) + 1);
  }
  showSlots();
  showList();
  int64_t power = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (const Hero* hero = heroInSlot(slot)) power += hero->getPower();
  }
  widget<Text>("lblTroopPower")->setText(std::to_string(power));
}

void TroopView::showSlots() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    auto* panel = widget(slotName(slot));
    auto* holder = panel->find("pnl_heroSkeleton");
    // The holder is emptied for every slot, so a hero that left does not remain drawn.
    holder->removeAllChildren();
    const Hero* hero = heroInSlot(slot);
    panel->find("imgHeroBg")->setVisible(hero != nullptr);
    if (!hero) continue;
    const std::string rig = "heroes/" + hero->getSkin();
    const Vec2 foot{holder->contentSize().width / 2, 0};
    // A skin without a rig file is shown as a still portrait standing at the same foot point.
    if (Director::instance().paths().exists("rigs/" + rig + ".json")) {
      auto figure = std::make_unique<SkeletonNode>(rig, kFigureScale);
      figure->setTimeScale(kFigureScale);
      figure->play("stand", true);
      figure->setPosition(foot.x, foot.y);
      HeroArt::fitFigure(*holder, *holder->addChild(std::move(figure)));
    } else {
      auto portrait = std::make_unique<ImageView>(HeroArt::portrait(*hero));
      portrait->setAnchor({0.5f, 0});
      portrait->setPosition(foot.x, foot.y);
      holder->addChild(std::move(portrait));
    }
  }
}

bool TroopView::listed(const Hero& hero) const {
  return page_ == kAllHeroes || hero.getCatalog() == page_;
}

void TroopView::showList() {
  for (int page = 1; page <= kAllHeroes; ++page) {
    auto* button = optionalWidget("btn_page" + std::to_string(page));
    if (!button) continue;
    const bool chosen = page == page_;
    button->find("img_select")->setVisible(chosen);
    button->find<Text>("lblNamePage" + std::to_string(page))
        ->setTextColor(chosen ? kPageSelected : Color::white());
    button->setLocalZ(chosen ? 1 : 0);
  }
  list_.clear();
  for (const auto& hero : role().getHeros()) {
    // Heroes already in a slot are left out, so the same hero cannot be added twice from the list.
    if (hero->getTroop() == 0 && listed(*hero)) {
      list_.push_back(hero.get());
    }
  }
  widget<TableView>("tvHeroes")->reload();
  // Every hero of the page already stands in the line-up: the band says so.
  widget("lblNoHero")->setVisible(list_.empty());
  if (hintsNewcomers()) hintTheList();
}

// A role of level 20 or below is shown the list's first cell until six heroes stand in the
// line-up or the list runs empty; the tutorial overlay already showing is updated in place.
void TroopView::hintTheList() {
  constexpr int64_t kHintedLevels = 20;
  if (role().getLevel() > kHintedLevels) return;
  int placed = 0;
  for (int slot = 1; slot <= kSlots; ++slot) placed += heroInSlot(slot) ? 1 : 0;
  if (placed >= kSlots || list_.empty()) {
    app().announceGuideEvent("TROOP_FULL");
    return;
  }
  // The step waits with eventCatch on TROOP_FULL, the event announced above for a full line-up or
  // an empty list and by onModalClose(). The point is given as expressions in W and H: with W 960
  // and H 640 it is 89, 151.
  const Value point{
      {"circle", Value{{"eventCatch", "TROOP_FULL"},
                       {"hold", false},
                       {"pt", Value::list({"89 + (W - 960) / 2", "151 + (H - 640) / 2"})}}},
      {"npc", Value{{"text", texts().msg("HELP_TROOP_UP")}, {"x", 0}, {"y", "H - 300"}}}};
  auto& guide = app().sharedProxy<NavHelpProxy>();
  guide.setData(Value::list({Value{{"viewName", "NavHelpView"},
                                   {"dialogue", Value::list({point, Value{{"close", true}}})}}}));
  guide.showNext(guide.getView());
}

void TroopView::addFromList(size_t index) {
  if (index >= list_.size()) return;
  // Takes the first empty slot up to slotLimit(); when there is none, the touch does nothing.
  // arrange() may then move the hero by its range.
  for (int slot = 1; slot <= slotLimit(); ++slot) {
    if (!heroInSlot(slot)) {
      list_[index]->setTroop(slot);
      // arrange() rebuilds list_, so index no longer names the same hero afterwards and the loop
      // must end here.
      arrange();
      return;
    }
  }
}

void TroopView::wireSlot(int slot) {
  auto* panel = widget(slotName(slot));
  panel->setTouchEnabled(true);
  // An empty slot refuses touches, so a drag or a tap begins on a slot with a hero.
  panel->acceptTouchesWhen([this, slot](const Touch&) { return heroInSlot(slot) != nullptr; });
  panel->onTouch([this, slot](Widget&, TouchPhase phase) { slotTouch(slot, phase); });
}

void TroopView::slotTouch(int slot, TouchPhase phase) {
  auto* panel = widget(slotName(slot));
  const Touch* touch = panel->currentTouch();
  switch (phase) {
    case TouchPhase::Began:
      dragged_ = slot;
      dragAt_ = touch ? touch->world : panel->worldBounds().center();
      // The panel itself follows the finger, so its place is kept here and restored at the end of
      // the touch, whatever the outcome.
      restingAt_ = panel->position();
      touchBegan_ = clock_;
      moved_ = false;
      panel->setLocalZ(kMoveUp);
      break;
    case TouchPhase::Moved:
      if (touch && dragged_ == slot) {
        // The finger's movement in the slots' own coordinates, whatever the screen's scale.
        const Node& field = *panel->parent();
        panel->setPosition(panel->position() + field.toLocal(touch->world) -
                           field.toLocal(dragAt_));
        // Each step adds the movement since the last one, so the reference point moves along with
        // the finger.
        dragAt_ = touch->world;
        moved_ = true;
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (dragged_ != slot) break;
      const int target = dropTarget(slot, touch ? touch->world : dragAt_);
      panel->setPosition(restingAt_.x, restingAt_.y);
      panel->setLocalZ(kMoveDown);
      // Elapsed time of the game's own frames, which a sleeping loop cannot stretch.
      if (target == 0 && clock_ - touchBegan_ < kTapSeconds) moved_ = false;
      Hero* from = heroInSlot(slot);
      Hero* to = target ? heroInSlot(target) : nullptr;
      if (phase == TouchPhase::Cancelled) {
        // A cancelled touch changes nothing.
      } else if (moved_ && to && !(slot <= kFront && target <= kFront)) {
        // The dragged hero leaves its slot first, so at no step do two heroes hold the same slot
        // number.
        from->setTroop(0);
        to->setTroop(slot);
        from->setTroop(target);
        arrange();
      } else if (!moved_ && from) {
        from->setTroop(0);
        arrange();
      }
      moved_ = false;
      dragged_ = 0;
      break;
    }
  }
}

// Returns the slot under the point, or 0 for none. The dragged slot is skipped, because its panel
// lies under the finger itself.
int TroopView::dropTarget(int dragged, Vec2 at) const {
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (slot == dragged) continue;
    auto* panel = const_cast<TroopView*>(this)->widget(slotName(slot));
    if (panel->worldBounds().contains(at)) return slot;
  }
  return 0;
}

// A failed save by a tab switch shows the edited line-up again, so that the edit is not lost.
bool TroopView::save(bool closing, int nextLineUp) {
  // Read later by the success listener and by the failure handler, which run after this method has
  // returned.
  closing_ = closing;
  const TroopString troop = current();
  if (openWindow_ == "herosView") role().selectTroopTempIdx = lineUp_;
  if (troop.empty()) {
    // With no hero to place (a hero list that never arrived) the tip would keep the player
    // here for good: the editor closes with nothing saved.
    if (closing && role().getHeros().empty()) {
      if (!closed_) {
        closed_ = true;
        close();
      }
      return true;
    }
    app().showTips(texts().msg("TROOP_IS_NULL"));
    // Nothing is saved and the tab stays as it is.
    return false;
  }
  const int shown = lineUp_;
  // When closing with a changed line-up, the editor stays open until the success event arrives;
  // after a failure the player is still here with the edit.
  if (troop.text() != base_.text()) {
    proxy_->saveTempTroop(troop, shown, widget("btnClose"), [this, troop, shown] {
      if (closing_) return;
      // showLineUp() puts the saved heroes into the slots and reads base_ again; the loop then
      // restores the edit from its copy. base_ stays the saved text, so the next save still finds
      // a difference.
      showLineUp(shown);
      role().removeHeroTroop();
      for (int slot = 1; slot <= kSlots; ++slot) {
        if (Hero* hero = role().getHeroByHeroId(troop.at(slot))) hero->setTroop(slot);
      }
      arrange();
    });
  } else if (closing) {
    // With nothing to save no reply will come, so the event is raised by hand for the hero screen.
    // The listener in update() hears it too and may already have closed the editor, hence the
    // check of closed_ below.
    if (openWindow_ == "herosView") proxy_->events().dispatch(TroopTempSaveSuccess{});
    if (!closed_) {
      closed_ = true;
      close();
    }
    return true;
  }
  // The switch does not wait for the reply; if the save fails, its handler brings the edited
  // line-up back.
  if (!closing && nextLineUp) showLineUp(nextLineUp);
  return true;
}

void TroopView::cheer() {
  std::vector<int> candidates;
  for (int slot = 1; slot <= kSlots; ++slot) {
    // The slot that cheered last is left out, so the same slot does not cheer twice in a row. If
    // no other slot is filled, nothing plays.
    if (slot != lastCheer_ && heroInSlot(slot)) candidates.push_back(slot);
  }
  if (candidates.empty()) return;
  const int slot = candidates[static_cast<size_t>(
      app().random().between(0, static_cast<int64_t>(candidates.size()) - 1))];
  lastCheer_ = slot;
  auto* holder = widget(slotName(slot))->find("pnl_heroSkeleton");
  for (const auto& child : holder->children()) {
    // A hero drawn as a still portrait has no skeleton and is passed over.
    if (auto* figure = dynamic_cast<SkeletonNode*>(child.get())) {
      figure->setToSetupPose();
      figure->play("win", false);
      // The cheer plays once, and the queued stand loop keeps the figure moving afterwards.
      figure->queue("stand", {.loop = true});
    }
  }
}

}  // namespace hm

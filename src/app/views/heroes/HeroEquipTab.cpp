/*
 * Connects the equipment slots and the candidate grid to the role's pieces. Touching a slot
 * selects it on the screen, gathers the unworn pieces that fit into list_ and opens the panel if
 * something is worn there; touching a candidate opens or redraws the panel with that piece. The
 * reply handlers redraw the slots at once and leave the grid to the next frame. list_ backs the
 * grid, so it is rebuilt before a reload.
 */
#include "app/views/heroes/HeroEquipTab.h"

#include <algorithm>
#include <string>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/heroes/HerosView.h"
#include "app/views/inventory/EquipUpgradeView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/EquipTables.h"

namespace hm {

namespace {
constexpr Size kCandidateCell{120, 112};

std::string pieceIcon(const Equip& piece) {
  return "images/equip/" + std::to_string(piece.getBasicData().icon) + ".png";
}

// The picture, frame, level, refine stage and stars of a piece, as slots and candidates show
// it.
void showPiece(Widget& widget, const Equip* piece) {
  // A null piece hides the picture, frame and labels and clears the stars, so a reused widget
  // keeps nothing of its former piece. Everything after the early return may rely on a piece.
  auto* icon = widget.find<ImageView>("imgIcon");
  icon->setVisible(piece != nullptr);
  widget.find("lblLevel")->setVisible(piece != nullptr);
  widget.find("lblStage")->setVisible(piece && piece->getStage() > 0);
  widget.find("imgFrame")->setVisible(piece != nullptr);
  HeroArt::showStars(*widget.find("starRow"), piece ? piece->getStar() : 0);
  if (!piece) return;
  icon->setPicture(pieceIcon(*piece));
  widget.find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(piece->getClass()));
  widget.find<Text>("lblLevel")->setText(std::to_string(piece->getLevel()));
  widget.find<Text>("lblStage")->setText("+" + std::to_string(piece->getStage()));
}
}  // namespace

// The grid and the slot buttons keep callbacks that capture this object, so it has to exist for as
// long as they can fire.
HeroEquipTab::HeroEquipTab(HerosView& screen, TableView& grid) : screen_(screen), grid_(grid) {
  grid_.setCellsAcross(1);
  grid_.setSource({
      .count = [this] { return list_.size(); },
      .cellSize = [](size_t) { return kCandidateCell; },
      .fillCell = [this](TableCell& cell, size_t index) { fillCandidate(cell, index); },
  });
  grid_.onCellTouched([this](TableCell& cell) { candidateTouched(cell.index()); });
  for (int slot = 1; slot <= Hero::kSlots; ++slot) {
    screen_.onTap("equip" + std::to_string(slot), [this, slot] { slotTouched(slot); });
  }
}

HeroEquipTab::~HeroEquipTab() = default;

void HeroEquipTab::showEquipment(int slot) {
  const Hero* hero = screen_.hero();
  for (int s = 1; s <= Hero::kSlots; ++s) {
    if (slot != 0 && s != slot) continue;
    auto* widget = screen_.widget("equip" + std::to_string(s));
    // A hero the player does not own shows empty slots, and the badge below stays off for it too.
    const Equip* piece = screen_.owned() && hero ? hero->getEquip(s) : nullptr;
    showPiece(*widget, piece);
    widget->find("imgPlaceholder")->setVisible(piece == nullptr);
    widget->find("imgBadge")->setVisible(screen_.owned() && !piece && hasCandidate(s));
  }
}

// Uses the same test as buildCandidates(): right slot type, worn by nobody, and bound to no hero
// (0) or to this one. Change both together, or a slot's badge will promise pieces the list does
// not show.
bool HeroEquipTab::hasCandidate(int slot) const {
  const int heroId = screen_.selectedHeroId();
  for (const auto& piece : screen_.role().getEquips()) {
    const EquipRow& row = piece->getBasicData();
    if (row.type == slot && piece->getWearer() == 0 &&
        (row.equip_hero == 0 || row.equip_hero == heroId)) {
      return true;
    }
  }
  return false;
}

void HeroEquipTab::slotTouched(int slot) {
  if (!screen_.owned() || !screen_.unlocked()) return;
  // A panel opened on another slot would act on that slot's pieces.
  if (slot != screen_.selectedSlot()) dropPanel();
  screen_.setSelectedSlot(slot);
  showEquip();
  // An empty slot opens no panel yet; the player picks a candidate first.
  if (screen_.hero()->getEquip(slot)) addEquipUpgradeView();
}

void HeroEquipTab::buildCandidates() {
  list_.clear();
  const int slot = screen_.selectedSlot();
  const int heroId = screen_.selectedHeroId();
  for (const auto& piece : screen_.role().getEquips()) {
    const EquipRow& row = piece->getBasicData();
    if (row.type == slot && piece->getWearer() == 0 &&
        (row.equip_hero == 0 || row.equip_hero == heroId)) {
      list_.push_back(piece);
    }
  }
  // Highest initial power first; the stable sort keeps pieces of equal power in the role's order,
  // so they do not swap places between reloads.
  std::stable_sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) {
    return a->getPowerInit() > b->getPowerInit();
  });
}

void HeroEquipTab::showEquip() {
  screen_.setTab(HerosView::Tab::Equipment);
  screen_.showPnlByName("equipPnl");
  screen_.markTabButton("");
  reloadCandidates(false);
  // Announced last, when the candidates are already in the grid.
  screen_.app().announceGuideEvent("SHOW_EQUIP_LIST_SUCCESS");
}

void HeroEquipTab::reloadCandidates(bool keepOffset) {
  buildCandidates();
  grid_.reload(keepOffset);
  screen_.widget("lblNoCandidate")->setVisible(list_.empty());
}

void HeroEquipTab::fillCandidate(TableCell& cell, size_t index) {
  auto& content = TemplateCell::contentOf(cell, *screen_.widget("candidateTemplate"));
  const Equip& piece = *list_[index];
  showPiece(content, &piece);
  auto* name = content.find<Text>("lblName");
  name->setText(piece.getName());
  name->setTextColor(Config::starColorOnPaper(piece.getClass()));
  // Matched by id, so the mark survives a rebuilt list_ even if the role holds a different object
  // for the same piece.
  content.find("imgSelected")->setVisible(selected_ && selected_->getId() == piece.getId());
}

void HeroEquipTab::candidateTouched(size_t index) {
  // A touch may carry an index from before list_ shrank, because equipChanged() rebuilds the list
  // a frame ahead of the grid.
  if (!screen_.unlocked() || index >= list_.size()) return;
  selected_ = list_[index];
  addEquipUpgradeView(selected_);
  // Reloaded after selected_ is set, since fillCandidate() reads it to move the mark.
  grid_.reload();
}

void HeroEquipTab::addEquipUpgradeView(std::shared_ptr<Equip> candidate) {
  if (!panel_) {
    panel_ = std::make_unique<EquipUpgradeView>(screen_, *screen_.widget("equipArea"));
    // The close callback comes from the panel itself, so destroying it right there would free the
    // object still running; the next frame does it instead.
    panel_->onClose([this] { screen_.nextFrame([this] { dropPanel(); }); });
  }
  panel_->show(screen_.selectedSlot(), std::move(candidate));
}

void HeroEquipTab::dropPanel() {
  panel_.reset();
  screen_.widget("equipArea")->setVisible(false);
}

void HeroEquipTab::equipChanged(int slot) {
  showEquipment(slot);
  // The chosen piece may now be worn, so both the selection and the panel that showed it are
  // dropped before the list is gathered again.
  selected_.reset();
  dropPanel();
  buildCandidates();
  screen_.nextFrame([this] {
    // The player may have changed tabs by the next frame; the check avoids rebuilding a grid that
    // is no longer in use.
    if (screen_.tab() == HerosView::Tab::Equipment) reloadCandidates(true);
  });
  screen_.app().announceGuideEvent("EQUIP_CHANGE_SUCCESS");
}

void HeroEquipTab::refined(int pieceId, bool hasResult) {
  showEquipment();
  if (!hasResult) return;
  // The panel redraws its refine panel from the same reply.
  if (auto piece = screen_.role().getEquipById(pieceId)) showEquipment(piece->getSlot());
}

void HeroEquipTab::meltingChanged(int slot) {
  // Unlike equipChanged(), this keeps the panel and the selection and refreshes just the slot and
  // the candidates.
  showEquipment(slot);
  screen_.nextFrame([this] {
    if (screen_.tab() == HerosView::Tab::Equipment) reloadCandidates(true);
  });
}

}  // namespace hm

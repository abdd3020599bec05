/*
 * Builds a list of looks for one hero and shows it as a table of cards, with two indices as its
 * state: the look worn and the look selected. update() fills the list and both indices, select()
 * moves the selection, and the use button sends the selection through the proxy. The worn index
 * changes only when the success event returns, which then redraws the cards and the button. The
 * default look is always first, the skins follow and the filler cards close the row.
 */
#include "app/views/heroes/HeroSkinView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroExtraRows.h"

namespace hm {

HM_REGISTER_SCREEN(HeroSkinView);

namespace {
constexpr Size kCardSize{220, 330};
constexpr Color kDefaultName{255, 196, 37, 255};
constexpr Color kSkinName{180, 229, 30, 255};
// Used for both the size of the figure and the speed of its animation.
constexpr float kPreviewScale = 0.8f;
constexpr int kFillers = 2;
constexpr uint8_t kFillerOpacity = 170;
constexpr const char* kFillerPicture = "images/herosview/skin_soon.png";
}  // namespace

void HeroSkinView::onCreate() {
  createUILayer("heroes/heroSkinView");
  widget("cardTemplate")->setVisible(false);
  auto* table = widget<TableView>("tvSkins");
  // The table asks for its count and cells through these callbacks, so list_ can be refilled
  // freely as long as a reload follows.
  table->setSource({
      .count = [this] { return list_.size(); },
      .cellSize = [](size_t) { return kCardSize; },
      .fillCell = [this](TableCell& cell, size_t index) { fillCard(cell, index); },
  });
  table->onCellTouched([this](TableCell& cell) { select(cell.index()); });
  onTap("btnUse", [this] {
    // Tested again at the tap, so a look that is worn already or not owned is never sent.
    if (canWear() && proxy_) proxy_->updateHeroSkin(heroId_, selectIdx_);
  });
  onTap("btnClose", [this] { close(); });
  initTopPanel();
}

void HeroSkinView::update(const Value& data) {
  // Opened with plain data there is no proxy to pass on, so the other update() creates one.
  update(Params{.heroId = data["hero_id"].toInt()});
}

void HeroSkinView::update(const Params& params) {
  heroId_ = params.heroId;
  // The proxy is settled and listened to on the first call only; later calls change the hero
  // without adding a second listener.
  if (!proxy_) {
    proxy_ = params.proxy ? params.proxy : app().createProxy<HeroProxy>();
    hold(proxy_);
    listen(*proxy_, [this](const UpdateSkinSuccess& event) {
      // A reply without a skin leaves the worn mark where it is.
      if (!event.retval.has("skin")) return;
      useIdx_ = event.retval["skin"].toInt();
      widget<TableView>("tvSkins")->reload();
      showUseButton();
    });
  }
  // A throwaway level 1 hero whose record names no worn skin: it gives the name of the base art,
  // also for a hero the player does not own.
  const Hero preview(role(), {{"id", 0}, {"isNew", true}, {"level", 1}, {"hero_id", heroId_}});
  baseSkin_ = preview.getSkin();
  const Hero* owned = role().getHeroByHeroId(heroId_);
  list_.clear();
  // The default look takes position 0. select() stores a list position while the cards compare
  // sort numbers, so the skins have to come in the order 1, 2, 3 for the two to agree.
  list_.push_back({.sort = 0, .name = texts().tip("HERO_SKIN_0"), .owned = true});
  const Value& sheet = texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  for (const SkinRow& row : role().data().heroes->skins(heroId_)) {
    std::string effect;
    for (const AttributeEntry& bonus : row.effect) {
      // Bonus ids count from 1 and the sheet from 0. Each bonus becomes one line, ended by a line
      // break.
      effect += sheet[static_cast<size_t>(bonus.id - 1)]["str"].text() + "： +" +
                Value(bonus.value).text() + "\n";
    }
    // Without an owned hero every skin counts as not owned.
    list_.push_back({.sort = row.sort,
                     .name = row.name,
                     .effect = effect,
                     .owned = owned && owned->ownsSkin(row.sort)});
  }
  // Fillers share the sort -1, which keeps them from being selected and from matching the worn or
  // selected index.
  for (int i = 0; i < kFillers; ++i) {
    list_.push_back({.sort = kFiller, .name = texts().tip("HERO_SKIN_NIL")});
  }
  // Both indices start on the worn look, so the use button starts disabled; a hero not owned
  // starts on the default look.
  selectIdx_ = useIdx_ = owned ? owned->getWornSkin() : 0;
  // The worn number comes from the hero's record, so it is checked against the list before it is
  // used as a position.
  widget<Text>("lblDesc")->setText(static_cast<size_t>(selectIdx_) < list_.size()
                                       ? list_[static_cast<size_t>(selectIdx_)].name
                                       : std::string());
  widget<TableView>("tvSkins")->reload(false);
  showUseButton();
}

// Cells are reused, so each property is set for every kind of card and the previous figure is
// removed before a new one is added.
void HeroSkinView::fillCard(TableCell& cell, size_t index) {
  auto& card = TemplateCell::contentOf(cell, *widget("cardTemplate"));
  const Entry& entry = list_[index];
  auto* preview = card.find("pnlPreview");
  preview->removeAllChildren();
  card.find<Text>("lblAttr")->setText(entry.effect);
  auto* name = card.find<Text>("lblName");
  // Only real skins get the not-owned suffix; the default look is owned by definition and a filler
  // has its own text.
  name->setText(entry.sort > 0 && !entry.owned ? entry.name + texts().tip("HERO_SKIN_NO_HAVE")
                                               : entry.name);
  name->setTextColor(entry.sort == 0 ? kDefaultName : entry.sort > 0 ? kSkinName : Color::white());
  card.find<ImageView>("imgBg")->setPicture("images/ui/inset_parchment.png");
  card.find("imgBg")->setOpacity(entry.sort == kFiller ? kFillerOpacity : 255);
  card.find("imgUse")->setVisible(entry.sort == useIdx_);
  card.find("imgSelect")->setVisible(entry.sort == selectIdx_);
  if (entry.sort == kFiller) {
    // A look still to come: a covered stand in place of the moving figure.
    auto soon = std::make_unique<ImageView>(kFillerPicture);
    soon->setAnchor({0.5f, 0});
    soon->setPosition(preview->contentSize().width / 2, 0);
    preview->addChild(std::move(soon));
    return;
  }
  // The default look uses the base name alone and a skin adds its number: sort 2 gives the base
  // name followed by _2.
  const std::string skin =
      entry.sort == 0 ? baseSkin_ : baseSkin_ + "_" + std::to_string(entry.sort);
  const std::string rig = "heroes/" + skin;
  // The animated rig is preferred, then the still portrait; if neither file exists the preview
  // stays empty and the card keeps its texts.
  if (Director::instance().paths().exists("rigs/" + rig + ".json")) {
    auto figure = std::make_unique<SkeletonNode>(rig, kPreviewScale);
    figure->setTimeScale(kPreviewScale);
    figure->play("stand", true);
    figure->setPosition(preview->contentSize().width / 2, 0);
    preview->addChild(std::move(figure));
  } else if (Director::instance().paths().exists("images/heros/" + skin + ".png")) {
    auto portrait = std::make_unique<ImageView>("images/heros/" + skin + ".png");
    portrait->setAnchor({0.5f, 0});
    portrait->setPosition(preview->contentSize().width / 2, 0);
    preview->addChild(std::move(portrait));
  }
}

void HeroSkinView::select(size_t position) {
  // Positions past the end and filler cards are refused, so selectIdx_ keeps its last valid value.
  if (position >= list_.size() || list_[position].sort == kFiller) return;
  widget<Text>("lblDesc")->setText(list_[position].name);
  selectIdx_ = static_cast<int>(position);
  // The selection mark belongs to the cards, so they are redrawn to move it from the old card to
  // the new one.
  widget<TableView>("tvSkins")->reload();
  showUseButton();
}

// True for an owned hero when the selected look differs from the worn one and is either the
// default or an owned skin. With look 0 worn, selecting 0 gives false and selecting an owned skin
// 2 gives true.
bool HeroSkinView::canWear() const {
  const Hero* owned = role().getHeroByHeroId(heroId_);
  return owned && selectIdx_ != useIdx_ && (selectIdx_ == 0 || owned->ownsSkin(selectIdx_));
}

// Has to be called after each change of the selected or worn index, since the button does not
// follow them by itself.
void HeroSkinView::showUseButton() {
  auto* use = widget<Button>("btnUse");
  use->setEnabled(canWear());
  use->setDimmed(!canWear());
}

}  // namespace hm

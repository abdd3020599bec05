/*
 * Drives three sub-panels inside one area widget: the worn piece, a bag piece, and the refine
 * panel. Three shared pointers hold the state: `worn_` and `storage_` feed the two detail panels,
 * and a set `fm_` replaces both with the refine panel. The path runs from `show` through
 * `updateShow` to the drawing methods, while button taps send requests through the screen's
 * services. Refine replies come back as events, which redraw from the role's models. The tap
 * handlers are attached once, in construction, and read the pointers when tapped, so a later
 * `show` needs no new wiring.
 */
#include "app/views/inventory/EquipUpgradeView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/heroes/HerosView.h"
#include "app/views/inventory/MeltingView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm {

namespace {
constexpr Color kGain{0, 255, 0, 255};
constexpr Color kLoss{255, 0, 0, 255};
// Attribute ids 1 to 4 have a comparison row each, `pnlItem1` to `pnlItem4`; changes to higher ids
// are not shown there.
constexpr int kMainAttributes = 4;

// Attribute ids count from 1 and the text table from 0, so id 1 reads entry 0. An id of 0 must not
// get here: the cast would turn -1 into a huge index.
std::string attributeName(const TextTables& texts, int id) {
  return texts.entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ")[static_cast<size_t>(id - 1)]["str"]
      .text();
}
// A `type` of 2 in the attribute's table entry marks a value that is written with a percent sign.
bool isPercent(const TextTables& texts, int id) {
  return texts.entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ")[static_cast<size_t>(id - 1)]["type"]
             .toInt() == 2;
}
// Rounds to two decimals before the text is made: 0.256 becomes 25.6, then 26, then 0.26.
std::string shown(double value) {
  return Value(std::round(value * 100) / 100).text();
}
}  // namespace

EquipUpgradeView::EquipUpgradeView(HerosView& screen, Widget& area) : screen_(screen), area_(area) {
  wire();
  screen_.proxy().events().on<EquipStageUpSuccess>(
      listeners_, [this](const EquipStageUpSuccess& event) {
        // A reply that carries no `bOK` counts as a success, because the fallback is 1.
        refineReplied(event.retval["id"].toInt(), event.retval["bOK"].toInt(1) != 0);
      });
  screen_.equipProxy().events().on<MeltingGetInfoSuccess>(
      listeners_, [this](const MeltingGetInfoSuccess& event) {
        // The shared service: the hero screen hears the melting screen's results too.
        screen_.app().showModal<MeltingView>(
            {.proxy = screen_.app().createProxy<EquipProxy>(true), .data = event.info});
        requestClose();
      });
}

// The area belongs to the hero screen and outlives the panel, so it is only hidden here;
// `updateShow` makes it visible again for the next panel.
EquipUpgradeView::~EquipUpgradeView() {
  area_.setVisible(false);
}

void EquipUpgradeView::wire() {
  auto* worn = area_.find("pnlEquip");
  auto* bag = area_.find("pnlEquipStorage");
  auto* fm = area_.find("pnlFm");
  for (Widget* panel : {worn, bag, fm}) {
    screen_.onTap(*panel->find("btn_close"), [this] { requestClose(); });
  }
  // The handler captures `this` and not the piece, so it refines whatever `worn_` holds at the
  // moment of the tap; `openRefine` ignores an empty pointer.
  screen_.onTap(*worn->find("btnUpgradeEquip"), [this] { openRefine(worn_); });
  screen_.onTap(*worn->find("btnUnload"), [this, worn] {
    screen_.proxy().equip_unload(screen_.selectedHeroId(), slot_, worn->find("btnUnload"));
  });
  screen_.onTap(*bag->find("btnUpgrade"), [this] { openRefine(storage_); });
  // This only asks for the melting data. The melting screen opens, and this panel closes, when
  // `MeltingGetInfoSuccess` arrives at the listener set in the constructor.
  screen_.onTap(*bag->find("btnSell"), [this] { screen_.equipProxy().meltingInfo(); });
  // The bag piece's button wears it: it shares the worn piece's name, not its word.
  bag->find<Button>("btnUnload")->setTitle(screen_.texts().tip("EQUIP_WEAR"));
  screen_.onTap(*bag->find("btnUnload"), [this, bag] {
    if (storage_) {
      screen_.proxy().equip_change(screen_.selectedHeroId(), storage_->getId(),
                                   bag->find("btnUnload"));
    }
  });
  screen_.onTap(*fm->find("btnOk"), [this, fm] {
    if (fm_) screen_.proxy().equip_stage_up(fm_->getId(), fm->find("btnOk"));
  });
}

// `worn_` is looked up again on each call and becomes null for an empty slot or when no hero is
// selected. A null candidate leaves `storage_` and `fm_` as they were, so the call then only
// refreshes what is on show.
void EquipUpgradeView::show(int slot, std::shared_ptr<Equip> candidate) {
  slot_ = slot;
  const Equip* wornPiece = screen_.hero() ? screen_.hero()->getEquip(slot) : nullptr;
  worn_ = wornPiece ? screen_.role().getEquipById(wornPiece->getId()) : nullptr;
  if (candidate) (fm_ ? fm_ : storage_) = std::move(candidate);
  updateShow();
}

// Chooses the visible sub-panels from the three pointers. Refining wins over everything else;
// otherwise the worn and bag panels appear independently, each only when its piece exists.
void EquipUpgradeView::updateShow() {
  area_.setVisible(true);
  auto* worn = area_.find("pnlEquip");
  auto* bag = area_.find("pnlEquipStorage");
  auto* fm = area_.find("pnlFm");
  fm->setVisible(fm_ != nullptr);
  if (fm_) {
    worn->setVisible(false);
    bag->setVisible(false);
    showRefine();
    return;
  }
  worn->setVisible(worn_ != nullptr);
  if (worn_) showDetail(*worn, *worn_);
  // Hidden on every pass, since a previous comparison may have left it visible; `showComparison`
  // below turns it on again, so this line has to come first.
  worn->find("pnlDiff")->setVisible(false);
  // While a bag piece is compared, the worn panel loses its buttons and the bag panel's own
  // buttons act instead.
  for (const char* button : {"btn_close", "btnUnload"}) worn->find(button)->setVisible(!storage_);
  const auto& equipment = screen_.role().data().content->equipment();
  worn->find("btnUpgradeEquip")
      ->setVisible(!storage_ && worn_ && worn_->getStage() < equipment.maxStage(worn_->getClass()));
  bag->setVisible(storage_ != nullptr);
  if (storage_) {
    if (worn_) showComparison();
    showDetail(*bag, *storage_);
    bag->find("btnUpgrade")
        ->setVisible(storage_->getStage() < equipment.maxStage(storage_->getClass()));
  }
  // Once for the details drawn together, so that the guide moves on by one step.
  if (worn_ || storage_) screen_.app().announceGuideEvent("HERO_DETAIL_SHOW_EQUIPMENT_DETAIL");
}

namespace {
constexpr float kSuitGap = 4;
constexpr float kSuitPadding = 3;
constexpr float kSuitNameWidth = 104;
constexpr float kSuitLineSize = 12;
constexpr float kSuitLineSpacing = 1;
constexpr Color kSuitName{255, 196, 37, 255};
constexpr Color kSuitLineName{174, 174, 174, 255};
constexpr const char* kSuitCounts[] = {"(2/4)", "(3/4)", "(4/4)"};

// The piece's lines in two columns at the top of the scrolled window, and under them the
// suit's plate when it has one, its name beside its three lines; the window scrolls when they
// are more than it shows.
void showLines(Widget& panel, const std::vector<std::string>& lines,
               EquipUpgradeView::SuitPlate suitPlate) {
  // The plate arrives by value, so this function owns both texts until they are handed to the
  // panel. A null `lines` pointer means that the piece has no suit to show.
  std::unique_ptr<RichText>& suit = suitPlate.lines;
  auto* window = panel.find<ScrollView>("svLines");
  auto* left = panel.find<Text>("lblAttrs");
  auto* right = panel.find<Text>("lblAttrsMore");
  // An odd line goes to the left column: five lines split into three on the left and two on the
  // right.
  const size_t split = (lines.size() + 1) / 2;
  std::string first;
  std::string second;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& column = i < split ? first : second;
    if (!column.empty()) column += "\n";
    column += lines[i];
  }
  left->setText(first);
  right->setText(second);
  const float columns = std::max(left->measure().height, right->measure().height);
  auto* plate = panel.find<Widget>("pnlSuit");
  // The texts of the previous piece are still children of the plate and would lie under the new
  // ones.
  plate->removeAllChildren();
  plate->setVisible(suit != nullptr);
  const float width = window->contentSize().width;
  float plateHeight = 0;
  if (suit) {
    // Width and line spacing must be set before `measure`, because the wrapped height depends on
    // them.
    suit->setFixedWidth(width - kSuitNameWidth - 2 * kSuitPadding);
    suit->setLineSpacing(kSuitLineSpacing);
    plateHeight =
        std::max(suit->measure().height, suitPlate.name->measure().height) + 2 * kSuitPadding;
  }
  // The content is at least as tall as the window, so short text still starts at the top. With a
  // window of 100, columns of 60 and a plate of 18, the need is 60 + 4 + 18 = 82 and the height
  // stays 100.
  const float height =
      std::max(window->contentSize().height, columns + (suit ? kSuitGap + plateHeight : 0));
  window->setInnerSize({width, height});
  left->setPosition(left->position().x, height);
  right->setPosition(right->position().x, height);
  if (suit) {
    plate->setContentSize({width, plateHeight});
    // Positions grow upwards. In the same example the plate's lower edge is at 100 - 60 - 4 - 18 =
    // 18 and its top at 36, which leaves the gap of 4 below the columns that end at 40.
    plate->setPosition(0, height - columns - kSuitGap - plateHeight);
    suit->setPosition(kSuitNameWidth + kSuitPadding, plateHeight - kSuitPadding);
    suitPlate.name->setPosition(kSuitPadding, plateHeight - kSuitPadding);
    // Ownership passes to the plate here, so both texts have to be positioned before this.
    plate->addChild(std::move(suitPlate.name));
    plate->addChild(std::move(suit));
  }
  window->scrollToTop();
}
}  // namespace

// The suit's name and its bonus for two, three and four pieces worn, each lit once the hero
// wears that many: the bag piece is not counted, and a suit none of whose pieces is worn
// counts as one. Nothing for a piece of no suit, or of a suit without a row.
std::vector<AttributeLine> EquipUpgradeView::suitLines(const Equip& piece, const Hero& hero,
                                                       const GameData& data) {
  const int suit = piece.getSuit();
  const EquipSuitRow* row =
      suit > 0 && data.content ? data.content->equipment().suit(suit) : nullptr;
  if (!row) return {};
  int times = 1;
  for (const Hero::WornSuit& worn : hero.getEquipSuit()) {
    if (worn.id == suit) times = std::max(1, worn.times);
  }
  // The name always comes first; `suitPlate` relies on that when it takes `front()` as the name
  // and starts the counts at index 1.
  std::vector<AttributeLine> lines = {{.color = kSuitName, .str = row->desc}};
  const std::string* effects[] = {&row->effect1, &row->effect2, &row->effect3};
  // Effect `i` belongs to `i + 1` worn pieces, hence the test `i < times`. With three pieces worn,
  // effects 1 and 2 turn green and effect 3 stays unlit.
  for (int i = 1; i <= 3; ++i) {
    const std::vector<AttributeValue> bonus = parseAttributeValues(*effects[i - 1]);
    // An effect without a value gives no line, so there may be fewer than three; of an effect with
    // several values only the first is shown.
    if (bonus.empty()) continue;
    AttributeLine line{.idx = bonus.front().idx,
                       .val = shown(bonus.front().val),
                       .prefix = std::string(kSuitCounts[i - 1]) + " "};
    if (i < times) line.color = kGain;
    lines.push_back(std::move(line));
  }
  return lines;
}

EquipUpgradeView::SuitPlate EquipUpgradeView::suitPlate(const Equip& piece) const {
  const std::vector<AttributeLine> lines = suitLines(piece, *screen_.hero(), screen_.role().data());
  // The empty plate has null pointers, which `showLines` takes as the sign to hide the suit area.
  if (lines.empty()) return {};
  const TextStyle style{.font = "Arial-BoldMT", .size = kSuitLineSize, .color = Color::white()};
  SuitPlate plate{std::make_unique<RichText>(), std::make_unique<RichText>()};
  // The name stands on the left of the plate, the three counts to its right, in the colours of
  // attribute lines on a dark ground.
  plate.name->setDefaults(style);
  plate.name->setFixedWidth(kSuitNameWidth - kSuitPadding);
  plate.name->addText({.text = lines.front().str, .color = lines.front().color});
  plate.lines->setDefaults(style);
  const TextTables& texts = screen_.texts();
  for (size_t i = 1; i < lines.size(); ++i) {
    const AttributeLine& line = lines[i];
    if (i > 1) plate.lines->addBreak();
    plate.lines->addText({.text = line.prefix + attributeName(texts, line.idx) + "：",
                          .color = line.color ? line.color : kSuitLineName});
    // An unlit line has no colour of its own: its name falls back to grey above and its value to
    // the white of the default style. A lit line is green in both parts.
    plate.lines->addText(
        {.text = line.val + (isPercent(texts, line.idx) ? "%" : ""), .color = line.color});
  }
  // Anchored at the top left, because `showLines` places both texts by their upper edge.
  for (RichText* rich : {plate.name.get(), plate.lines.get()}) rich->setAnchor({0, 1});
  return plate;
}

// Name, level, picture, stars, the exclusive hero and every attribute line of a piece.
void EquipUpgradeView::showDetail(Widget& panel, const Equip& piece) {
  // The worn and bag panels use the same child names, so this one method fills either of them.
  const TextTables& texts = screen_.texts();
  auto* name = panel.find<Text>("lblName");
  name->setText(piece.getName() +
                (piece.getStage() > 0 ? "+" + std::to_string(piece.getStage()) : ""));
  name->setTextColor(Config::starColorOnPaper(piece.getClass()));
  panel.find<ImageView>("imgIcon")->setPicture("images/equip/" +
                                               std::to_string(piece.getBasicData().icon) + ".png");
  panel.find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(piece.getClass()));
  panel.find<Text>("lblLevel")->setText(std::to_string(piece.getLevel()));
  std::vector<std::string> lines;
  for (const AttributeValue& value : piece.getAttribute()) {
    lines.push_back(attributeName(texts, value.idx) + "：" + shown(value.val) +
                    (isPercent(texts, value.idx) ? "%" : ""));
  }
  // Enchant values follow the piece's own attributes and are told apart by the plus sign before
  // the number.
  for (const AttributeValue& value : piece.getEnchant()) {
    lines.push_back(attributeName(texts, value.idx) + "：+" + shown(value.val) +
                    (isPercent(texts, value.idx) ? "%" : ""));
  }
  if (const HeroRow* hero = piece.getBasicHero())
    lines.push_back(texts.msg("EQUIP_LIMIT") + hero->getName());
  showLines(panel, lines, suitPlate(piece));
  panel.find<Text>("lblPower")->setText(std::to_string(static_cast<int64_t>(piece.getPower())));
}

// Tries the bag piece on the model only, reads what changed, and puts the worn one back so
// that the hero's remembered attributes again match its real gear.
void EquipUpgradeView::showComparison() {
  Hero& hero = *screen_.hero();
  auto* worn = area_.find("pnlEquip");
  auto* diff = worn->find("pnlDiff");
  diff->setVisible(true);
  // The result is dropped on purpose: the call makes the current gear the baseline, so that the
  // next one reports only what the swap changes.
  hero.attributeDiffer();
  const int type = storage_->getSlot();
  hero.changeEquip(storage_->getId(), worn_->getId(), type);
  // Indexed by attribute id, with slot 0 unused. An id that is not reported stays 0 and gets the
  // "same" picture.
  double changes[kMainAttributes + 1] = {};
  for (const Hero::Change& change : hero.attributeDiffer()) {
    // Stopping here relies on the changes being listed in ascending id order, and it keeps larger
    // ids from writing past the array.
    if (change.idx > kMainAttributes) break;
    changes[change.idx] = Value(change.val).number();
  }
  // The same swap with the two ids exchanged. It must run before the method returns, or the model
  // would go on wearing the bag piece.
  hero.changeEquip(worn_->getId(), storage_->getId(), type);
  hero.attributeDiffer();
  for (int id = 1; id <= kMainAttributes; ++id) {
    auto* row = diff->find("pnlItem" + std::to_string(id));
    const double change = changes[id];
    auto* mark = row->find<ImageView>("imgDiff");
    auto* value = row->find<Text>("lblDiff");
    mark->setPicture(change > 0   ? "images/herosview/diff_up.png"
                     : change < 0 ? "images/herosview/diff_down.png"
                                  : "images/herosview/diff_same.png");
    // The sign is carried by the arrow and the colour: a change of -3.5 shows the down picture and
    // a red 3.5.
    value->setText(change == 0 ? "" : shown(std::abs(change)));
    value->setTextColor(change < 0 ? kLoss : kGain);
  }
}

// Ignores a missing piece, one of class 1 or below, and one already at its highest stage. Nothing
// in this class clears `fm_` again, so once refining starts the panel stays in that mode until it
// is closed.
void EquipUpgradeView::openRefine(const std::shared_ptr<Equip>& piece) {
  if (!piece) return;
  const auto& equipment = screen_.role().data().content->equipment();
  if (piece->getClass() <= 1 || piece->getStage() >= equipment.maxStage(piece->getClass())) return;
  fm_ = piece;
  updateShow();
}

void EquipUpgradeView::showRefine() {
  const TextTables& texts = screen_.texts();
  auto* fm = area_.find("pnlFm");
  const Equip& piece = *fm_;
  auto* name = fm->find<Text>("lblName");
  name->setText(piece.getName() +
                (piece.getStage() > 0 ? "+" + std::to_string(piece.getStage()) : ""));
  name->setTextColor(Config::starColorOnPaper(piece.getClass()));
  fm->find<ImageView>("imgIcon")->setPicture("images/equip/" +
                                             std::to_string(piece.getBasicData().icon) + ".png");
  fm->find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(piece.getClass()));
  fm->find<Text>("lblLevel")->setText(std::to_string(piece.getLevel()));
  fm->find<Text>("lblPower")->setText(std::to_string(static_cast<int64_t>(piece.getPower())));
  fm->find<Text>("lblStones")->setText(std::to_string(screen_.role().itemAmount(kRefineStone)));
  const auto& equipment = screen_.role().data().content->equipment();
  // The row for the coming stage holds its cost and chance: a piece at stage 2 looks up stage 3.
  // Null means there is no further stage, and then the costs read 0, the confirm button is hidden
  // and the arrows are left out.
  const EquipUpRow* next = equipment.refineStep(piece.getClass(), piece.getStage() + 1);
  fm->find<Text>("lblNeedStones")->setText(std::to_string(next ? next->req_item_number : 0));
  fm->find<Text>("lblGold")->setText(std::to_string(next ? next->req_gold : 0));
  fm->find<Text>("lblOdd")->setText(next ? texts.formatMsg("EQUIP_UP_ODD", {next->odd})
                                         : texts.msg("EQUIP_UP_MAX"));
  fm->find("btnOk")->setVisible(next != nullptr);
  const int stage = piece.getStage();
  std::string lines = texts.msg("EQUIP_STAGE_LEVEL") + "  +" + std::to_string(stage) +
                      (next ? "  →  +" + std::to_string(stage + 1) : "") + "\n";
  for (const AttributeValue& base : parseAttributeValues(piece.getBasicData().attribute)) {
    // Multiply first so that whole tenths stay whole.
    const auto at = [&](int s) { return std::ceil(base.val * (100 + 10 * s) / 100 - 1e-9); };
    const std::string unit = isPercent(texts, base.idx) ? "%" : "";
    lines += attributeName(texts, base.idx) + "  +" + shown(at(stage)) + unit +
             (next ? "  →  +" + shown(at(stage + 1)) + unit : "") + "\n";
  }
  fm->find<Text>("lblChanges")->setText(lines);
  screen_.app().announceGuideEvent("SHOW_EQUIP_UPGRADE_SUCCESS");
}

void EquipUpgradeView::refineReplied(int pieceId, bool ok) {
  // Takes the piece afresh from the role, so the redraw shows its stage after the reply. If the
  // role does not have that id, the piece already on the panel is kept.
  if (auto piece = screen_.role().getEquipById(pieceId)) fm_ = piece;
  if (!fm_) return;
  showRefine();
  auto* holder = area_.find("pnlFm");
  // Success or not, the stones are spent: the refine effect plays either way.
  HeroArt::playEffect(*holder, {.name = "xilian", .rig = "effects/burst", .clip = "animation"},
                      nullptr);
  if (!ok) {
    screen_.app().showTips(screen_.texts().msg("EQUIP_STAGE_FAIL"));
  } else {
    std::vector<FlyText> texts;
    // Asked only after a success, to list what the new stage changed on the piece; with no changes
    // no text flies.
    for (const AttributeValue& change : fm_->attributeDiffer()) {
      texts.push_back({.text = attributeName(screen_.texts(), change.idx) + ":" +
                               shown(change.val) +
                               (isPercent(screen_.texts(), change.idx) ? "%" : ""),
                       .color = kGain});
    }
    if (!texts.empty()) {
      screen_.app().showFlyText(texts, holder->toWorld({holder->contentSize().width / 2,
                                                        holder->contentSize().height / 2}));
    }
  }
  // Sent after a failed refine as well, so a guide step waiting for this event does not depend on
  // luck.
  screen_.app().announceGuideEvent("HERO_DETAIL_EQUIPMENT_STAGE_UP");
}

// Does nothing until a callback has been given through `onClose`; the panel does not hide or
// delete itself here.
void EquipUpgradeView::requestClose() {
  if (onClose_) onClose_();
}

}  // namespace hm

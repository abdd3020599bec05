/*
 * Parses a castle's condition text into clauses and uses them to filter the heroes of a troop
 * editor inherited from TroopView. update() stores the castle, the slot number and the parsed
 * clauses, then redraws and calls arrange(); listed() and slotLimit() answer from that stored
 * state. go() passes the finished line-up to the callback from Params and closes.
 */
#include "app/views/heroes/CastleTroopView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/challenge/CastleLook.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroRow.h"

namespace hm {

HM_REGISTER_SCREEN(CastleTroopView);

namespace {
constexpr float kIconStep = 40;

bool anyOf(const std::vector<int>& values, int wanted) {
  return std::find(values.begin(), values.end(), wanted) != values.end();
}
}  // namespace

// Splits on commas, then each clause into words: the first is the kind, the rest its values. A
// clause with the words 3, 1 and 2 becomes kind 3 (MainAttribute) with values {1, 2}. Clauses
// without words are dropped.
CastleConditionString CastleConditionString::parse(std::string_view text) {
  CastleConditionString out;
  for (const std::string& clause : split(text, ',')) {
    const std::vector<std::string> words = splitWords(clause);
    if (words.empty()) continue;
    Clause parsed{.kind = static_cast<int>(toInteger(words[0]))};
    for (size_t i = 1; i < words.size(); ++i) {
      parsed.values.push_back(static_cast<int>(toInteger(words[i])));
    }
    out.clauses.push_back(std::move(parsed));
  }
  return out;
}

// Every clause has to pass, but one match among the values satisfies an attribute or formation
// clause. With a cap of 30, level 30 passes and 31 fails. A clause without values or of an unknown
// kind restricts nothing, while a hero without a table row fails whatever needs that row.
bool CastleConditionString::admits(const Hero& hero) const {
  const HeroRow* row = hero.getBasicData();
  for (const Clause& clause : clauses) {
    if (clause.values.empty()) continue;
    switch (static_cast<Kind>(clause.kind)) {
      case Kind::MaxLevel:
        if (hero.getLevel() > clause.values.front()) return false;
        break;
      case Kind::Gender:
        if (!row || row->getGender() != clause.values.front()) return false;
        break;
      case Kind::MainAttribute:
        if (!row || !anyOf(clause.values, row->getType())) return false;
        break;
      case Kind::FormationRow:
        if (!row || !anyOf(clause.values, row->getCatalog())) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

int CastleConditionString::levelCap() const {
  int cap = 0;
  for (const Clause& clause : clauses) {
    if (clause.kind == static_cast<int>(Kind::MaxLevel) && !clause.values.empty()) {
      cap = clause.values.front();
    }
  }
  return cap;
}

void CastleTroopView::onCreate() {
  createUILayer("heroes/castleTroopView");
  wireLineUp();
  onTap("btnGo", [this] { go(); });
  onTap("btnClose", [this] { close(); });
}

void CastleTroopView::onModalClose() {
  if (proxy_) proxy_->events().dispatch(TroopViewClose{});
}

// Opened this way there is no proxy and no callback, so go() merely closes.
void CastleTroopView::update(const Value& data) {
  update(Params{.castle = data["castle"]});
}

void CastleTroopView::update(const Params& params) {
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
  }
  func_ = params.func;
  castle_ = params.castle;
  // Clamped so that slotLimit() stays within 1 and kSlots whatever the record says. It and
  // condition_ must be set before arrange(), because the overrides read them.
  number_ = std::clamp(castle_["number"].toInt(kSlots), 1, kSlots);
  condition_ = CastleConditionString::parse(castle_["condition"].text());
  widget<Text>("lblNumber")->setText(std::to_string(number_));
  widget<Text>("lblLevel")->setText(std::to_string(condition_.levelCap()));
  showIcons();
  startCheering();
  role().removeHeroTroop();
  arrange();
}

bool CastleTroopView::listed(const Hero& hero) const {
  return condition_.admits(hero);
}

void CastleTroopView::showIcons() {
  auto* row = widget("pnlIcon");
  row->removeAllChildren();
  float x = 0;
  for (const auto& clause : condition_.clauses) {
    for (int value : clause.values) {
      const std::string picture = CastleLook::iconPicture(clause.kind, value);
      // A value without a picture takes no room, since x advances only after an icon is added:
      // centres fall at 20, 60, 100.
      if (picture.empty()) continue;
      auto icon = std::make_unique<ImageView>(picture);
      icon->setContentSize({34, 34});
      icon->setStretch(true);
      icon->setPosition(x + kIconStep / 2, row->contentSize().height / 2);
      row->addChild(std::move(icon));
      x += kIconStep;
    }
  }
}

void CastleTroopView::go() {
  const TroopString troop = current();
  if (troop.empty()) {
    app().showTips(texts().msg("TROOP_IS_NULL"));
    return;
  }
  // The callback gets a reference to this view, so it runs before close().
  if (func_) func_(*this, troop, castle_);
  close();
}

}  // namespace hm

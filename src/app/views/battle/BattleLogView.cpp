/*
 * Lists recorded fights in a table and replays the one whose button is tapped. onCreate builds the
 * table, so it has to run before update, which keeps the service, copies the list into rows_ and
 * reloads. Drawing goes through fillRow, which reads rows_ by index. A tap runs watch, which only
 * asks the service for the record; the answer comes back later as a GetLogResultSuccess notice,
 * and replay then turns it into start data and enters the battle scene.
 */
#include "app/views/battle/BattleLogView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ProxyBase.h"
#include "app/models/Role.h"
#include "app/proxys/battle/BattleLogSource.h"
#include "app/views/battle/BattleLootIcons.h"
#include "app/views/battle/BattleRewardIcons.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/battleView.h"
#include "app/views/common/Portraits.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(BattleLogView);

namespace {

constexpr Color kWon{255, 226, 120, 255};
constexpr Color kLost{200, 200, 210, 255};
constexpr Color kUp{89, 248, 46, 255};
constexpr Color kDown{242, 53, 15, 255};
constexpr float kLootStart = 30;
constexpr float kLootGap = 60;

}  // namespace

void BattleLogView::onCreate() {
  createUILayer("battle/battleLogView");
  onTap("btnClose", [this] { close(); });
  list_ = widget<TableView>("svList");
  TemplateCell::useTemplate(
      *list_, "pnlTemplate",
      {.count = [this] { return rows_.size(); },
       .wire =
           [this](Widget& row, TableCell& cell) {
             // The index is asked of the cell at the moment of the tap instead of being captured
             // here, so the handler stays right when the cell has been given another row.
             row.find<Widget>("btn_look")->onTap([this, at = &cell] { watch(at->index()); });
           },
       .fill = [this](Widget& row, size_t index) { fillRow(row, index); }});
}

void BattleLogView::update(const Params& params) {
  // Only the first service is taken, so the listener is registered once however often update runs.
  // Later calls still replace the parameters and the rows.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    // source_ is a plain pointer into the object that proxy_ owns, so it is valid only while
    // proxy_ is held. It is null when the service offers no log source; then nothing is listened
    // to and watch does nothing.
    source_ = dynamic_cast<BattleLogSource*>(proxy_.get());
    hold(proxy_);
    if (source_) {
      listen(*proxy_, [this](const GetLogResultSuccess& result) { replay(result.retval); });
    }
  }
  // replay reads type and catalog from here when the record arrives, long after this call has
  // ended.
  params_ = params;
  rows_.clear();
  for (const Value& row : params.data["list"].items()) rows_.push_back(row);
  // The reload comes last because the count and fill callbacks read rows_.
  list_->reload(false);
}

void BattleLogView::fillRow(Widget& row, size_t index) {
  if (index >= rows_.size()) return;
  const Value& entry = rows_[index];
  const bool won = entry["type"].toInt() == 1;
  // A row that tells what it gave shows that instead of the score change.
  const bool hasReward = entry.has("reward");
  row.find<Widget>("img_ladder")->setVisible(!hasReward);
  auto* data = row.find<Text>("lblData");
  data->setVisible(!hasReward);
  Widget* loot = row.find<Widget>("pnlLoot");
  // The row may have shown another fight before, so its old icons go first; without this they
  // would pile up under the new ones.
  loot->removeAllChildren();
  // An entry with an empty reward text shows neither loot nor score, since the score was hidden by
  // the mere presence of the field.
  if (hasReward && !entry["reward"].text().empty()) {
    auto* templ = optionalWidget<Widget>("imgItem");
    const std::vector<LootIcon> icons = rewardIcons(role().data(), entry["reward"].text(), won);
    if (templ) {
      for (size_t i = 0; i < icons.size(); ++i) {
        std::unique_ptr<Widget> icon = templ->cloneWidget();
        icon->clearLayoutParams();
        icon->setVisible(true);
        // The step is the icon's width plus the gap: icons 80 wide stand at x 30, 170 and 310.
        const float step = icon->contentSize().width + kLootGap;
        icon->setPosition(
            {kLootStart + step * static_cast<float>(i), loot->contentSize().height / 2});
        loot->addChild(std::move(icon));
        // The pointer was moved into the panel and is empty now, so the icon is reached again as
        // the panel's last child.
        Widget* placed = static_cast<Widget*>(loot->children().back().get());
        auto* picture = placed->find<ImageView>("imgIcon");
        // An entry without a picture keeps the one the template came with.
        if (!icons[i].picture.empty()) picture->setPicture(icons[i].picture);
        placed->find<ImageView>("frame")->setPicture(
            BattleLootIcons::framePicture(icons[i].quality));
        auto* amount = placed->find<Text>("lblAmount");
        amount->setText(icons[i].amount);
        amount->setTextColor(icons[i].amountColour);
        amount->setOutline(Color::black(), 1);
      }
    }
  }
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {entry["level"].toInt()}));
  row.find<Text>("lblName")->setText(entry["d_name"].text());
  row.find<Text>("lblDesc")->setText(entry["stamp"].text());
  const int64_t change = entry["data"].integer();
  // Only the size of the change is written; colour and arrow tell the direction, and they follow
  // the result, not the sign. A lost fight with -15 reads "15" in red beside a turned arrow.
  data->setText(std::to_string(change < 0 ? -change : change));
  data->setTextColor(won ? kUp : kDown);
  auto* ladder = row.find<ImageView>("img_ladder");
  // One arrow picture serves both ways. The angle is set for a win too, because a reused row may
  // still be turned from a loss.
  ladder->setRotation(won ? 0 : 180);
  ladder->setColor(won ? kUp : kDown);
  row.find<ImageView>("imgIcon")->setPicture(Portraits::head(role().data(), entry["head"].toInt()));
  row.find<ImageView>("imgFrame")
      ->setPicture(Portraits::frame(role().data(), entry["frame"].toInt()));
  auto* result = row.find<Text>("lblResult");
  result->setText(texts().tip(won ? "BATTLE_LOG_WIN" : "BATTLE_LOG_LOSE"));
  result->setTextColor(won ? kWon : kLost);
  row.find<ImageView>("img_win")->setColor(won ? Color{120, 200, 90, 255}
                                               : Color{150, 140, 150, 255});
}

void BattleLogView::watch(size_t index) {
  // The bounds check covers a tap on a cell whose row is no longer in the list.
  if (!source_ || index >= rows_.size()) return;
  source_->getLogResult(rows_[index]["id"].integer());
}

// Works from its arguments alone, so it can be called without a view. The first part of the pair
// is the scene to return to, the second the start data, marked isLog in every case. The catalog is
// used for Rob only and may be absent there too.
std::optional<std::pair<std::string, Value>> BattleLogView::replayOf(BattleType type,
                                                                     const Value& fight,
                                                                     std::optional<int> catalog) {
  switch (type) {
    case BattleType::Arena:
      return std::pair{std::string("mainView"),
                       BattleStartData::make(type, fight).with("isLog", true).value()};
    case BattleType::Rob: {
      BattleStartData data = BattleStartData::make(type, fight).with("isLog", true);
      // with changes data in place, so its result can be dropped here.
      if (catalog) data.with("catalog", *catalog);
      return std::pair{std::string("MapView"), data.value()};
    }
    case BattleType::Hall:
      return std::pair{std::string("mainView"),
                       BattleStartData::make(type, fight)
                           .with("isLog", true)
                           .with("window_list", Value::list({Value{{"window", "HallView"}}}))
                           .value()};
    default:
      return std::nullopt;
  }
}

void BattleLogView::replay(const Value& fight) {
  const auto start = replayOf(params_.type, fight, params_.catalog);
  // A type without a log ends here, before the scene changes, so the player stays on the list.
  if (!start) return;
  // From here on only the local start data and the new battle are used, nothing of this view,
  // which the scene change takes off the screen.
  auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
  battle->start(start->first, BattleStartData(start->second));
}

}  // namespace hm

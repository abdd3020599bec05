/*
 * Moves the robbery reports waiting on the role into this view and lists them. The update appends
 * them to entries_, empties the role's list and reloads the table, whose rows read entries_ by
 * index. Filling a row first removes the loot of its previous fill, so the same row can be used
 * again for another report.
 */
#include "app/views/social/RobResultLogView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(RobResultLogView);

namespace {
constexpr Color kWon{255, 196, 37, 255};
constexpr Color kLost{242, 53, 15, 255};
constexpr Color kGained{89, 248, 46, 255};
constexpr int kWin = 1;
constexpr float kLootStart = 15;
constexpr float kLootGap = 50;
}  // namespace

void RobResultLogView::onCreate() {
  createUILayer("social/robResultLogView");
  onTap("btnClose", [this] { close(); });
  table_ = SocialRows::bind(
      *this, "svItems", "templatePanel", [this] { return entries_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

// Taken from the role and emptied there: a second opening shows nothing again.
void RobResultLogView::update(const Value& /*data*/) {
  // Copied over before the role's list is emptied below. They are appended, so a second update on
  // the same view keeps the rows already shown.
  for (const Value& entry : role().attached("rob_log_show").items()) entries_.push(entry);
  role().attach("rob_log_show", Value::list());
  table_->reload(false);
}

void RobResultLogView::fillRow(Widget& row, size_t index) {
  const Value& entry = entries_[index];
  // Type 1 is a win, and any other value is shown as a loss.
  const bool won = entry["type"].integer() == kWin;
  row.find<Text>("lblName")->setText(entry["d_name"].text());
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {entry["level"].toInt()}));
  row.find<Text>("lblStamp")->setText(entry["stamp"].text());
  SocialRows::showPortrait(role().data(), row, entry["head"].toInt(), entry["frame"].toInt());
  auto* result = row.find<Text>("lblWin");
  result->setText(texts().msg(won ? "WIN" : "LOSE"));
  result->setTextColor(won ? kWon : kLost);

  Widget* loot = row.find<Widget>("pnlLoot");
  auto* item = loot->find<Widget>("imgItem");
  // The template stays in the panel, hidden, as the source of the clones and of their height and
  // width.
  item->setVisible(false);
  // Copies are numbered from 0 without gaps, so the first missing name ends the search. Otherwise
  // a row that had three items and now gets one would still show two old ones.
  for (size_t i = 0;; ++i) {
    Node* copy = loot->child("loot" + std::to_string(i));
    if (!copy) break;
    copy->removeFromParent();
  }
  float x = kLootStart;
  size_t n = 0;
  for (const RewardEntry& reward : config().itemStrToList(entry["reward"].text())) {
    auto copy = item->cloneWidget();
    copy->setVisible(true);
    copy->clearLayoutParams();
    copy->setName("loot" + std::to_string(n++));
    copy->setPosition(x, item->position().y);
    // A template that is no image keeps its own look and still gets its amount.
    if (auto* picture = dynamic_cast<ImageView*>(copy.get())) {
      picture->setPicture(reward.urlSmall.empty() ? reward.url : reward.urlSmall);
    }
    if (auto* amount = copy->findOptional<Text>("lblAmount")) {
      amount->setText((won ? "+" : "-") + std::to_string(reward.amount));
      amount->setTextColor(won ? kGained : kLost);
    }
    // With an item 60 wide the copies start at 15, 125 and 235: each step is the width plus the
    // gap of 50.
    x += item->contentSize().width + kLootGap;
    loot->addChild(std::move(copy));
  }
}

}  // namespace hm

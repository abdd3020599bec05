/*
 * Lists the exchanges of the content table with the player's holdings, the cost and the used
 * count, and sends the chosen exchange to the server. used_ runs parallel to the content rows and
 * gives the table its length, so show() must fill it before rows are drawn. A touch goes to
 * exchange(), which either sends one exchange or opens the quantity picker; the picked number
 * returns as an ItemExchange event from the role. A success leads back to show(), which reads the
 * counts again.
 */
#include "app/views/activity/ActivityExchangeView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/activity/ActivityRows.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/inventory/ItemQuantityPopups.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityExchangeView);

namespace {
constexpr Color kEnough{89, 248, 46, 255};
constexpr Color kShort{255, 0, 0, 255};
constexpr float kReqGap = 4;

const std::vector<ActivityExchangeRow>& exchanges(const Role& role) {
  return role.data().content->activities().exchange();
}
}  // namespace

void ActivityExchangeView::onCreate() {
  createUILayer("activity/activityExchangeView");
  table_ = ActivityRows::bind(
      *this, "svItems", [this] { return used_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

void ActivityExchangeView::update(const ActivityConfig& row) {
  ActivityViewBase::update(row);
  fillHeader(row, DateLine::Countdown);
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  listen(proxy_, [this](const ExchangeSuccess&) { show(false); });
  listen(role(), [this](const ItemExchange& e) {
    // Only the number is taken from the event; the exchange's id comes from picking_, where 0
    // means that no picked number is awaited.
    if (picking_ != 0) proxy_->activity_exchange(picking_, static_cast<int>(e.number));
    picking_ = 0;
  });
  show(true);
}

void ActivityExchangeView::show(bool toTop) {
  const Value* record =
      role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::Exchange));
  const auto counts = splitWords(record ? (*record)["data"].text() : std::string());
  // Sized from the content rows, not from the record: with five rows and counts for two, the last
  // three stay 0, and counts beyond the rows are ignored.
  used_.assign(exchanges(role()).size(), 0);
  for (size_t i = 0; i < used_.size() && i < counts.size(); ++i) {
    used_[i] = toInteger(counts[i], 0);
  }
  table_->reload(!toTop);
}

int64_t ActivityExchangeView::used(size_t index) const {
  return index < used_.size() ? used_[index] : 0;
}

// Only the first item of a cost counts, here and in owned(). An empty cost gives 0, which the
// callers treat as not exchangeable.
int64_t ActivityExchangeView::price(const std::vector<RewardEntry>& cost) {
  return cost.empty() ? 0 : cost.front().amount;
}

int64_t ActivityExchangeView::owned(const ActivityExchangeRow& row) const {
  const auto cost = config().itemStrToList(row.sell);
  return cost.empty() ? 0 : role().itemAmount(cost.front().itemId);
}

void ActivityExchangeView::fillRow(Widget& row, size_t index) {
  const ActivityExchangeRow& offer = exchanges(role())[index];
  auto cost = config().itemStrToList(offer.sell);
  auto reward = config().itemStrToList(offer.reward);
  if (!cost.empty()) ItemIcon::bind(*this, *row.find<ImageView>("imgItem1"), cost.front());
  if (!reward.empty()) ItemIcon::bind(*this, *row.find<ImageView>("imgItem2"), reward.front());
  const int64_t have = owned(offer);
  const int64_t each = price(cost);
  // Without the test for a positive price, a row with no readable cost would compare 0 with 0 and
  // count as affordable.
  const bool enough = each > 0 && have >= each;
  // The row's own label, not the one inside the cost's icon.
  auto* amount = dynamic_cast<Text*>(row.child("lblAmount"));
  amount->setText(std::to_string(have));
  amount->setTextColor(enough ? kEnough : kShort);
  // The cost follows the owned amount, however many digits that has.
  auto* req = row.find<Text>("lblReq");
  req->setText("/ " + std::to_string(each));
  req->setPosition(amount->position().x + amount->measure().width + kReqGap, req->position().y);
  row.find<Text>("lblTimes")
      ->setText(std::to_string(used(index)) + "/" + std::to_string(offer.max_times));
  auto* get = row.find<Button>("btnGet");
  const bool open = enough && used(index) < offer.max_times;
  get->setEnabled(open);
  get->setDimmed(!open);
  get->onTap([this, index] { this->exchange(index); });
}

void ActivityExchangeView::exchange(size_t index) {
  const auto& rows = exchanges(role());
  if (index >= rows.size()) return;
  const ActivityExchangeRow& row = rows[index];
  const int64_t each = price(config().itemStrToList(row.sell));
  // Keeps a price of 0 out of the division below.
  if (each <= 0) return;
  // Holding 35 at a price of 10 gives 3, which exchanges once at the touch; holding 40 gives 4 and
  // opens the picker.
  int64_t times = owned(row) / each;
  if (times <= kPickerAbove) {
    proxy_->activity_exchange(row.id, 1);
    return;
  }
  picking_ = row.id;
  // The picker offers no more than the limit leaves: 12 affordable, with a limit of 10 and 4 used,
  // gives 6.
  times = std::min(times, row.max_times - used(index));
  auto reward = config().itemStrToList(row.reward);
  ItemQuantityPopup::Params params{.max = times};
  if (!reward.empty()) {
    params.itemId = reward.front().itemId;
    params.name = reward.front().namePure;
    params.quality = reward.front().quality;
  }
  app().showModal<ItemChangeView>(std::move(params));
}

}  // namespace hm

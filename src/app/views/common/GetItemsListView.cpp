/*
 * Shows gains one at a time from the queue `remaining_`. Each icon's fade-in ends in
 * `fadeOutCompleted`, which moves on to the next slot until the page is full or the queue is
 * empty; the button calls `turnPage`, which feeds what is left back through `update`. `page_` goes
 * up with every `update`, so a next-frame or fade-in callback of an earlier page sees a different
 * number and does nothing.
 */
#include "app/views/common/GetItemsListView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/common/GetHeroView.h"
#include "app/views/common/ItemIcon.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"

namespace hm {

HM_REGISTER_SCREEN(GetItemsListView);

namespace {
constexpr double kFadeSeconds = 0.3;
constexpr const char* kFlashPicture = "images/popup/item_flash.png";
constexpr int kFlashZ = 10;
constexpr float kAmountOutline = 1;
}  // namespace

void GetItemsListView::onCreate() {
  createUILayer("popup/getItemsListView");
  onTap("btnClose", [this] { turnPage(); });
}

void GetItemsListView::onModalClose() {
  app().announceGuideEvent("GET_ITEM_VIEW_CLOSE");
}

void GetItemsListView::update(const Value& result) {
  update(Params{.items = GainedItemEntry::listOf(result)});
}

void GetItemsListView::update(const Params& params) {
  if (params.goon) {
    for (ImageView* icon : icons_) icon->removeFromParent();
    icons_.clear();
  }
  ++page_;
  remaining_.assign(params.items.begin(), params.items.end());
  if (remaining_.empty()) return;
  // The number of slots is fixed when the page starts: six gains make a page of four and then one
  // of two.
  pageLength_ = std::min<int>(static_cast<int>(remaining_.size()), kPageLength);
  index_ = 1;
  nextFrame([this, page = page_] {
    if (page == page_) addItem();
  });
}

void GetItemsListView::addItem() {
  if (remaining_.empty()) return;
  GainedItemEntry& next = remaining_.front();
  if (next.heroId != 0 && !next.heroShown) {
    // Marked before the reveal opens: the entry stays at the front, and the `addItem` called from
    // the OK button must find it marked to go on to its icon instead of revealing the hero again.
    next.heroShown = true;
    app().showModal<GetHeroView>({.id = next.heroId, .func = [this](GetHeroView&) { addItem(); }},
                                 {.opacity = kNoBackdrop});
    return;
  }
  showIcon(next);
  remaining_.pop_front();
}

void GetItemsListView::showIcon(const GainedItemEntry& entry) {
  auto* panel = widget<Panel>("itemsPanel");
  auto clone = widget<ImageView>("imgItem")->cloneWidget();
  auto* icon = static_cast<ImageView*>(panel->addChild(std::move(clone)));
  // Icons stand at equal gaps: a full page puts them at 141, 282, 423 and 564, two gains at 235
  // and 470.
  const Vec2 at{kPageWidth * static_cast<float>(index_) / static_cast<float>(pageLength_ + 1),
                kIconsAt};
  icon->clearLayoutParams();
  icon->setPosition(at);
  icon->setVisible(true);
  icon->setPicture(entry.url);
  if (auto* frame = icon->findOptional<ImageView>("frame")) {
    frame->setPicture(ItemIcon::framePicture(entry.quality));
  }
  if (auto* amount = icon->findOptional<Text>("lblAmount")) {
    amount->setOutline(Color::black(), kAmountOutline);
    amount->setText(entry.stage > 0 ? "+" + std::to_string(entry.stage)
                                    : std::to_string(entry.amount));
  }
  if (auto* name = icon->findOptional<Text>("lblName")) name->setText(entry.name);
  icons_.push_back(icon);

  icon->setOpacity(0);
  // An icon of a page the player turned past does not carry on filling the next one.
  icon->runAction(sequence(fadeIn(kFadeSeconds), call([this, page = page_] {
                             if (page == page_) fadeOutCompleted();
                           })));
  auto* flash = panel->add<ImageView>(kFlashPicture);
  flash->setPosition(at);
  flash->setLocalZ(kFlashZ);
  flash->setScale(0.4f);
  flash->runAction(sequence(spawn(scaleTo(0.35, 1.4f), fadeOut(0.35)), removeSelf()));

  // The handlers own copies of the text and picture, because `addItem` pops the entry as soon as
  // this method returns.
  holdToShow(
      *icon,
      [this, icon, desc = entry.desc, picture = entry.url] {
        FloatDetailView::show(app(), {.sender = icon, .text = desc, .picture = picture});
      },
      [this] { FloatDetailView::closeCurrent(app()); });
}

void GetItemsListView::fadeOutCompleted() {
  if (remaining_.empty() || index_ >= kPageLength) return;
  // Advanced first, since `showIcon` places the icon by `index_`.
  ++index_;
  addItem();
}

void GetItemsListView::turnPage() {
  if (remaining_.empty()) return close();
  // Turning early drops nothing: gains not yet shown start the next page.
  update(Params{.items = {remaining_.begin(), remaining_.end()}, .goon = true});
}

}  // namespace hm

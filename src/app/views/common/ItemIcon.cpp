/*
 * Brings four kinds of source data down to one picture path, quality, amount and name, which
 * `fill` puts on the widget and its children. The overloads differ in where the path comes from
 * and in how they treat the amount; `fill` also attaches the hold handlers that open and close the
 * tooltip.
 */
#include "app/views/common/ItemIcon.h"

#include <array>

#include "app/frame/ViewBase.h"
#include "app/models/GainedItemEntry.h"
#include "app/models/RewardEntry.h"
#include "app/views/common/FloatDetailView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"
#include "tables/content/ItemTable.h"
#include "tables/content/QuestTables.h"

namespace hm {

namespace {
constexpr float kAmountOutline = 1;
}

std::string ItemIcon::framePicture(int quality) {
  static constexpr std::array<const char*, 6> kFrames{"white",  "green",  "blue",
                                                      "purple", "orange", "red"};
  // Quality 1 gives index 0, white, and 4 gives purple; anything outside 1 to 6 falls back to
  // white.
  const size_t index = quality >= 1 && quality <= 6 ? static_cast<size_t>(quality - 1) : 0;
  return std::string("images/ui/frame_") + kFrames[index] + ".png";
}

void ItemIcon::bind(ViewBase& parent, ImageView& icon, const ItemRow& row, int64_t amount) {
  fill(parent, icon, "images/items/" + std::to_string(row.icon) + ".png", row.class_, amount,
       row.name);
}

void ItemIcon::bind(ViewBase& parent, ImageView& icon, const MissionRow& row, int64_t amount) {
  fill(parent, icon, "quest/" + row.icon + ".png", row.class_, amount, row.name);
}

void ItemIcon::bind(ViewBase& parent, ImageView& icon, RewardEntry& entry, int64_t amount) {
  if (entry.amount > 0) amount = entry.amount;
  entry.name = entry.namePure;
  fill(parent, icon, entry.url, entry.quality, amount, entry.name);
}

void ItemIcon::bind(ViewBase& parent, ImageView& icon, const GainedItemEntry& gain) {
  fill(parent, icon, gain.url, gain.quality, gain.amount, gain.name);
  // Runs after `fill`, so that the stage replaces any amount written there.
  if (auto* label = icon.findOptional<Text>("lblAmount"); label && gain.stage > 0) {
    label->setText("+" + std::to_string(gain.stage));
  }
}

void ItemIcon::fill(ViewBase& parent, ImageView& icon, const std::string& picture, int quality,
                    int64_t amount, std::string name) {
  // An empty picture or an amount of 0 or less leaves that part of the widget as it stands.
  if (!picture.empty()) icon.setPicture(picture);
  if (auto* frame = icon.findOptional<ImageView>("frame")) frame->setPicture(framePicture(quality));
  if (auto* label = icon.findOptional<Text>("lblAmount"); label && amount > 0) {
    label->setOutline(Color::black(), kAmountOutline);
    label->setText(std::to_string(amount));
  }
  AppBase& app = parent.app();
  // The handlers run after this call, so they own the name; the app and the icon are held by
  // reference and must still exist when a finger lands.
  holdToShow(
      icon,
      [&app, &icon, name = std::move(name)] {
        FloatDetailView::show(app, {.sender = &icon, .text = name});
      },
      [&app] { FloatDetailView::closeCurrent(app); });
}

}  // namespace hm

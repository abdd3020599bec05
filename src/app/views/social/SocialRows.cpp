/*
 * Helpers shared by the social screens: they connect a table to a template row and fill in
 * portraits, guilds, missions, badges and tabs. In bind() the template is hidden inside its table,
 * each new cell receives a copy of it, and the caller's fill function gets that copy with the
 * row's index. The helpers keep no state of their own; content tables and texts are passed in, and
 * portraits and member caps allow for content that is not loaded.
 */
#include "app/views/social/SocialRows.h"

#include <algorithm>
#include <cctype>

#include "app/frame/TextTables.h"
#include "app/frame/ViewBase.h"
#include "app/models/GameData.h"
#include "app/proxys/social/GuildRecord.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/Portraits.h"
#include "app/views/common/TemplateCell.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"
#include "tables/content/QuestTables.h"

namespace hm {

namespace {
constexpr Color kTabSelected{66, 39, 28, 255};
constexpr Color kTabPlain{255, 196, 37, 255};
constexpr float kBadgeInset = 15;
}  // namespace

void SocialRows::copyInto(const Widget& row, TableCell& cell) {
  auto copy = TemplateCell::copyOf(row);
  // The table's fill step finds the copy by this name, so the two must stay the same.
  copy->setName("row");
  cell.addChild(std::move(copy));
}

void SocialRows::showGuild(const GameData& data, Widget& row, const GuildListRow& guild,
                           int64_t iconCount) {
  row.find<Text>("lblName")->setText(guild.guildName);
  row.find<Text>("lblActive")->setText(guild.notice1);
  row.find<Text>("lblDesc")->setText(guild.chairmanName);
  row.find<ImageView>("imgIcon")->setPicture(guildIcon(guild.icon, iconCount));
  // Twelve members under a cap of 30 read "12/30"; without content tables the cap is 0.
  row.find<Text>("lblNumber")
      ->setText(std::to_string(guild.number) + "/" + std::to_string(memberCap(data, guild.talent)));
}

// The dot is found by its name on the button, which makes repeated calls harmless: showing twice
// adds no second dot, and hiding without one does nothing.
void SocialRows::setBadge(Button& button, bool show) {
  Node* badge = button.child(kBadgeName);
  if (show && !badge) {
    auto* image = button.add<ImageView>();
    image->setName(kBadgeName);
    image->setPicture("images/ui/badge_dot.png");
    image->setAnchor({0.5f, 0.5f});
    // The dot's centre sits 15 in from the right and top edges: on a button of 120 by 50 that is
    // (105, 35).
    image->setPosition(button.contentSize().width - kBadgeInset,
                       button.contentSize().height - kBadgeInset);
  } else if (!show && badge) {
    badge->removeFromParent();
  }
}

TableView* SocialRows::bind(ViewBase& view, std::string_view tableName,
                            std::string_view templateName, std::function<size_t()> count,
                            std::function<void(Widget& row, size_t index)> fill) {
  // The table is dereferenced at once, so the view must have a widget of that name.
  return bind(*view.widget<TableView>(tableName), templateName, std::move(count), std::move(fill));
}

TableView* SocialRows::bind(TableView& tableRef, std::string_view templateName,
                            std::function<size_t()> count,
                            std::function<void(Widget& row, size_t index)> fill) {
  TableView* table = &tableRef;
  auto* row = table->find<Widget>(templateName);
  // Without the template the table is returned with no new source, and count and fill are dropped.
  if (!row) return table;
  row->setVisible(false);
  const Size size = row->contentSize();
  // The callbacks outlive this call. The size is copied into them, but the template is held by
  // plain pointer, so it must stay in the table for as long as this source is in use.
  table->setSource({
      .count = std::move(count),
      .cellSize = [size](size_t) { return size; },
      .makeCell = [row](TableCell& cell) { copyInto(*row, cell); },
      .fillCell =
          [fill = std::move(fill)](TableCell& cell, size_t index) {
            if (auto* copy = cell.find<Widget>("row")) fill(*copy, index);
          },
  });
  return table;
}

void SocialRows::showPortrait(const GameData& data, Widget& row, int head, int frame,
                              std::string_view headName) {
  const ProfileTables* profile = data.content ? &data.content->profile() : nullptr;
  // The picture changes only if the tables know the id. Otherwise the one from the layout or an
  // earlier fill stays.
  if (auto* icon = row.findOptional<ImageView>(headName); icon && profile && profile->head(head)) {
    icon->setPicture(Portraits::head(data, head));
  }
  if (auto* picture = row.findOptional<ImageView>("imgFrame");
      picture && profile && profile->frame(frame)) {
    picture->setPicture(Portraits::frame(data, frame));
  }
}

std::string SocialRows::guildIcon(int64_t icon, int64_t iconCount) {
  // Numbers outside 1 to iconCount fall back to icon 1: of 8 icons, both 0 and 9 give "1.png". A
  // count below 1 is taken as 1.
  if (icon < 1 || icon > std::max<int64_t>(iconCount, 1)) icon = 1;
  return "images/guild/icon/" + std::to_string(icon) + ".png";
}

int SocialRows::memberCap(const GameData& data, std::string_view talent) {
  if (!data.content) return 0;
  // The level is the first word of the talent text, so "3 120" means level 3. An empty text or a
  // word that is no number counts as level 0.
  const auto words = splitWords(talent);
  const int level = words.empty() ? 0 : static_cast<int>(toInteger(words[0], 0));
  return data.content->guild().memberCap(level);
}

std::string SocialRows::qualityFrame(int quality) {
  return ItemIcon::framePicture(quality);
}

std::string SocialRows::missionIcon(const std::string& icon) {
  // Only letters, digits and underscores may enter the path; an empty name or one such as "a/b"
  // gets the gold icon. The cast matters because isalnum is undefined for negative char values.
  const bool plain = !icon.empty() && std::all_of(icon.begin(), icon.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
  return "images/social/mission/" + (plain ? icon : std::string("m_gold")) + ".png";
}

std::string SocialRows::missionRewardName(const TextTables& texts, const MissionRow& mission) {
  const Value& kinds = texts.entry(TextTable::Msg, "ASSOCIATION_REWARD");
  // Types count from 1 and the list from 0, so type 2 reads entry 1. Smaller types return an empty
  // name before the subtraction could turn into a huge index.
  if (mission.reward_type < 1) return {};
  return kinds[static_cast<size_t>(mission.reward_type - 1)][0].text();
}

std::string SocialRows::missionRewardText(const TextTables& texts, const MissionRow& mission) {
  return missionRewardName(texts, mission) + "x " + std::to_string(mission.reward) + "  " +
         texts.tip("PRESTIGE") + "x " + std::to_string(mission.prestige);
}

// Tabs are numbered from 1, so the prefix "tab" with a count of 3 covers tab1 to tab3. The labels
// are searched in the panel, not inside the tab, and a missing tab skips its label as well.
void SocialRows::markTabs(Widget& panel, std::string_view prefix, std::string_view labelPrefix,
                          int count, int selected) {
  for (int n = 1; n <= count; ++n) {
    auto* tab = panel.findOptional<Widget>(std::string(prefix) + std::to_string(n));
    if (!tab) continue;
    // A tab need not be a button; other widgets show the choice through their mark and label
    // alone.
    if (auto* button = dynamic_cast<Button*>(tab)) button->setSelected(n == selected);
    if (auto* mark = tab->findOptional<Widget>("imgSelect")) mark->setVisible(n == selected);
    if (auto* label = panel.findOptional<Text>(std::string(labelPrefix) + std::to_string(n))) {
      label->setTextColor(n == selected ? kTabSelected : kTabPlain);
    }
  }
}

}  // namespace hm

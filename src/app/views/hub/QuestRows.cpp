/*
 * Builds list rows by copying a hidden template and then filling the copies from data. setUp hands
 * the table its callbacks: one counts the rows, one makes an empty cell, one fills it. The show
 * functions are meant for the caller's fill step and find their widgets by name in the cell they
 * are given, so the template must carry those names. Nothing is stored here between calls; the row
 * data stays with the calling screen.
 */
#include "app/views/hub/QuestRows.h"

#include <algorithm>

#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/hub/MainQuestList.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

// Position k shows reward entry k. showRewards loops over two slots, so a third name here would
// need that bound changed too.
constexpr const char* kSlots[] = {"imgItem1", "imgItem2"};

}  // namespace

void QuestRows::setUp(TableView& list, std::function<size_t()> count,
                      std::function<void(TableCell&, size_t)> fill,
                      const std::function<void(size_t, const std::string&)>& touched) {
  // makeCell keeps this pointer and copies from it whenever the table wants another cell, so the
  // template is hidden rather than removed and has to outlive the table's use of it.
  auto* row = list.find<Widget>("templatePanel");
  row->setVisible(false);
  const Size rowSize = row->contentSize();
  list.setSource({
      .count = std::move(count),
      .cellSize = [rowSize](size_t) { return rowSize; },
      .makeCell =
          [row, touched](TableCell& cell) {
            auto copy = TemplateCell::copyOf(*row);
            // Cells are reused: the row reads its index when touched, not when made.
            // Each holder's button has a name of its own, which keys its title in the texts.
            struct Holder {
              const char* name;
              const char* button;
            };
            // Either holder may be absent from a template; the caller learns which one was touched
            // through the name.
            for (const Holder holder : {Holder{"btnGet", "Button"}, Holder{"btnGo", "goButton"}}) {
              if (auto* button = copy->findOptional<Widget>(holder.name)) {
                button->find<Widget>(holder.button)
                    ->onTap(
                        [touched, at = &cell, name = holder.name] { touched(at->index(), name); });
              }
            }
            cell.addChild(std::move(copy));
          },
      .fillCell = std::move(fill),
  });
}

std::string QuestRows::iconPicture(const std::string& icon) {
  return "images/quest/" + icon + ".png";
}

void QuestRows::showHeading(TableCell& row, const std::string& icon, const std::string& name,
                            const std::string& desc) {
  auto* image = row.find<ImageView>("imgIcon");
  const std::string picture = iconPicture(icon);
  if (Director::instance().paths().exists(picture)) image->setPicture(picture);
  image->find<ImageView>("frame")->setPicture(ItemIcon::framePicture(1));
  row.find<Text>("lblName")->setText(name);
  row.find<Text>("lblDesc")->setText(desc);
}

void QuestRows::showProgress(TableCell& row, int64_t count, int64_t goal) {
  row.find<ProgressBar>("par_bar")->setPercent(
      static_cast<float>(MainQuestList::percent(count, goal)));
  row.find<Text>("lblReq")->setText(progressText(count, goal));
}

// A goal of zero or less leaves the count as it is, so 4 and 0 give "4/0".
std::string QuestRows::progressText(int64_t count, int64_t goal) {
  // A step met several times over reads as met: four heroes for one asked show "1/1".
  const int64_t shown = goal > 0 ? std::min(count, goal) : count;
  return std::to_string(shown) + "/" + std::to_string(goal);
}

void QuestRows::showRewards(ViewBase& screen, TableCell& row, const std::string& rewards) {
  auto entries = screen.config().itemStrToList(rewards);
  for (size_t k = 0; k < 2; ++k) {
    auto* slot = row.find<ImageView>(kSlots[k]);
    // Visibility is set both ways, since a reused cell may still have a slot hidden by its
    // previous row.
    slot->setVisible(k < entries.size());
    if (k >= entries.size()) continue;
    // A reward whose picture is not drawn yet shows its frame and amount alone.
    if (!Director::instance().paths().exists(entries[k].url)) entries[k].url.clear();
    ItemIcon::bind(screen, *slot, entries[k]);
  }
}

void QuestRows::showLocks(TableCell& row, bool locked) {
  for (const char* name : kSlots) {
    row.find<Widget>(name)->find<Widget>("imgLock")->setVisible(locked);
  }
}

}  // namespace hm

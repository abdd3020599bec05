/*
 * Sorts the table's frames into groups and turns a tap into a save request or a close. The base
 * class sets the sequence: onCreate opens the layout and gathers the choices, then the first
 * update that brings a service subscribes and lays the list out through groups and makeMember.
 * Both read groups_, so it must be filled before that update. Its entries point at rows of the
 * content tables, which must outlive the picker.
 */
#include "app/views/profile/ChangeFrameView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/Widgets.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/common/Portraits.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ChangeFrameView);

namespace {
constexpr int kVipCondition = 1;  // a condition "1 v": VIP level v
}

void ChangeFrameView::onCreate() {
  openLayout("profile/changeFrameView");
  applyTexts(*activePanel());
  gather();
}

// The texts of this screen stand under its class's own name, which its screen name is not.
void ChangeFrameView::applyTexts(Node& node) {
  for (const auto& child : node.children()) {
    if (child->childCount() > 0) applyTexts(*child);
    if (const std::string* text = texts().uiText(kTextsKey, child->name())) {
      widgets::setFixedText(*child, *text);
    }
  }
}

void ChangeFrameView::listenForSuccess(RoleProxy& proxy) {
  listen(proxy, [this](const UpdateFrameSuccess&) { close(); });
}

// A VIP frame the player's level opens joins the open ones of the first group.
void ChangeFrameView::gather() {
  // The groups follow the config's frame_catalog even when there is no content; they are then
  // shown with titles and no members.
  groups_.assign(config().data()["frame_catalog"].size(), {});
  const auto& data = role().data();
  if (!data.content) return;
  for (const FrameRow& row : data.content->profile().frames()) {
    const std::vector<std::string> condition = splitWords(row.condition);
    // With the condition "1 5", a role at VIP 6 gets the frame in group 0 with ok set; at VIP 4 it
    // stays in its own catalog's group with ok unset.
    const bool open = row.catalog == FrameCatalog::Unlocked && condition.size() == 2 &&
                      toInteger(condition[0]) == kVipCondition &&
                      role().getVip() >= toInteger(condition[1]);
    // Catalogs count from 1 and groups from 0; a catalog of 0 would wrap to a huge index, which
    // the bounds check drops.
    const size_t group = open ? 0 : static_cast<size_t>(row.catalog) - 1;
    if (group < groups_.size()) groups_[group].push_back({&row, open});
  }
}

std::vector<ProfilePickerView::Group> ChangeFrameView::groups() const {
  std::vector<Group> out;
  const Value& catalogs = config().data()["frame_catalog"];
  for (size_t g = 0; g < groups_.size(); ++g) {
    out.push_back({.title = catalogs[g]["desc"].text(), .members = groups_[g].size()});
  }
  return out;
}

std::unique_ptr<Widget> ChangeFrameView::makeMember(size_t group, size_t member) {
  const Choice choice = groups_[group][member];
  auto panel = copyOf("pnlFrameTemplate");
  panel->setTag(choice.row->id);
  panel->find<ImageView>("imgHead")->setPicture(Portraits::frame(role().data(), choice.row->id));
  panel->find<Text>("lblName")->setText(choice.row->name);
  Widget* self = panel.get();
  // Holding a frame tells how it opens; a moving finger lets go of it.
  holdToShow(
      *panel,
      [this, self, choice] {
        if (choice.row->catalog != FrameCatalog::Free) {
          FloatDetailView::show(app(), {.sender = self, .text = choice.row->desc});
        }
      },
      [this] { FloatDetailView::closeCurrent(app()); }, true);
  panel->onTap([this, choice] { picked(choice); });
  return panel;
}

void ChangeFrameView::picked(const Choice& choice) {
  // A plain frame already worn matches neither save branch and just closes the picker, while a VIP
  // frame not yet open sends nothing and leaves it up.
  const int64_t current = role().record()["frame"].integer();
  if (choice.row->catalog == FrameCatalog::Free && choice.row->id != current) {
    proxy_->updateFrame(choice.row->id);
  } else if (choice.row->catalog == FrameCatalog::Unlocked) {
    if (choice.ok) proxy_->updateFrame(choice.row->id);
  } else {
    close();
  }
}

}  // namespace hm

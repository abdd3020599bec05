/*
 * Sorts the portraits into the config's groups, decides which of them the role may wear and sends
 * the chosen one. onCreate fills groups_ before the base class asks for groups and makeMember, and
 * the stored pointers lead into the content tables, so those must outlive the picker.
 */
#include "app/views/profile/ChangeHeadView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/common/Portraits.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ChangeHeadView);

namespace {
constexpr int kHeroHeads = 2;  // the group whose portraits a hero opens
}

void ChangeHeadView::onCreate() {
  openLayout("profile/changeHeadView");
  groups_.assign(config().data()["head_catalog"].size(), {});
  const auto& data = role().data();
  if (!data.content) return;
  for (const HeadRow& row : data.content->profile().heads()) {
    const size_t group = static_cast<size_t>(row.catalog) - 1;
    // The catalog is checked as well as the index, since groups count from 0 and a catalog below 1
    // has no group.
    if (row.catalog >= 1 && group < groups_.size()) groups_[group].push_back(&row);
  }
}

void ChangeHeadView::listenForSuccess(RoleProxy& proxy) {
  listen(proxy, [this](const UpdateHeadSuccess&) { close(); });
}

bool ChangeHeadView::isOpen(const HeadRow& head) const {
  // A condition outside the hero group keeps a portrait locked. Within it, "12 3" asks for hero 12
  // at stage 3 or higher, and a condition without exactly two words never opens.
  if (head.condition.empty()) return true;
  if (head.catalog != kHeroHeads) return false;
  const std::vector<std::string> condition = splitWords(head.condition);
  if (condition.size() != 2) return false;
  const Hero* hero = role().getHeroByHeroId(static_cast<int>(toInteger(condition[0])));
  return hero && hero->getStage() >= toInteger(condition[1]);
}

std::vector<ProfilePickerView::Group> ChangeHeadView::groups() const {
  std::vector<Group> out;
  const Value& catalogs = config().data()["head_catalog"];
  for (size_t g = 0; g < groups_.size(); ++g) {
    out.push_back({.title = catalogs[g]["desc"].text(),
                   .note = catalogs[g]["tips"].text(),
                   .members = groups_[g].size()});
  }
  return out;
}

std::unique_ptr<Widget> ChangeHeadView::makeMember(size_t group, size_t member) {
  const HeadRow* head = groups_[group][member];
  auto panel = copyOf("pnlHeadTemplate");
  panel->setTag(head->id);
  auto* picture = panel->find<ImageView>("imgHead");
  picture->setPicture(Portraits::head(role().data(), head->id));
  picture->setGrey(!isOpen(*head));
  panel->find<ImageView>("frame")->setPicture(Portraits::frame(role().data(), kPickerFrame));
  panel->onTap([this, head] { picked(*head); });
  return panel;
}

void ChangeHeadView::picked(const HeadRow& head) {
  // The portrait already worn closes the picker with nothing to save. Otherwise openness is judged
  // again at the tap, and a locked portrait leaves the picker up.
  if (head.id == role().record()["head"].integer()) return close();
  if (isOpen(head)) proxy_->updateHead(head.id);
}

}  // namespace hm

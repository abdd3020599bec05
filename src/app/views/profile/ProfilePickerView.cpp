/*
 * Opens the picker's layout, takes the role service and stacks the groups that the derived class
 * supplies. Each place function receives the height reached so far and returns the next free one,
 * so show can chain them upwards. Derived classes must have their groups ready before update,
 * which lays out the list at once.
 */
#include "app/views/profile/ProfilePickerView.h"

#include "app/frame/AppBase.h"
#include "app/proxys/login/RoleProxy.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {
constexpr float kNoteGap = 5;
}

void ProfilePickerView::openLayout(std::string_view layout) {
  createUILayer(layout);
  items_ = widget<ScrollView>("svItems");
  items_->setBarVisible(false);
  onTap(*activePanel(), [this] { close(); });
}

void ProfilePickerView::update(const Params& params) {
  // Only the first service is taken, which keeps the success listener from being registered twice.
  if (proxy_ || !params.proxy) return;
  proxy_ = params.proxy;
  hold(proxy_);
  listenForSuccess(*proxy_);
  show(0);
}

void ProfilePickerView::update(const Value& /*data*/) {
  update(Params{.proxy = app().createProxy<RoleProxy>()});
}

std::unique_ptr<Widget> ProfilePickerView::copyOf(std::string_view name) {
  auto copy = widget(name)->cloneWidget();
  copy->clearLayoutParams();
  copy->setAnchor({0, 0});
  copy->setVisible(true);
  return copy;
}

void ProfilePickerView::show(float offset) {
  Widget& content = items_->content();
  content.removeAllChildren();
  const std::vector<Group> all = groups();
  float y = offset;
  // Heights grow upwards, so the last group goes first, and within a group the note, the members
  // and then the title. A group without members still gets its title.
  for (size_t g = all.size(); g-- > 0;) {
    const Group& group = all[g];
    if (group.members > 0 && !group.note.empty()) y = placeNote(content, group.note, y);
    if (group.members > 0) y = placeMembers(content, g, group.members, y);
    y = placeTitle(content, group.title, y);
  }
  const Size view = items_->contentSize();
  items_->setInnerSize({view.width, y});
  // A list 450 high in a view of 600 is laid out again from 150 and ends exactly at 600. The
  // offset test stops a third pass.
  if (y < view.height && offset == 0) return show(view.height - y);
  items_->scrollToTop();
}

float ProfilePickerView::placeNote(Widget& content, const std::string& note, float y) {
  auto label = copyOf("lblTips");
  static_cast<Text&>(*label).setText(note);
  label->setAnchor({0.5f, 0.5f});
  const float height = label->contentSize().height;
  // The label is anchored at its centre: one 20 high at y 100 spans 105 to 125, and the next part
  // starts at 140.
  const float at = y + height / 2 + kNoteGap;
  label->setPosition(items_->contentSize().width / 2, at);
  content.addChild(std::move(label));
  return at + height + kNoteGap;
}

float ProfilePickerView::placeMembers(Widget& content, size_t group, size_t members, float y) {
  const Grid layout = grid();
  const size_t columns = static_cast<size_t>(layout.columns);
  // Rounds up: 7 members in 5 columns make 2 rows. Row 1 gets the greatest height, and member 7
  // lands in row 2, column 2.
  const size_t rows = (members + columns - 1) / columns;
  for (size_t k = 1; k <= members; ++k) {
    const size_t column = (k - 1) % columns + 1;
    const size_t row = (k + columns - 1) / columns;
    auto member = makeMember(group, k - 1);
    member->setPosition(layout.x0 + static_cast<float>(column - 1) * layout.dx,
                        y + layout.y0 + static_cast<float>(rows - row) * layout.dy);
    content.addChild(std::move(member));
  }
  return y + static_cast<float>(rows) * layout.dy;
}

float ProfilePickerView::placeTitle(Widget& content, const std::string& title, float y) {
  auto panel = copyOf("titlePanel");
  if (auto* label = panel->findOptional<Text>("lblUnlocked")) label->setText(title);
  panel->setPosition(0, y);
  const float height = panel->contentSize().height;
  content.addChild(std::move(panel));
  return y + height;
}

}  // namespace hm

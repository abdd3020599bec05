/*
 * Shows the player's invitation code and a scrolling text of rules. The first update creates the
 * invite service and either shows the code it already has or asks for it and shows it on the
 * reply. The rules come from the message table as segments, which become one rich text that is
 * measured before it is placed in its scroller.
 */
#include "app/views/social/RecruitView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/social/InviteProxy.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(RecruitView);

namespace {
constexpr int kRulesTag = 1001;
constexpr float kRulesSize = 16;
constexpr float kRulesSpacing = 10;

// The rules, a list of segments: {"\n"} a line break, {text} white text, {text, r, g, b}.
std::unique_ptr<ScrollView> rulesView(const Value& segments, Size size) {
  auto view = std::make_unique<ScrollView>();
  view->setDirection(ScrollDirection::Vertical);
  view->setAnchor({0, 0});
  view->setContentSize(size);
  view->setBarVisible(false);
  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.size = kRulesSize, .color = Color::white()});
  rich->setFixedWidth(size.width);
  rich->setLineSpacing(kRulesSpacing);
  for (const Value& segment : segments.items()) {
    const std::string text = segment[0].text();
    // Only a segment made of nothing but the line break counts; a "\n" that comes with a colour is
    // added as ordinary text.
    if (segment.size() == 1 && text == "\n") {
      rich->addBreak();
      continue;
    }
    RichTextRun run{.text = text};
    if (segment.size() == 4) {
      const auto channel = [&](size_t i) {
        // Clamped before narrowing: 300 becomes 255, while a bare cast to eight bits would wrap it
        // to 44.
        return static_cast<uint8_t>(std::clamp<int64_t>(segment[i].integer(), 0, 255));
      };
      run.color = Color{channel(1), channel(2), channel(3), 255};
    }
    rich->addText(std::move(run));
  }
  // Measured once the width is fixed and all runs are in, since both decide the height.
  const Size text = rich->measure();
  rich->setAnchor({0, 0});
  view->setInnerSize({size.width, std::max(text.height, size.height)});
  // Positions count from the bottom. A text of 120 in a panel of 200 is raised by 80 to touch the
  // top; a longer one starts at 0 and fills the inner area.
  rich->setPosition(0, text.height < size.height ? size.height - text.height : 0);
  view->content().addChild(std::move(rich));
  view->scrollToTop();
  return view;
}
}  // namespace

void RecruitView::onCreate() {
  createUILayer("social/recruitView");
  onTap("btnClose", [this] { close(); });
}

// Opened by name from the hub: without a code yet, the code is fetched first.
void RecruitView::update(const Value& /*data*/) {
  // A service already held means the set-up has run, so a further update changes nothing.
  if (invite_) return;
  invite_ = app().createProxy<InviteProxy>();
  hold(invite_);
  // Attached before the request goes out, so the answer cannot arrive unheard.
  listen(*invite_, [this](const InviteGetSuccess&) { show(); });
  if (invite_->code().empty()) {
    invite_->get();
  } else {
    show();
  }
  const Value& rules = texts().entry(TextTable::Msg, "INVITE_DESC");
  if (rules.present() && !widget("lblPanel")->childByTag(kRulesTag)) {
    auto view = rulesView(rules, widget("lblPanel")->contentSize());
    view->setTag(kRulesTag);
    widget("lblPanel")->addChild(std::move(view));
  }
}

void RecruitView::show() {
  widget<Text>("lblInvite")->setText(invite_->code());
}

}  // namespace hm

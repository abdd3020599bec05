#include "app/views/social/ChatroomView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "app/views/social/SocialRows.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(ChatroomView);

namespace {
constexpr float kDesignHeight = 640;
constexpr float kLinePadding = 12;
}  // namespace

void ChatroomView::onCreate() {
  createUILayer("social/chatroomView");
  initTopPanel();
  chat_ = &app().sharedProxy<ChatroomProxy>();
  onTap("btnClose", [this] { close(); });
  for (int64_t channel : {1, 2}) {
    auto* tab = widget<Button>("btnChannel" + std::to_string(channel));
    tab->setTag(static_cast<int>(channel));
    onTap(*tab, [this, channel] { selectChannel(channel); });
  }
  // A player without a guild has no guild channel to read.
  widget<Button>("btnChannel2")->setEnabled(role().getGuild() != 0);
  onTap("btn_send", [this] { send(); });
  // The friends are found, asked and fought from their own screen, reached from the chat.
  onTap("btnFriend", [this] { app().showModal("FriendView", Value::record(), {.parent = this}); });

  // The list grows with the screen: as wide as its place, and taller by what the screen has
  // above the design height.
  table_ = widget<TableView>("svChatroom");
  auto* row = table_->find<Widget>("templatePanel");
  row->setVisible(false);
  const float extra = std::max(0.0f, Director::instance().visibleSize().height - kDesignHeight);
  table_->setContentSize({table_->contentSize().width, table_->contentSize().height + extra});
  auto* label = row->find<Text>("lblDesc");
  measure_ = label;
  table_->setSource({
      .count = [this] { return shown_.size(); },
      .cellSize =
          [this](size_t i) {
            return Size{kRowWidth, rowHeight(i)};
          },
      .makeCell = [row](TableCell& cell) { SocialRows::copyInto(*row, cell); },
      .fillCell =
          [this](TableCell& cell, size_t i) {
            auto* copy = cell.find<Widget>("row");
            const float height = rowHeight(i);
            copy->setContentSize({kRowWidth, height});
            auto* text = copy->find<Text>("lblDesc");
            text->setText(lineText(shown_[i]));
            text->setPosition(text->position().x, height / 2);
          },
  });

  listen(*chat_, [this](const ChatroomSaySuccess&) { widget<TextField>("tf_text")->setText({}); });
  listen(*chat_, [this](const ChatroomReadSuccess& read) { showLines(read.retval); });
}

void ChatroomView::update(const Value& /*data*/) {
  selectChannel(1);
}

void ChatroomView::selectChannel(int64_t channel) {
  SocialRows::markTabs(*activePanel(), "btnChannel", "lblTextChannel", 2,
                       static_cast<int>(channel));
  if (channel == channel_) return;
  channel_ = channel;
  shown_.clear();
  showLines(chat_->getList(channel));
}

// Other channels' lines stay in the service until their tab is chosen.
void ChatroomView::showLines(const Value& lines) {
  for (const Value& line : lines.items()) {
    if (line["channel"].integer() == channel_) shown_.push_back(line);
  }
  table_->reload();
  if (!shown_.empty()) table_->scrollToBottom();
}

void ChatroomView::send() {
  const std::string text = widget<TextField>("tf_text")->text();
  if (text.empty()) return app().showTips(texts().msg("MESSAGE_IS_NULL"));
  chat_->say(nullptr, text, channel_);
}

std::string ChatroomView::lineText(const Value& line) {
  return line["name"].text() + ":" + line["content"].text();
}

// A long line wraps onto as many lines as it needs; a short one keeps the standard height.
float ChatroomView::rowHeight(size_t index) const {
  if (index >= shown_.size() || !measure_) return kRowHeight;
  Text probe(lineText(shown_[index]), measure_->fontSize(), measure_->font());
  probe.setWrapWidth(measure_->contentSize().width);
  return std::max(kRowHeight, probe.contentSize().height + kLinePadding);
}

}  // namespace hm

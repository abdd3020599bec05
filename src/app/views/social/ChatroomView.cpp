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
constexpr float kRowMargin = 4;      // kept free above and below a row's text
constexpr float kSmallestSize = 11;  // the smallest hand a long line is written in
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
  bodySize_ = row->find<Text>("lblDesc")->fontSize();
  table_->setSource({
      .count = [this] { return shown_.size(); },
      .cellSize =
          [](size_t) {
            return Size{kRowWidth, kRowHeight};
          },
      .makeCell = [row](TableCell& cell) { SocialRows::copyInto(*row, cell); },
      .fillCell =
          [this](TableCell& cell, size_t i) {
            auto* text = cell.find<Widget>("row")->find<Text>("lblDesc");
            text->setText(lineText(shown_[i]));
            fitRow(*text);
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
  if (!shown_.empty()) {
    // Rows of one height: the list is as tall as its lines, up to its most, then it scrolls.
    // It hangs from its top edge, which stays where it was.
    const float height = std::min(kRowHeight * static_cast<float>(shown_.size()), kMostHeight);
    const float before = table_->contentSize().height;
    const float hang = 1 - table_->anchor().y;
    table_->setContentSize({kRowWidth, height});
    table_->setPosition(table_->position().x, table_->position().y + hang * (before - height));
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

// A long line wraps, in a smaller hand where it must, so that every row keeps its height.
void ChatroomView::fitRow(Text& text) const {
  text.setFontSize(bodySize_);
  for (float size = bodySize_;
       text.contentSize().height > kRowHeight - kRowMargin && size > kSmallestSize;) {
    size -= 1;
    text.setFontSize(size);
  }
}

}  // namespace hm

#include "app/views/hub/HubChatTicker.h"

#include <memory>

#include "engine/actions/Action.h"
#include "engine/ui/RichText.h"

namespace hm {

namespace {

constexpr const char* kFont = "Arial-BoldMT";
constexpr float kFontSize = 14;
constexpr float kLineWidth = 1024;
constexpr float kRise = 20;  // an old line moves up and out by this much
constexpr float kEntry = 7;  // a new line rises this much into view
constexpr double kRest = 5;  // seconds a line rests before the next
constexpr float kEaseRate = 1.5f;
constexpr Color kNameColor{255, 0, 0, 255};
constexpr Color kWordsColor{255, 255, 255, 255};

}  // namespace

void HubChatTicker::push(const Value& lines) {
  for (const Value& line : lines.items()) {
    if (line.isRecord()) queue_.push_back(line);
  }
  if (!moving_) showNext();
}

void HubChatTicker::showNext() {
  if (queue_.empty()) {
    // The last line stays in view until another comes.
    moving_ = false;
    return;
  }
  moving_ = true;
  const Value line = std::move(queue_.front());
  queue_.pop_front();
  panel_.setVisible(true);
  for (const auto& old : view_.children()) {
    old->runAction(sequence(easeOut(moveBy(0.5, {0, kRise}), kEaseRate), removeSelf()));
  }
  auto text = std::make_unique<RichText>();
  text->setDefaults({.font = kFont, .size = kFontSize, .color = kWordsColor});
  text->setFixedWidth(kLineWidth);
  text->addText({.text = line["name"].text() + "：", .color = kNameColor});
  text->addText({.text = line["content"].text()});
  text->measure();
  text->setAnchor({0, 0});
  text->setPosition(0, 0);
  RichText* shown = view_.addChild(std::move(text));
  // The line's own actions drive the queue, so the ticker stops with the hub's nodes.
  shown->runAction(sequence(easeOut(moveBy(1, {0, kEntry}), kEaseRate), delay(kRest),
                            call([this] { showNext(); })));
}

}  // namespace hm

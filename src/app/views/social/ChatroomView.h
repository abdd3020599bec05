#pragma once
// The chat screen: the lines of the world or the guild channel, newest in view, and a field
// to write in the selected channel. Lines are other players' words: they are shown as plain
// text, wrapped, whatever they hold and however long. The guild tab opens only to a member;
// the friends' screen opens from here.
#include <cstdint>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ChatroomProxy;
class TableView;
class Text;

class ChatroomView : public ViewBase {
 public:
  static constexpr const char* kClass = "ChatroomView";
  static constexpr float kRowWidth = 880;
  static constexpr float kRowHeight = 42;
  static constexpr float kMostHeight = 430;

  void onCreate() override;
  void update(const Value& data) override;

  int64_t channel() const { return channel_; }
  size_t shownLines() const { return shown_.size(); }

  void selectChannel(int64_t channel);

 private:
  void showLines(const Value& lines);
  void send();
  void fitRow(Text& text) const;
  static std::string lineText(const Value& line);

  ChatroomProxy* chat_ = nullptr;
  TableView* table_ = nullptr;
  float bodySize_ = 18;
  int64_t channel_ = 0;
  std::vector<Value> shown_;
};

}  // namespace hm

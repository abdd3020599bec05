#pragma once
// One mail of the player's mailbox as the server lists it: its texts, its attachment (a
// reward string, empty for a plain letter) and whether the attachment was claimed and the
// mail read. The mail service marks its kept mails in place after a claim or a read.
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/RewardEntry.h"
#include "base/Value.h"

namespace hm {

class Config;

struct MailItem {
  int64_t id = 0;
  std::string title;
  std::string content;
  std::string sender;
  std::string stamp;     // shown as the server wrote it
  std::string reward;    // RewardString; empty without attachment
  bool claimed = false;  // `get`
  bool read = false;

  static MailItem fromValue(const Value& row) {
    return {row["id"].integer(),       row["title"].text(),       row["content"].text(),
            row["sender"].text(),      row["stamp"].text(),       row["reward"].text(),
            row["get"].integer() != 0, row["read"].integer() != 0};
  }

  int64_t getId() const { return id; }
  const std::string& getContent() const { return content; }
  bool hasReward() const { return !reward.empty(); }
  // An attachment waits to be claimed.
  bool isGet() const { return hasReward() && !claimed; }
  // The attachment's entries; none for a plain letter.
  std::vector<RewardEntry> getReward(const Config& config) const;
};

}  // namespace hm

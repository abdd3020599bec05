/*
 * Turns a mail's reward string into entries; a mail without one gives none.
 */
#include "app/proxys/social/MailItem.h"

#include "app/models/Config.h"

namespace hm {

std::vector<RewardEntry> MailItem::getReward(const Config& config) const {
  if (!hasReward()) return {};
  return config.itemStrToList(reward);
}

}  // namespace hm

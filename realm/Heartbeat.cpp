/*
 * Asks each source in turn and sets only the values that are present, so without any news the
 * result is an empty record.
 */
#include "realm/Heartbeat.h"

#include "realm/CommandContext.h"

namespace hm::realm {

void HeartbeatNews::add(std::string part, NewsSource source) {
  sources_.emplace_back(std::move(part), std::move(source));
}

Value HeartbeatNews::collect(CommandContext& context) const {
  Value news = Value::record();
  for (const auto& [part, source] : sources_) {
    Value value = source(context);
    if (value.present()) news.set(part, std::move(value));
  }
  return news;
}

}  // namespace hm::realm

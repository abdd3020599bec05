/*
 * Requests the guild's log when the dialog takes its service and lays the reply out as one wrapped
 * label in a scroll view. Taking the service registers the listener and sends the request; the
 * reply passes through show, which has logText build the whole text and then sizes the scroll area
 * to it.
 */
#include "app/views/guild/GuildLogView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/proxys/social/GuildProxy.h"
#include "base/Clock.h"
#include "base/Format.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(GuildLogView);

namespace {
constexpr float kNarrower = 10;
}  // namespace

void GuildLogView::onCreate() {
  createUILayer("guild/guildLogView");
  onTap("btnClose", [this] { close(); });
}

void GuildLogView::onGuild() {
  // Registered before the request goes out, so the reply finds a listener.
  listen(guild(), [this](const GuildGetLog& log) { show(log.retval); });
  guild().getLog();
}

std::string GuildLogView::logText(const Value& list) const {
  std::string text;
  const Clock& device = app().context().clock();
  for (const Value& entry : list.items()) {
    const LocalTime local = device.local(entry["stamp"].integer());
    // Pads to two digits, so 9:05:03 reads 09:05:03 and the times line up.
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const std::string clock = two(local.hour) + ":" + two(local.minute) + ":" + two(local.second);
    const std::string line =
        formatText(texts().listItem(TextTable::Tips, "GUILD_LOG",
                                    static_cast<size_t>(entry["type"].integer())),
                   {entry["str"]});
    text.append(clock).append(" ").append(line).append("\n");
  }
  return text;
}

void GuildLogView::show(const Value& retval) {
  if (!retval.present()) return;
  auto* scroll = widget<ScrollView>("svItems");
  auto* text = widget<Text>("lblLog");
  // The wrap width has to be set before the height is read, because wrapping decides how many
  // lines the label takes.
  text->setWrapWidth(scroll->contentSize().width - kNarrower);
  text->setText(logText(retval["list"]));
  // At least the visible height, so a short log still starts at the top. In a view 600 high, a
  // text of 200 gives 600 and a text of 900 gives 900; the label, anchored at its top left corner,
  // is then placed at that height.
  const float height = std::max(text->contentSize().height, scroll->contentSize().height);
  scroll->setInnerSize({scroll->contentSize().width, height});
  text->setAnchor({0, 1});
  text->setPosition(kNarrower / 2, height);
  scroll->scrollToTop();
}

}  // namespace hm

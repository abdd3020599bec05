#pragma once
// The guild log: what happened in the guild, one line an event with its time of day in the
// device's time zone, loaded once when the dialog opens.
#include "app/views/guild/GuildDialog.h"

namespace hm {

class GuildLogView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildLogView";
  void onCreate() override;

  // The log's text: "HH:MM:SS " and the filled template of every entry, one a line.
  std::string logText(const Value& list) const;

 protected:
  void onGuild() override;

 private:
  void show(const Value& retval);
};

}  // namespace hm

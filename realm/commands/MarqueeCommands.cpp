// The marquee family: announcements for everyone on a realm, delivered by the heartbeat.
// Each client says the last index it has seen (`marqueeIdx`) and hears only what came after;
// a client that has seen none yet hears the last minute's, so old news is not replayed.
#include "base/Json.h"
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

constexpr int kMaxPerBeat = 20;
constexpr int64_t kFreshSeconds = 60;

Value news(CommandContext& context) {
  const int64_t seen = context.request["marqueeIdx"].integer();
  auto st = context.store.prepare(
      "SELECT id, type, text FROM marquees WHERE realm = ? AND id > ? AND stamp >= ? "
      "ORDER BY id LIMIT ?");
  const int64_t since = seen > 0 ? 0 : context.now() - kFreshSeconds;
  st.with(context.realm ? context.realm->id : 0, seen, since, kMaxPerBeat);
  Value list = Value::list();
  int64_t index = seen;
  while (st.step()) {
    index = st.integer(0);
    Result<Value> text = parseJson(st.text(2));
    list.push(Value{{"type", st.text(1)}, {"text", text ? *text : Value(st.text(2))}});
  }
  if (list.empty()) return Value();
  return Value{{"list", list}, {"index", index}};
}

}  // namespace

void postMarquee(CommandContext& context, int64_t realm, std::string_view type, const Value& text) {
  context.store.prepare("INSERT INTO marquees (realm, type, text, stamp) VALUES (?, ?, ?, ?)")
      .with(realm, std::string(type), toJson(text), context.now())
      .run();
}

void addMarqueeCommands(RealmSetup& setup) {
  setup.schema.push_back({"marquees_1",
                          "CREATE TABLE marquees ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  realm INTEGER NOT NULL, type TEXT NOT NULL, text TEXT NOT NULL,"
                          "  stamp INTEGER NOT NULL);"
                          "CREATE INDEX marquees_by_realm ON marquees (realm, id);"});
  setup.news.add("marquee", news);
}

}  // namespace hm::realm

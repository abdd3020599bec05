/*
 * Renders letters from text keys twice: once when a letter is stored and again whenever a mail row
 * is prepared for a reader. Posting packs the keys and arguments into one record, saves it as JSON
 * and also saves the default locale's wording. Listing parses that JSON and overwrites the row's
 * wording using the reader's texts. Both paths share one rendering helper, so the record's field
 * names must stay the same on both sides, including for mails already stored.
 */
#include "realm/commands/Mailbox.h"

#include <cstdio>

#include "base/Format.h"
#include "base/Json.h"
#include "realm/CommandContext.h"
#include "realm/RealmTexts.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::realm {

namespace {

// The date as the mail list shows it, "year-month-day hh:mm:ss".
std::string mailStamp(const CommandContext& context) {
  const LocalTime t = context.clock().local(context.now());
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// Takes the whole letter record, not just its arguments. With args [3, {"key": K}], the template
// receives 3 unchanged and the text of K in the language of `texts`.
std::string content(const RealmTexts& texts, const Value& words) {
  std::vector<Value> args;
  for (const Value& arg : words["args"].items()) {
    args.push_back(arg.isRecord() ? Value(texts.text(arg["key"].text())) : arg);
  }
  return formatText(texts.text(words["text"].text()), args);
}

}  // namespace

void postLetter(CommandContext& context, int64_t guid, const Letter& letter) {
  Value args = Value::list();
  for (const Value& arg : letter.args) args.push(arg);
  const Value words{{"title", letter.title},
                    {"text", letter.text},
                    {"sender", letter.sender},
                    {"args", std::move(args)}};
  // The stored words are those of the realm's own language, for anything that reads the table
  // itself; the list writes them again for each reader.
  const RealmTexts& texts = context.content().texts(kDefaultLocale);
  context.store
      .prepare(
          "INSERT INTO mails (guid, title, content, sender, stamp, reward, words) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .with(guid, texts.text(letter.title), content(texts, words), texts.text(letter.sender),
            mailStamp(context), letter.reward, toJson(words))
      .run();
}

void wordLetter(const RealmTexts& texts, std::string_view words, Value& row) {
  if (words.empty()) return;
  const Result<Value> parsed = parseJson(words);
  // Unparsable or non-record words leave the row with its stored wording, so one bad letter does
  // not fail the whole list.
  if (!parsed || !parsed->isRecord()) return;
  row.set("title", texts.text((*parsed)["title"].text()));
  row.set("content", content(texts, *parsed));
  row.set("sender", texts.text((*parsed)["sender"].text()));
}

}  // namespace hm::realm

/*
 * Loads the three JSON files of one language and answers message lookups from them. Conversion to
 * traditional characters happens on the raw file text, before parsing, so one pass covers every
 * string in a file. A load either yields all three parts in their expected shapes or an error.
 */
#include "realm/RealmTexts.h"

#include <opencc/opencc.h>

#include <memory>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"

namespace hm::realm {

namespace {

// Parse and conversion errors get the file path in front, so that a failed load names the file at
// fault.
Result<Value> readJson(const std::filesystem::path& file, bool toTraditional) {
  auto content = readFile(file);
  if (!content) return fail("cannot read " + file.string());
  std::string text = std::move(*content);
  if (toTraditional) {
    auto converted = toTraditionalChinese(text);
    if (!converted) return fail(file.string() + ": " + converted.error());
    text = std::move(*converted);
  }
  auto value = parseJson(text);
  if (!value) return fail(file.string() + ": " + value.error());
  return std::move(*value);
}

struct ConverterCloser {
  void operator()(void* converter) const {
    if (converter) opencc_close(static_cast<opencc_t>(converter));
  }
};

}  // namespace

Result<std::string> toTraditionalChinese(std::string_view simplified) {
  // Opened on the first call and kept for later ones. A failed opening is kept too: every later
  // call fails without trying again.
  static const std::unique_ptr<void, ConverterCloser> converter(opencc_open("s2tw.json"));
  // opencc_open reports failure as the address -1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (!converter || converter.get() == reinterpret_cast<void*>(-1)) {
    return fail("the Chinese converter could not be opened");
  }
  // The length is passed along, so the view need not end in a zero byte.
  char* out = opencc_convert_utf8(static_cast<opencc_t>(converter.get()), simplified.data(),
                                  simplified.size());
  if (!out) return fail("the Chinese converter failed");
  // The buffer belongs to the library, so it is copied before it is handed back.
  std::string result(out);
  opencc_convert_utf8_free(out);
  return result;
}

Result<RealmTexts> RealmTexts::load(const std::filesystem::path& folder, bool toTraditional) {
  RealmTexts texts;
  auto messages = readJson(folder / "texts.json", toTraditional);
  if (!messages) return fail(messages.error());
  auto realms = readJson(folder / "realms.json", toTraditional);
  if (!realms) return fail(realms.error());
  auto config = readJson(folder / "config.json", toTraditional);
  if (!config) return fail(config.error());
  if (!messages->isRecord() || !realms->isList() || !config->isRecord()) {
    return fail(folder.string() + ": texts and config must be records, realms a list");
  }
  texts.texts_ = std::move(*messages);
  texts.realms_ = std::move(*realms);
  texts.config_ = std::move(*config);
  return texts;
}

std::string RealmTexts::text(std::string_view key) const {
  const Value& value = texts_[key];
  // An entry that exists but is not text also falls back to its key, so has() can be true for a
  // key that text() cannot resolve.
  if (!value.isText()) {
    logError("RealmTexts", "no text for " + std::string(key));
    return std::string(key);
  }
  return value.rawText();
}

}  // namespace hm::realm

/*
 * Converts text through one OpenCC handle that is opened on first use and kept until the program
 * ends. convertTexts walks a value and rebuilds it, passing each text to convert, which takes a
 * lock around the library call.
 */
#include "tools/bake/lang/TraditionalChinese.h"

#include <opencc.h>

#include <mutex>

namespace hm::bake {

namespace {

std::mutex& converterLock() {
  static std::mutex lock;
  return lock;
}

// Despite its name, this is true for any byte outside ASCII, accented letters included. The cast
// matters where char is signed, as such bytes would then compare as negative.
bool hasHan(std::string_view text) {
  // Texts without any byte above ASCII (picture names, skins, event names, encoded lists)
  // come back unchanged, so they skip the converter.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

Result<TraditionalChinese*> TraditionalChinese::shared() {
  // Opened once, even when several jobs arrive together. A failure is remembered too: later calls
  // don't try again.
  static opencc_t handle = opencc_open("s2twp.json");
  if (handle ==
      reinterpret_cast<opencc_t>(-1))  // NOLINT(performance-no-int-to-ptr): opencc's failure
    return fail(std::string("OpenCC cannot open s2twp.json: ") + opencc_error());
  static TraditionalChinese converter(handle);
  return &converter;
}

std::string TraditionalChinese::convert(std::string_view simplified) {
  if (!hasHan(simplified)) return std::string(simplified);
  const std::lock_guard<std::mutex> hold(converterLock());
  char* converted =
      opencc_convert_utf8(static_cast<opencc_t>(handle_), simplified.data(), simplified.size());
  // A text the library refuses is kept as it was, so the table still gets written.
  if (!converted) return std::string(simplified);
  std::string result(converted);
  opencc_convert_utf8_free(converted);
  return result;
}

Value TraditionalChinese::convertTexts(const Value& value) {
  switch (value.type()) {
    case Value::Type::Text:
      return Value(convert(value.rawText()));
    case Value::Type::List: {
      ValueList items;
      items.reserve(value.size());
      for (const Value& item : value.items()) items.push_back(convertTexts(item));
      return Value::list(std::move(items));
    }
    case Value::Type::Record: {
      std::vector<ValueField> fields;
      fields.reserve(value.size());
      // Fields are rebuilt in their order, with their keys copied unconverted.
      for (const auto& [key, field] : value.fields()) fields.emplace_back(key, convertTexts(field));
      return Value::record(std::move(fields));
    }
    default:
      return value;
  }
}

}  // namespace hm::bake

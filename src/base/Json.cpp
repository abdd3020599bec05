/*
 * Converts between JSON text and Value by way of an nlohmann tree. Reading first rewrites single
 * quotes into standard JSON, then parses, then copies the tree recursively into Values; writing
 * builds a tree and dumps it. The ordered tree type keeps record fields in their order instead of
 * sorting them by key.
 */
#include "base/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hm {
namespace {

using Json = nlohmann::ordered_json;

// Rewrites single-quoted strings as double-quoted ones, leaving double-quoted strings alone.
std::string normaliseQuotes(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  // Holds the quote character that opened the current string, or 0 outside strings.
  char quote = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (quote == 0) {
      if (c == '\'') {
        quote = '\'';
        out += '"';
      } else {
        if (c == '"') quote = '"';
        out += c;
      }
      continue;
    }
    if (c == '\\' && i + 1 < in.size()) {
      const char next = in[++i];
      // JSON has no escape for a single quote, so the backslash is dropped; other escapes pass
      // through as a pair, which keeps an escaped quote from ending the string.
      if (quote == '\'' && next == '\'') {
        out += '\'';
      } else {
        out += c;
        out += next;
      }
      continue;
    }
    if (c == quote) {
      quote = 0;
      out += '"';
    } else if (quote == '\'' && c == '"') {
      // A bare double quote inside a single-quoted string must gain a backslash: 'say "hi"'
      // becomes "say \"hi\"".
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out;
}

Value fromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return Value(nullptr);
    case Json::value_t::boolean:
      return Value(j.get<bool>());
    case Json::value_t::number_integer:
      // Numbers are held as doubles, so integers beyond 2^53 may be rounded.
      return Value(static_cast<double>(j.get<int64_t>()));
    case Json::value_t::number_unsigned:
      return Value(static_cast<double>(j.get<uint64_t>()));
    case Json::value_t::number_float:
      return Value(j.get<double>());
    case Json::value_t::string:
      return Value(j.get<std::string>());
    case Json::value_t::array: {
      ValueList items;
      items.reserve(j.size());
      for (const auto& item : j) items.push_back(fromJson(item));
      return Value::list(std::move(items));
    }
    case Json::value_t::object: {
      std::vector<ValueField> fields;
      fields.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) fields.emplace_back(it.key(), fromJson(*it));
      return Value::record(std::move(fields));
    }
    default:
      return Value();
  }
}

Json toJsonTree(const Value& v) {
  switch (v.type()) {
    case Value::Type::Absent:
    case Value::Type::Null:
      return nullptr;
    case Value::Type::Bool:
      return v.boolean();
    case Value::Type::Number:
    case Value::Type::Date: {
      const double n = v.number();
      // JSON cannot express infinity or NaN, so they become null.
      if (!std::isfinite(n)) return nullptr;
      // Whole numbers below 2^53 in size go out as integers, so 3.0 is written as 3; the bound
      // also keeps the cast within int64_t.
      if (n == std::floor(n) && std::fabs(n) < 9.007199254740992e15) {
        return static_cast<int64_t>(n);
      }
      return n;
    }
    case Value::Type::Text:
    case Value::Type::Bytes:
      return v.rawText();
    case Value::Type::List: {
      Json array = Json::array();
      for (const auto& item : v.items()) array.push_back(toJsonTree(item));
      return array;
    }
    case Value::Type::Record: {
      Json object = Json::object();
      for (const auto& [key, field] : v.fields()) {
        // An absent field is left out of a record, but an absent list item becomes null so that
        // later items keep their positions.
        if (!field.isAbsent()) object[key] = toJsonTree(field);
      }
      return object;
    }
  }
  return nullptr;
}

}  // namespace

Result<Value> parseJson(std::string_view text) {
  // The last argument turns exceptions off; bad input comes back as a discarded tree.
  Json j = Json::parse(normaliseQuotes(text), nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  return fromJson(j);
}

std::string toJson(const Value& value, int indent) {
  // An indent of 0 would still break lines, so -1 is passed for compact output. The replace
  // handler substitutes invalid UTF-8, which would otherwise throw.
  return toJsonTree(value).dump(indent > 0 ? indent : -1, ' ', false,
                                Json::error_handler_t::replace);
}

}  // namespace hm

#pragma once
// Strict reading of one table value into typed fields. A reader knows where it stands
// ("basic_heros.json, row id4, field 17, level 3, field 5"), and the first value of the wrong
// shape records an error naming that place; later reads through any reader of the same file
// keep the first error, so a loader can read a whole row and check once at the end.
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"

namespace hm {

class FieldReader {
 public:
  // The root of one file's value.
  FieldReader(const Value& value, std::string file);

  // A positional field, counted from 1, of a list row; `name` says what it is in messages.
  FieldReader at(size_t position, std::string_view name) const;
  // A keyed field of a record.
  FieldReader key(std::string_view key) const;
  // A row of a keyed table ("row id4"): the same lookup as key(), named as a row in messages.
  FieldReader row(std::string_view key) const;
  // The same value with one more step of context, e.g. a row key or a list entry.
  FieldReader step(std::string_view label) const;

  const Value& value() const { return *value_; }
  // Absent and null both mean "nothing here".
  bool missing() const { return !value_->present(); }
  bool isList() const { return value_->isList(); }
  bool isRecord() const { return value_->isRecord(); }
  bool isText() const { return value_->isText(); }
  bool isNumber() const { return value_->isNumber(); }
  size_t size() const { return value_->size(); }

  // Strict readers: a number must be a JSON number (whole for toInt), text must be text, a flag
  // true or false. A mismatch records an error and returns the fallback.
  int toInt(int fallback = 0) const;
  double toNumber(double fallback = 0) const;
  std::string toText() const;
  bool toBool(bool fallback = false) const;
  // Readers for fields that may be left out: the fallback when missing, strict otherwise.
  int optInt(int fallback) const { return missing() ? fallback : toInt(fallback); }
  double optNumber(double fallback) const { return missing() ? fallback : toNumber(fallback); }
  std::string optText() const { return missing() ? std::string() : toText(); }
  bool optBool(bool fallback) const { return missing() ? fallback : toBool(fallback); }

  // Records an error at this place unless one is recorded already.
  void fail(std::string_view why) const;
  // Requires a list (an empty record counts as an empty list); records an error otherwise.
  bool expectList() const;
  bool expectRecord() const;

  bool failed() const { return !state_->error.empty(); }
  const std::string& error() const { return state_->error; }
  std::string where() const { return where_; }

 private:
  struct State {
    std::string error;
  };
  FieldReader(const Value* value, std::string where, std::shared_ptr<State> state);

  const Value* value_;
  std::string where_;
  std::shared_ptr<State> state_;
};

}  // namespace hm

/*
 * Walks a table value while building a text that says where each field stands. Readers made by
 * at(), key(), row() and step() share one error with the root they came from, and fail() fills it
 * once. The typed readers hand back a fallback after a fault, so callers can go on reading and
 * check failed() at the end.
 */
#include "tables/FieldReader.h"

#include <cmath>
#include <cstdint>

namespace hm {

// Only the address of the value is kept, so the value must outlive this reader and those made from
// it. Each root starts with an error state of its own.
FieldReader::FieldReader(const Value& value, std::string file)
    : value_(&value), where_(std::move(file)), state_(std::make_shared<State>()) {}

FieldReader::FieldReader(const Value* value, std::string where, std::shared_ptr<State> state)
    : value_(value), where_(std::move(where)), state_(std::move(state)) {}

FieldReader FieldReader::at(size_t position, std::string_view name) const {
  // From a reader at "row id4", at(5, "level") stands at "row id4, field 5 (level)".
  std::string where = where_ + ", field " + std::to_string(position);
  if (!name.empty()) where += " (" + std::string(name) + ")";
  // Value counts list items from 0; table positions count from 1 (0 names nothing).
  const Value& item = (*value_)[position == 0 ? SIZE_MAX : position - 1];
  return FieldReader(&item, std::move(where), state_);
}

FieldReader FieldReader::key(std::string_view key) const {
  return FieldReader(&(*value_)[key], where_ + ", field " + std::string(key), state_);
}

FieldReader FieldReader::row(std::string_view key) const {
  return FieldReader(&(*value_)[key], where_ + ", row " + std::string(key), state_);
}

FieldReader FieldReader::step(std::string_view label) const {
  return FieldReader(value_, where_ + ", " + std::string(label), state_);
}

void FieldReader::fail(std::string_view why) const {
  // Later faults are often consequences of the first, so the first is kept.
  if (state_->error.empty()) state_->error = where_ + ": " + std::string(why);
}

bool FieldReader::expectList() const {
  if (value_->isList()) return true;
  fail(missing() ? "missing list" : "expected a list");
  return false;
}

bool FieldReader::expectRecord() const {
  if (value_->isRecord()) return true;
  fail(missing() ? "missing record" : "expected a record");
  return false;
}

int FieldReader::toInt(int fallback) const {
  if (!value_->isNumber()) {
    fail(missing() ? "missing whole number" : "expected a whole number, got " + describe(*value_));
    return fallback;
  }
  const double n = value_->number();
  // NaN fails the first test and infinity the second. The limit of 2e9 lies below the largest
  // 32-bit int, so the cast cannot overflow; 3.0 passes and 3.5 does not.
  if (std::floor(n) != n || std::abs(n) > 2e9) {
    fail("expected a whole number, got " + describe(*value_));
    return fallback;
  }
  return static_cast<int>(n);
}

double FieldReader::toNumber(double fallback) const {
  if (!value_->isNumber() || !std::isfinite(value_->number())) {
    fail(missing() ? "missing number" : "expected a number, got " + describe(*value_));
    return fallback;
  }
  return value_->number();
}

std::string FieldReader::toText() const {
  if (!value_->isText()) {
    fail(missing() ? "missing text" : "expected text, got " + describe(*value_));
    return {};
  }
  return value_->rawText();
}

bool FieldReader::toBool(bool fallback) const {
  // Numbers do not stand in for flags: 1 is a fault here.
  if (!value_->isBool()) {
    fail(missing() ? "missing flag" : "expected true or false, got " + describe(*value_));
    return fallback;
  }
  return value_->boolean();
}

}  // namespace hm

/*
 * Implements the one type that carries loosely shaped data, as a type tag plus a number, a text
 * and an optional heap container. Scalars use the number or the text, while lists and records
 * share the container, and the tag says which part counts. Reads check the tag and fall back to a
 * default or a shared Absent value. Writes first pass through becomeContainer, which changes the
 * tag, and then through container(), which allocates on demand.
 */
#include "base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hm {

// Defined here because its vectors hold Value, which is still incomplete inside its own class
// definition. A list uses items and a record uses fields.
struct Value::Container {
  ValueList items;
  std::vector<ValueField> fields;
  std::string className;
};

// Lives in this file because delete needs the complete Container.
void Value::ContainerDeleter::operator()(Container* c) const {
  delete c;
}

namespace {

// One shared object lets lookups return a reference even on a miss, so chains such as v["a"]["b"]
// work when "a" is missing.
const Value& absentValue() {
  static const Value absent;
  return absent;
}

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

bool parseNumber(std::string_view text, double& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return false;
  // std::from_chars rejects a leading plus sign, so "+5" has it removed first.
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed, so "12px" is no number. from_chars also reads "inf" and
  // "nan", which isfinite turns away.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string formatNumber(double n) {
  // Whole numbers below 2^53 print without fraction or exponent: 3.0 gives "3". The bound also
  // keeps the cast to long long in range. Other values take the shortest form that reads back the
  // same, as 0.1 gives "0.1".
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 9.007199254740992e15) {
    return std::to_string(static_cast<long long>(n));
  }
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

Value::Value(ValueList list)
    : type_(Type::List), container_(std::unique_ptr<Container, ContainerDeleter>(new Container())) {
  container_->items = std::move(list);
}

Value::Value(std::initializer_list<ValueField> fields)
    : type_(Type::Record),
      container_(std::unique_ptr<Container, ContainerDeleter>(new Container())) {
  // Going through set means a repeated key keeps its first position and takes the last value.
  // record() below stores its fields as given.
  for (const auto& field : fields) set(field.first, field.second);
}

Value Value::list(ValueList items) {
  return Value(std::move(items));
}

Value Value::record(std::vector<ValueField> fields) {
  Value v;
  v.type_ = Type::Record;
  v.container_ = std::unique_ptr<Container, ContainerDeleter>(new Container());
  v.container_->fields = std::move(fields);
  return v;
}

Value Value::bytes(std::string data) {
  // The string constructor tags the value Text, so the tag is changed afterwards; bytes share
  // text_ with text.
  Value v(std::move(data));
  v.type_ = Type::Bytes;
  return v;
}

Value Value::date(double millisecondsSinceEpoch) {
  Value v(millisecondsSinceEpoch);
  v.type_ = Type::Date;
  return v;
}

Value::Value(const Value& other) : type_(other.type_), number_(other.number_), text_(other.text_) {
  // Each value owns its container alone, so a copy duplicates the whole tree below it.
  if (other.container_)
    container_ = std::unique_ptr<Container, ContainerDeleter>(new Container(*other.container_));
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // The copy is complete before the old container is released, so assigning a value from inside
    // its own tree (v = v["a"]) works.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// A moved-from list or record keeps its type with a null container_. That is why the readers test
// the pointer as well as the type.
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value::Container& Value::container() {
  if (!container_) container_ = std::unique_ptr<Container, ContainerDeleter>(new Container());
  return *container_;
}

bool Value::isNumeric() const {
  double ignored;
  return type_ == Type::Number || type_ == Type::Bool || type_ == Type::Date ||
         (type_ == Type::Text && parseNumber(text_, ignored));
}

double Value::number(double fallback) const {
  switch (type_) {
    case Type::Number:
    case Type::Bool:
    case Type::Date:
      return number_;
    case Type::Text: {
      double parsed;
      return parseNumber(text_, parsed) ? parsed : fallback;
    }
    default:
      return fallback;
  }
}

int64_t Value::integer(int64_t fallback) const {
  if (!isNumeric()) return fallback;
  const double n = number(0);
  // The limits sit just inside the int64_t range, as casting a double beyond it is undefined.
  // Written as a negation, the test sends NaN to the fallback too.
  if (!(n > -9.2e18 && n < 9.2e18)) return fallback;
  // Truncates toward zero: "3.9" gives 3 and -3.9 gives -3.
  return static_cast<int64_t>(std::trunc(n));
}

bool Value::boolean(bool fallback) const {
  switch (type_) {
    case Type::Bool:
    case Type::Number:
      return number_ != 0;
    case Type::Text:
      if (text_ == "true") return true;
      if (text_ == "false") return false;
      // Other text counts only if it holds a number: "2" is true, "0" is false, "yes" gives the
      // fallback.
      return isNumeric() ? number(0) != 0 : fallback;
    default:
      return fallback;
  }
}

std::string Value::text(std::string_view fallback) const {
  switch (type_) {
    case Type::Text:
      return text_;
    case Type::Number:
    case Type::Date:
      return formatNumber(number_);
    case Type::Bool:
      return number_ != 0 ? "true" : "false";
    default:
      return std::string(fallback);
  }
}

const std::string& Value::rawText() const {
  return (type_ == Type::Text || type_ == Type::Bytes) ? text_ : emptyText();
}

const Value& Value::operator[](std::string_view key) const {
  if (type_ != Type::Record || !container_) return absentValue();
  // A linear scan in field order; with duplicate keys the first one wins.
  for (const auto& field : container_->fields) {
    if (field.first == key) return field.second;
  }
  return absentValue();
}

const Value& Value::operator[](size_t index) const {
  // The int overload casts its index to size_t, so -1 becomes a huge index and ends here as
  // Absent.
  if (type_ != Type::List || !container_ || index >= container_->items.size()) {
    return absentValue();
  }
  return container_->items[index];
}

bool Value::has(std::string_view key) const {
  // A field holding Null counts as there. One that at() created and nobody filled does not,
  // although size() includes it.
  return !(*this)[key].isAbsent();
}

size_t Value::size() const {
  if (!container_) return 0;
  if (type_ == Type::List) return container_->items.size();
  if (type_ == Type::Record) return container_->fields.size();
  return 0;
}

Value& Value::at(std::string_view key) {
  // Any other content, such as text or a non-empty list, is discarded here.
  becomeContainer(Type::Record);
  auto& fields = container().fields;
  for (auto& field : fields) {
    if (field.first == key) return field.second;
  }
  fields.emplace_back(std::string(key), Value());
  // The reference lasts only until another field is added or erased, since the vector may move its
  // elements.
  return fields.back().second;
}

// The value is taken by value, so an argument read from this same record is already copied before
// at() can grow the vector.
Value& Value::set(std::string_view key, Value value) {
  Value& slot = at(key);
  slot = std::move(value);
  return slot;
}

Value& Value::push(Value value) {
  becomeContainer(Type::List);
  auto& items = container().items;
  items.push_back(std::move(value));
  return items.back();
}

void Value::erase(std::string_view key) {
  if (type_ != Type::Record || !container_) return;
  std::erase_if(container_->fields, [key](const ValueField& f) { return f.first == key; });
}

const std::vector<ValueField>& Value::fields() const {
  static const std::vector<ValueField> none;
  if (type_ == Type::Record && container_) return container_->fields;
  return none;
}

const ValueList& Value::items() const {
  static const ValueList none;
  return (type_ == Type::List && container_) ? container_->items : none;
}

void Value::becomeContainer(Type type) {
  if (type_ == type) return;
  // An empty list may become a record and the other way round; anything else is replaced.
  const bool keep = isContainer() && empty();
  if (!keep) container_.reset();
  type_ = type;
  text_.clear();
  number_ = 0;
}

std::vector<ValueField>& Value::mutableFields() {
  becomeContainer(Type::Record);
  return container().fields;
}

ValueList& Value::mutableItems() {
  becomeContainer(Type::List);
  return container().items;
}

const std::string& Value::className() const {
  return container_ ? container_->className : emptyText();
}

void Value::setClassName(std::string name) {
  // The name is stored in the container, which becomeContainer drops when it replaces a scalar.
  // Make the value a list or record first, then name it.
  container().className = std::move(name);
}

bool Value::operator==(const Value& other) const {
  // Has to come before the type check, which would tell an empty list from an empty record.
  if (isContainer() && other.isContainer() && empty() && other.empty()) return true;
  // No conversion happens here: true differs from 1, and the text "1" differs from the number 1.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Absent:
    case Type::Null:
      return true;
    case Type::Bool:
    case Type::Number:
    case Type::Date:
      return number_ == other.number_;
    case Type::Text:
    case Type::Bytes:
      return text_ == other.text_;
    case Type::List:
      return items() == other.items();
    case Type::Record: {
      if (size() != other.size()) return false;
      // Fields are looked up by key, so order does not matter: {a: 1, b: 2} equals {b: 2, a: 1}.
      // Class names are not compared.
      for (const auto& [key, value] : fields()) {
        if (!(other[key] == value)) return false;
      }
      return true;
    }
  }
  return false;
}

std::string describe(const Value& value) {
  switch (value.type()) {
    case Value::Type::Absent:
      return "absent";
    case Value::Type::Null:
      return "null";
    case Value::Type::Text:
      return "\"" + value.rawText() + "\"";
    case Value::Type::Bytes:
      return "bytes(" + std::to_string(value.rawText().size()) + ")";
    case Value::Type::Date:
      return "date(" + value.text() + ")";
    case Value::Type::List: {
      std::string out = "[";
      for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + describe(value[i]);
      return out + "]";
    }
    case Value::Type::Record: {
      std::string out = "{";
      bool first = true;
      for (const auto& [key, field] : value.fields()) {
        out += (first ? "" : ", ") + key + ": " + describe(field);
        first = false;
      }
      return out + "}";
    }
    // Only Bool and Number get here, and text() covers both.
    default:
      return value.text();
  }
}

}  // namespace hm

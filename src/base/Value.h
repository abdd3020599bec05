#pragma once
// Value holds data that arrives from outside: wire replies, JSON files, settings. It is
// forgiving by design: a number may arrive as text and is read as a number, a missing field
// is Absent (different from 0 and ""), an empty list and an empty record are the same thing,
// and a read of the wrong shape returns the caller's fallback instead of crashing.
// Inside the program, services turn Values into structs as soon as they can.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hm {

class Value;
using ValueList = std::vector<Value>;
using ValueField = std::pair<std::string, Value>;

class Value {
 public:
  enum class Type : uint8_t { Absent, Null, Bool, Number, Text, List, Record, Bytes, Date };

  Value() = default;
  Value(std::nullptr_t) : type_(Type::Null) {}              // NOLINT(google-explicit-constructor)
  Value(bool b) : type_(Type::Bool), number_(b ? 1 : 0) {}  // NOLINT
  Value(int n) : type_(Type::Number), number_(n) {}         // NOLINT
  Value(unsigned n) : type_(Type::Number), number_(n) {}    // NOLINT
  Value(long n) : type_(Type::Number), number_(static_cast<double>(n)) {}                // NOLINT
  Value(long long n) : type_(Type::Number), number_(static_cast<double>(n)) {}           // NOLINT
  Value(unsigned long n) : type_(Type::Number), number_(static_cast<double>(n)) {}       // NOLINT
  Value(unsigned long long n) : type_(Type::Number), number_(static_cast<double>(n)) {}  // NOLINT
  Value(double n) : type_(Type::Number), number_(n) {}                                   // NOLINT
  Value(const char* s) : type_(Type::Text), text_(s) {}                                  // NOLINT
  Value(std::string s) : type_(Type::Text), text_(std::move(s)) {}                       // NOLINT
  Value(std::string_view s) : type_(Type::Text), text_(s) {}                             // NOLINT
  Value(ValueList list);                                                                 // NOLINT
  // A record literal: Value{{"id", 3}, {"name", "x"}}.
  Value(std::initializer_list<ValueField> fields);

  static Value list(ValueList items = {});
  static Value record(std::vector<ValueField> fields = {});
  static Value bytes(std::string data);
  static Value date(double millisecondsSinceEpoch);

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type type() const { return type_; }
  bool isAbsent() const { return type_ == Type::Absent; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isText() const { return type_ == Type::Text; }
  // An empty list is also an empty record, and the other way round.
  bool isList() const { return type_ == Type::List || (type_ == Type::Record && empty()); }
  bool isRecord() const { return type_ == Type::Record || (type_ == Type::List && empty()); }
  bool isContainer() const { return type_ == Type::List || type_ == Type::Record; }
  bool isBytes() const { return type_ == Type::Bytes; }
  bool isDate() const { return type_ == Type::Date; }
  // Present means anything but Absent and Null. Zero and "" are present.
  bool present() const { return type_ != Type::Absent && type_ != Type::Null; }
  // The script rule for conditions: only absent, null and false are false.
  bool truthy() const { return present() && !(type_ == Type::Bool && number_ == 0); }
  // True when the value reads as a number: a number, a bool, or text that holds one.
  bool isNumeric() const;

  // Lenient readers: numbers from text, text from numbers; the fallback for anything else.
  double number(double fallback = 0) const;
  int64_t integer(int64_t fallback = 0) const;
  int toInt(int fallback = 0) const { return static_cast<int>(integer(fallback)); }
  bool boolean(bool fallback = false) const;
  std::string text(std::string_view fallback = "") const;
  // The raw text or byte content, empty for other types.
  const std::string& rawText() const;

  // Container access. Reads never fail: a missing field or index is Absent.
  const Value& operator[](std::string_view key) const;
  const Value& operator[](size_t index) const;
  const Value& operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }
  bool has(std::string_view key) const;
  size_t size() const;
  bool empty() const { return size() == 0; }

  // Writes turn an Absent or Null value into the container they need.
  Value& set(std::string_view key, Value value);
  Value& push(Value value);
  void erase(std::string_view key);
  // The field for writing, created Absent when missing.
  Value& at(std::string_view key);

  // Iteration. A record's fields keep the order in which they were written or decoded.
  const std::vector<ValueField>& fields() const;
  const ValueList& items() const;
  std::vector<ValueField>& mutableFields();
  ValueList& mutableItems();

  // A typed wire object keeps its class name; empty for anonymous records.
  const std::string& className() const;
  void setClassName(std::string name);

  // Deep structural equality; numbers compare as numbers, an empty list equals an empty record.
  bool operator==(const Value& other) const;

 private:
  struct Container;
  struct ContainerDeleter {
    void operator()(Container* c) const;
  };

  Type type_ = Type::Absent;
  double number_ = 0;
  std::string text_;
  std::unique_ptr<Container, ContainerDeleter> container_;

  Container& container();
  void becomeContainer(Type type);
};

// One-line description for logs and test failures, e.g. {id: 3, name: "x"}.
std::string describe(const Value& value);

}  // namespace hm

#pragma once
// One prepared SQLite statement. Parameters bind by position from 1; columns read from 0.
//
//   auto st = store.prepare("SELECT gold FROM roles WHERE guid = ?");
//   st.bind(1, guid);
//   if (st.step()) gold = st.integer(0);
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace hm::realm {

class Store;

class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const std::string& text) {
    return bind(index, std::string_view(text));
  }
  // Binds every argument in order, from position 1.
  template <class... Args>
  Statement& with(const Args&... args) {
    int index = 0;
    (bind(++index, args), ...);
    return *this;
  }

  // Moves to the next row; false once the statement is done.
  bool step();
  // Steps until done, for statements that return no rows.
  void run();

  bool isNull(int column) const;
  int64_t integer(int column) const;
  std::string text(int column) const;

 private:
  friend class Store;
  Statement(Store& store, sqlite3_stmt* statement) : store_(&store), statement_(statement) {}
  [[noreturn]] void fail(std::string_view what) const;

  Store* store_;
  sqlite3_stmt* statement_;
};

}  // namespace hm::realm

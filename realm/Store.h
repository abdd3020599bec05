#pragma once
// The realm's one SQLite file. Every command runs inside one Transaction, so a command that
// fails half-way leaves nothing behind; the schema grows by named migrations that each
// command family contributes, applied once and in order.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "realm/Statement.h"

struct sqlite3;

namespace hm::realm {

// A failure of the database itself (a full disk, a broken file, a violated constraint). It
// unwinds to the command dispatcher, which rolls the command back and answers with an error.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A schema step: `sql` runs once, the first time a store meets `name`.
struct Migration {
  std::string name;
  std::string sql;
};

class Store {
 public:
  // Opens or creates the file (and its folder); ":memory:" gives a private in-memory store.
  static Result<std::unique_ptr<Store>> open(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Runs one or more statements that return no rows.
  void execute(std::string_view sql);
  Statement prepare(std::string_view sql);
  int64_t lastInsertId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int changes() const;

  // Applies the migrations not yet applied, each in its own transaction, in list order.
  Status migrate(const std::vector<Migration>& migrations);
  bool hasMigration(std::string_view name);

  // BEGIN IMMEDIATE on construction; rolled back on destruction unless committed.
  class Transaction {
   public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

   private:
    Store& store_;
    bool open_ = true;
  };

  sqlite3* handle() { return db_; }

 private:
  explicit Store(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace hm::realm

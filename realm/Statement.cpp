/*
 * Drives one SQLite statement handle, which it owns and finalizes, and turns failing binds and
 * steps into StoreError. The Store must outlive it, because the error text is read from the
 * store's connection.
 */
#include "realm/Statement.h"

#include <sqlite3.h>

#include <string>

#include "realm/Store.h"

namespace hm::realm {

Statement::Statement(Statement&& other) noexcept
    : store_(other.store_), statement_(other.statement_) {
  // Leaves the moved-from object without a handle, so that only one destructor finalizes it.
  other.statement_ = nullptr;
}

Statement::~Statement() {
  if (statement_) sqlite3_finalize(statement_);
}

void Statement::fail(std::string_view what) const {
  throw StoreError(std::string(what) + ": " + sqlite3_errmsg(store_->handle()));
}

Statement& Statement::bind(int index, int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) fail("bind");
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as a fresh hash may be gone
  // before step().
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    fail("bind");
  }
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail("step");
}

void Statement::run() {
  while (step()) {
  }
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
  // The text is fetched before its size, since fetching may convert the value and change its
  // length. NULL reads as an empty string.
  const auto* bytes = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size))
               : std::string();
}

}  // namespace hm::realm

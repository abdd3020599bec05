/*
 * Opens and owns the SQLite connection, runs SQL on it and applies migrations. Inside, database
 * failures travel as StoreError; open and migrate catch them and return a failed result instead.
 * Transaction ties BEGIN, COMMIT and ROLLBACK to a scope, and migrate uses it to keep each step
 * whole.
 */
#include "realm/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

namespace hm::realm {

Result<std::unique_ptr<Store>> Store::open(const std::filesystem::path& file) {
  if (file != ":memory:" && file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot create the folder of " + file.string() + ": " + ec.message());
  }
  if (file != ":memory:") {
    // The file holds password hashes and sessions: it is made readable by its owner only,
    // before SQLite makes it with the usual permissions (its journals follow the file's).
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    // The mode given to open counts only for a file it creates, so an existing file loses its
    // group and other permissions here.
    std::error_code ec;
    std::filesystem::permissions(
        file, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
        std::filesystem::perm_options::remove, ec);
  }
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
  // Store at the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // The message belongs to the connection and is copied before the close. A failed open usually
    // still hands back a handle that has to be closed.
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return fail("cannot open " + file.string() + ": " + why);
  }
  std::unique_ptr<Store> store(new Store(db));  // NOLINT: private constructor
  try {
    // Foreign keys hold the tables together; the journal survives a kill in mid-write.
    store->execute(
        "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA busy_timeout = 2000;");
    store->execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations (name TEXT PRIMARY KEY, applied INTEGER)");
  } catch (const StoreError& e) {
    return fail(file.string() + ": " + e.what());
  }
  return store;
}

Store::~Store() {
  // sqlite3_close refuses while a statement is unfinalized, so every Statement must be gone before
  // its Store.
  sqlite3_close(db_);
}

void Store::execute(std::string_view sql) {
  char* error = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError(why);
  }
}

Statement Store::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // Compiles only the first statement in the text; several at once need execute().
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    throw StoreError(std::string("prepare: ") + sqlite3_errmsg(db_));
  }
  return Statement(*this, statement);
}

int64_t Store::lastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

int Store::changes() const {
  return sqlite3_changes(db_);
}

bool Store::hasMigration(std::string_view name) {
  auto st = prepare("SELECT 1 FROM schema_migrations WHERE name = ?");
  st.bind(1, name);
  return st.step();
}

Status Store::migrate(const std::vector<Migration>& migrations) {
  for (const Migration& migration : migrations) {
    try {
      if (hasMigration(migration.name)) continue;
      // The step and its record commit together: a failure leaves neither, and the next run tries
      // it again, while earlier steps stay applied. SQLite does not nest BEGIN, so migrate must
      // not be called inside another Transaction.
      Transaction transaction(*this);
      execute(migration.sql);
      prepare("INSERT INTO schema_migrations (name, applied) VALUES (?, strftime('%s', 'now'))")
          .with(migration.name)
          .run();
      transaction.commit();
    } catch (const StoreError& e) {
      return fail("migration " + migration.name + ": " + e.what());
    }
  }
  return {};
}

Store::Transaction::Transaction(Store& store) : store_(store) {
  // IMMEDIATE takes the write lock now, so a competing writer is met here, after the busy timeout,
  // and not half-way through the work.
  store_.execute("BEGIN IMMEDIATE");
}

Store::Transaction::~Transaction() {
  if (!open_) return;
  try {
    store_.execute("ROLLBACK");
  } catch (const StoreError&) {
    // A failed statement may already have ended the transaction; nothing is left to undo.
  }
}

void Store::Transaction::commit() {
  store_.execute("COMMIT");
  // Reached only when COMMIT succeeded; if it throws, open_ stays true and the destructor rolls
  // back.
  open_ = false;
}

}  // namespace hm::realm

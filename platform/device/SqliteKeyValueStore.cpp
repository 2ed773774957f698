/*
 * Keeps integers, floats and texts in one SQLite table, each row holding a key, its kind and its
 * value. Open makes the folders and checks the file, OpenDatabase gets the connection, and Prepare
 * checks the contents, creates the table and compiles the statements that later calls reuse.
 * Writes go through Put and typed reads through Lookup, under one mutex, because the connection
 * and its statements are shared. Failure turns SQLite codes into statuses, and its corrupt status
 * is what makes DeviceServices set the file aside.
 */
#include "platform/device/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/UserFolders.h"

namespace platform {
namespace {

// Version of the table layout below, kept in the file's user_version.
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite stores integers, doubles and texts as they were
// bound, without converting them.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";

// SQLITE_TRANSIENT makes SQLite copy the text, so the view may end right after the call. The
// length is passed along, so no terminating null is needed.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Resets a statement and drops its bindings however the scope is left.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
  // A SELECT left on its row would keep its read transaction open, which can hold up the
  // checkpoint in Save.
  ~StatementScope() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

struct SqliteKeyValueStore::Statements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  // Finalizing a null statement does nothing, so this also works when Prepare stopped before
  // compiling all of them.
  ~Statements() {
    for (sqlite3_stmt* statement : {upsert, select, remove, removeAll}) sqlite3_finalize(statement);
  }
};

SqliteKeyValueStore::SqliteKeyValueStore(PassKey, sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)), statements_(std::make_unique<Statements>()) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  // Statements go before the connection: sqlite3_close_v2 would otherwise put off the real close
  // until the last of them is finalized.
  statements_.reset();
  if (db_ != nullptr) sqlite3_close_v2(db_);  // the last connection folds the log back itself
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenInMemory() {
  Status status;
  // The empty path marks a store without a file: Prepare then skips the page check and the journal
  // modes, and Save has nothing to do.
  auto store = OpenDatabase(":memory:", {}, &status);
  if (!store) Log::Error("SqliteKeyValueStore - cannot open in-memory store: " + DescribeStatus(status));
  return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file,
                                                               Status* status) {
  Status local;
  Status& result = status != nullptr ? *status : local;
  if (file.empty()) {
    result = Status::Error(DeviceError::kInvalidArgument, "empty key-value store path");
    return nullptr;
  }
  // A bare name such as "settings.sqlite3" has no parent path and lands in the current folder.
  if (file.has_parent_path()) {
    result = UserFolders::MakeFolders(file.parent_path());
    if (!result.ok()) return nullptr;
  }
  // SQLite would create the file 0644; make it first so it is the user's alone. Its
  // journal files copy this mode. A symbolic link is refused, dangling or not (it
  // would have our table written into another file, or create its target), and so is
  // anything but a regular file (a FIFO would block the start).
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // With O_NOFOLLOW, open fails with ELOOP when the last part of the path is a link.
    const bool link = errno == ELOOP;
    result = Status::Error(link ? DeviceError::kInsecure : DeviceError::kStorageError,
                           link ? file.string() + " is a symbolic link; refused"
                                : "cannot open " + file.string() + ": " + std::strerror(errno));
    return nullptr;
  }
  struct stat info {};
  // Asks the open descriptor and not the path, so the answer is about the very file that was
  // opened.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) {
    result = Status::Error(DeviceError::kInsecure, file.string() + " is not a regular file; refused");
    return nullptr;
  }
  return OpenDatabase(file.string(), file, &result);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenDatabase(const std::string& name,
                                                                       std::filesystem::path file,
                                                                       Status* status) {
  // SQLite mostly hands back a handle even when opening fails. It carries the error text and still
  // has to be closed; it is null when memory ran out, which Failure and the destructor allow for.
  sqlite3* db = nullptr;
  // NOFOLLOW again at SQLite's own open: the path may have changed since the check.
  int code = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
  // The store owns the handle from here, so every early return closes it.
  auto store = std::make_unique<SqliteKeyValueStore>(PassKey{}, db, std::move(file));
  if (code != SQLITE_OK) {
    *status = store->Failure("open", code);
    return nullptr;
  }
  *status = store->Prepare();
  if (!status->ok()) return nullptr;
  return store;
}

Status SqliteKeyValueStore::Prepare() {
  // Waits up to 2000 ms for a lock held by another connection before giving up with a busy error.
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_extended_result_codes(db_, 1);

  // Reading the version is the first touch of the file: a file that is not a
  // database fails here, before anything is written to it.
  sqlite3_stmt* version = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr);
  // A new, empty file also reads as version 0, so it passes the check below and gets its table and
  // version further down.
  int schema = 0;
  if (code == SQLITE_OK) {
    code = sqlite3_step(version);
    if (code == SQLITE_ROW) {
      schema = sqlite3_column_int(version, 0);
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(version);
  if (code != SQLITE_OK) return Failure("read schema version", code);
  // Refused before the journal mode or the table is touched, so the newer file keeps its contents.
  // The status is not the corrupt one, so DeviceServices does not rename it either.
  if (schema > kSchemaVersion) {
    return Status::Error(DeviceError::kNewerFormat, file_.string() + " was written by a newer version (schema " +
                                                           std::to_string(schema) + ")");
  }

  if (!file_.empty()) {
    // A cut file still has its header: only a check of every page finds the loss.
    Status check = QuickCheck();
    if (!check.ok()) return check;
    code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure("set journal mode", code);
    // In WAL mode this leaves out the sync at each commit: a power cut may lose the latest writes
    // but does not damage the file. Save is the point where they become durable.
    code = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure("set synchronous mode", code);
  }
  code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Failure("create table", code);
  // The version is written after the table. A start cut off between the two finds version 0 next
  // time and repeats both steps without harm.
  if (schema != kSchemaVersion) {
    code = sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), nullptr, nullptr,
                        nullptr);
    if (code != SQLITE_OK) return Failure("write schema version", code);
  }

  // Compiled after the table exists, since SQLite resolves table names while preparing. The upsert
  // replaces the kind along with the value, so a key can change from one kind to another.
  struct {
    sqlite3_stmt** target;
    const char* sql;
  } const statements[] = {
      {&statements_->upsert,
       "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&statements_->select, "SELECT kind, value FROM entries WHERE key = ?1"},
      {&statements_->remove, "DELETE FROM entries WHERE key = ?1"},
      {&statements_->removeAll, "DELETE FROM entries"},
  };
  for (const auto& statement : statements) {
    code = sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target, nullptr);
    if (code != SQLITE_OK) return Failure("prepare statement", code);
  }
  return Status::Ok();
}

// Asks for one problem at most; a sound file gives the single row "ok". Damage can also show as an
// error code from the step itself, which Failure maps.
Status SqliteKeyValueStore::QuickCheck() {
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
  std::string verdict;
  if (code == SQLITE_OK) {
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(check);
  if (code != SQLITE_OK) return Failure("check", code);
  if (verdict != "ok") return Status::Error(DeviceError::kCorrupt, file_.string() + " failed its integrity check");
  return Status::Ok();
}

// Takes its text from the connection's latest error, so call it before another statement runs
// there.
Status SqliteKeyValueStore::Failure(std::string_view what, int code) const {
  std::string detail = std::string(what) + " failed";
  if (!file_.empty()) detail += " on " + file_.string();
  detail += ": ";
  // Extended codes keep the primary one in the low byte: SQLITE_IOERR_WRITE is 778, and 778 & 0xff
  // is 10, SQLITE_IOERR.
  int primary = code & 0xff;
  // SQLite calls a write refused for want of space a "disk I/O error" in most places
  // (the shared-memory file at the start among them); the system's error tells.
  const bool io = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
  if (primary == SQLITE_FULL || (io && db_ != nullptr && sqlite3_system_errno(db_) == ENOSPC)) {
    detail += "the disk is full";
  } else {
    detail += db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  }
  // These two codes alone count as damage. A full disk or a lock timeout stays a storage error, so
  // a file that is still good is not set aside.
  bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return Status::Error(corrupt ? DeviceError::kCorrupt : DeviceError::kStorageError, std::move(detail));
}

Status SqliteKeyValueStore::Put(std::string_view key, Kind kind,
                                      const std::function<int(sqlite3_stmt*, int)>& bindValue) {
  // The connection is opened with NOMUTEX, so this lock is what keeps threads apart. It is taken
  // before the StatementScope, which is destroyed first and so resets the statement while the lock
  // is still held.
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = statements_->upsert;
  StatementScope scope(statement);
  int code = BindText(statement, 1, key);
  if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, static_cast<int>(kind));
  if (code == SQLITE_OK) code = bindValue(statement, 3);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  // An upsert returns no rows, so SQLITE_DONE is its one good outcome. A failed bind skips the
  // later steps and arrives here with its own code.
  if (code != SQLITE_DONE) {
    Status status = Failure("write of key \"" + std::string(key) + "\"", code);
    Log::Error("SqliteKeyValueStore - " + DescribeStatus(status));
    return status;
  }
  return Status::Ok();
}

// Calls read with the row when the key holds the wanted kind. A missing key, another kind and a
// failed read all give false, and the getters then keep their fallback; just the failed read is
// logged.
bool SqliteKeyValueStore::Lookup(std::string_view key, Kind kind,
                                 const std::function<void(sqlite3_stmt*)>& read) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = statements_->select;
  StatementScope scope(statement);
  int code = BindText(statement, 1, key);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code == SQLITE_DONE) return false;
  if (code != SQLITE_ROW) {
    Log::Error("SqliteKeyValueStore - " + DescribeStatus(Failure("read of key \"" + std::string(key) + "\"", code)));
    return false;
  }
  // A key set with SetInt to 1 and read by GetFloat with fallback 0.5 gives 0.5, not 1.0.
  if (sqlite3_column_int(statement, 0) != static_cast<int>(kind)) return false;
  // The row is valid until the scope resets the statement, so read has to copy what it needs.
  read(statement);
  return true;
}

Status SqliteKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
  return Put(key, Kind::Int, [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int64(s, i, value); });
}

Status SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
  // Each float fits a double exactly, so 0.1f comes back as the same float. NaN is refused with an
  // error: SQLite binds it as null, which the column does not accept.
  return Put(key, Kind::Float, [value](sqlite3_stmt* s, int i) { return sqlite3_bind_double(s, i, value); });
}

Status SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Put(key, Kind::String, [value](sqlite3_stmt* s, int i) { return BindText(s, i, value); });
}

std::int32_t SqliteKeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
  std::int32_t result = fallback;
  Lookup(key, Kind::Int, [&](sqlite3_stmt* s) {
    // Read as 64 bits so the range can be checked: a stored 2147483648 gives the fallback instead
    // of a negative number.
    sqlite3_int64 stored = sqlite3_column_int64(s, 1);
    // Only this class writes the file, but a hand-edited value must not wrap.
    if (stored >= std::numeric_limits<std::int32_t>::min() && stored <= std::numeric_limits<std::int32_t>::max()) {
      result = static_cast<std::int32_t>(stored);
    }
  });
  return result;
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float fallback) const {
  float result = fallback;
  Lookup(key, Kind::Float, [&](sqlite3_stmt* s) { result = static_cast<float>(sqlite3_column_double(s, 1)); });
  return result;
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  std::string result(fallback);
  Lookup(key, Kind::String, [&](sqlite3_stmt* s) {
    // The text is fetched before its byte count, as SQLite asks. Using the count keeps null
    // characters inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    result.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  });
  return result;
}

// Ignores the kind, so this can be true while a getter of another kind still gives its fallback. A
// failed read is logged and counts as absent.
bool SqliteKeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = statements_->select;
  StatementScope scope(statement);
  int code = BindText(statement, 1, key);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    Log::Error("SqliteKeyValueStore - " + DescribeStatus(Failure("read of key \"" + std::string(key) + "\"", code)));
  }
  return code == SQLITE_ROW;
}

Status SqliteKeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = statements_->remove;
  StatementScope scope(statement);
  int code = BindText(statement, 1, key);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  // Deleting a key that is not there also ends in SQLITE_DONE and succeeds.
  if (code != SQLITE_DONE) {
    Status status = Failure("delete of key \"" + std::string(key) + "\"", code);
    Log::Error("SqliteKeyValueStore - " + DescribeStatus(status));
    return status;
  }
  return Status::Ok();
}

// Removes the rows but keeps the table and schema version, so the store can be used on at once.
Status SqliteKeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = statements_->removeAll;
  StatementScope scope(statement);
  int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) {
    Status status = Failure("delete of all keys", code);
    Log::Error("SqliteKeyValueStore - " + DescribeStatus(status));
    return status;
  }
  return Status::Ok();
}

Status SqliteKeyValueStore::Save() {
  if (file_.empty()) return Status::Ok();
  std::lock_guard lock(mutex_);
  // Copies the log into the main file, syncs it and cuts the log to zero length. If another
  // connection stays in the way beyond the busy timeout, this fails, but the writes remain in the
  // log.
  int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (code != SQLITE_OK) {
    Status status = Failure("save", code);
    Log::Error("SqliteKeyValueStore - " + DescribeStatus(status));
    return status;
  }
  return Status::Ok();
}

}  // namespace platform

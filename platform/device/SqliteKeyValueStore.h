#pragma once
// KeyValueStore on SQLite: one row per key with its kind. Writes go straight to the
// database (write-ahead log, so a frame pays no fsync); Save() folds the log back
// into the main file. The in-memory form is the same code on ":memory:", for tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/device/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens or creates the store file; missing folders are made private to the user
  // (0700) and a new file is 0600. Null with the status on failure; an existing file
  // that is not a store of this build is never overwritten.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file, Status* status = nullptr);
  static std::unique_ptr<SqliteKeyValueStore> OpenInMemory();

  struct PassKey {
   private:
    PassKey() = default;
    friend class SqliteKeyValueStore;
  };
  SqliteKeyValueStore(PassKey, sqlite3* db, std::filesystem::path file);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  Status SetInt(std::string_view key, std::int32_t value) override;
  Status SetFloat(std::string_view key, float value) override;
  Status SetString(std::string_view key, std::string_view value) override;

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

  bool HasKey(std::string_view key) const override;
  Status DeleteKey(std::string_view key) override;
  Status DeleteAll() override;
  Status Save() override;

  // Where the store lives; empty for the in-memory store.
  const std::filesystem::path& file() const { return file_; }

 private:
  // Kinds as stored in the "kind" column; the numbers are part of the file format.
  enum class Kind : int { Int = 1, Float = 2, String = 3 };
  struct Statements;

  static std::unique_ptr<SqliteKeyValueStore> OpenDatabase(const std::string& name, std::filesystem::path file,
                                                           Status* status);
  Status Prepare();
  Status QuickCheck();
  Status Put(std::string_view key, Kind kind, const std::function<int(sqlite3_stmt*, int)>& bindValue);
  // Runs the lookup and hands the row to read when the key holds the wanted kind.
  bool Lookup(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& read) const;
  Status Failure(std::string_view what, int code) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::unique_ptr<Statements> statements_;
  mutable std::mutex mutex_;
};

}  // namespace platform

// Prefs: the persistent store of player settings and progress (text key to int, float, string).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace st {

// One SQLite file. Reads come from an in-memory copy loaded at Open and see writes at once;
// writes reach the file when Commit() runs (the engine calls it at the end of each frame), and
// only the keys set or deleted since the last commit are written.
// A missing key, and a key stored with another type than the one asked for, read as the
// caller's default.
class Prefs {
 public:
  struct Entry {
    std::string key{};
    // The numbers are stored in the file's type column: never renumber.
    enum class Type { Int = 0, Float = 1, String = 2 } type = Type::Int;
    int i = 0;
    float f = 0.0f;
    std::string s{};  // initialized so designated initializers may leave it out
  };

  enum class Access {
    Read,   // an existing file, read only: nothing is created or changed (prefs get, list)
    Write,  // the missing directories and file are created (tools and tests)
    Edit,   // as Write, but refused while a game holds the store (prefs set, delete), so the
            // game cannot write over the change; held until the store closes
    Game,   // as Write, held for the store's life: a second game process waits for the first
  };
  // Why a store did not open.
  enum class Failure {
    None,
    Missing,    // Read: there is no file
    Unusable,   // the path cannot hold a store: a folder, a parent that is a file, no rights
    NotAStore,  // the file is not a store of ours: not SQLite, damaged, or another schema
    InUse,      // a game holds it (Edit), or this process has it open for a game already
  };

  // The error text names the file. A file whose schema is not the store's is refused before
  // anything is written to it.
  static Result<std::unique_ptr<Prefs>> Open(const std::filesystem::path& file,
                                             Access access = Access::Write,
                                             Failure* failure = nullptr);
  // A fresh store that lives in memory only and leaves no file behind, whatever happens.
  static std::unique_ptr<Prefs> OpenInMemory();
  // Whether a game process holds the store now.
  static bool HeldByGame(const std::filesystem::path& file);
  // $XDG_DATA_HOME/smashtown/prefs.db, else $HOME/.local/share/smashtown/prefs.db.
  static std::filesystem::path DefaultFile();

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs();  // commits pending writes

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<Entry> Find(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes waiting for Commit.
  bool dirty() const { return clearAll_ || !changed_.empty(); }
  // Writes every pending change in one transaction; does nothing when nothing changed. On
  // failure the changes stay pending, so the next Commit retries them.
  Result<void> Commit();

  std::vector<Entry> List() const;  // sorted by key
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Value {
    Entry::Type type = Entry::Type::Int;
    int i = 0;
    float f = 0.0f;
    std::string s{};  // initialized so designated initializers may leave it out
  };
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  // The lock on the store file that keeps a game's store its own (flock, which SQLite's own
  // locks leave alone); released after the database closes.
  struct FileLock {
    int fd = -1;
    std::filesystem::path key;  // the file as this process's list of game stores knows it
    ~FileLock();
  };

  explicit Prefs(std::filesystem::path file) : file_(std::move(file)) {}
  Result<void> Connect(Access access);
  Result<void> Lock(Access access);
  // Whether the file holds our one table; `hasTable` false for an empty database.
  Result<void> CheckSchema(bool& hasTable);
  Result<void> PrepareWrites();
  Result<void> Load();
  Result<Statement> Prepare(const char* sql);
  Result<void> Run(sqlite3_stmt* statement);
  Result<void> WriteChanges();
  // Both name the file and note the failure's kind for Open.
  Error Fail(std::string_view what, Failure kind = Failure::Unusable) const;
  Error SqliteError() const;  // with SQLite's message
  const Value* Lookup(std::string_view key, Entry::Type type) const;
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;  // empty for a store in memory
  FileLock lock_;               // declared before db_, so it outlives the connection
  // Declared before the statements so that they are finalized before the database closes.
  std::unique_ptr<sqlite3, CloseDb> db_;
  Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // keys set or deleted since the last commit
  bool clearAll_ = false;  // DeleteAll since the last commit: empty the table before changed_
  mutable Failure failure_ = Failure::None;  // the kind of the last error made
};

}  // namespace st

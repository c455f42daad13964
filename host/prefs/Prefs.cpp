#include "host/prefs/Prefs.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace st {

namespace fs = std::filesystem;
using Type = Prefs::Entry::Type;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";

void Prefs::CloseDb::operator()(sqlite3* db) const { sqlite3_close(db); }
void Prefs::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

namespace {

// The store files this process holds for a game. flock sets two descriptors of one process
// against each other, so a second game store of the same file here would wait for itself.
std::set<fs::path>& GameStoresHere() {
  static std::set<fs::path> held;
  return held;
}

Prefs::Failure Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Prefs::Failure::NotAStore;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Prefs::Failure::InUse;
    default:
      return Prefs::Failure::Unusable;
  }
}

// "file:/a%20b/prefs.db": the file as an SQLite URI, which takes query parameters.
std::string Uri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace

Prefs::FileLock::~FileLock() {
  if (!key.empty()) GameStoresHere().erase(key);
  if (fd >= 0) ::close(fd);
}

Result<std::unique_ptr<Prefs>> Prefs::Open(const fs::path& file, Access access, Failure* failure) {
  std::unique_ptr<Prefs> prefs(new Prefs(file));
  Result<void> opened = prefs->Connect(access);
  if (failure) *failure = opened ? Failure::None : prefs->failure_;
  if (!opened) return Error{opened.error()};
  return prefs;
}

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
  std::unique_ptr<Prefs> prefs(new Prefs(fs::path()));
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  prefs->db_.reset(db);
  auto table = prefs->Prepare(kCreateTable);
  bool ready = table && prefs->Run(table->get()) && prefs->PrepareWrites();
  assert(ready && "a store in memory always opens");
  (void)ready;
  return prefs;
}

bool Prefs::HeldByGame(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // also lets go of the shared lock
  return held;
}

Result<void> Prefs::Connect(Access access) {
  std::error_code ec;
  if (access == Access::Read) {
    if (!fs::exists(file_, ec)) return Fail("no store here (nothing was saved yet)", Failure::Missing);
  } else if (file_.has_parent_path()) {
    fs::create_directories(file_.parent_path(), ec);
    if (ec) return Fail("cannot create its folder: " + ec.message());
  }
  if (access == Access::Edit || access == Access::Game)
    if (auto locked = Lock(access); !locked) return locked;

  std::string name = file_.string();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (access == Access::Read) {
    // A read-only connection to a store in WAL mode leaves -wal and -shm files behind. Without
    // a -wal file no one has the store open (the last to close removes it), so the file alone
    // holds every commit and is read as it lies.
    name = Uri(file_) + (fs::exists(file_.string() + "-wal", ec) ? "?mode=ro" : "?immutable=1");
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  db_.reset(db);  // SQLite hands out a handle even when opening fails
  if (rc != SQLITE_OK) return Fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), Classify(rc));
  // Another process may be committing to the same file; wait for it rather than fail.
  sqlite3_busy_timeout(db, 5000);

  // Before anything is written: a file of someone else's stays as it was.
  bool hasTable = false;
  if (auto schema = CheckSchema(hasTable); !schema) return schema;
  if (access == Access::Read) return hasTable ? Load() : Result<void>();

  // WAL with synchronous=NORMAL: a commit is in the WAL when COMMIT returns, so it survives a
  // killed process (only a power cut may lose the last commits).
  auto journal = Prepare("PRAGMA journal_mode=WAL");
  if (!journal.ok()) return Error{journal.error()};
  if (sqlite3_step(journal->get()) != SQLITE_ROW) return SqliteError();
  const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal->get(), 0));
  if (!mode || std::string_view(mode) != "wal") return Fail("cannot use a WAL journal");
  journal->reset();  // finalize now: a statement left running keeps a read open

  for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
    auto statement = Prepare(sql);
    if (!statement.ok()) return Error{statement.error()};
    if (auto run = Run(statement->get()); !run.ok()) return run;
  }
  if (auto prepared = PrepareWrites(); !prepared) return prepared;
  return Load();
}

Result<void> Prefs::Lock(Access access) {
  // SQLite's own locks are fcntl locks on the same file; flock locks are apart from them. The
  // descriptor closes only after the connection (see lock_), as closing a descriptor of the
  // file drops this process's fcntl locks on it.
  lock_.fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_.fd < 0) return Fail(std::string("cannot open it: ") + std::strerror(errno));
  if (access == Access::Edit) {
    if (::flock(lock_.fd, LOCK_SH | LOCK_NB) == 0) return {};
    if (errno == EWOULDBLOCK)
      return Fail("a game is running on this store; quit it first, or it would write over the change",
                  Failure::InUse);
    return Fail(std::string("cannot lock it: ") + std::strerror(errno));
  }
  std::error_code ec;
  fs::path key = fs::weakly_canonical(file_, ec);
  if (ec) key = fs::absolute(file_);
  if (GameStoresHere().contains(key))
    return Fail("this process plays on it already", Failure::InUse);
  while (::flock(lock_.fd, LOCK_EX) != 0)  // waits for a game in another process to end
    if (errno != EINTR) return Fail(std::string("cannot lock it: ") + std::strerror(errno));
  GameStoresHere().insert(key);
  lock_.key = key;
  return {};
}

Result<void> Prefs::CheckSchema(bool& hasTable) {
  auto tables = Prepare("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
  if (!tables) return Error{tables.error()};
  std::string others;
  int rc;
  while ((rc = sqlite3_step(tables->get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables->get(), 0));
    std::string_view table = name ? name : "";
    if (table == "prefs")
      hasTable = true;
    else
      others += (others.empty() ? "" : ", ") + std::string(table);
  }
  if (rc != SQLITE_DONE) return SqliteError();
  if (!others.empty())
    return Fail("holds other data than a preferences store (" + others + ")", Failure::NotAStore);
  if (!hasTable) return {};

  auto columns = Prepare("PRAGMA table_info(prefs)");
  if (!columns) return Error{columns.error()};
  std::string found;
  while ((rc = sqlite3_step(columns->get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns->get(), 1));
    found += (found.empty() ? "" : ", ") + std::string(name ? name : "");
  }
  if (rc != SQLITE_DONE) return SqliteError();
  if (found != "key, type, value")
    return Fail("has a prefs table of another kind (" + found + ")", Failure::NotAStore);
  return {};
}

Result<void> Prefs::PrepareWrites() {
  struct {
    Statement* statement;
    const char* sql;
  } const statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    auto prepared = Prepare(sql);
    if (!prepared.ok()) return Error{prepared.error()};
    *statement = std::move(prepared.value());
  }
  return {};
}

fs::path Prefs::DefaultFile() {
  fs::path base;
  // The XDG rules say to ignore an empty or relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home ? home : "") / ".local" / "share";
  }
  return base / "smashtown" / "prefs.db";
}

Prefs::~Prefs() {
  // A destructor has nowhere to report a failure; callers that care call Commit() first.
  if (dirty()) (void)Commit();
}

Error Prefs::Fail(std::string_view what, Failure kind) const {
  failure_ = kind;
  if (file_.empty()) return Error{"the store in memory: " + std::string(what)};
  return Error{"prefs file \"" + file_.string() + "\": " + std::string(what)};
}

Error Prefs::SqliteError() const {
  return Fail(sqlite3_errmsg(db_.get()), Classify(sqlite3_extended_errcode(db_.get())));
}

Result<Prefs::Statement> Prefs::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return SqliteError();
  }
  return Statement(statement);
}

Result<void> Prefs::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // Read the message before reset, which may replace it.
  Result<void> result = rc == SQLITE_DONE || rc == SQLITE_ROW ? Result<void>() : SqliteError();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

Result<void> Prefs::Load() {
  auto select = Prepare("SELECT key, type, value FROM prefs");
  if (!select.ok()) return Error{select.error()};
  sqlite3_stmt* row = select->get();
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!key) continue;  // a NULL key cannot come from Prefs
    Value value{static_cast<Type>(sqlite3_column_int(row, 1))};
    switch (value.type) {
      case Type::Int:
        value.i = sqlite3_column_int(row, 2);
        break;
      case Type::Float:
        // SQLite stores a NaN as NULL.
        value.f = sqlite3_column_type(row, 2) == SQLITE_NULL
                      ? std::numeric_limits<float>::quiet_NaN()
                      : static_cast<float>(sqlite3_column_double(row, 2));
        break;
      case Type::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        if (text) value.s.assign(text, sqlite3_column_bytes(row, 2));
        break;
      }
      default:
        continue;  // a type this build does not know
    }
    values_.insert_or_assign(std::string(key, sqlite3_column_bytes(row, 0)), std::move(value));
  }
  if (rc != SQLITE_DONE) return SqliteError();
  return {};
}

Result<void> Prefs::Commit() {
  if (!dirty()) return {};
  if (!begin_) return Fail("opened for reading only");
  if (auto begun = Run(begin_.get()); !begun.ok()) return begun;
  auto written = WriteChanges();
  if (written.ok()) written = Run(commit_.get());
  if (!written.ok()) {
    (void)Run(rollback_.get());  // fails harmlessly when COMMIT already ended the transaction
    return written;
  }
  changed_.clear();
  clearAll_ = false;
  return {};
}

Result<void> Prefs::WriteChanges() {
  if (clearAll_) {
    if (auto cleared = Run(deleteAll_.get()); !cleared.ok()) return cleared;
  }
  for (const std::string& key : changed_) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
      if (clearAll_) continue;  // already gone
      sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (auto deleted = Run(delete_.get()); !deleted.ok()) return deleted;
      continue;
    }
    const Value& value = found->second;
    sqlite3_stmt* upsert = upsert_.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.type));
    switch (value.type) {
      case Type::Int:
        sqlite3_bind_int(upsert, 3, value.i);
        break;
      case Type::Float:
        // A double holds every float exactly.
        sqlite3_bind_double(upsert, 3, value.f);
        break;
      case Type::String:
        sqlite3_bind_text(upsert, 3, value.s.data(), static_cast<int>(value.s.size()),
                          SQLITE_STATIC);
        break;
    }
    if (auto upserted = Run(upsert); !upserted.ok()) return upserted;
  }
  return {};
}

const Prefs::Value* Prefs::Lookup(std::string_view key, Type type) const {
  const auto found = values_.find(key);
  return found != values_.end() && found->second.type == type ? &found->second : nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Lookup(key, Type::Int);
  return value ? value->i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Lookup(key, Type::Float);
  return value ? value->f : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Lookup(key, Type::String);
  return value ? value->s : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  Set(key, Value{.type = Type::Int, .i = value});
}

void Prefs::SetFloat(std::string_view key, float value) {
  Set(key, Value{.type = Type::Float, .f = value});
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, Value{.type = Type::String, .s = std::string(value)});
}

void Prefs::Set(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(key, std::move(value));
  } else {
    Value& old = found->second;
    // Bits, not ==, so that NaN equals itself and -0 differs from 0.
    if (old.type == value.type && old.i == value.i &&
        std::bit_cast<std::uint32_t>(old.f) == std::bit_cast<std::uint32_t>(value.f) &&
        old.s == value.s) {
      return;  // unchanged: nothing to write
    }
    old = std::move(value);
  }
  if (!changed_.contains(key)) changed_.emplace(key);
}

bool Prefs::HasKey(std::string_view key) const { return values_.contains(key); }

std::optional<Prefs::Entry> Prefs::Find(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  const Value& value = found->second;
  return Entry{found->first, value.type, value.i, value.f, value.s};
}

void Prefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  if (!changed_.contains(key)) changed_.emplace(key);
}

void Prefs::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

std::vector<Prefs::Entry> Prefs::List() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    entries.push_back(Entry{key, value.type, value.i, value.f, value.s});
  }
  return entries;
}

}  // namespace st

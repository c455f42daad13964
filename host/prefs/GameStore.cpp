/*
 * Tries the file first and falls back to a store in memory, so the caller gets a store on every
 * path. Only a file that is not a readable store, under SetAside, is renamed and replaced. The
 * problem text starts from the first error and gains what was done about it.
 */
#include "host/prefs/GameStore.h"

#include <ctime>

namespace st {

namespace fs = std::filesystem;

namespace {

// "prefs.db.unreadable-20260101-120000", or with "-2", "-3"... when that name is taken.
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  fs::path aside = file.string() + ".unreadable-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n)
    aside = file.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
  return aside;
}

// Moves the file and its journal files aside under one new name; the bytes stay as they were.
Result<fs::path> SetAside(const fs::path& file) {
  fs::path aside = AsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return Error{ec.message()};
  // SQLite finds these files by the database's name, so they move with it; left here, they would
  // lie beside the fresh store.
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(file.string() + suffix, ec)) fs::rename(file.string() + suffix, aside.string() + suffix, ec);
  return aside;
}

}  // namespace

GameStore OpenGameStore(const fs::path& file, UnreadableStore unreadable) {
  if (file.empty()) return {Prefs::OpenInMemory(), {}};
  Prefs::Failure failure = Prefs::Failure::None;
  auto opened = Prefs::Open(file, Prefs::Access::Game, &failure);
  if (opened) return {std::move(*opened), {}};

  const std::string lost = "; this game plays on a store in memory and keeps nothing of it";
  // A store that is busy or cannot be opened may still be sound, so only NotAStore goes on to the
  // rename.
  if (failure != Prefs::Failure::NotAStore || unreadable == UnreadableStore::KeepInPlace)
    return {Prefs::OpenInMemory(),
            opened.error() + (failure == Prefs::Failure::NotAStore ? " (left as it is)" : "") + lost};

  // The failed Open has destroyed its Prefs, which released the lock and dropped its key, so the
  // Open below is not refused as already held.
  auto aside = SetAside(file);
  if (!aside)
    return {Prefs::OpenInMemory(), opened.error() + "; it could not be set aside (" +
                                       aside.error() + ")" + lost};
  std::string kept = opened.error() + "; it is kept untouched as \"" + aside->string() + "\"";
  auto fresh = Prefs::Open(file, Prefs::Access::Game);
  if (!fresh) return {Prefs::OpenInMemory(), kept + ", and no fresh store could be made (" +
                                                 fresh.error() + ")" + lost};
  return {std::move(*fresh), kept + " and the game starts a fresh store in its place"};
}

}  // namespace st

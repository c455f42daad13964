/*
 * Keeps files directly in the engine's data folder under restricted names. SafeFileName turns a
 * path or URL into such a name or refuses it; the write, read and exists functions accept only a
 * name that SafeFileName would leave unchanged, so callers convert first. A write goes to a
 * ".part" file that is then renamed, so the target name never shows half-written content.
 */
#include "host/net/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "host/core/Engine.h"

namespace st {

namespace {

constexpr size_t kMaxNameBytes = 255;
constexpr std::array<std::string_view, 4> kReservedNames = {"CON", "PRN", "AUX", "NUL"};

// Windows device names stay reserved in any case and with any extension: "con.txt" gives the stem
// "CON", "com1.log" gives "COM1". "COM10" passes, as only one digit from 1 to 9 counts.
bool IsReserved(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  if (std::find(kReservedNames.begin(), kReservedNames.end(), stem) != kReservedNames.end()) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// A refused name yields an empty optional, which equals no string, so it is not plain either.
bool IsPlain(const std::string& name) { return SafeFileName(name) == name; }

}  // namespace

std::optional<std::string> SafeFileName(std::string_view name) {
  // The query goes before the folders because it may hold slashes itself: "a/cat.png?x=1/2"
  // becomes "a/cat.png", then "cat.png"; in the other order "2" would be left.
  name = name.substr(0, name.find_first_of("?#"));
  if (size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
    name = name.substr(slash + 1);
  std::string safe;
  for (unsigned char c : name)
    safe += std::isalnum(c) || c == '.' || c == '-' || c == '_' ? static_cast<char>(c) : '_';
  bool dotsOnly = std::all_of(safe.begin(), safe.end(), [](char c) { return c == '.'; });
  if (safe.empty() || dotsOnly || safe.size() > kMaxNameBytes || IsReserved(safe)) return std::nullopt;
  return safe;
}

Result<void> WriteDataFile(const Engine& engine, const std::string& name,
                           const std::vector<unsigned char>& bytes) {
  if (!IsPlain(name)) return Error{"\"" + name + "\" is not a plain file name"};
  const std::filesystem::path& folder = engine.dataFolder();
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) return Error{folder.string() + ": " + failed.message()};
  std::filesystem::path target = folder / name;
  std::filesystem::path temporary = folder / (name + ".part");
  // O_EXCL below fails on an existing file, so a ".part" left by a broken-off write has to go
  // first. A failed removal shows up as a failed open.
  std::filesystem::remove(temporary, failed);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Error{temporary.string() + ": cannot create the file"};
  size_t written = 0;
  while (written < bytes.size()) {
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped; the
    // length check after it catches an early end. Empty input skips the loop and gives an empty
    // file.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::close(fd);
  if (written != bytes.size()) {
    std::filesystem::remove(temporary, failed);
    return Error{temporary.string() + ": could not write the file"};
  }
  // Both names are in one folder, so the rename replaces an existing target in one step.
  std::filesystem::rename(temporary, target, failed);
  if (failed) return Error{target.string() + ": " + failed.message()};
  return {};
}

Result<std::vector<unsigned char>> ReadDataFile(const Engine& engine, const std::string& name) {
  if (!IsPlain(name)) return Error{"\"" + name + "\" is not a plain file name"};
  std::filesystem::path file = engine.dataFolder() / name;
  std::error_code failed;
  // symlink_status does not follow links, so a link in the folder counts as no file;
  // DataFileExists uses the same test.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, failed)))
    return Error{file.string() + ": no such file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot open the file"};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool DataFileExists(const Engine& engine, const std::string& name) {
  std::error_code failed;
  return IsPlain(name) &&
         std::filesystem::is_regular_file(std::filesystem::symlink_status(engine.dataFolder() / name, failed));
}

}  // namespace st

/*
 * Finds asset files by trying a name with each extension in turn, and lists or drops what the
 * cache holds by file.
 */
#include "host/io/Asset.h"

#include "host/io/ContentPath.h"

namespace st {

Result<std::filesystem::path> AssetCache::Locate(
    std::string_view name, const std::vector<std::string_view>& extensions) const {
  // Checked before an extension is added, because "sounds/" plus ".wav" would pass as
  // "sounds/.wav".
  if (auto form = CheckContentPath(name); !form) return Error{"asset " + form.error()};
  std::string tried;
  for (std::string_view extension : extensions) {
    auto file = ResolveInContent(contentDir_, std::string(name) + std::string(extension));
    if (!file) return Error{"asset " + file.error()};
    if (std::filesystem::is_regular_file(*file)) return *file;
    tried += (tried.empty() ? "" : ", ") + file->string();
  }
  return Error{"no asset \"" + std::string(name) + "\" (looked for " + tried + ")"};
}

std::vector<std::filesystem::path> AssetCache::Files() const {
  std::vector<std::filesystem::path> files;
  for (const auto& [key, cached] : cache_) files.push_back(cached.file);
  return files;
}

std::vector<std::shared_ptr<const void>> AssetCache::Forget(const std::filesystem::path& file) {
  std::vector<std::shared_ptr<const void>> forgotten;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Paths are compared as written, so pass one as Files gives it. The loop goes on after a
    // match, since a file loaded as two asset types has two entries.
    if (it->second.file != file) {
      ++it;
      continue;
    }
    forgotten.push_back(std::move(it->second.asset));
    it = cache_.erase(it);
  }
  return forgotten;
}

}  // namespace st

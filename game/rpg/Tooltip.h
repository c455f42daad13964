// Tooltip: the text a database record's button offers under the pointer: its name, a blank line
// and its description. It is kept with the record and built again only when either changes, so
// a window drawn every pass does not allocate.
#pragma once

#include <string>
#include <string_view>

inline const std::string& NameAndDescription(std::string& cache, const std::string& name,
                                             const std::string& description) {
  constexpr std::string_view gap = "\n\n";
  const std::string_view kept = cache;
  const bool current = kept.size() == name.size() + gap.size() + description.size() &&
                       kept.starts_with(name) && kept.ends_with(description) &&
                       kept.substr(name.size(), gap.size()) == gap;
  if (!current) {
    cache.assign(name);
    cache.append(gap);
    cache.append(description);
  }
  return cache;
}

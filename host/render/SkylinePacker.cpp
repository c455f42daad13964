#include "host/render/SkylinePacker.h"

#include <algorithm>
#include <climits>

namespace st {

std::optional<SkylinePacker::Spot> SkylinePacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > side_ || height > side_) return std::nullopt;
  // Try the rectangle's left edge at the start of each segment: it rests on the highest
  // segment under it, leaving empty whatever lies lower. The spot that leaves the least empty
  // wins, then the one whose top ends lowest, then the leftmost.
  size_t best = skyline_.size();
  Spot spot;
  long long leastEmpty = LLONG_MAX;
  int lowestTop = INT_MAX;
  for (size_t i = 0; i < skyline_.size() && skyline_[i].x + width <= side_; ++i) {
    const int left = skyline_[i].x, right = left + width;
    int y = 0;
    for (size_t j = i; j < skyline_.size() && skyline_[j].x < right; ++j) y = std::max(y, skyline_[j].y);
    if (y + height > side_) continue;
    long long empty = 0;
    for (size_t j = i; j < skyline_.size() && skyline_[j].x < right; ++j)
      empty += static_cast<long long>(std::min(skyline_[j].x + skyline_[j].width, right) - skyline_[j].x) *
               (y - skyline_[j].y);
    if (empty < leastEmpty || (empty == leastEmpty && y + height < lowestTop)) {
      best = i;
      spot = {left, y};
      leastEmpty = empty;
      lowestTop = y + height;
    }
  }
  if (best == skyline_.size()) return std::nullopt;

  // The rectangle's top replaces the segments it covers; one it covers in part keeps its rest.
  const int right = spot.x + width;
  size_t end = best;
  while (end < skyline_.size() && skyline_[end].x + skyline_[end].width <= right) ++end;
  if (end < skyline_.size() && skyline_[end].x < right) {
    skyline_[end].width -= right - skyline_[end].x;
    skyline_[end].x = right;
  }
  skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(best),
                 skyline_.begin() + static_cast<std::ptrdiff_t>(end));
  skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), {spot.x, lowestTop, width});
  // Neighbours at one height become one segment.
  for (size_t i = 0; i + 1 < skyline_.size();) {
    if (skyline_[i].y == skyline_[i + 1].y) {
      skyline_[i].width += skyline_[i + 1].width;
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  return spot;
}

}  // namespace st

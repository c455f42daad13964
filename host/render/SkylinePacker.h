// SkylinePacker: places rectangles in a square one at a time on the outline of what is already
// placed (the skyline), each where it leaves the least room empty under it, then as low as it
// goes, leftmost among equals. Pictures and font sizes of mixed shapes, arriving in the order
// they are first drawn, pack far tighter so than on shelves, where a tall one leaves the rest of
// its shelf's height empty.
#pragma once

#include <optional>
#include <vector>

namespace st {

class SkylinePacker {
 public:
  explicit SkylinePacker(int side) : side_(side), skyline_{{0, 0, side}} {}

  struct Spot {
    int x = 0, y = 0;  // the rectangle's corner nearest (0, 0)
  };
  // Where a `width` by `height` rectangle goes, now taken; none when it finds no room.
  std::optional<Spot> Place(int width, int height);

 private:
  // A stretch of the outline: from x, `width` wide, everything below y taken.
  struct Segment {
    int x = 0, y = 0, width = 0;
  };
  int side_;
  std::vector<Segment> skyline_;  // left to right, covering 0 to side_
};

}  // namespace st

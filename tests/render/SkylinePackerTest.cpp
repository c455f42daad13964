// The overlay atlas's packer: every rectangle inside the square, none over another, each where
// it leaves least room empty, and the HUD of a level fitting where shelves spilled a third of it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/render/SkylinePacker.h"

namespace st {
namespace {

struct Placed {
  int x, y, width, height;
};

// Places each size in turn; the ones placed are checked against the square and each other.
std::vector<std::optional<SkylinePacker::Spot>> PlaceAll(int side, const std::vector<std::pair<int, int>>& sizes) {
  SkylinePacker packer(side);
  std::vector<std::optional<SkylinePacker::Spot>> spots;
  std::vector<Placed> placed;
  for (auto [width, height] : sizes) {
    spots.push_back(packer.Place(width, height));
    if (!spots.back()) continue;
    const Placed p{spots.back()->x, spots.back()->y, width, height};
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + width <= side && p.y + height <= side)
        << width << "x" << height << " at " << p.x << ", " << p.y << " leaves the square";
    for (const Placed& q : placed)
      EXPECT_FALSE(p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height)
          << width << "x" << height << " at " << p.x << ", " << p.y << " lies over " << q.width << "x"
          << q.height << " at " << q.x << ", " << q.y;
    placed.push_back(p);
  }
  return spots;
}

TEST(SkylinePackerTest, EachGoesWhereItLeavesLeastEmptyThenLowestThenLeftmost) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;  // in a square of 100
    std::vector<std::optional<SkylinePacker::Spot>> expected;
  };
  using Spot = SkylinePacker::Spot;
  const Case cases[] = {
      {"four quarters fill the square and a fifth finds no room",
       {{50, 50}, {50, 50}, {50, 50}, {50, 50}, {1, 1}},
       {Spot{0, 0}, Spot{50, 0}, Spot{0, 50}, Spot{50, 50}, std::nullopt}},
      {"a short one sits beside a tall one, not above it",
       {{60, 80}, {40, 10}, {40, 10}},
       {Spot{0, 0}, Spot{60, 0}, Spot{60, 10}}},
      {"a wide one rests on the highest of the stretches under it",
       {{30, 40}, {30, 10}, {30, 20}, {70, 10}},
       {Spot{0, 0}, Spot{30, 0}, Spot{60, 0}, Spot{30, 20}}},
      {"a gap of its width takes it in",
       {{40, 50}, {20, 10}, {40, 30}, {20, 30}},
       {Spot{0, 0}, Spot{40, 0}, Spot{60, 0}, Spot{40, 10}}},
      {"a gap too narrow is left open for a spot that leaves nothing empty",
       {{40, 50}, {20, 10}, {40, 30}, {30, 5}},
       {Spot{0, 0}, Spot{40, 0}, Spot{60, 0}, Spot{60, 30}}},
      {"bridging a gap is better than a spot far higher",
       {{40, 50}, {20, 10}, {40, 30}, {50, 5}},
       {Spot{0, 0}, Spot{40, 0}, Spot{60, 0}, Spot{40, 30}}},
      {"nothing empty, too large or beyond the square",
       {{0, 5}, {5, -1}, {101, 1}, {1, 101}, {100, 100}},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Spot{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto spots = PlaceAll(100, c.sizes);
    ASSERT_EQ(spots.size(), c.expected.size());
    for (size_t i = 0; i < spots.size(); ++i) {
      ASSERT_EQ(spots[i].has_value(), c.expected[i].has_value()) << "rectangle " << i;
      if (spots[i]) EXPECT_EQ(std::pair(spots[i]->x, spots[i]->y), std::pair(c.expected[i]->x, c.expected[i]->y)) << "rectangle " << i;
    }
  }
}

TEST(SkylinePackerTest, TheHudOfCityOneFitsInOneAtlas) {
  // City 1's pictures and font sizes in the order the overlay first draws them, each with its
  // border of one pixel all round. On shelves the last ten spilled into textures of their own.
  std::vector<std::pair<int, int>> sizes = {
      {200, 50}, {64, 64}, {256, 95}, {512, 152}, {64, 64}, {64, 64}, {256, 90}, {320, 32},
      {320, 32}, {256, 121}, {64, 64}, {128, 128}, {64, 64}, {208, 208}, {300, 200}, {512, 337},
      {256, 235}, {256, 151}, {180, 60}, {512, 141}, {64, 64}};
  for (int i = 0; i < 8; ++i) sizes.push_back({128, 128});
  for (auto& [width, height] : sizes) width += 2, height += 2;
  const auto spots = PlaceAll(1024, sizes);
  for (size_t i = 0; i < spots.size(); ++i)
    EXPECT_TRUE(spots[i]) << sizes[i].first << "x" << sizes[i].second << " (picture " << i << ") found no room";
}

}  // namespace
}  // namespace st

// ScreenAnchor: the point of the screen a UI element keeps its distance to as the screen's
// shape changes: a corner, the middle of an edge, or the centre.
#pragma once

#include <array>
#include <string_view>

#include "host/core/Math.h"
#include "host/reflect/Fields.h"

namespace st {

enum class ScreenAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<ScreenAnchor> {
  static constexpr std::array<std::string_view, 9> names{
      "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
};

// The anchor as fractions of the width and the height, from the top-left corner.
inline Vec2 AnchorFractions(ScreenAnchor anchor) {
  const auto index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace st

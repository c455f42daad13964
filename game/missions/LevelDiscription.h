// LevelDiscription: one row of a mission controller's level table, filled in by the designer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/reflect/Fields.h"

struct LevelDiscription {
  static constexpr std::string_view kTypeName = "LevelDiscription";
  static void Describe(st::Fields<LevelDiscription>& f);

  std::string name;          // the designer's label for the row; never read by the game
  std::string instruction;   // mission text of the instruction panel
  int32_t TotalEnemies = 0;  // targets to take down; the start value of gameplay::enemyCount
  float Total_points = 0;    // points that fill the bar; each smash adds 30 / Total_points
  float TimeCount = 0;       // time limit in seconds
};

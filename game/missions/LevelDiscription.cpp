/*
 * Exposes one level row to reflection by field name; the row holds data and has no behaviour of
 * its own.
 */
#include "game/missions/LevelDiscription.h"

void LevelDiscription::Describe(st::Fields<LevelDiscription>& f) {
  f.Field("name", &LevelDiscription::name)
      .Field("instruction", &LevelDiscription::instruction)
      .Field("TotalEnemies", &LevelDiscription::TotalEnemies)
      .Field("Total_points", &LevelDiscription::Total_points)
      .Field("TimeCount", &LevelDiscription::TimeCount);
}

/*
 * Runs every test in one process, registering the game's types first because scenes name them.
 */
#include <gtest/gtest.h>

#include "game/RegisterGameTypes.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  RegisterGameTypes();
  return RUN_ALL_TESTS();
}

/*
 * Turns two parameterless operations into requests for fixed build indices.
 */
#include "game/missions/test.h"

#include "host/core/Engine.h"

void test::Scene() { engine().LoadScene(0); }

void test::Scene1() { engine().LoadScene(1); }

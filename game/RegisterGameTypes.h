// The game's component types, registered with the process's type registry at start-up.
#pragma once

void RegisterGameTypes();

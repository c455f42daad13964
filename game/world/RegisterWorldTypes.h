// RegisterWorldTypes: the components that shape a level's world: its per-level layout.
#pragma once

void RegisterWorldTypes();

// RegisterCombatTypes: makes the combat components known to scene files.
#pragma once

void RegisterCombatTypes();

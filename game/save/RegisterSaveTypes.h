// RegisterSaveTypes: the saved game's components, for scene files.
#pragma once

void RegisterSaveTypes();

// RegisterAiTypes: registers the creature AI's component types with the scene loader.
#pragma once

void RegisterAiTypes();

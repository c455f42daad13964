// RegisterEffectsTypes: the game's look-and-sound components: footsteps, smash bursts and the
// popup that rides above the creature.
#pragma once

void RegisterEffectsTypes();

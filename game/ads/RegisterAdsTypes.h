// Registers the ads' component types and class-wide state.
#pragma once

void RegisterAdsTypes();

// RegisterRpgTypes: registers the role-playing layer's components with the type registry.
#pragma once

void RegisterRpgTypes();

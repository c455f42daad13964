// Registers the menus' and small scene scripts' component types and class-wide state.
#pragma once

void RegisterMenuTypes();

// The host's own component types (colliders, bodies, animation, audio, cameras, renderers, UI),
// as scene files name them.
#pragma once

namespace st {

class TypeRegistry;
void RegisterHostTypes(TypeRegistry& types);

}  // namespace st

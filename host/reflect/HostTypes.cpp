#include "host/reflect/HostTypes.h"

#include "host/reflect/TypeRegistry.h"

namespace st {

void RegisterHostTypes(TypeRegistry& types) { (void)types; }

}  // namespace st

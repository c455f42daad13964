#include "game/RegisterGameTypes.h"

#include "game/scenery/DestroyObjectC.h"
#include "game/scenery/RotateObjectC.h"
#include "game/scenery/UpDownObjectC.h"
#include "host/reflect/TypeRegistry.h"

void RegisterGameTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<RotateObjectC>();
  types.Register<Rotate>();
  types.Register<UpDownObjectC>();
  types.Register<DestroyObjectC>();
}

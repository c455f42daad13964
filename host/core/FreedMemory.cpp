/*
 * Does nothing unless built against glibc, where malloc_trim releases free pages.
 */
#include "host/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace st {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace st

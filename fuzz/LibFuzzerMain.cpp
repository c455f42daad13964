// libFuzzer's entry for one fuzz target, named by SMASHTOWN_FUZZ_TARGET, in the clang build of
// the fuzz preset. libFuzzer brings its own mutator, coverage guidance and crash reports.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "game/RegisterGameTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const st::fuzz::Target* target = st::fuzz::FindTarget(SMASHTOWN_FUZZ_TARGET);
  target->run({reinterpret_cast<const char*>(data), size});
  return 0;
}

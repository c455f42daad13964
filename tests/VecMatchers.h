// Vector comparisons for tests, printing both vectors when they differ.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/core/Math.h"

namespace st {

inline std::string Str(Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline testing::AssertionResult VecNear(Vec3 got, Vec3 want, float eps = 1e-4f) {
  if (Distance(got, want) <= eps) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << Str(got) << ", want " << Str(want);
}

}  // namespace st

// Curve: a designer-set function of one variable given by keys with tangents, evaluated by
// cubic Hermite interpolation between neighbouring keys and held flat beyond the ends.
#pragma once

#include <vector>

namespace st {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

inline bool operator==(const CurveKey& a, const CurveKey& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
         a.outTangent == b.outTangent;
}

}  // namespace st

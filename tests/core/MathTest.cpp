/*
 * Checks the vector, quaternion, scalar and rectangle helpers against values that can be worked
 * out by hand. Most tests walk a table of cases and name the failing one in the message. Rotations
 * are compared by what they do to vectors, not by their components, because a quaternion and its
 * negative are the same rotation. Beyond plain results the tables pin down conventions, such as
 * the sense of positive angles and the order of Euler turns, and edge cases such as zero vectors,
 * poles and opposite directions. No test shares state with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/core/Math.h"
#include "tests/VecMatchers.h"

namespace st {
namespace {

// Same rotation, judged by where each one sends the basis vectors (independent of Quat Angle).
testing::AssertionResult SameRotation(Quat a, Quat b, float eps = 1e-4f) {
  // Three axes leave no freedom: a rotation that agrees on all of them agrees everywhere. The
  // first axis that differs by more than eps is reported.
  for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) {
    if (Distance(a * axis, b * axis) > eps) {
      return testing::AssertionFailure()
             << Str(axis) << " goes to " << Str(a * axis) << " instead of " << Str(b * axis);
    }
  }
  return testing::AssertionSuccess();
}

// Passed to SmoothDamp as the speed limit where a test wants none.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Three cases go round the cycle right, up, forward; the last swaps its operands and must change
// sign. Unit axes involve no rounding, so the comparison is exact.
TEST(VectorTest, CrossFollowsTheLeftHandedFrame) {
  struct Case {
    Vec3 a, b, want;
  };
  const Case cases[] = {
      {Vec3::Right(), Vec3::Up(), Vec3::Forward()},
      {Vec3::Up(), Vec3::Forward(), Vec3::Right()},
      {Vec3::Forward(), Vec3::Right(), Vec3::Up()},
      {Vec3::Up(), Vec3::Right(), Vec3::Back()},
  };
  for (const Case& c : cases) EXPECT_EQ(Cross(c.a, c.b), c.want) << Str(c.a) << " x " << Str(c.b);
}

TEST(VectorTest, Helpers) {
  struct Case {
    const char* what;
    Vec3 got, want;
  };
  // The lengths are chosen for easy arithmetic: (0, 3, 4) has length 5, so it normalizes to (0,
  // 0.6, 0.8), and clamping it to 2.5 halves it. Zero normals and tiny vectors must give zero
  // instead of a division by almost nothing, and Lerp treats t = 1.5 as 1 where LerpUnclamped goes
  // on to 15.
  const Case cases[] = {
      {"Normalized below the threshold is zero", Normalized(Vec3{1e-6f, 0, 0}), Vec3::Zero()},
      {"Normalized", Normalized(Vec3{0, 3, 4}), {0, 0.6f, 0.8f}},
      {"Project", Project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}},
      {"Project on a zero normal", Project({2, 3, 4}, Vec3::Zero()), Vec3::Zero()},
      {"ProjectOnPlane", ProjectOnPlane({2, 3, 4}, Vec3::Up()), {2, 0, 4}},
      {"Reflect", Reflect({1, -1, 0}, Vec3::Up()), {1, 1, 0}},
      {"ClampMagnitude shortens", ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}},
      {"ClampMagnitude keeps short vectors", ClampMagnitude({0, 3, 4}, 10), {0, 3, 4}},
      {"MoveTowards steps", MoveTowards(Vec3::Zero(), {0, 0, 10}, 3), {0, 0, 3}},
      {"MoveTowards stops at target", MoveTowards(Vec3::Zero(), {0, 0, 1}, 3), {0, 0, 1}},
      {"Lerp clamps t", Lerp(Vec3::Zero(), {0, 0, 10}, 1.5f), {0, 0, 10}},
      {"LerpUnclamped", LerpUnclamped(Vec3::Zero(), {0, 0, 10}, 1.5f), {0, 0, 15}},
      {"Min", Min({1, -2, 3}, {-1, 2, 3}), {-1, -2, 3}},
      {"Max", Max({1, -2, 3}, {-1, 2, 3}), {1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_TRUE(VecNear(c.got, c.want, 1e-5f)) << c.what;
}

TEST(VectorTest, AnglesInDegrees) {
  struct Case {
    Vec3 from, to;
    float angle, signedAboutUp;
  };
  // The small case has a slope of 0.001, about 0.001 radians or 0.0572958 degrees. An arccosine of
  // a float dot product that close to 1 would be too coarse for the tolerance below.
  const Case cases[] = {
      {Vec3::Forward(), Vec3::Right(), 90, 90},  // same sense as a positive yaw
      {Vec3::Forward(), Vec3::Left(), 90, -90},
      {Vec3::Forward(), {0, 0, -3}, 180, 180},
      {Vec3::Forward(), {1e-3f, 0, 1}, 0.0572958f, 0.0572958f},  // small angles stay accurate
      {Vec3::Forward(), {0, 0, 1e-7f}, 0, 0},                    // near-zero vector
      {Vec3::Zero(), Vec3::Right(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " to " + Str(c.to));
    EXPECT_NEAR(Angle(c.from, c.to), c.angle, 1e-4f);
    EXPECT_NEAR(SignedAngle(c.from, c.to, Vec3::Up()), c.signedAboutUp, 1e-4f);
  }
}

TEST(QuatTest, RotationDirectionConventions) {
  struct Case {
    const char* what;
    Quat q;
    Vec3 v, want;
  };
  // Pitching forward by 30 degrees tips it down: y = -sin 30 = -0.5 and z = cos 30 = 0.866. The
  // combined cases tell the orders apart: with pitch first, a yaw of 90 then carries z over to x,
  // giving (0.866, -0.5, 0). Yaw first would put forward on the right axis, which pitch does not
  // move.
  const Case cases[] = {
      {"yaw 90 right", Quat::Euler(0, 90, 0), Vec3::Right(), Vec3::Back()},
      {"yaw 90 forward", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
      {"yaw axis-angle", Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
      {"pitch 30 forward", Quat::Euler(30, 0, 0), Vec3::Forward(), {0, -0.5f, 0.8660254f}},
      {"pitch axis-angle",
       Quat::AngleAxis(30, Vec3::Right()),
       Vec3::Forward(),
       {0, -0.5f, 0.8660254f}},
      {"roll 90 right", Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
      {"roll axis-angle", Quat::AngleAxis(90, Vec3::Forward()), Vec3::Right(), Vec3::Up()},
      // Order: roll, then pitch, then yaw.
      {"pitch before yaw", Quat::Euler(30, 90, 0), Vec3::Forward(), {0.8660254f, -0.5f, 0}},
      {"roll before pitch", Quat::Euler(90, 0, 90), Vec3::Right(), Vec3::Forward()},
      {"roll before yaw", Quat::Euler(0, 90, 90), Vec3::Right(), Vec3::Up()},
      {"non-unit axis", Quat::AngleAxis(90, {0, 5, 0}), Vec3::Forward(), Vec3::Right()},
  };
  for (const Case& c : cases) EXPECT_TRUE(VecNear(c.q * c.v, c.want)) << c.what;
}

TEST(QuatTest, CompositionAppliesTheRightOperandFirst) {
  const Quat yaw = Quat::AngleAxis(90, Vec3::Up());
  const Quat pitch = Quat::AngleAxis(90, Vec3::Right());
  // Pitch acts first and turns forward to down, which the yaw about the vertical leaves alone. In
  // the swapped product below, yaw turns forward to right, which lies on the pitch axis and stays.
  EXPECT_TRUE(VecNear((yaw * pitch) * Vec3::Forward(), Vec3::Down()));
  EXPECT_TRUE(VecNear((pitch * yaw) * Vec3::Forward(), Vec3::Right()));

  // Uneven angles and an uneven vector, so that no symmetry can hide a swapped factor or sign.
  const Quat a = Quat::Euler(20, -35, 70);
  const Quat b = Quat::Euler(-60, 110, 15);
  const Vec3 v{0.3f, -1.2f, 2.5f};
  EXPECT_TRUE(VecNear((a * b) * v, a * (b * v)));
  EXPECT_TRUE(VecNear(Inverse(a) * (a * v), v));
  EXPECT_TRUE(SameRotation(a * Inverse(a), Quat::Identity()));
}

TEST(QuatTest, EulerAnglesCanonicalValues) {
  struct Case {
    Vec3 in, want;
  };
  // Results are expected in 0 to 360, so -10 comes back as 350. At pitch 90 only yaw minus roll
  // matters: 30 - 40 = -10, given as 350. At pitch -90 it is the sum: 10 + 20 = 30.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 360, 720}, {0, 0, 0}},
      // At the poles yaw and roll share an axis: roll folds into yaw and becomes 0.
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 10, 20}, {270, 30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.in));
    const Vec3 got = EulerAngles(Quat::Euler(c.in));
    // Compares round the circle, so that a result just under 360 still counts as close to 0.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mathf::DeltaAngle(got[i], c.want[i]), 0, 1e-3f) << i;
  }
}

TEST(QuatTest, EulerAnglesRoundTripsTheRotation) {
  // Several inputs sit at or just beside pitch 90 and -90, where yaw and roll become hard to tell
  // apart, and others lie outside the canonical range.
  const Vec3 cases[] = {
      {0, 0, 0},
      {10, 20, 30},
      {-45, -120, 270},
      {45, 45, 45},
      {89.9f, 30, 40},
      {89.999f, -60, 15},
      {90, 30, 40},
      {-90, 10, 20},
      {270, 45, 10},
      {180, 0, 0},
      {-89.99f, 200, -100},
      {120, 350, 359.99f},
      {-0.001f, 0, -0.001f},
  };
  for (const Vec3& in : cases) {
    SCOPED_TRACE(Str(in));
    const Quat q = Quat::Euler(in);
    const Vec3 out = EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f) << i;
      // The upper bound is strict. A tiny negative angle plus 360 can round to exactly 360 in
      // float, which this would catch.
      EXPECT_LT(out[i], 360.0f) << i;
    }
    // Compares the rotations and not the angles, because different triples can describe the same
    // turn, as at the poles.
    EXPECT_TRUE(SameRotation(Quat::Euler(out), q)) << "angles " << Str(out);
  }
}

TEST(QuatTest, LookRotationMapsForwardAndKeepsUp) {
  struct Case {
    Vec3 forward, up;
  };
  const Case cases[] = {
      {Vec3::Forward(), Vec3::Up()},  {Vec3::Right(), Vec3::Up()},
      {{1, 2, 3}, Vec3::Up()},        {{0, -1, 1}, Vec3::Up()},
      {{-3, 0.5f, -2}, {0, 1, 0.2f}}, {Vec3::Right(), Vec3::Forward()},
      {Vec3::Up(), Vec3::Up()},       {{0, -4, 0}, Vec3::Up()},  // up parallel to forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
    const Quat q = Quat::LookRotation(c.forward, c.up);
    // The square root of the quaternion's dot product with itself is its length, which must be 1
    // for it to be a pure rotation.
    EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(VecNear(q * Vec3::Forward(), Normalized(c.forward)));
    // When up is parallel to forward the cross product is zero and up says nothing about roll.
    // Those cases check only the length and the forward direction.
    if (Length(Cross(c.up, c.forward)) > 1e-3f) {
      EXPECT_NEAR(Dot(q * Vec3::Right(), c.up), 0.0f, 1e-5f);  // no roll away from up
      // The check on the right axis would also pass upside down; this one rules that out.
      EXPECT_GT(Dot(q * Vec3::Up(), c.up), 0.0f);
    }
  }
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
  // A zero vector gives no direction to look in, and the result is no rotation.
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Zero()), Quat::Identity()));
}

TEST(QuatTest, FromToRotationIsTheShortestTurnEvenForOppositeVectors) {
  struct Case {
    Vec3 from, to;
  };
  // Inputs need not have unit length. The last four pairs are opposite: their cross product is
  // zero, so it yields no axis, and any perpendicular one will do. The checks therefore ask where
  // the vector lands and how far it turned, not about which axis.
  const Case cases[] = {
      {Vec3::Forward(), Vec3::Right()}, {{0, 0, 5}, {0, 3, 0}},     {{1, 2, 3}, {1, 2, 3.001f}},
      {Vec3::Forward(), Vec3::Back()},  {Vec3::Up(), Vec3::Down()}, {Vec3::Right(), Vec3::Left()},
      {{1, 1, 1}, {-2, -2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " to " + Str(c.to));
    const Quat q = Quat::FromToRotation(c.from, c.to);
    EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(VecNear(q * Normalized(c.from), Normalized(c.to)));
    // A detour could also end on the target, so the turn itself must be as small as the angle
    // between the vectors: 90 degrees for (0, 0, 5) to (0, 3, 0).
    EXPECT_NEAR(Angle(Quat::Identity(), q), Angle(c.from, c.to), 1e-3f);
  }
}

TEST(QuatTest, AngleAndInterpolation) {
  const Quat yaw90 = Quat::AngleAxis(90, Vec3::Up());
  // Half of 270 is 135, whose cosine is negative. The rotation equals a yaw of -90, so its angle
  // from identity must read 90 and not 270.
  const Quat yawMinus90 = Quat::AngleAxis(270, Vec3::Up());  // w < 0: the far representative
  EXPECT_NEAR(Angle(Quat::Identity(), yaw90), 90, 1e-3f);
  EXPECT_NEAR(Angle(Quat::Identity(), yawMinus90), 90, 1e-3f);
  EXPECT_NEAR(Angle(Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up())), 0.01f, 1e-4f);

  struct Case {
    const char* what;
    Quat got, want;
  };
  // Halfway to the 270 degree yaw must be -45, the short way, and not 135. Slerp takes t = 2 as 1,
  // and a step of 120 degrees ends on the target at 90.
  const Case cases[] = {
      {"Slerp halfway", Slerp(Quat::Identity(), yaw90, 0.5f), Quat::AngleAxis(45, Vec3::Up())},
      {"Slerp short way", Slerp(Quat::Identity(), yawMinus90, 0.5f),
       Quat::AngleAxis(-45, Vec3::Up())},
      {"Slerp clamps t", Slerp(Quat::Identity(), yaw90, 2), yaw90},
      {"Lerp short way", Lerp(Quat::Identity(), yawMinus90, 0.5f),
       Quat::AngleAxis(-45, Vec3::Up())},
      {"RotateTowards steps", RotateTowards(Quat::Identity(), yaw90, 30),
       Quat::AngleAxis(30, Vec3::Up())},
      {"RotateTowards stops at target", RotateTowards(Quat::Identity(), yaw90, 120), yaw90},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameRotation(c.got, c.want)) << c.what;
}

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
  struct Case {
    float current, target, want;
  };
  // The raw difference is brought into the half turn on either side: 350 - 10 = 340 becomes -20,
  // and 30 - 720 = -690 becomes 30 after two full turns.
  const Case cases[] = {
      {10, 350, -20}, {350, 10, 20},  {720, 30, 30},         {-30, 330, 0},
      {0, 190, -170}, {0, -190, 170}, {45, 45 + 3 * 360, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(mathf::DeltaAngle(c.current, c.target), c.want, 1e-4f)
        << c.current << " to " << c.target;
  }
  // Half a turn is equally far both ways, so the sign is left open.
  EXPECT_NEAR(std::fabs(mathf::DeltaAngle(0, 180)), 180, 1e-4f);
}

TEST(MathfTest, ScalarHelpers) {
  using namespace mathf;
  struct Case {
    const char* what;
    float got, want;
  };
  // Repeat(-1, 3) is 2, where a plain remainder would keep the minus sign. PingPong(3, 2) runs up
  // to 2 and back to 1. InverseLerp over an empty range gives 0. From 350 to 10 is a way of 20
  // degrees, so a quarter of it ends on 355. The last case is measured with DeltaAngle because 370
  // would be as good an answer as 10.
  const Case cases[] = {
      {"Repeat(-1, 3)", Repeat(-1, 3), 2},
      {"Repeat(7.5, 3)", Repeat(7.5f, 3), 1.5f},
      {"PingPong(1.5, 2)", PingPong(1.5f, 2), 1.5f},
      {"PingPong(3, 2)", PingPong(3, 2), 1},
      {"PingPong(-1, 2)", PingPong(-1, 2), 1},
      {"InverseLerp(2, 4, 3)", InverseLerp(2, 4, 3), 0.5f},
      {"InverseLerp(4, 2, 3)", InverseLerp(4, 2, 3), 0.5f},
      {"InverseLerp(2, 4, 9)", InverseLerp(2, 4, 9), 1},
      {"InverseLerp(2, 2, 7)", InverseLerp(2, 2, 7), 0},
      {"Sign(0)", Sign(0), 1},
      {"Sign(-0.5)", Sign(-0.5f), -1},
      {"MoveTowards(9, 10, 3)", MoveTowards(9, 10, 3), 10},
      {"MoveTowards(0, -10, 3)", MoveTowards(0, -10, 3), -3},
      {"LerpAngle(350, 10, 0.25)", LerpAngle(350, 10, 0.25f), 355},
      {"MoveTowardsAngle(350, 10, 5)", MoveTowardsAngle(350, 10, 5), 355},
      {"MoveTowardsAngle(350, 10, 50) ends on 10", DeltaAngle(MoveTowardsAngle(350, 10, 50), 10),
       0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    float from, to;
  };
  // One rising and one falling target, so that both signs of movement are covered.
  for (const Case& c : {Case{0, 10}, Case{5, -3}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    float value = c.from;
    // SmoothDamp updates this on each call, so the same variable has to be carried from step to
    // step.
    float velocity = 0;
    for (int step = 0; step < 300; ++step) {
      const float next = mathf::SmoothDamp(value, c.to, velocity, 0.3f, kInf, 1.0f / 60);
      // The product is negative when the step goes against the overall direction, whichever way
      // that is. The next line does the same for the side of the target: from 5 to -3, a value
      // below -3 would make it negative.
      ASSERT_GE((next - value) * (c.to - c.from), 0.0f) << "moved away at step " << step;
      ASSERT_GE((next - c.to) * (c.from - c.to), 0.0f) << "passed target at step " << step;
      value = next;
    }
    // 300 steps of 1/60 s are 5 s, many times the smoothing time of 0.3 s, so value and speed must
    // have settled.
    EXPECT_NEAR(value, c.to, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  }

  // A large incoming speed on a long step would jump past: it stops on the target instead.
  float velocity = 1000;
  // At 1000 units a second a step of 0.1 s could cover 100 units, while the target is 10 away. The
  // comparison is exact because the result must be the target itself, and the speed must drop to 0
  // so that the next step does not carry on past it.
  EXPECT_EQ(mathf::SmoothDamp(0, 10, velocity, 0.3f, kInf, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);

  // maxSpeed caps the approach speed.
  float value = 0;
  velocity = 0;
  // 120 steps of 1/60 s are 2 s, so a limit of 1 unit a second allows about 2 units. The lower
  // bound shows that it moves at all, the upper one leaves a little slack.
  for (int step = 0; step < 120; ++step) {
    value = mathf::SmoothDamp(value, 100, velocity, 0.3f, 1, 1.0f / 60);
  }
  EXPECT_GT(value, 1.0f);
  EXPECT_LT(value, 2.05f);
}

TEST(RectTest, ContainsIsInclusiveAtMinAndExclusiveAtMax) {
  // Given as x, y, width and height: it spans 1 to 4 across and 2 to 6 down, with its center at (1
  // + 1.5, 2 + 2).
  const Rect r{1, 2, 3, 4};
  EXPECT_EQ(r.xMax(), 4);
  EXPECT_EQ(r.yMax(), 6);
  EXPECT_EQ(r.center(), (Vec2{2.5f, 4}));
  struct Case {
    Vec2 p;
    bool inside;
  };
  // The corner (1, 2) is inside, while points on x = 4 or y = 6 are outside, so a point on the
  // border between two adjoining rectangles belongs to one of them.
  const Case cases[] = {
      {{1, 2}, true},  {{3.999f, 5.999f}, true}, {{2.5f, 4}, true},    {{4, 3}, false},
      {{2, 6}, false}, {{0.999f, 3}, false},     {{2, 1.999f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(RectTest, OverlapsNeedsSharedAreaNotATouchingEdge) {
  const Rect r{1, 2, 3, 4};
  const struct {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{2, 3, 1, 1}, true},        // inside
      {{3.5f, 5.5f, 2, 2}, true},  // over a corner
      {{4, 2, 1, 4}, false},       // touching the right edge
      {{1, 6, 3, 1}, false},       // touching the bottom edge
      {{5, 2, 1, 1}, false},       // apart
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
    // Asked the other way round as well, since the answer must not depend on which rectangle is
    // the receiver.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.x << ", " << c.other.y;
  }
}

}  // namespace
}  // namespace st

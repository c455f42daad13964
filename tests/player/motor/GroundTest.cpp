// Walking on the ground a designer builds, the motor and the controller together: ramps of
// every walkable angle from the flat and from partway up, a slope too steep to climb, stairs and
// curbs around the step offset, platforms moved every frame by the scenery movers, a thin wall
// at speed and two corners. Every row checks the progress, the vertical reversals and the gap
// between the capsule and the ground.
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/scenery/UpDownObjectC.h"
#include "host/physics/PhysicsWorld.h"
#include "tests/player/motor/MotorTestSupport.h"

namespace motortest {
namespace {

using st::Vec3;

constexpr float kNone = std::numeric_limits<float>::infinity();

// Records, after the motor's step in every physics step, where the hero is and how far its
// capsule is from the nearest surface, measured against where things are now.
class GroundProbe : public st::Component {
 public:
  ST_COMPONENT(GroundProbe)
  static void Describe(st::Fields<GroundProbe>&) {}

  struct Sample {
    float time;
    Vec3 position;
    bool grounded;
    float gap;  // metres from the capsule to the nearest surface; negative inside it
    Vec3 platformVelocity;
    Vec3 onPlatform;  // the hero's position in the ridden platform's space
  };
  std::vector<Sample> samples;

  void FixedUpdate() override {
    auto& motor = *GetComponent<CharacterMotorC>();
    auto& controller = *GetComponent<st::CharacterController>();
    st::PhysicsWorld& world = engine().physics();
    st::CapsuleShape capsule =
        world.ControllerCapsule(controller, st::PhysicsWorld::ControllerCenter(controller));
    Vec3 reach{1 + capsule.radius, 1 + capsule.radius, 1 + capsule.radius};
    world.GatherNeighbours(controller, st::Min(capsule.a, capsule.b) - reach,
                           st::Max(capsule.a, capsule.b) + reach, near_);
    float gap = kNone;
    for (const auto& n : near_) gap = std::min(gap, world.CapsuleSeparation(capsule, n).distance);
    st::Transform* platform = motor.movingPlatform.activePlatform.get();
    Vec3 at = transform().position();
    if (samples.empty()) start_ = engine().time().fixedTime;
    samples.push_back({static_cast<float>(engine().time().fixedTime - start_), at, motor.IsGrounded(), gap,
                       motor.movingPlatform.platformVelocity,
                       platform ? platform->InverseTransformPoint(at) : Vec3{}});
  }

 private:
  double start_ = 0;  // the time of the first sample
  std::vector<st::PhysicsWorld::Neighbour> near_;
};

struct Row {
  std::string name;
  const char* scene;
  Vec3 start;
  Vec3 input{0, 0, 1};
  float seconds = 3.5f;
  float frameTime = st::Time::kFixedDeltaTime;
  // The capsule and the motor.
  float radius = 0.5f, height = 2, stepOffset = 0.3f, speed = 6, acceleration = 30;
  // What must hold. Progress is measured along `along` from `measureFrom` to the end.
  Vec3 along{0, 0, 1};
  float minSpeed = -kNone, maxSpeed = kNone;
  float measureFrom = 1;
  bool noStall = false;        // progress in every second from `measureFrom`
  float maxRise = kNone;       // metres above the start
  float endHeight = kNone;     // within 0.05 at the end
  int maxReversals = 0;        // of the vertical motion, over the whole run
  float maxLastSecond = kNone; // metres moved in the last second
  float maxZ = kNone;          // the hero's z never goes beyond it
  const char* platform = nullptr;
  float platformSpeed = 0;     // of the platform under the feet, metres per second
  float jumpAt = -1;           // seconds; the jump takes the platform's velocity along
};

// The speed the motor's slope curve allows walking up a slope of `degrees`.
float UphillSpeed(float degrees) {
  return 6 * CharacterMotorC::CharacterMotorMovement{}.slopeSpeedMultiplier.Evaluate(degrees);
}

Vec3 UpTheSlope(float degrees) {
  float a = degrees * st::mathf::kDeg2Rad;
  return {0, std::sin(a), std::cos(a)};
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  const float angles[] = {2, 5, 8, 12, 20, 30, 40, 50};
  for (int i = 0; i < 8; ++i) {
    float angle = angles[i], x = -35.0f + 10.0f * static_cast<float>(i);
    float a = angle * st::mathf::kDeg2Rad;
    // Partway up: feet just above the slope where the rounded bottom would rest.
    auto onSlope = [&](float z) { return Vec3{x, z * std::tan(a) + 0.5f / std::cos(a) - 0.5f + 0.02f, z}; };
    if (angle < 45) {
      Row fromFoot{"ramp " + std::to_string(int(angle)) + " from the foot", "ground_ramps.json",
                   {x, 0.02f, -1.5f}};
      fromFoot.along = UpTheSlope(angle);
      fromFoot.minSpeed = 0.9f * UphillSpeed(angle);
      fromFoot.noStall = true;
      rows.push_back(fromFoot);
      Row partway = fromFoot;
      partway.name = "ramp " + std::to_string(int(angle)) + " from partway up";
      partway.start = onSlope(4);
      rows.push_back(partway);
      Row down{"ramp " + std::to_string(int(angle)) + " walked down", "ground_ramps.json",
               onSlope(20), {0, 0, -1}};
      down.along = -UpTheSlope(angle);
      down.minSpeed = 0.9f * 6;
      down.noStall = true;
      rows.push_back(down);
    } else {
      Row foot{"slope " + std::to_string(int(angle)) + " is not climbed", "ground_ramps.json",
               {x, 0.02f, -1.5f}};
      foot.maxRise = 0.05f;
      foot.maxLastSecond = 0.002f;
      rows.push_back(foot);
      Row slide{"slope " + std::to_string(int(angle)) + " slides down", "ground_ramps.json",
                onSlope(15)};
      slide.input = {};
      slide.seconds = 1.2f;
      slide.measureFrom = 0.5f;
      slide.along = -UpTheSlope(angle);
      slide.minSpeed = 14;
      slide.maxSpeed = 16;
      rows.push_back(slide);
    }
  }

  // Stairs: eight steps, 0.5 deep, then a landing; curbs for a creature-sized capsule.
  // Walking speed on stairs: the measured rise of each step turns the slope curve down for a
  // step, so steeper stairs lose a little more.
  auto stairs = [&](std::string name, float x, float rise, float offset, float share = 0.9f) {
    Row r{name, "ground_stairs.json", {x, 0.02f, 0}};
    r.stepOffset = offset;
    r.seconds = 1.6f;
    r.measureFrom = 0.3f;
    r.minSpeed = share * 6;
    r.endHeight = 8 * rise;
    r.maxReversals = 2 * 8;
    return r;
  };
  auto refused = [&](Row r) {
    r.name += ", refused";
    r.seconds = 3;
    r.minSpeed = 0;
    r.endHeight = kNone;
    r.maxRise = 0.01f;
    r.maxReversals = 0;
    r.maxLastSecond = 0.002f;
    return r;
  };
  rows.push_back(stairs("stairs of 0.25 under a step offset of 0.3", -20, 0.25f, 0.3f));
  rows.push_back(stairs("stairs of 0.29 under a step offset of 0.3", -12, 0.29f, 0.3f));
  rows.push_back(refused(stairs("stairs of 0.35 over a step offset of 0.3", -4, 0.35f, 0.3f)));
  rows.push_back(stairs("stairs of 0.35 under a step offset of 0.4", -4, 0.35f, 0.4f, 0.85f));
  Row downstairs = stairs("down the stairs of 0.25", -20, 0.25f, 0.3f);
  downstairs.start = {-20, 2.02f, 8};
  downstairs.input = {0, 0, -1};
  downstairs.along = {0, 0, -1};
  downstairs.endHeight = 0;
  rows.push_back(downstairs);
  auto creature = [&](Row r) {
    r.radius = 1.2f;
    r.height = 4;
    r.maxReversals = 2;
    return r;
  };
  Row curb = creature(stairs("a creature onto a 0.45 curb, step offset 0.5", 10, 0.45f, 0.5f));
  curb.endHeight = 0.45f;
  rows.push_back(curb);
  rows.push_back(refused(creature(stairs("a creature at a 0.55 curb, step offset 0.5", 18, 0.55f, 0.5f))));

  // Platforms moved every frame at 60 frames a second, ridden standing still.
  auto ride = [&](std::string name, Vec3 start, const char* platform, float speed) {
    Row r{name, "ground_platforms.json", start, {}};
    r.frameTime = 1.0f / 60;
    r.seconds = 4.5f;
    r.platform = platform;
    r.platformSpeed = speed;
    r.maxReversals = 8;  // the lift turns every second
    return r;
  };
  rows.push_back(ride("a lift at 5 m/s", {0, 0.02f, 0}, "Lift", 5));
  rows.push_back(ride("a slider at 3 m/s", {20, 0.02f, 0}, "Slider", 3));
  Row jump = ride("a jump off a slider at 3 m/s", {20, 0.02f, 0}, "Slider", 3);
  jump.jumpAt = 1.0f;
  jump.seconds = 2;
  rows.push_back(jump);
  rows.push_back(ride("a turntable at 30 degrees a second", {42, 0.02f, 0}, "Turntable",
                      2 * 30 * st::mathf::kDeg2Rad));

  // A run at 300 m/s into a wall 0.1 thick (near face at z = 9.95), and two corners.
  Row wall{"300 m/s into a thin wall", "ground_walls.json", {0, 0.02f, 0}};
  wall.speed = 300;
  wall.acceleration = 1e6f;
  wall.seconds = 2;
  wall.maxZ = 9.95f - 0.5f + 1e-3f;
  wall.maxLastSecond = 0.002f;
  rows.push_back(wall);
  Row corner{"into an inside corner", "ground_walls.json", {28, 0.02f, 4}, st::Normalized(Vec3{1, 0, 1})};
  corner.seconds = 5;
  corner.maxLastSecond = 0.002f;
  rows.push_back(corner);
  Row vee{"into a narrow V", "ground_walls.json", {60, 0.02f, 0}};
  vee.seconds = 4;
  vee.maxLastSecond = 0.002f;
  rows.push_back(vee);
  return rows;
}

// Turns of the vertical motion that go on for more than a millimetre.
int VerticalReversals(const std::vector<GroundProbe::Sample>& samples) {
  constexpr float kMeaningful = 1e-3f;
  int reversals = 0, heading = 0;
  float extreme = samples.empty() ? 0 : samples.front().position.y;
  for (const auto& s : samples) {
    float y = s.position.y;
    if (heading >= 0 && y > extreme) extreme = y;
    if (heading <= 0 && y < extreme) extreme = y;
    int now = y > extreme + kMeaningful ? 1 : (y < extreme - kMeaningful ? -1 : 0);
    if (now == 0 || now == heading) continue;
    if (heading != 0) ++reversals;
    heading = now;
    extreme = y;
  }
  return reversals;
}

const GroundProbe::Sample& At(const std::vector<GroundProbe::Sample>& samples, float time) {
  for (const auto& s : samples)
    if (s.time >= time - 1e-4f) return s;
  return samples.back();
}

using GroundTest = MotorTest;

TEST_F(GroundTest, WalkingHoldsOnRampsStairsPlatformsWallsAndCorners) {
  st::Types().Register<GroundProbe>();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    Load(row.scene);
    auto& controller = *hero->GetComponent<st::CharacterController>();
    controller.radius = row.radius;
    controller.height = row.height;
    controller.center = {0, row.height / 2, 0};
    controller.stepOffset = row.stepOffset;
    motor->movement.maxForwardSpeed = motor->movement.maxSidewaysSpeed =
        motor->movement.maxBackwardsSpeed = row.speed;
    motor->movement.maxGroundAcceleration = row.acceleration;
    motor->inputMoveDirection = row.input;
    hero->transform().SetPosition(row.start);
    st::SceneObject* platform = row.platform ? engine.FindByPath(row.platform) : nullptr;
    float maxZ = -kNone;
    float jumpSpeed = -1;
    for (float t = 0; t < row.seconds - 1e-4f; t += row.frameTime) {
      motor->inputJump = row.jumpAt >= 0 && t >= row.jumpAt && t < row.jumpAt + 0.02f;
      bool wasJumping = motor->IsJumping();
      engine.Frame(row.frameTime);
      if (!wasJumping && motor->IsJumping()) jumpSpeed = st::Length(motor->movement.frameVelocity);
      maxZ = std::max(maxZ, hero->transform().position().z);
    }
    const auto& samples = hero->GetComponent<GroundProbe>()->samples;
    ASSERT_FALSE(samples.empty());
    const auto& last = samples.back();

    // The figures of the run, then what they must be.
    float lowestGap = kNone, highestGap = -kNone, highest = -kNone, lastSecond = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const auto& s = samples[i];
      highest = std::max(highest, s.position.y);
      if (s.time >= last.time - 1) lastSecond = std::max(lastSecond, st::Distance(s.position, last.position));
      // Landing counts from a contact within the skin; the next step presses the feet down.
      if (s.time < 0.2f || !s.grounded || !samples[i - 1].grounded) continue;
      lowestGap = std::min(lowestGap, s.gap);
      highestGap = std::max(highestGap, s.gap);
    }
    const auto& from = At(samples, row.measureFrom);
    float speed = st::Dot(last.position - from.position, row.along) / (last.time - from.time);
    float leastInASecond = kNone;
    for (float t = row.measureFrom; t + 1 <= last.time; t += 0.1f)
      leastInASecond = std::min(
          leastInASecond, st::Dot(At(samples, t + 1).position - At(samples, t).position, row.along));
    int reversals = VerticalReversals(samples);
    float drift = 0, worstVelocity = 0;
    if (platform) {
      const auto& settled = At(samples, 0.3f);
      auto* mover = platform->GetComponent<UpDownObjectC>();
      for (const auto& s : samples) {
        if (s.time < 0.3f) continue;
        drift = std::max(drift, st::Distance(s.onPlatform, settled.onPlatform));
        float sinceTurn = mover ? std::fmod(s.time, mover->duration) : 1;
        if (mover && (sinceTurn < 0.15f || sinceTurn > mover->duration - 0.05f)) continue;
        worstVelocity = std::max(worstVelocity, std::fabs(st::Length(s.platformVelocity) - row.platformSpeed));
      }
    }
    std::ostringstream figures;
    figures << "speed " << speed << ", least in a second " << leastInASecond << ", reversals "
            << reversals << ", gap " << lowestGap << " to " << highestGap << ", rise "
            << highest - row.start.y << ", end (" << last.position.x << ", " << last.position.y
            << ", " << last.position.z << "), last second " << lastSecond << ", drift " << drift
            << ", platform velocity off by " << worstVelocity << ", jump " << jumpSpeed;
    SCOPED_TRACE(figures.str());
    // The capsule neither sinks into the ground nor floats above it.
    EXPECT_GT(lowestGap, -0.01f);
    EXPECT_LT(highestGap, 0.05f);
    EXPECT_LE(reversals, row.maxReversals);
    EXPECT_GE(speed, row.minSpeed);
    EXPECT_LE(speed, row.maxSpeed);
    if (row.noStall) {
      EXPECT_GT(leastInASecond, 0.5f);
    }
    EXPECT_LE(highest - row.start.y, row.maxRise);
    if (row.endHeight < kNone) {
      EXPECT_NEAR(last.position.y, row.endHeight, 0.05f);
    }
    EXPECT_LE(lastSecond, row.maxLastSecond);
    EXPECT_LE(maxZ, row.maxZ);
    if (platform && row.jumpAt >= 0) {
      EXPECT_NEAR(jumpSpeed, row.platformSpeed, 0.1f * row.platformSpeed);
    }
    if (platform && row.jumpAt < 0) {
      // Carried along, still where it stood on the platform, and the platform's velocity read
      // true (but for the frames around a mover's turn).
      EXPECT_LT(drift, 0.05f);
      EXPECT_LE(worstVelocity, 0.1f * row.platformSpeed);
    }
  }
}

}  // namespace
}  // namespace motortest

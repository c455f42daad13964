/*
 * Moves a capsule one step at a time: UpdateFunction blends input, gravity and jumping into a
 * wanted velocity, carries the character along with its platform, makes the main move, then
 * measures what really happened. Contacts reported during that move pick the ground normal and the
 * platform, which decide the grounded state afterwards. The measured velocity and the stored foot
 * point are the starting values of the next step, so the order inside the step matters. Platform
 * speed is sampled separately, after physics steps and in LateUpdate, and FixedUpdate hands it to
 * the motor before the step uses it.
 */
#include "game/player/CharacterMotorC.h"

#include <algorithm>
#include <cmath>

#include "host/core/Engine.h"
#include "host/core/Time.h"

namespace {

using st::Vec3;

bool TransfersOnJump(CharacterMotorC::MovementTransferOnJump transfer) {
  return transfer == CharacterMotorC::MovementTransferOnJump::InitTransfer ||
         transfer == CharacterMotorC::MovementTransferOnJump::PermaTransfer;
}

// The platform's local-to-world matrix.
st::Mat4 LocalToWorld(const st::Transform& t) {
  return st::Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
}

// Includes the translation column but skips the bottom row, which is enough for matrices built
// from position, rotation and scale.
Vec3 MultiplyPoint(const st::Mat4& m, Vec3 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// Turns the direction of a toward b by t and blends the lengths, like a rotation would.
Vec3 SlerpVector(Vec3 a, Vec3 b, float t) {
  t = st::mathf::Clamp01(t);
  float la = st::Length(a), lb = st::Length(b);
  // A vector of almost no length has no direction to turn, so the two are blended in a straight
  // line instead.
  if (la < st::kMinVectorLength || lb < st::kMinVectorLength) return st::Lerp(a, b, t);
  Vec3 ua = a / la, ub = b / lb;
  // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
  float angle = std::acos(std::clamp(st::Dot(ua, ub), -1.0f, 1.0f));
  float length = la + (lb - la) * t;
  // For nearly parallel vectors the sine below approaches zero, so a plain blend replaces the
  // division by it.
  if (angle < 1e-4f) return st::Normalized(st::Lerp(ua, ub, t)) * length;
  float s = std::sin(angle);
  Vec3 dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  return dir * length;
}

}  // namespace

void CharacterMotorC::CharacterMotorMovement::Describe(st::Fields<CharacterMotorMovement>& f) {
  // lastHitPoint is not listed: its infinite start value marks the first contact as new, and each
  // step overwrites it.
  f.Field("maxForwardSpeed", &CharacterMotorMovement::maxForwardSpeed)
      .Field("maxSidewaysSpeed", &CharacterMotorMovement::maxSidewaysSpeed)
      .Field("maxBackwardsSpeed", &CharacterMotorMovement::maxBackwardsSpeed)
      .Field("slopeSpeedMultiplier", &CharacterMotorMovement::slopeSpeedMultiplier)
      .Field("maxGroundAcceleration", &CharacterMotorMovement::maxGroundAcceleration)
      .Field("maxAirAcceleration", &CharacterMotorMovement::maxAirAcceleration)
      .Field("gravity", &CharacterMotorMovement::gravity)
      .Field("maxFallSpeed", &CharacterMotorMovement::maxFallSpeed)
      .Field("collisionFlags", &CharacterMotorMovement::collisionFlags)
      .Field("velocity", &CharacterMotorMovement::velocity)
      .Field("frameVelocity", &CharacterMotorMovement::frameVelocity)
      .Field("hitPoint", &CharacterMotorMovement::hitPoint);
}

void CharacterMotorC::CharacterMotorJumping::Describe(st::Fields<CharacterMotorJumping>& f) {
  f.Field("enabled", &CharacterMotorJumping::enabled)
      .Field("baseHeight", &CharacterMotorJumping::baseHeight)
      .Field("extraHeight", &CharacterMotorJumping::extraHeight)
      .Field("perpAmount", &CharacterMotorJumping::perpAmount)
      .Field("steepPerpAmount", &CharacterMotorJumping::steepPerpAmount)
      .Field("jumping", &CharacterMotorJumping::jumping)
      .Field("holdingJumpButton", &CharacterMotorJumping::holdingJumpButton)
      .Field("lastStartTime", &CharacterMotorJumping::lastStartTime)
      .Field("lastButtonDownTime", &CharacterMotorJumping::lastButtonDownTime)
      .Field("jumpDir", &CharacterMotorJumping::jumpDir);
}

void CharacterMotorC::CharacterMotorMovingPlatform::Describe(
    st::Fields<CharacterMotorMovingPlatform>& f) {
  // The two stored rotations and lastMatrix are not listed; the step and FixedUpdate fill them
  // while a platform is ridden.
  f.Field("enabled", &CharacterMotorMovingPlatform::enabled)
      .Field("movementTransfer", &CharacterMotorMovingPlatform::movementTransfer)
      .Field("hitPlatform", &CharacterMotorMovingPlatform::hitPlatform)
      .Field("activePlatform", &CharacterMotorMovingPlatform::activePlatform)
      .Field("activeLocalPoint", &CharacterMotorMovingPlatform::activeLocalPoint)
      .Field("activeGlobalPoint", &CharacterMotorMovingPlatform::activeGlobalPoint)
      .Field("platformVelocity", &CharacterMotorMovingPlatform::platformVelocity)
      .Field("newPlatform", &CharacterMotorMovingPlatform::newPlatform);
}

void CharacterMotorC::CharacterMotorSliding::Describe(st::Fields<CharacterMotorSliding>& f) {
  f.Field("enabled", &CharacterMotorSliding::enabled)
      .Field("slidingSpeed", &CharacterMotorSliding::slidingSpeed)
      .Field("sidewaysControl", &CharacterMotorSliding::sidewaysControl)
      .Field("speedControl", &CharacterMotorSliding::speedControl);
}

void CharacterMotorC::Describe(st::Fields<CharacterMotorC>& f) {
  // The operations are callable by name, so UpdateFunction can be entered without passing through
  // FixedUpdate or Update. The cached tr and controller are not listed because Awake fills them.
  f.Field("canControl", &CharacterMotorC::canControl)
      .Field("useFixedUpdate", &CharacterMotorC::useFixedUpdate)
      .Field("inputMoveDirection", &CharacterMotorC::inputMoveDirection)
      .Field("inputJump", &CharacterMotorC::inputJump)
      .Field("movement", &CharacterMotorC::movement)
      .Field("jumping", &CharacterMotorC::jumping)
      .Field("movingPlatform", &CharacterMotorC::movingPlatform)
      .Field("sliding", &CharacterMotorC::sliding)
      .Field("grounded", &CharacterMotorC::grounded)
      .Field("groundNormal", &CharacterMotorC::groundNormal)
      .Field("lastGroundNormal", &CharacterMotorC::lastGroundNormal)
      .Operation("UpdateFunction", &CharacterMotorC::UpdateFunction)
      .Operation("SubtractNewPlatformVelocity", &CharacterMotorC::SubtractNewPlatformVelocity)
      .Operation("SetControllable", &CharacterMotorC::SetControllable)
      .Operation("SetVelocity", &CharacterMotorC::SetVelocity);
}

void CharacterMotorC::Awake() {
  controller = GetComponent<st::CharacterController>();
  tr = &transform();
}

// One endless routine takes the samples; a second one would count each physics step twice in
// stepsThisFrame_.
void CharacterMotorC::Start() { StartRoutine(SamplePlatformAfterEachStep()); }

float CharacterMotorC::StepTime() const { return engine().deltaTime(); }

bool CharacterMotorC::HasController() {
  if (controller) return true;
  if (!missingControllerLogged_)
    engine().log().Write("CharacterMotorC on " + object().path() + " has no CharacterController to move");
  missingControllerLogged_ = true;
  return false;
}

void CharacterMotorC::FixedUpdate() {
  if (!HasController()) return;
  if (movingPlatform.enabled) {
    if (st::Transform* platform = movingPlatform.activePlatform.get()) {
      // A platform taken since the last physics step skips one refresh, because its samples were
      // dropped on contact and their sum says nothing about its speed yet.
      if (!movingPlatform.newPlatform)
        movingPlatform.platformVelocity = platformStepVelocity_ + platformFrameVelocity_;
      movingPlatform.lastMatrix = LocalToWorld(*platform);
      movingPlatform.newPlatform = false;
    } else {
      movingPlatform.platformVelocity = {};
    }
  }
  // Runs after the refresh above, so a jump or fall in this step carries off the newest platform
  // velocity.
  if (useFixedUpdate) UpdateFunction();
}

void CharacterMotorC::Update() {
  if (!useFixedUpdate && HasController()) UpdateFunction();
}

void CharacterMotorC::LateUpdate() { MeasurePlatformVelocity(); }

st::Routine CharacterMotorC::SamplePlatformAfterEachStep() {
  for (;;) {
    co_await st::NextPhysicsStep{};
    if (st::Transform* platform = movingPlatform.activePlatform.get()) {
      // Overwritten by each step, so LateUpdate finds the pose after the last one, along with the
      // number of steps that led to it.
      platformAtStepsEnd_ = LocalToWorld(*platform);
      ++stepsThisFrame_;
    }
  }
}

void CharacterMotorC::MeasurePlatformVelocity() {
  st::Transform* platform = movingPlatform.activePlatform.get();
  if (!platform) return ForgetPlatformSamples();
  st::Mat4 now = LocalToWorld(*platform);
  // The same platform-local point is put through each matrix, so walking across the platform adds
  // no speed, while a turning platform does count.
  Vec3 point = movingPlatform.activeLocalPoint;
  float frameTime = engine().deltaTime();
  if (platformSampled_ && frameTime > 0) {
    // Splits the frame's motion at the end of its physics steps. With no step this frame, the
    // split point is the last frame's end and the whole displacement goes to the frame part. Two
    // steps at 50 per second that move the point 0.08 units give 0.08 / 0.04 = 2 units per second.
    const st::Mat4& stepsEnd = stepsThisFrame_ > 0 ? platformAtStepsEnd_ : platformAtFrameEnd_;
    if (stepsThisFrame_ > 0)
      platformStepVelocity_ =
          (MultiplyPoint(stepsEnd, point) - MultiplyPoint(platformAtFrameEnd_, point)) /
          (st::Time::kFixedDeltaTime * static_cast<float>(stepsThisFrame_));
    platformFrameVelocity_ = (MultiplyPoint(now, point) - MultiplyPoint(stepsEnd, point)) / frameTime;
  }
  // A frozen frame moves nothing and measures nothing; the velocities stand.
  if (frameTime > 0 || !platformSampled_) {
    // The first sample after a change of platform only records the pose; a velocity needs a second
    // one to compare with.
    platformAtFrameEnd_ = now;
    platformSampled_ = true;
  }
  stepsThisFrame_ = 0;
}

void CharacterMotorC::ForgetPlatformSamples() {
  // Must run whenever the active platform changes, or the distance between two different platforms
  // would be read as motion.
  platformSampled_ = false;
  stepsThisFrame_ = 0;
  platformStepVelocity_ = platformFrameVelocity_ = {};
}

void CharacterMotorC::UpdateFunction() {
  if (!HasController()) return;  // also when scene data calls the step by name
  const float dt = StepTime();
  // While the game is frozen a per-frame step has no duration: nothing moves, and the measured
  // velocity (a displacement over the step time) is kept rather than divided by zero.
  if (dt <= 0) return;

  Vec3 velocity = movement.velocity;
  // Input comes first: in the air it zeroes the vertical speed, which the gravity step then
  // restores from movement.velocity.
  velocity = ApplyInputVelocityChange(velocity);
  velocity = ApplyGravityAndJumping(velocity);

  if (MoveWithPlatform()) {
    st::Transform& platform = *movingPlatform.activePlatform;
    Vec3 newGlobalPoint = platform.TransformPoint(movingPlatform.activeLocalPoint);
    // How far the platform has taken the foot point since the end of the last step. This is a move
    // of its own, made before lastPosition is read, so the ride never enters the measured
    // velocity.
    Vec3 moveDistance = newGlobalPoint - movingPlatform.activeGlobalPoint;
    if (moveDistance != Vec3{}) controller->Move(moveDistance);

    st::Quat newGlobalRotation = platform.rotation() * movingPlatform.activeLocalRotation;
    st::Quat rotationDiff = newGlobalRotation * st::Inverse(movingPlatform.activeGlobalRotation);
    // Only the turn about the vertical axis is passed on, so a tilting platform does not tip the
    // character over.
    float yaw = st::EulerAngles(rotationDiff).y;
    if (yaw != 0) tr->Rotate(Vec3{0, yaw, 0}, st::Space::Self);
  }

  Vec3 lastPosition = tr->position();
  Vec3 currentMovementOffset = velocity * dt;
  // Pressing down by at least the horizontal travel keeps contact on descents of up to 45 degrees,
  // and by at least the step offset on stairs. At 6 units per second a 0.02 s step travels 0.12
  // units, so a step offset of 0.3 sets the press.
  float pushDownOffset = std::max(
      controller->stepOffset, st::Length(Vec3{currentMovementOffset.x, 0, currentMovementOffset.z}));
  if (grounded) currentMovementOffset.y -= pushDownOffset;

  // Cleared after the platform carry and just before the main move, so only contacts of the main
  // move decide the ground.
  movingPlatform.hitPlatform = nullptr;
  groundNormal = {};

  movement.collisionFlags = controller->Move(currentMovementOffset);

  // Saved after the move because the contact handler compares the next move's contacts with them.
  // A move without ground stores a zero normal, which makes the next contact take a fresh one.
  movement.lastHitPoint = movement.hitPoint;
  lastGroundNormal = groundNormal;

  if (movingPlatform.enabled && movingPlatform.hitPlatform &&
      movingPlatform.activePlatform != movingPlatform.hitPlatform) {
    // The old platform stays active while airborne, since only touching a different ground object
    // replaces it.
    movingPlatform.activePlatform = movingPlatform.hitPlatform;
    movingPlatform.lastMatrix = LocalToWorld(*movingPlatform.activePlatform);
    movingPlatform.newPlatform = true;
    ForgetPlatformSamples();
  }

  Vec3 oldHVelocity{velocity.x, 0, velocity.z};
  // Uses the real displacement, so running into a wall costs speed in the next step.
  movement.velocity = (tr->position() - lastPosition) / dt;
  Vec3 newHVelocity{movement.velocity.x, 0, movement.velocity.z};
  if (oldHVelocity == Vec3{}) {
    // With no horizontal motion wanted, sliding caused by the collision is not kept as momentum.
    movement.velocity = {0, movement.velocity.y, 0};
  } else {
    // Keeps only the part along the wanted direction, between standstill and the wanted speed.
    // Wanted (6, 0, 0) and measured (3, 0, 2) give 18 / 36 = 0.5, so 3 units per second along x
    // remain and the sideways 2 is dropped.
    float projection = st::Dot(newHVelocity, oldHVelocity) / st::SqrLength(oldHVelocity);
    movement.velocity =
        oldHVelocity * st::mathf::Clamp01(projection) + Vec3{0, movement.velocity.y, 0};
  }

  if (movement.velocity.y < velocity.y - 0.001f) {
    if (movement.velocity.y < 0) {
      // The extra drop comes from the press toward the ground, not from falling. A 0.3 unit step
      // down in 0.02 s would otherwise read as 15 units per second downward.
      movement.velocity.y = velocity.y;
    } else {
      jumping.holdingJumpButton = false;  // a ceiling stopped the rise
    }
  }

  // A jump has already cleared grounded before the move, so this branch handles walking off an
  // edge, and the platform velocity is not added twice.
  if (grounded && !IsGroundedTest()) {
    grounded = false;
    if (movingPlatform.enabled && TransfersOnJump(movingPlatform.movementTransfer)) {
      movement.frameVelocity = movingPlatform.platformVelocity;
      movement.velocity += movingPlatform.platformVelocity;
    }
    object().SendMessage("OnFall");
    // Undo the press toward the ground: there was none under us.
    tr->SetPosition(tr->position() + Vec3{0, pushDownOffset, 0});
  } else if (!grounded && IsGroundedTest()) {
    grounded = true;
    jumping.jumping = false;
    // In the air the velocity included the platform's motion; while riding, that motion is a
    // separate move, so it has to come out again.
    StartRoutine(SubtractNewPlatformVelocity());
    object().SendMessage("OnLand");
  }

  // Tested again because grounded and the active platform may both have changed during the step.
  if (MoveWithPlatform()) {
    st::Transform& platform = *movingPlatform.activePlatform;
    // The centre of the capsule's lower hemisphere.
    movingPlatform.activeGlobalPoint =
        tr->position() +
        Vec3{0, controller->center.y - controller->height * 0.5f + controller->radius, 0};
    // Stored in both spaces: the next step maps the local point through the platform's new pose
    // and subtracts the global one to get the carry.
    movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
    movingPlatform.activeGlobalRotation = tr->rotation();
    movingPlatform.activeLocalRotation =
        st::Inverse(platform.rotation()) * movingPlatform.activeGlobalRotation;
  }
}

Vec3 CharacterMotorC::ApplyInputVelocityChange(Vec3 velocity) {
  // Clears the field itself, so a direction written before control was taken away does not return
  // with it.
  if (!canControl) inputMoveDirection = {};

  Vec3 desiredVelocity;
  if (grounded && TooSteep()) {
    // The horizontal part of the ground normal points downhill. With the defaults, full input
    // downhill slides at 15 * 1.4 = 21, full input uphill still slides down at 15 * 0.6 = 9.
    Vec3 desiredVelocityDir = st::Normalized(Vec3{groundNormal.x, 0, groundNormal.z});
    Vec3 projectedMoveDir = st::Project(inputMoveDirection, desiredVelocityDir);
    desiredVelocity = (desiredVelocityDir + projectedMoveDir * sliding.speedControl +
                       (inputMoveDirection - projectedMoveDir) * sliding.sidewaysControl) *
                      sliding.slidingSpeed;
  } else {
    desiredVelocity = GetDesiredHorizontalVelocity();
  }

  if (movingPlatform.enabled &&
      movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
    // Makes the carried platform velocity part of the target, so air acceleration does not brake
    // it away. Touching ground clears frameVelocity and ends this.
    desiredVelocity += movement.frameVelocity;
    desiredVelocity.y = 0;
  }

  if (grounded) {
    desiredVelocity = AdjustGroundVelocityToNormal(desiredVelocity, groundNormal);
  } else {
    velocity.y = 0;  // vertical speed is gravity's business in the air
  }

  // Limits the change per step: 30 * 0.02 = 0.6 units per second on the ground by default, so
  // reaching 6 on level ground takes ten steps.
  float maxVelocityChange = GetMaxAcceleration(grounded) * StepTime();
  Vec3 velocityChangeVector = desiredVelocity - velocity;
  if (st::SqrLength(velocityChangeVector) > maxVelocityChange * maxVelocityChange)
    velocityChangeVector = st::Normalized(velocityChangeVector) * maxVelocityChange;

  // Without control the character still brakes on the ground but keeps its momentum in the air.
  if (grounded || canControl) velocity += velocityChangeVector;
  // Following a rising slope gives the velocity an upward part; dropping it keeps the character
  // from launching off the crest.
  if (grounded) velocity.y = std::min(velocity.y, 0.0f);
  return velocity;
}

Vec3 CharacterMotorC::ApplyGravityAndJumping(Vec3 velocity) {
  const float dt = StepTime();
  const float now = static_cast<float>(engine().time().time);

  if (!inputJump || !canControl) {
    jumping.holdingJumpButton = false;
    // Releasing the button forgets the press, so a tap let go before landing does not jump.
    jumping.lastButtonDownTime = -100;
  }
  // Only the first step of a press is timed. Take-off resets the time, so a button still held is
  // timed again one step later and has normally expired by landing.
  if (inputJump && jumping.lastButtonDownTime < 0 && canControl) jumping.lastButtonDownTime = now;

  if (grounded) {
    velocity.y = std::min(0.0f, velocity.y) - movement.gravity * dt;
  } else {
    // Starts from the measured speed, because the input step has zeroed velocity.y in the air.
    velocity.y = movement.velocity.y - movement.gravity * dt;
    // While held, the lift cancels gravity along the jump direction for the extra time.
    if (jumping.jumping && jumping.holdingJumpButton &&
        now < jumping.lastStartTime +
                  jumping.extraHeight / CalculateJumpVerticalSpeed(jumping.baseHeight)) {
      // The extra time is extraHeight over the take-off speed: with the defaults at 0.02 s steps,
      // 4.1 / 4.37 is about 0.94 s of rising at constant speed.
      velocity += jumping.jumpDir * movement.gravity * dt;
    }
    velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
  }

  if (grounded) {
    // A press shortly before touching down still jumps.
    if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < 0.2f) {
      // Clearing this before the move also switches off the press toward the ground, which would
      // hold the character down.
      grounded = false;
      jumping.jumping = true;
      jumping.lastStartTime = now;
      jumping.lastButtonDownTime = -100;
      jumping.holdingJumpButton = true;
      // Ground sloped at 60 degrees and beyond the slope limit, with the default 0.5, leans the
      // jump 30 degrees away from vertical.
      jumping.jumpDir = SlerpVector(Vec3::Up(), groundNormal,
                                    TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount);
      // Removes the gravity applied above, so take-off has exactly the computed speed.
      velocity.y = 0;
      velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
      if (movingPlatform.enabled && TransfersOnJump(movingPlatform.movementTransfer)) {
        movement.frameVelocity = movingPlatform.platformVelocity;
        velocity += movingPlatform.platformVelocity;
      }
      object().SendMessage("OnJump");
    } else {
      jumping.holdingJumpButton = false;
    }
  }
  return velocity;
}

void CharacterMotorC::OnControllerColliderHit(const st::ControllerHit& hit) {
  // Among the contacts of a downward move the flattest one wins, because groundNormal starts at
  // zero and is replaced only by a normal with a larger y.
  if (hit.collider && hit.normal.y > 0 && hit.normal.y > groundNormal.y &&
      hit.moveDirection.y < 0) {
    // Standing still on the same point keeps the previous normal.
    if (st::SqrLength(hit.point - movement.lastHitPoint) > 0.001f || lastGroundNormal == Vec3{})
      groundNormal = hit.normal;
    else
      groundNormal = lastGroundNormal;
    // Any ground counts as a platform; a static one just has no velocity.
    movingPlatform.hitPlatform = &hit.collider->object().transform();
    movement.hitPoint = hit.point;
    movement.frameVelocity = {};
  }
}

st::Routine CharacterMotorC::SubtractNewPlatformVelocity() {
  if (!movingPlatform.enabled || !TransfersOnJump(movingPlatform.movementTransfer)) co_return;
  // Landing again on the platform it left does not count as new, so the velocity comes out without
  // a wait. Moving at 5 on a platform that moves at 3 leaves 2 relative to it.
  if (movingPlatform.newPlatform) {
    st::Ref<st::Transform> platform = movingPlatform.activePlatform;
    co_await st::NextPhysicsStep{};
    co_await st::NextPhysicsStep{};
    // Landed on the platform it now rides: the carried velocity is that platform's own.
    if (grounded && platform == movingPlatform.activePlatform) co_return;
  }
  movement.velocity -= movingPlatform.platformVelocity;
}

bool CharacterMotorC::MoveWithPlatform() {
  // PermaLocked keeps the ride going in the air; the other modes carry the character only while
  // grounded.
  return movingPlatform.enabled &&
         (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
         movingPlatform.activePlatform;
}

// Steep slopes count as ground too and are left to TooSteep; only faces within about half a degree
// of vertical are refused.
bool CharacterMotorC::IsGroundedTest() { return groundNormal.y > 0.01f; }

Vec3 CharacterMotorC::GetDesiredHorizontalVelocity() {
  Vec3 desiredLocalDirection = tr->InverseTransformDirection(inputMoveDirection);
  float maxSpeed = MaxSpeedInDirection(desiredLocalDirection);
  if (grounded) {
    // The angle comes from the current motion, not the ground: climbing is positive and slows down
    // with the default curve, descending is not slowed. The clamp keeps rounding from giving asin
    // a value above 1.
    float rise = std::clamp(st::Normalized(movement.velocity).y, -1.0f, 1.0f);
    float movementSlopeAngle = std::asin(rise) * st::mathf::kRad2Deg;
    maxSpeed *= movement.slopeSpeedMultiplier.Evaluate(movementSlopeAngle);
  }
  return tr->TransformDirection(desiredLocalDirection * maxSpeed);
}

Vec3 CharacterMotorC::AdjustGroundVelocityToNormal(Vec3 hVelocity, Vec3 groundNormal) {
  // Crossing twice gives a direction that lies in the slope and keeps the compass heading, at
  // unchanged speed. For (0, 0, 4) on the normal (0, 0.8, -0.6) the result is (0, 2.4, 3.2), again
  // of length 4.
  Vec3 sideways = st::Cross(Vec3::Up(), hVelocity);
  return st::Normalized(st::Cross(sideways, groundNormal)) * st::Length(hVelocity);
}

float CharacterMotorC::GetMaxAcceleration(bool grounded) {
  return grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
}

float CharacterMotorC::CalculateJumpVerticalSpeed(float targetJumpHeight) {
  // sqrt(2 h g) is the speed for continuous flight. The take-off step rises at the full speed
  // before gravity acts, which at 50 steps a second overshoots a 1-unit jump by 4.5 %; the
  // speed whose stepped flight peaks at the height solves v^2 / 2g + v dt / 2 = h. With no step
  // length it is sqrt(2 h g) again.
  // Asked outside the step (by another component), the step is still the one the motor runs.
  float step = useFixedUpdate ? st::Time::kFixedDeltaTime : StepTime();
  // With gravity 10, a 0.02 s step and height 1 this is 0.1, and the result is sqrt(20.01) - 0.1,
  // about 4.37.
  float halfStep = 0.5f * movement.gravity * step;
  return std::sqrt(halfStep * halfStep + 2 * targetJumpHeight * movement.gravity) - halfStep;
}

bool CharacterMotorC::IsJumping() { return jumping.jumping; }

bool CharacterMotorC::IsSliding() { return grounded && sliding.enabled && TooSteep(); }

bool CharacterMotorC::IsTouchingCeiling() {
  return (movement.collisionFlags & st::kCollidedAbove) != 0;
}

bool CharacterMotorC::IsGrounded() { return grounded; }

bool CharacterMotorC::TooSteep() {
  if (!controller) return false;
  // A limit of 45 degrees makes normals with y up to about 0.707 too steep. The zero normal held
  // in the air passes this test as well, so callers check grounded too.
  return groundNormal.y <= std::cos(controller->slopeLimit * st::mathf::kDeg2Rad);
}

Vec3 CharacterMotorC::GetDirection() { return inputMoveDirection; }

void CharacterMotorC::SetControllable(bool controllable) { canControl = controllable; }

float CharacterMotorC::MaxSpeedInDirection(Vec3 desiredMovementDirection) {
  if (desiredMovementDirection == Vec3{}) return 0;
  // Treats top speed as an ellipse over direction, with separate front and back halves;
  // maxSidewaysSpeed must not be zero. Forward 6 and sideways 3 give a multiplier of 2, and an
  // exact diagonal then yields about 3.79.
  float zAxisEllipseMultiplier =
      (desiredMovementDirection.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed) /
      movement.maxSidewaysSpeed;
  Vec3 temp = st::Normalized(
      Vec3{desiredMovementDirection.x, 0, desiredMovementDirection.z / zAxisEllipseMultiplier});
  return st::Length(Vec3{temp.x, 0, temp.z * zAxisEllipseMultiplier}) * movement.maxSidewaysSpeed;
}

void CharacterMotorC::SetVelocity(Vec3 velocity) {
  // Without this the next step would treat the character as standing and cut any upward speed to
  // zero.
  grounded = false;
  movement.velocity = velocity;
  movement.frameVelocity = {};
  object().SendMessage("OnExternalVelocity", {}, true);
}

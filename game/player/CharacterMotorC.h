// CharacterMotorC: turns a desired move direction and the jump button into capsule-controller motion.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "host/core/Curve.h"
#include "host/physics/CharacterController.h"
#include "host/reflect/Fields.h"
#include "host/render/Mat4.h"

class CharacterMotorC final : public st::Component {
 public:
  ST_COMPONENT(CharacterMotorC)
  static void Describe(st::Fields<CharacterMotorC>& f);

  // Speeds, accelerations, gravity and the measured velocity.
  class CharacterMotorMovement {
   public:
    static constexpr std::string_view kTypeName = "CharacterMotorC.CharacterMotorMovement";
    static void Describe(st::Fields<CharacterMotorMovement>& f);

    float maxForwardSpeed = 6.0f;
    float maxSidewaysSpeed = 6.0f;
    float maxBackwardsSpeed = 6.0f;
    // Top-speed factor by the angle (degrees) of the velocity above the horizontal.
    st::Curve slopeSpeedMultiplier{{{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}}};
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 10.0f;
    float maxFallSpeed = 20.0f;

    int collisionFlags = st::kCollidedNone;  // of the last main move
    st::Vec3 velocity;                       // measured from the actual displacement
    st::Vec3 frameVelocity;                  // platform velocity carried off a platform
    st::Vec3 hitPoint;
    // Infinite so the first contact always counts as new.
    st::Vec3 lastHitPoint{std::numeric_limits<float>::infinity(), 0, 0};
  };

  // Jump tuning and jump state.
  class CharacterMotorJumping {
   public:
    static constexpr std::string_view kTypeName = "CharacterMotorC.CharacterMotorJumping";
    static void Describe(st::Fields<CharacterMotorJumping>& f);

    bool enabled = true;
    float baseHeight = 1.0f;       // reached by a tap
    float extraHeight = 4.1f;      // added while the button stays held
    float perpAmount = 0.0f;       // lean toward the ground normal on walkable ground
    float steepPerpAmount = 0.5f;  // the same off ground that is too steep

    bool jumping = false;
    bool holdingJumpButton = false;
    float lastStartTime = 0.0f;
    float lastButtonDownTime = -100.0f;  // -100: not pressed
    st::Vec3 jumpDir{0, 1, 0};
  };

  // What a platform's velocity does when the character jumps or falls off it.
  enum class MovementTransferOnJump : int32_t {
    None = 0,
    InitTransfer = 1,
    PermaTransfer = 2,
    PermaLocked = 3,
  };

  // Platform-riding tuning and state.
  class CharacterMotorMovingPlatform {
   public:
    static constexpr std::string_view kTypeName = "CharacterMotorC.CharacterMotorMovingPlatform";
    static void Describe(st::Fields<CharacterMotorMovingPlatform>& f);

    bool enabled = true;
    MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;

    st::Ref<st::Transform> hitPlatform;     // ground object of the current move
    st::Ref<st::Transform> activePlatform;  // the one being ridden
    st::Vec3 activeLocalPoint;
    st::Vec3 activeGlobalPoint;
    st::Quat activeLocalRotation{0, 0, 0, 0};
    st::Quat activeGlobalRotation{0, 0, 0, 0};
    st::Mat4 lastMatrix{{}};  // the platform's local-to-world at the last physics step
    st::Vec3 platformVelocity;
    bool newPlatform = false;
  };

  // Steep-slope sliding tuning.
  class CharacterMotorSliding {
   public:
    static constexpr std::string_view kTypeName = "CharacterMotorC.CharacterMotorSliding";
    static void Describe(st::Fields<CharacterMotorSliding>& f);

    bool enabled = true;
    float slidingSpeed = 15.0f;
    float sidewaysControl = 1.0f;  // weight of input across the slide
    float speedControl = 0.4f;     // weight of input along the slide
  };

  bool canControl = true;
  bool useFixedUpdate = true;  // step per physics step, else per rendered frame
  st::Vec3 inputMoveDirection;  // world space, length 0..1; written by the input component
  bool inputJump = false;
  CharacterMotorMovement movement;
  CharacterMotorJumping jumping;
  CharacterMotorMovingPlatform movingPlatform;
  CharacterMotorSliding sliding;

  bool grounded = true;  // so the first step presses the character down onto the ground
  st::Vec3 groundNormal;
  st::Vec3 lastGroundNormal;
  st::Ref<st::Transform> tr;
  st::Ref<st::CharacterController> controller;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const st::ControllerHit& hit) override;

  void UpdateFunction();
  st::Vec3 ApplyInputVelocityChange(st::Vec3 velocity);
  st::Vec3 ApplyGravityAndJumping(st::Vec3 velocity);
  bool MoveWithPlatform();
  bool IsGroundedTest();
  st::Routine SubtractNewPlatformVelocity();
  st::Vec3 GetDesiredHorizontalVelocity();
  st::Vec3 AdjustGroundVelocityToNormal(st::Vec3 hVelocity, st::Vec3 groundNormal);
  float GetMaxAcceleration(bool grounded);
  float CalculateJumpVerticalSpeed(float targetJumpHeight);
  bool IsJumping();
  bool IsSliding();
  bool IsTouchingCeiling();
  bool IsGrounded();
  bool TooSteep();
  st::Vec3 GetDirection();
  void SetControllable(bool controllable);
  float MaxSpeedInDirection(st::Vec3 desiredMovementDirection);
  void SetVelocity(st::Vec3 velocity);

 private:
  // Duration of the step that runs: the physics step or the frame.
  float StepTime() const;
  // False, having said so in the log once, when there is no controller to move.
  bool HasController();
  // The platform's velocity at the foot point: what it moved in the fixed steps over their
  // time, plus what it moved in the frame's own hooks over the frame's time. A mover that runs
  // every frame is then read at its true speed by a step that runs every physics step.
  st::Routine SamplePlatformAfterEachStep();
  void MeasurePlatformVelocity();
  void ForgetPlatformSamples();

  bool missingControllerLogged_ = false;
  st::Mat4 platformAtFrameEnd_{{}};  // at the end of the last frame
  st::Mat4 platformAtStepsEnd_{{}};  // after the last physics step of this frame
  bool platformSampled_ = false;     // platformAtFrameEnd_ holds the active platform's pose
  int stepsThisFrame_ = 0;
  st::Vec3 platformStepVelocity_;   // moved in the physics steps
  st::Vec3 platformFrameVelocity_;  // moved in the frame's hooks
};

template <>
struct st::EnumNames<CharacterMotorC::MovementTransferOnJump> {
  static constexpr std::array<std::string_view, 4> names{"None", "InitTransfer", "PermaTransfer",
                                                         "PermaLocked"};
};

#include "host/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "host/core/Engine.h"

namespace st {

namespace {

constexpr size_t kMostParticles = 4096;  // one system never holds more
constexpr float kGroundFriction = 6;     // of a resting particle's speed lost each second

}  // namespace

void ParticleSystem::Awake() {
  // A stream never has more alive than it makes in one longest lifetime (and one for rounding).
  const float streamed = std::max(0.0f, emitRate) *
                         std::min(std::max(0.0f, emitSeconds), std::max(lifetime.x, lifetime.y));
  const auto most = static_cast<size_t>(std::max(0, burstCount)) + static_cast<size_t>(std::ceil(streamed)) + 2;
  particles_.resize(std::min(most, kMostParticles));
  // Clones of one template start from their own seeds: where they are, and when.
  const Vec3 at = transform().position();
  seed_ ^= static_cast<uint32_t>(at.x * 73856093.0f) ^ static_cast<uint32_t>(at.z * 19349663.0f) ^
           static_cast<uint32_t>(engine().time().frameCount * 83492791u);
  if (seed_ == 0) seed_ = 1;
}

void ParticleSystem::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  if (started_ && playOnAwake) Play();
}

float ParticleSystem::Random01() {
  // xorshift32: plenty for where a splinter flies.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  Emit(burstCount);
  emitting_ = emitSeconds;
  owed_ = 0;
}

void ParticleSystem::Emit(int count) {
  const Vec3 origin = transform().position();
  const Quat rotation = transform().rotation();
  const float cosSpread = std::cos(std::clamp(spread, 0.0f, 180.0f) * mathf::kDeg2Rad);
  for (int i = 0; i < count && count_ < particles_.size(); ++i) {
    Particle& p = particles_[count_++];
    const Vec3 offset{(Random01() - 0.5f) * emitBox.x, (Random01() - 0.5f) * emitBox.y,
                      (Random01() - 0.5f) * emitBox.z};
    p.position = origin + rotation * offset;
    // A direction in the cone about the object's up: cos of the angle off up drawn evenly.
    const float cosOff = 1 - (1 - cosSpread) * Random01();
    const float sinOff = std::sqrt(std::max(0.0f, 1 - cosOff * cosOff));
    const float around = Random01() * 2 * mathf::kPi;
    const Vec3 direction{sinOff * std::cos(around), cosOff, sinOff * std::sin(around)};
    p.velocity = rotation * direction * Between(speed);
    p.spinAxis = Normalized(Vec3{Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f} + Vec3{0, 0, 0.01f});
    p.angle = Random01() * 360;
    p.spinSpeed = (Random01() * 2 - 1) * spin;
    p.age = 0;
    p.life = std::max(0.01f, Between(lifetime));
    p.size = Between(size);
    const float mix = Random01();
    p.color = {color.r + (colorB.r - color.r) * mix, color.g + (colorB.g - color.g) * mix,
               color.b + (colorB.b - color.b) * mix, color.a + (colorB.a - color.a) * mix};
  }
}

void ParticleSystem::Update() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return;
  if (emitting_ > 0) {
    owed_ += emitRate * std::min(dt, emitting_);
    emitting_ -= dt;
    const auto born = static_cast<int>(owed_);
    owed_ -= static_cast<float>(born);
    Emit(born);
  }
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      p = particles_[--count_];  // the last one takes its place
      continue;
    }
    p.velocity = p.velocity * keep;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spinSpeed * dt;
    if (restOnGround && p.position.y < p.size * 0.5f) {
      p.position.y = p.size * 0.5f;
      p.velocity.y = 0;
      const float slide = std::max(0.0f, 1 - kGroundFriction * dt);
      p.velocity = p.velocity * slide;
      p.spinSpeed *= slide;
    }
    ++i;
  }
}

}  // namespace st

// ParticleSystem: a burst or a short stream of small primitives thrown from its object: the
// splinters and dust of a smash, sparks, a poison cloud. Everything it does is scene data; it
// moves its particles in its per-frame hook on game time (so they hold while the game is frozen)
// and the renderer draws them (ParticleRenderer) as instances of their mesh or as soft puffs
// facing the camera; headless it only keeps them.
#pragma once

#include <cstdint>
#include <vector>

#include "host/reflect/Fields.h"
#include "host/render/MeshRenderer.h"

namespace st {

class ParticleSystem : public Component {
 public:
  ST_COMPONENT(ParticleSystem)
  static void Describe(Fields<ParticleSystem>& f) {
    f.Field("mesh", &ParticleSystem::mesh)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emitRate", &ParticleSystem::emitRate)
        .Field("emitSeconds", &ParticleSystem::emitSeconds)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("spread", &ParticleSystem::spread)
        .Field("emitBox", &ParticleSystem::emitBox)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("size", &ParticleSystem::size)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("stretch", &ParticleSystem::stretch)
        .Field("spin", &ParticleSystem::spin)
        .Field("color", &ParticleSystem::color)
        .Field("colorB", &ParticleSystem::colorB)
        .Field("endAlpha", &ParticleSystem::endAlpha)
        .Field("restOnGround", &ParticleSystem::restOnGround)
        .Field("puffs", &ParticleSystem::puffs)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
  }

  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  int burstCount = 20;    // particles thrown at once when it plays
  float emitRate = 0;     // particles a second after the burst, for emitSeconds
  float emitSeconds = 0;  // how long the stream lasts
  bool playOnAwake = true;  // plays when first active and each time it is enabled again
  Vec2 lifetime = {0.6f, 1.2f};  // seconds, drawn for each particle between the two
  Vec2 speed = {3, 7};           // metres a second at birth, drawn between the two
  float spread = 60;  // degrees off the object's up direction a particle may fly; 180 all round
  Vec3 emitBox;       // metres: particles are born anywhere in this box about the object
  float gravity = 9.81f;  // metres a second squared downwards; below 0 they rise, as smoke
  float drag = 0.5f;      // fraction of their speed they lose each second
  Vec2 size = {0.2f, 0.4f};  // metres across at birth, drawn between the two
  float endSize = 1;         // the size at the end of life, times the size at birth
  Vec3 stretch = {1, 1, 1};  // each particle's scale along its own axes: splinters are long
  float spin = 360;          // degrees a second at most, about a random axis
  Color color = Color::White();  // each particle takes a colour between color and colorB
  Color colorB = Color::White();
  float endAlpha = 1;  // opacity at the end of life, times the colour's
  bool restOnGround = false;  // stops at the ground (y = 0) and lies there instead of sinking
  // Drawn as soft round puffs facing the camera, `size` across, instead of its mesh: dust, smoke.
  // They thin out as they reach the ground (y = 0) and show nothing below it.
  bool puffs = false;

  struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // world, metres a second
    Vec3 spinAxis;
    float angle = 0;      // degrees about spinAxis
    float spinSpeed = 0;  // degrees a second
    float age = 0, life = 1;  // seconds
    float size = 1;
    Color color;
  };

  // Throws a burst and starts the stream; particles already flying go on.
  void Play();
  // Ends the stream; particles already flying go on.
  void Stop() { emitting_ = 0; }
  // Whether anything is flying or still to come.
  bool alive() const { return count_ > 0 || emitting_ > 0; }

  // Calls draw(position, rotation, scale, color) for each live particle.
  template <typename Draw>
  void ForEachParticle(Draw&& draw) const {
    for (size_t i = 0; i < count_; ++i) {
      const Particle& p = particles_[i];
      const float t = p.life > 0 ? p.age / p.life : 1;
      const float scale = p.size * (1 + (endSize - 1) * t);
      Color c = p.color;
      c.a *= 1 + (endAlpha - 1) * t;
      draw(p.position, Quat::AngleAxis(p.angle, p.spinAxis), stretch * scale, c);
    }
  }
  size_t particleCount() const { return count_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  float Random01();
  float Between(Vec2 range) { return range.x + (range.y - range.x) * Random01(); }
  void Emit(int count);

  // Kept at the largest count it can ever hold, so a playing system never allocates.
  std::vector<Particle> particles_;
  size_t count_ = 0;
  float emitting_ = 0;  // seconds of stream left
  float owed_ = 0;      // particles of the stream not yet born
  uint32_t seed_ = 0x9e3779b9u;  // its own generator, so effects never shift the game's draws
  bool started_ = false;
};

}  // namespace st

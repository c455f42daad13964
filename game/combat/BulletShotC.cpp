#include "game/combat/BulletShotC.h"

#include "game/combat/BulletStatusC.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

void BulletShotC::Describe(st::Fields<BulletShotC>& f) {
  f.Field("Speed", &BulletShotC::Speed)
      .Field("relativeDirection", &BulletShotC::relativeDirection)
      .Field("duration", &BulletShotC::duration)
      .Field("hitEffect", &BulletShotC::hitEffect);
}

void BulletShotC::Start() {
  if (auto* carrier = GetComponent<BulletStatusC>()) hitEffect = carrier->hitEffect;
  if (auto* body = GetComponent<st::Rigidbody>()) body->isKinematic = true;
  engine().Destroy(object(), duration);
}

void BulletShotC::Update() {
  if (object().destroyPending()) return;
  const st::Vec3 from = transform().position();
  const st::Vec3 step =
      transform().rotation() * relativeDirection * (Speed * engine().deltaTime());
  // Walls are static geometry, which never reports to a trigger, so the projectile looks along
  // its own path for them; that also keeps a fast one from passing through a thin wall.
  if (auto hit = engine().physics().Linecast(from, from + step);
      hit && hit->object && hit->object->CompareTag("Wall")) {
    transform().SetPosition(hit->point);
    HitWall();
    return;
  }
  transform().SetPosition(from + step);
}

void BulletShotC::OnTriggerEnter(st::Collider& other) {
  if (other.object().CompareTag("Wall") && !object().destroyPending()) HitWall();
}

void BulletShotC::HitWall() {
  if (hitEffect) engine().Clone(hitEffect, transform().position(), transform().rotation());
  engine().Destroy(object());
}

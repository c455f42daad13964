#include "game/missions/Player_Controller.h"

#include "game/missions/gameplay.h"
#include "game/status/StatusC.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/physics/Rigidbody.h"

void Player_Controller::Describe(st::Fields<Player_Controller>& f) {
  f.Field("Sounds", &Player_Controller::Sounds).Field("score", &Player_Controller::score);
}

void Player_Controller::OnTriggerEnter(st::Collider& other) {
  // Each test sees the tag as the one before left it: a smashed prop is "temp" by then.
  st::SceneObject& hit = other.object();
  if (hit.CompareTag("Fence")) {
    Action(0, 0, other);
    PlaySound(0);
  }
  if (hit.CompareTag("Barrel")) {
    Action(0, 0, other);
    PlaySound(0);
  }
  if (hit.CompareTag("Tree")) {
    Action(0, 0, other);
    PlaySound(1);
  }
  if (hit.CompareTag("Enemy")) {
    engine().log().Write(hit.path());
    StartRoutine(HumanAction(0, 0, other));
  }
}

void Player_Controller::Action(int /*scr*/, int /*sound*/, st::Collider& col) {
  gameplay::Collision_Tri = true;
  if (st::Rigidbody* body = col.attachedRigidbody()) {
    body->isKinematic = false;
    body->AddForce(transform().forward() * kSmashImpulse, st::ForceMode::Impulse);
  }
  st::SceneObject& prop = col.object();
  if (score)
    engine().Clone(score, prop.transform().position(), col.transform().rotation()).SetActive(true);
  prop.SetTag("temp");
  engine().Destroy(prop, kSmashedLifetime);
  // The prop's own look and sound of bursting, where it has them.
  prop.SendMessage("OnSmashed");
}

st::Routine Player_Controller::HumanAction(int /*scr*/, int /*sound*/, st::Collider& col) {
  // Death runs before the first wait, while `col` is surely alive.
  if (StatusC* status = col.object().GetComponent<StatusC>()) status->Death();
  co_await st::NextFrame{};
}

void Player_Controller::PlaySound(size_t index) const {
  if (index >= Sounds.size() || !Sounds[index]) return;
  if (st::AudioSource* source = Sounds[index]->GetComponent<st::AudioSource>()) source->Play();
}

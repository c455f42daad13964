/*
 * Puts the host's component classes into the registry it is handed, so that Find can look them up
 * by type name. Types() calls it while building the process's registry, so nothing here may call
 * Types() in turn. Register stores a pointer to the class's TypeInfo in a map sorted by name, so
 * the order of these lines carries no meaning.
 */
#include "host/reflect/HostTypes.h"

#include "host/ads/SandboxAdNetwork.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/audio/Music.h"
#include "host/input/TouchControls.h"
#include "host/levels/LevelMenu.h"
#include "host/levels/SceneSwitch.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"
#include "host/physics/Rigidbody.h"
#include "host/reflect/TypeRegistry.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Panel.h"
#include "host/ui/Text.h"

namespace st {

// Collider is abstract: scene files name its shapes.
void RegisterHostTypes(TypeRegistry& types) {
  // Registering one class twice changes nothing; a second class under a taken name trips the
  // assert, or is silently dropped where asserts are off.
  types.Register<BoxCollider>();
  types.Register<SphereCollider>();
  types.Register<CapsuleCollider>();
  types.Register<CharacterController>();
  types.Register<Rigidbody>();
  types.Register<Animation>();
  types.Register<Animator>();
  types.Register<AudioSource>();
  types.Register<Music>();
  types.Register<Camera>();
  types.Register<MeshRenderer>();
  types.Register<ParticleSystem>();
  types.Register<Canvas>();
  types.Register<Text>();
  types.Register<Image>();
  types.Register<Button>();
  types.Register<TouchControls>();
  types.Register<LevelMenu>();
  types.Register<SceneSwitch>();
  types.Register<Panel>();
  types.Register<ads::SandboxAdNetwork>();
}

}  // namespace st

/*
 * Passes a loop to the device's music channel, which outlives the component: disabling it leaves
 * the loop playing until Stop or another loop.
 */
#include "host/audio/Music.h"

#include "host/audio/AudioDevice.h"
#include "host/core/Engine.h"

namespace st {

void Music::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioDevice& device = engine().audio();
  device.PlayMusic(clip, volume, fadeSeconds, engine().time().unscaledTime);
  if (std::string error = device.TakeError(); !error.empty()) engine().log().Write(error);
}

void Music::Stop() { engine().audio().StopMusic(fadeSeconds); }

}  // namespace st

/*
 * Turns a source's settings into voices on the audio device and keeps the id of the one Play
 * started, so that Stop or the next Play can end it. One-shots drop their id and run on. Whether
 * the clip still plays is worked out from the clock, not asked of the device, so a silent device
 * gives the same answer.
 */
#include "host/audio/AudioSource.h"

#include <limits>

#include "host/core/Engine.h"

namespace st {

namespace {

constexpr float kLowestPitch = 0.05f;  // slower than this is no sound, only a hum

}  // namespace

AudioDevice::VoiceId AudioSource::StartVoice(const Asset<AudioClip>& sound, float gain, bool looping) {
  AudioDevice& device = engine().audio();
  const AudioDevice::VoiceId voice = device.Play(sound, gain, engine().time().unscaledTime,
                                                 std::max(pitch, kLowestPitch), looping);
  if (std::string error = device.TakeError(); !error.empty()) engine().log().Write(error);
  return voice;
}

void AudioSource::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // Enabling before Start has run plays nothing; Start does it then, so the sound does not start
  // twice.
  if (started_ && playOnAwake) Play();
}

void AudioSource::Play() {
  Stop();
  if (!clip || !isActiveAndEnabled()) return;
  voice_ = StartVoice(clip, volume, loop);
  // A 3-second clip at pitch 2 ends after 1.5 seconds; the lower limit also keeps a pitch of 0
  // from dividing by zero.
  endsAt_ = loop ? std::numeric_limits<double>::infinity()
                 : engine().time().unscaledTime + clip->length / std::max(pitch, kLowestPitch);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& sound, float volumeScale) {
  if (sound && isActiveAndEnabled()) StartVoice(sound, volume * volumeScale, false);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  engine().audio().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && engine().time().unscaledTime < endsAt_;
}

}  // namespace st

#include "host/audio/AudioSource.h"

#include "host/core/Engine.h"

namespace st {

AudioDevice::VoiceId AudioSource::Start(const Asset<AudioClip>& sound, float gain) {
  AudioDevice& device = engine().audio();
  const AudioDevice::VoiceId voice = device.Play(sound, gain, engine().time().unscaledTime);
  if (std::string error = device.TakeError(); !error.empty()) engine().log().Write(error);
  return voice;
}

void AudioSource::Play() {
  Stop();
  if (!clip || !isActiveAndEnabled()) return;
  voice_ = Start(clip, volume);
  endsAt_ = engine().time().unscaledTime + clip->length;
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& sound, float volumeScale) {
  if (sound && isActiveAndEnabled()) Start(sound, volume * volumeScale);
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

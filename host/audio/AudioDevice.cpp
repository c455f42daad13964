/*
 * Connects the game to the sound card. Play and PlayMusic record what starts before they try the
 * card, so a silent device keeps the same history. They then open the card on first use and change
 * the mixer under the device lock, because SDL runs Callback on its own thread with that lock
 * held. Stop only marks a voice done; a later Play removes it.
 */
#include "host/audio/AudioDevice.h"

#include <algorithm>

namespace st {

namespace {

constexpr int kRate = 44100;            // asked of the sound card; SDL converts if it differs
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: short enough for a hit to sound at once

}  // namespace

AudioDevice::~AudioDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Tries the card once: after a failure failed_ makes later calls return false without asking SDL
// again. Both failure paths leave device_ at 0 with no audio subsystem held, which is what the
// destructor's early return relies on.
bool AudioDevice::Open() {
  if (device_ || failed_) return device_ != 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    error_ = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    failed_ = true;
    error_ = std::string("no sound: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  // A new device starts paused, so this room is made before the first callback. Play stays within
  // it and never reallocates the list while holding the lock.
  mixer_.voices.reserve(Mixer::kMaxVoices);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// The volume kept is the one heard: 0.5 at a listener volume of 0.4 is recorded as 0.2.
void AudioDevice::Record(const Asset<AudioClip>& clip, float volume, double now, bool music) {
  played_.push_back({clip.name(), volume * listenerVolume, now, music});
  if (played_.size() > kKeptSounds) played_.pop_front();
}

// Gives an id even when nothing will sound (silent device, failed card, all 64 voices busy); 0
// means there was no clip.
AudioDevice::VoiceId AudioDevice::Play(const Asset<AudioClip>& clip, float volume, double now,
                                       float pitch, bool loop) {
  if (!clip) return 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  Record(clip, volume, now, false);

  const VoiceId id = nextVoice_++;
  if (!soundCard_ || !Open()) return id;
  SDL_LockAudioDevice(device_);
  // Finished voices are dropped on the calling thread, so the mixer thread does not release their
  // clips and windows.
  std::erase_if(mixer_.voices, [](const Voice& voice) { return voice.done; });
  if (mixer_.voices.size() < Mixer::kMaxVoices)
    mixer_.voices.push_back({id, clip, volume, pitch, loop, 0, false, ClipWindow::For(*clip)});
  SDL_UnlockAudioDevice(device_);
  return id;
}

void AudioDevice::Stop(VoiceId voice) {
  if (!device_ || voice == 0) return;
  SDL_LockAudioDevice(device_);
  for (Voice& playing : mixer_.voices)
    if (playing.id == voice) playing.done = true;
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::PlayMusic(const Asset<AudioClip>& clip, float volume, float fadeSeconds,
                            double now) {
  if (!clip) return;
  // Compared before music_ is overwritten: asking again for the current loop adds no record.
  if (music_ != clip.name()) Record(clip, std::clamp(volume, 0.0f, 1.0f), now, true);
  music_ = clip.name();
  if (!soundCard_ || !Open()) return;
  SDL_LockAudioDevice(device_);
  mixer_.PlayMusic(clip, volume, fadeSeconds);
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::StopMusic(float fadeSeconds) {
  music_.clear();
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  mixer_.StopMusic(fadeSeconds);
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  // A frame is two 16-bit samples, 4 bytes, so 4096 bytes are 1024 frames.
  device.mixer_.Mix(device.listenerVolume, reinterpret_cast<int16_t*>(stream), bytes / 4,
                    device.rate_);
}

}  // namespace st

// AudioSource: plays a sound from its object: one clip at a time, replaced by the next Play,
// plus one-shots over it, each at the source's volume and pitch.
#pragma once

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/reflect/Fields.h"

namespace st {

class AudioSource : public Component {
 public:
  ST_COMPONENT(AudioSource)
  static void Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("PlayOneShot", &AudioSource::PlayClipOneShot)
        .Operation("Stop", &AudioSource::Stop);
  }

  Asset<AudioClip> clip;
  float volume = 1;  // 0 silent to 1 as recorded; read when a sound starts
  float pitch = 1;   // playback speed, read when a sound starts: 2 plays an octave up, in half the time
  bool loop = false;  // the clip of Play starts over at its end until stopped
  // Plays the clip when the source first becomes active and each time it is enabled again, so
  // a panel's sound plays whenever the panel shows. The first time waits for the scene's
  // creation hooks, so a source that a set-up hides at once stays silent.
  bool playOnAwake = false;

  // Plays `clip` from its start, replacing what this source was playing. Nothing plays while
  // the source is disabled or its object inactive.
  void Play();
  // Plays another clip over the current one; it runs to its end and Stop does not end it.
  void PlayOneShot(const Asset<AudioClip>& sound, float volumeScale = 1);
  // Plays `clip` as a one-shot: a button's click, which the scene change it starts must not cut.
  void PlayClipOneShot() { PlayOneShot(clip); }
  void Stop();
  // Whether the clip started by Play is still sounding. Measured in real time, as the sound
  // card plays: a sound started before the game froze (time scale 0) still ends on time.
  bool isPlaying() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  AudioDevice::VoiceId StartVoice(const Asset<AudioClip>& sound, float gain, bool looping);

  AudioDevice::VoiceId voice_ = 0;
  double endsAt_ = 0;  // real time when the current clip is done; never for a loop
  bool started_ = false;
};

}  // namespace st

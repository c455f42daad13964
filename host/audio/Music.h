// Music: the loop a scene plays on the music channel. When the scene loads (or the object is
// shown) the channel cross-fades to it; a scene that names the loop already playing lets it go
// on without a seam, so the menus share one tune and a level fades in its own.
#pragma once

#include "host/audio/AudioClip.h"
#include "host/reflect/Fields.h"

namespace st {

class Music : public Component {
 public:
  ST_COMPONENT(Music)
  static void Describe(Fields<Music>& f) {
    f.Field("clip", &Music::clip)
        .Field("volume", &Music::volume)
        .Field("fadeSeconds", &Music::fadeSeconds)
        .Operation("Play", &Music::Play)
        .Operation("Stop", &Music::Stop);
  }

  Asset<AudioClip> clip;
  float volume = 0.5f;      // 0 to 1: music sits under the game's sounds
  float fadeSeconds = 1.5f;  // real seconds of the cross-fade

  void OnEnable() override { Play(); }

  // Cross-fades to this loop (or sets its volume when it already plays).
  void Play();
  // Fades the music channel out, as a result screen does before its sting.
  void Stop();
};

}  // namespace st

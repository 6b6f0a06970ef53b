/*
 * Checks every play request against the switch in ex_cInfo[1] before passing it to the shared
 * audio engine. Stopping and unloading skip that check, so they still work once sound is off.
 */
#include "state/sound.h"

#include "engine/audio.h"
#include "engine/clock.h"
#include "state/globals.h"
#include "state/save_files.h"
#include "state/sound_files.h"

namespace {
constexpr float kSoundVolume = 0.5f;

bool sound_on() { return ex_cInfo[1] == 1; }
engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
}  // namespace

void playBackgroundMusic(const char* file) {
  if (!sound_on() || !file || audio().is_background_music_playing()) return;
  audio().set_background_music_volume(kSoundVolume);
  audio().play_background_music(file, true);
}

void stopBackgroundMusic() {
  if (audio().is_background_music_playing()) audio().stop_background_music(false);
}

void playEffect(const char* file) {
  if (!sound_on() || !file) return;
  int64_t now = engine::clock::processor_ticks();
  // With the last effect at tick 100000, a request at 149999 is dropped and one at 150000 plays.
  if (now - ex_sndTime < kEffectGateTicks) return;
  audio().set_effects_volume(kSoundVolume);
  audio().play_effect(file, false, 1, 0, 1);
  ex_sndTime = now;
}

void stopEffect() { audio().stop_all_effects(); }

void releaseAllEffect() {
  for (const char* file : g_szEffectFiles) audio().unload_effect(file);
}

void set_sound_on(bool on, const char* music) {
  // Set before the music starts, because playBackgroundMusic returns early while the switch is
  // off.
  ex_cInfo[1] = on ? 1 : 0;
  infoWrite();
  if (on)
    playBackgroundMusic(music);
  else
    stopBackgroundMusic();
}

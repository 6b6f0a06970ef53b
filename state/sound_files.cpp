/*
 * Holds the effect list that preload_all_effects loads into the audio engine and releaseAllEffect
 * later unloads by the same names.
 */
#include "state/sound_files.h"

#include "engine/audio.h"

// The order is not numeric (20 comes before 19) and has gaps (no 27), so an index does not give
// the file number.
const char* const g_szEffectFiles[kEffectFileCount] = {
    "snd/1.ogg",  "snd/2.ogg",  "snd/3.ogg",  "snd/4.ogg",  "snd/5.ogg",  "snd/6.ogg",     "snd/7.ogg",
    "snd/8.ogg",  "snd/9.ogg",  "snd/10.ogg", "snd/11.ogg", "snd/12.ogg", "snd/13.ogg",    "snd/14.ogg",
    "snd/15.ogg", "snd/16.ogg", "snd/17.ogg", "snd/18.ogg", "snd/20.ogg", "snd/19.ogg",    "snd/21.ogg",
    "snd/22.ogg", "snd/23.ogg", "snd/24.ogg", "snd/25.ogg", "snd/26.ogg", "snd/28.ogg",    "snd/29.ogg",
    "snd/30.ogg", "snd/34.ogg", "snd/35.ogg", "snd/36.ogg", "snd/37.ogg", "snd/36_wh.ogg", "snd/37_wh.ogg",
};

void preload_all_effects() {
  auto& audio = engine::AudioEngine::instance();
  for (const char* file : g_szEffectFiles) audio.preload_effect(file);
}

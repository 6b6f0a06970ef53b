// The sound files: two looping music tracks and the effects, in the order
// they are preloaded at start-up and unloaded before the application ends.
#pragma once

constexpr const char* kMenuMusic = "snd/31.ogg";
constexpr const char* kGameMusic = "snd/32.ogg";
constexpr int kEffectFileCount = 35;
extern const char* const g_szEffectFiles[kEffectFileCount];

void preload_all_effects();

// All sound goes through these functions over the engine's audio engine: one
// looping music track at a time and short effects. ex_cInfo[1] == 1 is the
// sound switch for both; effects are also gated on the processor clock so a
// burst of requests (a large blast) plays one effect, not a pile.
#pragma once

#include <cstdint>

// Processor-clock ticks that must pass after an effect before the next one
// plays (50 ms at a million ticks a second).
constexpr int64_t kEffectGateTicks = 50000;

// Starts the track looping at half volume, unless sound is off or music
// already plays (so re-entering a screen does not restart its track).
void playBackgroundMusic(const char* file);
// Stops the music if it plays; its data stays loaded.
void stopBackgroundMusic();
// Plays the effect once at half volume when sound is on and the gate is
// open, and closes the gate; otherwise the request is dropped.
void playEffect(const char* file);
// Stops every playing effect, whatever the switch says.
void stopEffect();
// Unloads every effect in preload order (before the application ends).
void releaseAllEffect();

// The options switch (menu and pause popup): saves the setting, then stops
// the music or starts `music` (the current screen's track).
void set_sound_on(bool on, const char* music);

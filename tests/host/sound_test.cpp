// The sound switch, the processor-clock gate on effects, music that is not
// restarted, and preload/unload order, seen through the recording backend.
#include "state/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "state/globals.h"
#include "state/save_files.h"
#include "state/sound_files.h"
#include "state/state_fixture.h"

namespace {

using Log = std::vector<std::string>;

// The audio engine is a singleton, so music and log entries would carry over from test to test
// without this fixture. The helpers read the recording backend's log, which the tests compare as
// exact lists of strings.
class SoundTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    audio().set_backend(nullptr);
    // Music still playing from an earlier test would log a stop here, so the log is cleared after
    // this call and not before it.
    audio().stop_background_music();
    recorder().clear();
  }
  static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
  static engine::RecordingAudioBackend& recorder() { return audio().recording_backend(); }
  // The cast comes before the division, so fractions of a second survive: with CLOCKS_PER_SEC at
  // 1000000, 49999 ticks become 0.049999 s, where integer division would give 0.
  static void advance_ticks(long ticks) { engine::clock::advance(static_cast<double>(ticks) / CLOCKS_PER_SEC); }
};

// Each case stamps the last effect with the current time, moves the clock on and asks for one
// effect. The gate is inclusive: 50000 ticks plays, 49999 does not. The switch must equal 1, so a
// value of 2 is as silent as 0.
TEST_F(SoundTest, EffectGateOnTheProcessorClock) {
  struct Case {
    const char* name;
    int8_t sound;
    long ticks_since_last;
    bool plays;
  };
  const Case cases[] = {
      {"long after", 1, 200000, true}, {"exactly the gate", 1, 50000, true}, {"one tick short", 1, 49999, false},
      {"same moment", 1, 0, false},    {"sound off", 0, 200000, false},      {"switch not exactly 1", 2, 200000, false},
  };
  for (const Case& c : cases) {
    ex_cInfo[1] = c.sound;
    engine::clock::set_fixed(1000000);
    // The stamp is taken after the clock is fixed, so the distance to the next request is exactly
    // ticks_since_last.
    ex_sndTime = engine::clock::processor_ticks();
    int64_t before = ex_sndTime;
    advance_ticks(c.ticks_since_last);
    recorder().clear();
    playEffect("snd/7.ogg");
    EXPECT_EQ(recorder().log(), c.plays ? Log{"play snd/7.ogg"} : Log{}) << c.name;
    // A refused effect must leave the stamp alone. If it moved the stamp, a steady stream of
    // requests would keep pushing the gate ahead and nothing would play.
    EXPECT_EQ(ex_sndTime, c.plays ? engine::clock::processor_ticks() : before) << c.name;
    if (c.plays) {
      EXPECT_FLOAT_EQ(recorder().effects_volume(), 0.5f);
    }
  }
}

TEST_F(SoundTest, OfTwoEffectsInOneFrameOnlyTheFirstPlays) {
  advance_ticks(100000);
  playEffect("snd/7.ogg");
  playEffect("snd/11.ogg");
  // The integer division gives 16666 ticks, short of the 50000 needed. The next advance brings the
  // distance from the first effect to 66666, so the second request for snd/9.ogg is the one that
  // plays.
  advance_ticks(1000000 / 60);  // the next frame is still inside the gate
  playEffect("snd/9.ogg");
  advance_ticks(50000);
  playEffect("snd/9.ogg");
  EXPECT_EQ(recorder().log(), (Log{"play snd/7.ogg", "play snd/9.ogg"}));
}

TEST_F(SoundTest, MusicStartsOnceAndOnlyWithSoundOn) {
  playBackgroundMusic(kMenuMusic);
  playBackgroundMusic(kMenuMusic);
  EXPECT_EQ(recorder().log(), Log{"music snd/31.ogg loop"});
  EXPECT_FLOAT_EQ(recorder().music_volume(), 0.5f);
  stopBackgroundMusic();
  stopBackgroundMusic();
  EXPECT_EQ(recorder().log(), (Log{"music snd/31.ogg loop", "stop_music"}));

  recorder().clear();
  ex_cInfo[1] = 0;
  playBackgroundMusic(kGameMusic);
  EXPECT_EQ(recorder().log(), Log{});
}

TEST_F(SoundTest, SwitchSavesAndStartsOrStopsTheScreensMusic) {
  load_global_state();
  set_sound_on(false, kMenuMusic);
  // Byte 1 of the file mirrors ex_cInfo[1]. No music is playing at this first switch-off, so it
  // logs no stop, and the exact comparison further down finds just the music start.
  EXPECT_EQ(read_bytes("vantorInfo.dat").at(1), 0);
  EXPECT_FALSE(audio().is_background_music_playing());
  set_sound_on(true, kMenuMusic);
  EXPECT_EQ(read_bytes("vantorInfo.dat").at(1), 1);
  EXPECT_EQ(recorder().log(), Log{"music snd/31.ogg loop"}) << "turning sound on starts the menu music at once";
  set_sound_on(false, kMenuMusic);
  EXPECT_EQ(recorder().log().back(), "stop_music");
}

TEST_F(SoundTest, StopEffectIgnoresTheSwitch) {
  ex_cInfo[1] = 0;
  stopEffect();
  EXPECT_EQ(recorder().log(), Log{"stop_effects"});
}

TEST_F(SoundTest, PreloadAndReleaseFollowTheListOrder) {
  preload_all_effects();
  releaseAllEffect();
  Log expected;
  for (const char* f : g_szEffectFiles) expected.push_back(std::string("preload ") + f);
  for (const char* f : g_szEffectFiles) expected.push_back(std::string("unload ") + f);
  EXPECT_EQ(recorder().log(), expected);
  // 19 comes after 20, and 27 and 31..33 are not effects.
  EXPECT_STREQ(g_szEffectFiles[18], "snd/20.ogg");
  EXPECT_STREQ(g_szEffectFiles[19], "snd/19.ogg");
  // EXPECT_STRNE compares the characters; comparing the pointers would pass even for equal names
  // stored at different addresses.
  for (const char* f : g_szEffectFiles)
    for (const char* music : {"snd/27.ogg", "snd/31.ogg", "snd/32.ogg", "snd/33.ogg"}) EXPECT_STRNE(f, music);
}

TEST_F(SoundTest, MusicPausesInTheBackgroundAndResumesInTheForeground) {
  playBackgroundMusic(kMenuMusic);
  AppDelegate app;
  app.application_did_enter_background();
  EXPECT_FALSE(audio().is_background_music_playing());
  app.application_will_enter_foreground();
  EXPECT_TRUE(audio().is_background_music_playing());
  // The exact log shows that returning to the foreground resumes the paused track: a restart would
  // add a second "music" line.
  EXPECT_EQ(recorder().log(), (Log{"music snd/31.ogg loop", "pause_music", "resume_music"}));
}

}  // namespace

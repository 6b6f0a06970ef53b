// The effect table: every game sound as a short synth recipe. Lengths stay
// between 0.05 s and 1.5 s (fanfares up to about 2.5 s).
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/lcg.h"
#include "tools/assetgen/sound_table.h"

namespace assetgen {
namespace {

using Buffer = std::vector<float>;

// Fades both ends over 2 ms, scales the whole buffer so its loudest sample reaches peak, and hands
// it on as mono. The amps inside a recipe therefore only balance its layers against each other;
// peak sets the level of the result. Callers move their buffer in, so it must not be used
// afterwards.
Pcm finish(Buffer b, double peak = 0.8) {
  fade_edges(b, 0.002);
  normalize(b, peak);
  return mono(std::move(b));
}

double hz(double midi) { return midi_to_hz(midi); }

// A struck chime: FM with a falling index, so the attack is bright and the tail pure.
void chime(Buffer& b, double start, double midi, double length, double amp, double ratio = 2.0) {
  // Decay follows length, so a chime keeps its shape when stretched: 0.35 s gives a decay of 0.105
  // s, 1.1 s gives 0.33 s. Whole-number ratios such as 2 and 3 keep the FM overtones harmonic,
  // which lets chimes stack into chords.
  add_tone(b, {.start = start,
               .length = length,
               .freq = hz(midi),
               .amp = amp,
               .attack = 0.003,
               .decay = length * 0.3,
               .release = 0.05,
               .fm_ratio = ratio,
               .fm_index = 2.0,
               .fm_index_end = 0.1});
}

// A brass-like note: a bright saw with a gentle swell and vibrato.
void brass(Buffer& b, double start, double midi, double length, double amp, double vibrato = 0.12) {
  // The decay is longer than the note itself, so the level sags only a little before the release.
  // The release is 40% of the length but at most 0.3 s: a 0.12 s note releases over 0.048 s, a 1.2
  // s note over 0.3 s.
  add_tone(b, {.start = start,
               .length = length,
               .freq = hz(midi),
               .wave = Wave::saw,
               .amp = amp,
               .attack = 0.03,
               .decay = length * 1.5,
               .release = std::min(0.3, length * 0.4),
               .vibrato_rate = 5.5,
               .vibrato_depth = vibrato});
  // A triangle one octave down (12 semitones) at half the level gives the note body. It takes no
  // vibrato, so the pitch stays anchored while the saw above it wavers.
  add_tone(b, {.start = start,
               .length = length,
               .freq = hz(midi - 12),
               .wave = Wave::triangle,
               .amp = amp * 0.5,
               .attack = 0.03,
               .decay = length * 1.5,
               .release = std::min(0.3, length * 0.4)});
}

// The falling tone carries the click and 12 ms of high noise sharpens its front. The lower peak of
// 0.6 keeps it behind the louder effects.
Pcm button_click() {
  Buffer b = make_buffer(0.07);
  add_tone(b, {.length = 0.05, .freq = 1500, .freq_end = 900, .amp = 0.6, .attack = 0.001, .decay = 0.012});
  add_noise(b, {.length = 0.012, .amp = 0.2, .decay = 0.004, .highpass = 2000, .seed = 1});
  return finish(std::move(b), 0.6);
}

// Three layers make the blow: a tone dropping from 160 to 55 Hz for the weight, a noise burst that
// quickly darkens for the contact, and a ringing FM tone. The ratio 1.41 is not a whole number, so
// the overtones clash and sound metallic. The ring enters 5 ms late and ends at 0.355 s, inside
// the 0.4 s buffer.
Pcm hammer() {
  Buffer b = make_buffer(0.4);
  add_tone(b, {.length = 0.3, .freq = 160, .freq_end = 55, .amp = 0.9, .attack = 0.001, .decay = 0.08});
  add_noise(b, {.length = 0.08, .amp = 0.6, .decay = 0.03, .lowpass = 3000, .lowpass_end = 400, .seed = 2});
  add_tone(b, {.start = 0.005,
               .length = 0.35,
               .freq = 820,
               .amp = 0.25,
               .attack = 0.001,
               .decay = 0.1,
               .fm_ratio = 1.41,
               .fm_index = 2.5,
               .fm_index_end = 0.2});
  return finish(std::move(b));
}

// The noise filter opens from 600 to 6000 Hz while the tone climbs from 300 to 1400 Hz, so both
// layers rise together. Slow attacks make it a launch rather than a hit.
Pcm blue_missile_booster() {
  Buffer b = make_buffer(0.6);
  add_noise(
      b, {.length = 0.55, .amp = 0.5, .attack = 0.1, .release = 0.2, .lowpass = 600, .lowpass_end = 6000, .seed = 3});
  add_tone(b, {.length = 0.5, .freq = 300, .freq_end = 1400, .amp = 0.35, .attack = 0.05, .release = 0.15});
  return finish(std::move(b));
}

// Starts lower than the blue missile and uses a saw with 18 Hz vibrato, which is fast enough to be
// heard as a growl instead of a waver.
Pcm red_missile_booster() {
  Buffer b = make_buffer(0.65);
  add_tone(b, {.length = 0.55,
               .freq = 140,
               .freq_end = 700,
               .wave = Wave::saw,
               .amp = 0.3,
               .attack = 0.02,
               .release = 0.15,
               .vibrato_rate = 18,
               .vibrato_depth = 0.6});
  add_noise(b,
            {.length = 0.6, .amp = 0.5, .attack = 0.02, .decay = 0.35, .lowpass = 300, .lowpass_end = 2500, .seed = 4});
  return finish(std::move(b));
}

// The hiss runs to 0.25 s and the rising tone starts at 0.12 s, so the two overlap. The tone ends
// at 0.47 s, just inside the buffer.
Pcm syringe() {
  Buffer b = make_buffer(0.5);
  add_noise(b, {.length = 0.25, .amp = 0.35, .attack = 0.03, .decay = 0.1, .highpass = 3000, .seed = 5});
  add_tone(b, {.start = 0.12,
               .length = 0.35,
               .freq = 500,
               .freq_end = 1400,
               .amp = 0.4,
               .attack = 0.01,
               .release = 0.08,
               .vibrato_rate = 25,
               .vibrato_depth = 1.5});
  return finish(std::move(b));
}

// Five chimes climb a C major arpeggio 60 ms apart over a high, flickering noise. The last one
// starts at 0.24 s and ends at 0.59 s; adding notes or widening the step needs a longer buffer
// past 0.75 s.
Pcm magic_wand() {
  Buffer b = make_buffer(0.75);
  const double notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) chime(b, i * 0.06, notes[i], 0.35, 0.35, 3.0);
  add_noise(b, {.length = 0.6,
                .amp = 0.12,
                .attack = 0.1,
                .decay = 0.2,
                .highpass = 6000,
                .tremolo_rate = 30,
                .tremolo_depth = 0.7,
                .seed = 6});
  return finish(std::move(b));
}

// The pitch drops from 700 to 180 Hz within 90 ms, which the ear takes as a pop; the dull noise
// softens its front.
Pcm group_pop() {
  Buffer b = make_buffer(0.15);
  add_tone(b, {.length = 0.09, .freq = 700, .freq_end = 180, .amp = 0.8, .attack = 0.001, .decay = 0.03});
  add_noise(b, {.length = 0.05, .amp = 0.4, .decay = 0.015, .lowpass = 2500, .seed = 7});
  return finish(std::move(b));
}

// A low tone sags from 210 to 150 Hz, and the 14 Hz vibrato supplies the wobble.
Pcm lone_wobble() {
  Buffer b = make_buffer(0.25);
  add_tone(b, {.length = 0.22,
               .freq = 210,
               .freq_end = 150,
               .amp = 0.7,
               .attack = 0.01,
               .decay = 0.1,
               .vibrato_rate = 14,
               .vibrato_depth = 0.8});
  return finish(std::move(b), 0.7);
}

// Two tones without noise, the lower one softer and shorter. The peak of 0.5 keeps the tick
// discreet.
Pcm landing_tick() {
  Buffer b = make_buffer(0.06);
  add_tone(b, {.length = 0.04, .freq = 1000, .wave = Wave::triangle, .amp = 0.5, .attack = 0.001, .decay = 0.008});
  add_tone(b, {.length = 0.03, .freq = 400, .amp = 0.3, .attack = 0.001, .decay = 0.01});
  return finish(std::move(b), 0.5);
}

// Two noise sweeps form one pass: the first brightens from 400 to 5000 Hz, the second starts at
// 5000 Hz and darkens to 500 Hz. The second enters at 0.25 s, 50 ms before the first ends, so that
// one's release covers the other's attack. Keep the meeting cutoff and the overlap in step, or the
// join becomes audible.
Pcm shuffle_whoosh() {
  Buffer b = make_buffer(0.6);
  add_noise(
      b, {.length = 0.3, .amp = 0.6, .attack = 0.15, .release = 0.15, .lowpass = 400, .lowpass_end = 5000, .seed = 10});
  add_noise(b, {.start = 0.25,
                .length = 0.33,
                .amp = 0.5,
                .attack = 0.05,
                .release = 0.2,
                .lowpass = 5000,
                .lowpass_end = 500,
                .seed = 11});
  return finish(std::move(b), 0.7);
}

// Four chimes rise through G, C, E and G, 70 ms apart, each ringing over the next. The last ends
// at 0.61 s.
Pcm special_formed() {
  Buffer b = make_buffer(0.7);
  const double notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) chime(b, i * 0.07, notes[i], 0.4, 0.35);
  return finish(std::move(b));
}

// A saw falling from 2200 to 250 Hz in 0.18 s gives the zip, with high noise as the rush of air.
Pcm missiles_zip() {
  Buffer b = make_buffer(0.25);
  add_tone(
      b,
      {.length = 0.18, .freq = 2200, .freq_end = 250, .wave = Wave::saw, .amp = 0.4, .attack = 0.002, .decay = 0.08});
  add_noise(b, {.length = 0.15, .amp = 0.3, .decay = 0.05, .highpass = 2000, .seed = 12});
  return finish(std::move(b));
}

// The second tone runs from 1040 to 2080 Hz, exactly twice the first throughout, so it is heard as
// a brighter overtone and not as a separate note. Change both sweeps together.
Pcm pluck_up() {
  Buffer b = make_buffer(0.3);
  add_tone(b, {.length = 0.18,
               .freq = 520,
               .freq_end = 1040,
               .wave = Wave::triangle,
               .amp = 0.6,
               .attack = 0.002,
               .decay = 0.06});
  add_tone(b, {.length = 0.12, .freq = 1040, .freq_end = 2080, .amp = 0.2, .attack = 0.002, .decay = 0.04});
  return finish(std::move(b), 0.7);
}

// Four clicks at uneven gaps of 90, 110 and 80 ms, since an even beat would sound mechanical.
Pcm dice_roll() {
  Buffer b = make_buffer(0.4);
  const double times[] = {0.0, 0.09, 0.2, 0.28};
  for (int i = 0; i < 4; ++i) {
    // Each click is softer than the one before: 0.6, 0.48, 0.36, 0.24. A sixth click would reach
    // zero, so a longer roll needs a smaller step.
    const double amp = 0.6 - i * 0.12;
    // Each click takes its own seed, 14 to 17, so the four noise bursts are not copies of one
    // another.
    add_noise(b, {.start = times[i],
                  .length = 0.03,
                  .amp = amp,
                  .decay = 0.008,
                  .lowpass = 5000,
                  .highpass = 800,
                  .seed = 14u + static_cast<uint32_t>(i)});
    add_tone(b, {.start = times[i],
                 .length = 0.04,
                 .freq = 1800.0 + i * 130,
                 .amp = amp * 0.5,
                 .attack = 0.001,
                 .decay = 0.01});
  }
  return finish(std::move(b), 0.7);
}

// Two FM tones a fifth apart (620 and 930 Hz) with ratios 1.41 and 2.31 clang against each other,
// while the darkening noise adds the crumple. Their indices fall, so the harsh start settles into
// a plainer ring.
Pcm can_destroyed() {
  Buffer b = make_buffer(0.65);
  add_tone(b, {.length = 0.6,
               .freq = 620,
               .amp = 0.4,
               .attack = 0.001,
               .decay = 0.2,
               .fm_ratio = 1.41,
               .fm_index = 4,
               .fm_index_end = 0.5});
  add_tone(b, {.length = 0.5,
               .freq = 930,
               .amp = 0.3,
               .attack = 0.001,
               .decay = 0.15,
               .fm_ratio = 2.31,
               .fm_index = 3,
               .fm_index_end = 0});
  add_noise(b, {.length = 0.4, .amp = 0.5, .decay = 0.12, .lowpass = 6000, .lowpass_end = 1200, .seed = 15});
  return finish(std::move(b));
}

// A single, higher and shorter clang than can_destroyed, so a damaged can is told apart from a
// burst one.
Pcm can_cracked() {
  Buffer b = make_buffer(0.28);
  add_tone(b, {.length = 0.25,
               .freq = 1250,
               .amp = 0.5,
               .attack = 0.001,
               .decay = 0.06,
               .fm_ratio = 2.76,
               .fm_index = 3,
               .fm_index_end = 0.3});
  add_noise(b, {.length = 0.03, .amp = 0.3, .decay = 0.01, .highpass = 3000, .seed = 16});
  return finish(std::move(b), 0.7);
}

// The square wave is rich in overtones, so a single unswept tone is enough here even at a low
// peak.
Pcm blip() {
  Buffer b = make_buffer(0.08);
  add_tone(b, {.length = 0.07, .freq = 880, .wave = Wave::square, .amp = 0.4, .attack = 0.002, .decay = 0.03});
  return finish(std::move(b), 0.5);
}

// The tone falls only from 130 to 90 Hz and the noise is cut above 1200 Hz, which leaves a dull
// knock without any ring.
Pcm stone_knock() {
  Buffer b = make_buffer(0.2);
  add_tone(b, {.length = 0.15, .freq = 130, .freq_end = 90, .amp = 0.8, .attack = 0.001, .decay = 0.04});
  add_noise(b, {.length = 0.06, .amp = 0.6, .decay = 0.015, .lowpass = 1200, .seed = 18});
  return finish(std::move(b));
}

// The generator starts from a fixed seed, so each run gives the same steps. Start, pitch and level
// are drawn in that order for each step; adding or moving a draw changes every later one.
Pcm spider_skitter() {
  Buffer b = make_buffer(0.5);
  Lcg lcg(19);
  for (int i = 0; i < 12; ++i) {
    // Steps sit on a 35 ms grid, each delayed by up to 15 ms, so gaps vary between about 20 and 50
    // ms and steps stay in order. The last starts by 0.4 s.
    const double t = i * 0.035 + lcg.range(0, 0.015);
    add_tone(b, {.start = t,
                 .length = 0.012,
                 .freq = lcg.range(2500, 3500),
                 .wave = Wave::triangle,
                 .amp = lcg.range(0.3, 0.5),
                 .attack = 0.0005,
                 .decay = 0.004});
    add_noise(b, {.start = t,
                  .length = 0.01,
                  .amp = 0.2,
                  .decay = 0.003,
                  .highpass = 4000,
                  .seed = 190u + static_cast<uint32_t>(i)});
  }
  return finish(std::move(b), 0.6);
}

// The tremolo chops the noise 60 times a second, which turns a smooth hiss into the rasp of
// tearing threads. The band narrows from above as the lowpass falls to 800 Hz, while the highpass
// holds at 500 Hz.
Pcm web_torn() {
  Buffer b = make_buffer(0.35);
  add_noise(b, {.length = 0.3,
                .amp = 0.7,
                .attack = 0.005,
                .decay = 0.12,
                .lowpass = 5000,
                .lowpass_end = 800,
                .highpass = 500,
                .tremolo_rate = 60,
                .tremolo_depth = 0.8,
                .seed = 20});
  return finish(std::move(b), 0.7);
}

// A short burst of high noise is the crack; three pings follow 35 ms apart as falling splinters.
// Their pitches are not in simple ratios, so they do not form a chord. The last ends at 0.47 s.
Pcm ice_broken() {
  Buffer b = make_buffer(0.5);
  add_noise(b, {.length = 0.12, .amp = 0.6, .decay = 0.04, .highpass = 3000, .seed = 21});
  const double pings[] = {2600, 3300, 4100};
  for (int i = 0; i < 3; ++i) {
    add_tone(b, {.start = i * 0.035,
                 .length = 0.4,
                 .freq = pings[i],
                 .amp = 0.25,
                 .attack = 0.001,
                 .decay = 0.1,
                 .fm_ratio = 1.7,
                 .fm_index = 1.5,
                 .fm_index_end = 0.2});
  }
  return finish(std::move(b));
}

// Fourteen faint tones at random times and pitches crackle over a swelling hiss. Starts reach at
// most 0.6 s, so the last tone is over by 0.75 s. The 40 ms attack removes any click, so the ice
// seems to grow rather than break.
Pcm ice_formed() {
  Buffer b = make_buffer(0.85);
  Lcg lcg(22);
  for (int i = 0; i < 14; ++i) {
    add_tone(b, {.start = lcg.range(0, 0.6),
                 .length = 0.15,
                 .freq = lcg.range(2000, 5000),
                 .amp = 0.15,
                 .attack = 0.04,
                 .decay = 0.05});
  }
  add_noise(b, {.length = 0.8, .amp = 0.1, .attack = 0.3, .release = 0.3, .highpass = 7000, .seed = 22});
  return finish(std::move(b), 0.6);
}

// Over a tone gliding from 600 to 3000 Hz, eight notes climb in steps of three semitones, from 72
// to 93. The last starts at 0.35 s and ends at 0.5 s, together with the glide.
Pcm marble_fired() {
  Buffer b = make_buffer(0.65);
  add_tone(b, {.length = 0.5,
               .freq = 600,
               .freq_end = 3000,
               .amp = 0.3,
               .attack = 0.02,
               .release = 0.1,
               .vibrato_rate = 12,
               .vibrato_depth = 0.3});
  for (int i = 0; i < 8; ++i) {
    add_tone(b, {.start = i * 0.05,
                 .length = 0.15,
                 .freq = hz(72 + i * 3),
                 .amp = 0.2,
                 .attack = 0.002,
                 .decay = 0.05,
                 .fm_ratio = 4,
                 .fm_index = 1});
  }
  add_noise(b, {.length = 0.55, .amp = 0.08, .attack = 0.1, .release = 0.2, .highpass = 5000, .seed = 23});
  return finish(std::move(b));
}

// The chord notes enter only 20 ms apart, so they are heard as one strummed chord. The last runs
// from 0.08 to 1.18 s in a 1.2 s buffer, leaving little room for a wider stagger. The shimmer
// swells after a low thump that marks the impact.
Pcm marbles_combined() {
  Buffer b = make_buffer(1.2);
  const double chord[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) chime(b, i * 0.02, chord[i], 1.1, 0.25, 3.0);
  add_noise(b, {.length = 1.0,
                .amp = 0.2,
                .attack = 0.35,
                .release = 0.5,
                .highpass = 3000,
                .tremolo_rate = 24,
                .tremolo_depth = 0.6,
                .seed = 24});
  add_tone(b, {.length = 0.5, .freq = 90, .freq_end = 50, .amp = 0.4, .attack = 0.002, .decay = 0.15});
  return finish(std::move(b), 0.85);
}

// The noise fills the whole buffer and darkens from 3000 to 120 Hz, like a blast rolling away,
// over a tone sinking to 32 Hz. At 0.9 this is the highest peak in the table.
Pcm bomb_boom() {
  Buffer b = make_buffer(1.0);
  add_noise(b, {.length = 1.0, .amp = 0.9, .decay = 0.3, .lowpass = 3000, .lowpass_end = 120, .seed = 25});
  add_tone(b, {.length = 0.9, .freq = 90, .freq_end = 32, .amp = 0.9, .attack = 0.002, .decay = 0.3});
  return finish(std::move(b), 0.9);
}

// The ten notes follow a C major pentatonic scale. Each lasts 0.25 s but the next begins after
// 0.07 s, so several sound at once, and this scale has no semitone steps to clash. The last ends
// at 0.88 s.
Pcm objects_created() {
  Buffer b = make_buffer(0.95);
  const double notes[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
  for (int i = 0; i < 10; ++i) {
    add_tone(b, {.start = i * 0.07,
                 .length = 0.25,
                 .freq = hz(notes[i]),
                 .wave = Wave::triangle,
                 .amp = 0.2,
                 .attack = 0.02,
                 .decay = 0.08});
  }
  add_noise(b, {.length = 0.9, .amp = 0.08, .attack = 0.2, .release = 0.4, .highpass = 6000, .seed = 26});
  return finish(std::move(b), 0.6);
}

// The melody climbs to a held G at 1.05 s, where a C major chord joins underneath. That chord and
// the last note end at 2.25 s, inside the 2.3 s buffer.
Pcm stage_clear_fanfare() {
  Buffer b = make_buffer(2.3);
  struct Note {
    double start, midi, length;
  };
  const Note melody[] = {{0.0, 67, 0.14},  {0.15, 72, 0.14}, {0.3, 76, 0.14},
                         {0.45, 79, 0.42}, {0.9, 76, 0.14},  {1.05, 79, 1.2}};
  // Only the final note is longer than 1 s and gets the wide vibrato; on short notes it would
  // sound out of tune.
  for (const Note& n : melody) brass(b, n.start, n.midi, n.length, 0.3, n.length > 1 ? 0.18 : 0.05);
  for (double midi : {60.0, 64.0, 67.0}) brass(b, 1.05, midi, 1.2, 0.12);
  // Low thumps fall on the two held melody notes; move them if those start times change.
  for (double t : {0.45, 1.05}) {
    add_tone(b, {.start = t, .length = 0.5, .freq = 65, .freq_end = 55, .amp = 0.5, .attack = 0.002, .decay = 0.15});
  }
  return finish(std::move(b), 0.85);
}

// A falling pop comes first, then two chimes that begin under and just after its tail. They end at
// 0.5 and 0.52 s.
Pcm bonus_special() {
  Buffer b = make_buffer(0.55);
  add_tone(b, {.length = 0.08, .freq = 600, .freq_end = 200, .amp = 0.6, .attack = 0.001, .decay = 0.03});
  chime(b, 0.05, 88, 0.45, 0.35);
  chime(b, 0.12, 93, 0.4, 0.3);
  return finish(std::move(b));
}

// Builds a chord of root, fifth and octave from its first notes entries. There are three
// intervals, so notes must be from 1 to 3. The buffer grows with the count: 0.75, 0.9 and 1.05 s.
Pcm star(double midi, int notes) {
  Buffer b = make_buffer(0.6 + notes * 0.15);
  const double intervals[] = {0, 7, 12};
  for (int i = 0; i < notes; ++i) {
    // Each later chime is shortened by exactly its delay, so all of them stop together 0.05 s
    // before the buffer ends. Levels step down as 0.45, 0.37, 0.29 to keep the root in front.
    chime(b, i * 0.03, midi + intervals[i], 0.55 + notes * 0.15 - i * 0.03, 0.45 - i * 0.08);
    add_tone(b, {.start = i * 0.03,
                 .length = 0.4,
                 .freq = hz(midi + intervals[i] + 12),
                 .amp = 0.12,
                 .attack = 0.002,
                 .decay = 0.15});
  }
  // Only the full three-note chord gets the glittering noise, which sets it apart from the smaller
  // ones.
  if (notes == 3) {
    add_noise(b, {.length = 0.8,
                  .amp = 0.1,
                  .attack = 0.05,
                  .decay = 0.3,
                  .highpass = 6000,
                  .tremolo_rate = 28,
                  .tremolo_depth = 0.7,
                  .seed = 35});
  }
  return finish(std::move(b));
}

// Kept to 35 ms and to the lowest peak in the table, which suits a sound that may repeat quickly.
Pcm score_tick() {
  Buffer b = make_buffer(0.05);
  add_tone(b, {.length = 0.035, .freq = 1760, .wave = Wave::triangle, .amp = 0.45, .attack = 0.001, .decay = 0.01});
  return finish(std::move(b), 0.45);
}

// Two short pickup notes lead into a four-note C major chord at 0.26 s. It ends at 1.46 s, close
// to the 1.5 s limit of the buffer.
Pcm goal_reached() {
  Buffer b = make_buffer(1.5);
  brass(b, 0.0, 67, 0.12, 0.25);
  brass(b, 0.13, 67, 0.12, 0.25);
  for (double midi : {60.0, 64.0, 67.0, 72.0}) brass(b, 0.26, midi, 1.2, 0.18, 0.1);
  add_noise(b,
            {.start = 0.26, .length = 1.1, .amp = 0.06, .attack = 0.2, .release = 0.5, .highpass = 6000, .seed = 37});
  return finish(std::move(b), 0.85);
}

// Noise held between 1500 and 6000 Hz gives a dry click, and the brief high tone gives it a pitch.
Pcm spin_tick() {
  Buffer b = make_buffer(0.05);
  add_noise(b, {.length = 0.02, .amp = 0.6, .decay = 0.005, .lowpass = 6000, .highpass = 1500, .seed = 361});
  add_tone(b, {.length = 0.025, .freq = 2600, .amp = 0.3, .attack = 0.0005, .decay = 0.006});
  return finish(std::move(b), 0.55);
}

Pcm spin_tada() {
  Buffer b = make_buffer(1.3);
  for (double midi : {67.0, 71.0, 74.0}) brass(b, 0.0, midi, 0.15, 0.15);
  for (double midi : {72.0, 76.0, 79.0, 84.0}) brass(b, 0.2, midi, 0.95, 0.14, 0.15);
  chime(b, 0.2, 96, 0.8, 0.2, 3.0);
  chime(b, 0.26, 100, 0.7, 0.15, 3.0);
  return finish(std::move(b), 0.85);
}

}  // namespace

// Rows hold functions, so nothing is synthesized until a row's synth is called. The star rows need
// lambdas because star takes arguments; each adds a note and starts from a higher root.
std::vector<SoundRecipe> effect_table() {
  return {
      {"snd/1.ogg", button_click},
      {"snd/2.ogg", hammer},
      {"snd/3.ogg", blue_missile_booster},
      {"snd/4.ogg", red_missile_booster},
      {"snd/5.ogg", syringe},
      {"snd/6.ogg", magic_wand},
      {"snd/7.ogg", group_pop},
      {"snd/8.ogg", lone_wobble},
      {"snd/9.ogg", landing_tick},
      {"snd/10.ogg", shuffle_whoosh},
      {"snd/11.ogg", special_formed},
      {"snd/12.ogg", missiles_zip},
      {"snd/13.ogg", pluck_up},
      {"snd/14.ogg", dice_roll},
      {"snd/15.ogg", can_destroyed},
      {"snd/16.ogg", can_cracked},
      {"snd/17.ogg", blip},
      {"snd/18.ogg", stone_knock},
      {"snd/19.ogg", spider_skitter},
      {"snd/20.ogg", web_torn},
      {"snd/21.ogg", ice_broken},
      {"snd/22.ogg", ice_formed},
      {"snd/23.ogg", marble_fired},
      {"snd/24.ogg", marbles_combined},
      {"snd/25.ogg", bomb_boom},
      {"snd/26.ogg", objects_created},
      {"snd/28.ogg", stage_clear_fanfare},
      {"snd/29.ogg", bonus_special},
      {"snd/30.ogg", [] { return star(88, 1); }},
      {"snd/34.ogg", [] { return star(91, 2); }},
      {"snd/35.ogg", [] { return star(96, 3); }},
      {"snd/36.ogg", score_tick},
      {"snd/37.ogg", goal_reached},
      {"snd/36_wh.ogg", spin_tick},
      {"snd/37_wh.ogg", spin_tada},
  };
}

}  // namespace assetgen

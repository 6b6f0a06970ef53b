// The music table: two seamless loops built from a chord progression, a
// melody, a bass line and light percussion. Every note is rendered with
// wrap-around, so whatever rings past the last bar decays into the first and
// the loop point cannot be heard.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/sound_table.h"

namespace assetgen {
namespace {

// Semitones above C. The steps are uneven because E to F and B to C are one semitone apart. Only
// capital letters are accepted; anything else throws.
int pitch_class(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
  }
  throw std::runtime_error(std::string("not a note letter: ") + letter);
}

// "C", "F#m", "Bb": the root's pitch class and whether the chord is minor.
struct Chord {
  // In 0 to 11, whatever accidental the name had.
  int root;
  bool minor;
};

// "F#m" starts at 5, the sharp makes it 6, and the m that follows marks it minor. An empty name
// throws from at().
Chord parse_chord(const std::string& name) {
  int root = pitch_class(name.at(0));
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++root, ++i;
  if (i < name.size() && name[i] == 'b') --root, ++i;
  // Adding 12 first keeps the remainder from going negative: "Cb" gives -1, which becomes 11.
  return {(root + 12) % 12, i < name.size() && name[i] == 'm'};
}

// The note of pitch class `pc` in [low, low + 12).
int place(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// beat is the start, counted from the beginning of the loop; beats is the length.
struct MelodyNote {
  double beat;
  double beats;
  int midi;  // -1 is a rest
};

// "E5:1 G5:0.5 -:0.5 | ..." : note name with octave, colon, length in beats.
std::vector<MelodyNote> parse_melody(std::string text, double expected_beats) {
  // Bar lines are only for the reader.
  std::replace(text.begin(), text.end(), '|', ' ');
  std::istringstream in(text);
  std::vector<MelodyNote> notes;
  std::string token;
  double beat = 0;
  while (in >> token) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) throw std::runtime_error("melody token without a length: " + token);
    const double beats = std::stod(token.substr(colon + 1));
    const std::string name = token.substr(0, colon);
    int midi = -1;
    if (name != "-") {
      int pc = pitch_class(name.at(0));
      size_t i = 1;
      // at() throws when nothing follows the letter, so a note without an octave is rejected.
      if (name.at(i) == '#') ++pc, ++i;
      if (name.at(i) == 'b') --pc, ++i;
      // Octaves are numbered so that C4 is 60. F#6 is 12 * 7 + 6 = 90.
      midi = 12 * (std::stoi(name.substr(i)) + 1) + pc;
    }
    notes.push_back({beat, beats, midi});
    beat += beats;
  }
  // Catches a miscounted melody, which would drift against the chords or run past the loop. Only
  // the total is compared; bar lines were turned into spaces and are not checked. The tolerance
  // allows for rounding in fractional lengths.
  if (std::fabs(beat - expected_beats) > 1e-6) {
    throw std::runtime_error("the melody lasts " + std::to_string(beat) + " beats, the loop " +
                             std::to_string(expected_beats));
  }
  return notes;
}

// Chooses which pair of layered tones LoopRenderer::lead adds for a note.
enum class LeadVoice { mellow_keys, bright_pluck };

struct Song {
  double bpm;
  std::vector<std::string> chords;  // one per bar of 4 beats
  std::string melody;
  LeadVoice lead;
  int transpose;  // semitones added to the melody
  bool upbeat;    // four-on-the-floor drums, running bass, off-beat chord stabs
};

// Separate mono buses, panned when they are mixed to stereo.
class LoopRenderer {
 public:
  // Members are initialised in the order they are declared, so beat_ must stay ahead of lead_, and
  // lead_ ahead of the buses that copy its size. At 96 bpm a beat is 0.625 seconds, so 16 bars
  // make 40 seconds.
  LoopRenderer(double bpm, int bars)
      : beat_(60.0 / bpm),
        lead_(make_buffer(bars * 4 * beat_)),
        pad_left_(lead_.size()),
        pad_right_(lead_.size()),
        bass_(lead_.size()),
        drums_(lead_.size()) {}

  // Converts beats to seconds, for start times and lengths alike: at 120 bpm, beat 3 is 1.5
  // seconds.
  double at(double beat) const { return beat * beat_; }

  // Notes last 0.35 seconds beyond their written length, so they ring into the next one. The
  // mellow voice is an FM tone with a faint octave above it; the bright one layers a square and a
  // triangle wave at the same pitch.
  void lead(double beat, double beats, int midi, LeadVoice voice) {
    const double f = midi_to_hz(midi);
    const double length = at(beats) + 0.35;
    if (voice == LeadVoice::mellow_keys) {
      add_tone(lead_,
               {.start = at(beat),
                .length = length,
                .freq = f,
                .amp = 0.3,
                .attack = 0.008,
                .decay = 0.45,
                .release = 0.2,
                .fm_ratio = 1,
                .fm_index = 1.2,
                .fm_index_end = 0.2},
               true);
      add_tone(lead_,
               {.start = at(beat),
                .length = length,
                .freq = f * 2,
                .amp = 0.05,
                .attack = 0.008,
                .decay = 0.3,
                .release = 0.2},
               true);
    } else {
      add_tone(lead_,
               {.start = at(beat),
                .length = length,
                .freq = f,
                .wave = Wave::square,
                .amp = 0.16,
                .attack = 0.004,
                .decay = 0.22,
                .release = 0.15,
                .vibrato_rate = 6,
                .vibrato_depth = 0.08},
               true);
      add_tone(lead_,
               {.start = at(beat),
                .length = length,
                .freq = f,
                .wave = Wave::triangle,
                .amp = 0.18,
                .attack = 0.004,
                .decay = 0.3,
                .release = 0.15},
               true);
    }
  }

  void pad(double beat, double beats, int midi, double amp) {
    const double f = midi_to_hz(midi);
    // The extra 0.4 matches the release. The attack below scales with this length so short stabs
    // still speak: 0.3 beats at 120 bpm gives 0.55 seconds and an attack of 0.165, while a
    // four-beat chord reaches the cap of 0.25.
    const double length = at(beats) + 0.4;
    // Two slightly detuned voices, one per side, make the pad wide.
    add_tone(pad_left_,
             {.start = at(beat),
              .length = length,
              .freq = f * 0.9965,
              .wave = Wave::triangle,
              .amp = amp,
              .attack = std::min(0.25, length * 0.3),
              .release = 0.4},
             true);
    add_tone(pad_right_,
             {.start = at(beat),
              .length = length,
              .freq = f * 1.0035,
              .wave = Wave::triangle,
              .amp = amp,
              .attack = std::min(0.25, length * 0.3),
              .release = 0.4},
             true);
  }

  // The tail is much shorter than the lead's, to keep low notes from blurring. At 120 bpm a 0.45
  // beat note lasts 0.275 seconds, just over the 0.25 to the next eighth.
  void bass(double beat, double beats, int midi) {
    const double f = midi_to_hz(midi);
    add_tone(bass_,
             {.start = at(beat),
              .length = at(beats) + 0.05,
              .freq = f,
              .wave = Wave::triangle,
              .amp = 0.3,
              .attack = 0.006,
              .decay = 0.5,
              .release = 0.06},
             true);
    add_tone(bass_,
             {.start = at(beat),
              .length = at(beats) + 0.05,
              .freq = f,
              .amp = 0.18,
              .attack = 0.006,
              .decay = 0.6,
              .release = 0.06},
             true);
  }

  // The pitch falls from 110 to 42 Hz, which gives the thump.
  void kick(double beat, double amp) {
    add_tone(
        drums_,
        {.start = at(beat), .length = 0.28, .freq = 110, .freq_end = 42, .amp = amp, .attack = 0.001, .decay = 0.09},
        true);
  }

  // Open and closed hats differ only in length and decay. Each hit takes a new seed, so repeated
  // hits are not the same burst of noise.
  void hat(double beat, double amp, bool open) {
    add_noise(drums_,
              {.start = at(beat),
               .length = open ? 0.16 : 0.045,
               .amp = amp,
               .attack = 0.001,
               .decay = open ? 0.05 : 0.012,
               .highpass = 7000,
               .seed = next_seed()},
              true);
  }

  // Band-limited noise for the rattle, plus a short tone at half the level for the body.
  void snare(double beat, double amp) {
    add_noise(drums_,
              {.start = at(beat),
               .length = 0.16,
               .amp = amp,
               .attack = 0.001,
               .decay = 0.05,
               .lowpass = 6000,
               .highpass = 1000,
               .seed = next_seed()},
              true);
    add_tone(drums_,
             {.start = at(beat),
              .length = 0.08,
              .freq = 190,
              .freq_end = 160,
              .amp = amp * 0.5,
              .attack = 0.001,
              .decay = 0.03},
             true);
  }

  // The attack is 0.02 seconds against the hat's 0.001, so it swells in rather than clicks.
  void shaker(double beat, double amp) {
    add_noise(drums_,
              {.start = at(beat),
               .length = 0.07,
               .amp = amp,
               .attack = 0.02,
               .decay = 0.02,
               .highpass = 5000,
               .seed = next_seed()},
              true);
  }

  // Samples are interleaved, left at 2i and right at 2i + 1. Bass and drums sit in the centre, the
  // lead leans slightly right and each pad voice stays on its own side. Normalising comes last,
  // once the buses have been summed.
  Pcm mix() const {
    Pcm out{2, std::vector<float>(lead_.size() * 2)};
    for (size_t i = 0; i < lead_.size(); ++i) {
      const float centre = bass_[i] + drums_[i] * 0.9f;
      out.samples[2 * i] = centre + lead_[i] * 0.8f + pad_left_[i];
      out.samples[2 * i + 1] = centre + lead_[i] * 1.0f + pad_right_[i];
    }
    normalize(out.samples, 0.85);
    return out;
  }

 private:
  // The count starts from a constant in each renderer, so a song's noise is the same on every run,
  // but adding or moving a drum call changes the seeds of those after it.
  uint32_t next_seed() { return ++seed_; }

  double beat_;
  std::vector<float> lead_;
  std::vector<float> pad_left_;
  std::vector<float> pad_right_;
  std::vector<float> bass_;
  std::vector<float> drums_;
  uint32_t seed_ = 1000;
};

Pcm render_song(const Song& song) {
  // The chord list sets the length of the loop; the melody has to fill exactly four beats per
  // chord or parse_melody throws.
  const int bars = static_cast<int>(song.chords.size());
  LoopRenderer loop(song.bpm, bars);
  for (const MelodyNote& n : parse_melody(song.melody, bars * 4.0)) {
    // Rests are skipped before transposing, while -1 still marks them. With -12, a written G5 (79)
    // sounds as 67.
    if (n.midi >= 0) loop.lead(n.beat, n.beats, n.midi + song.transpose, song.lead);
  }
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = parse_chord(song.chords[bar]);
    const int third = chord.minor ? 3 : 4;
    const double b0 = bar * 4.0;
    // Pitch classes only, so place() can fold the chord into one octave. A minor is 9, 0, 4, and
    // from 55 upwards that becomes 57, 60, 64.
    const int tones[] = {chord.root, (chord.root + third) % 12, (chord.root + 7) % 12};
    // Keeps the bass root in 40 to 51: E is 40 and C is 48.
    const int root = place(chord.root, 40);
    if (song.upbeat) {
      // Off-beat chord stabs, a running octave bass, four-on-the-floor.
      for (int eighth = 0; eighth < 8; ++eighth) {
        const double beat = b0 + eighth * 0.5;
        // Eighths 2 and 6, the second and fourth beats, jump up an octave.
        loop.bass(beat, 0.45, (eighth % 4 == 2) ? root + 12 : root);
        if (eighth % 2 == 1) {
          for (int pc : tones) loop.pad(beat, 0.3, place(pc, 60), 0.05);
          loop.hat(beat, 0.16, eighth == 7);
        } else {
          loop.hat(beat, 0.07, false);
        }
      }
      for (int beat = 0; beat < 4; ++beat) loop.kick(b0 + beat, 0.75);
      loop.snare(b0 + 1, 0.4);
      loop.snare(b0 + 3, 0.4);
      // A quieter held chord fills the gaps between the stabs.
      for (int pc : tones) loop.pad(b0, 4, place(pc, 55), 0.035);
    } else {
      // A held pad, roots on beats one and three, a soft kick and a shaker.
      for (int pc : tones) loop.pad(b0, 4, place(pc, 55), 0.07);
      loop.bass(b0, 1.8, root);
      // Moves to the fifth, above the root if that stays within 52 and otherwise an octave lower.
      // F at 41 goes up to 48; C at 48 would reach 55, so it drops to 43.
      loop.bass(b0 + 2, 1.3, root + 7 <= 52 ? root + 7 : root - 5);
      loop.bass(b0 + 3.5, 0.45, root);
      loop.kick(b0, 0.35);
      loop.kick(b0 + 2.5, 0.2);
      // The off-beat eighths are the louder ones.
      for (int eighth = 0; eighth < 8; ++eighth) loop.shaker(b0 + eighth * 0.5, eighth % 2 == 1 ? 0.08 : 0.035);
      loop.snare(b0 + 3, 0.12);
    }
  }
  return loop.mix();
}

// Calm and cheerful, in C major at 96 bpm: 16 bars, 40 seconds.
Song menu_song() {
  return {96,
          {"C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"},
          "E5:1 G5:1 C6:1.5 B5:0.5 | A5:2 E5:2 | F5:1 A5:1 C6:1 A5:1 | G5:3 -:1 |"
          "E5:1 G5:1 C6:1 D6:1 | E6:1.5 D6:0.5 C6:2 | A5:1 C6:1 F5:1 A5:1 | G5:2 B5:1 D6:1 |"
          "C6:1.5 A5:0.5 F5:2 | D6:1.5 B5:0.5 G5:2 | E5:1 G5:1 B5:1 E6:1 | C6:3 -:1 |"
          "A5:1 C6:1 F6:1 E6:1 | D6:2 B5:1 G5:1 | E5:1 G5:1 C6:2 | B5:1 A5:1 G5:1 D5:1",
          LeadVoice::mellow_keys,
          0,
          false};
}

// Upbeat, in G major at 120 bpm: 16 bars, 32 seconds.
Song game_song() {
  return {120,
          {"G", "D", "Em", "C", "G", "D", "Em", "C", "Em", "C", "G", "D", "Em", "C", "G", "D"},
          "G5:0.5 B5:0.5 D6:1 B5:0.5 D6:0.5 G6:1 | F#6:1 E6:0.5 D6:0.5 A5:2 |"
          "B5:0.5 E6:0.5 G6:1 F#6:0.5 E6:0.5 B5:1 | C6:1 E6:1 D6:1.5 -:0.5 |"
          "G5:0.5 B5:0.5 D6:1 E6:0.5 D6:0.5 B5:1 | A5:0.5 D6:0.5 F#6:1 E6:1 D6:1 |"
          "E6:1.5 G6:0.5 F#6:1 E6:1 | D6:1 C6:0.5 B5:0.5 A5:2 |"
          "B5:1 E6:0.5 G6:0.5 B6:1 A6:1 | G6:1 E6:1 C6:2 |"
          "D6:0.5 G6:0.5 B6:1 A6:0.5 G6:0.5 D6:1 | F#6:1 A6:1 F#6:1 D6:1 |"
          "E6:0.5 F#6:0.5 G6:1 B5:1 E6:1 | C6:0.5 D6:0.5 E6:1 G6:1 E6:1 |"
          "D6:1 B5:1 G5:1 B5:1 | A5:1 D6:1 F#6:1 A5:0.5 F#5:0.5",
          LeadVoice::bright_pluck,
          -12,
          true};
}

}  // namespace

// The songs are rendered when the recipe's function is called, so building the table costs little
// and the slow work falls to whoever runs it.
std::vector<SoundRecipe> music_table() {
  return {
      {"snd/31.ogg", [] { return render_song(menu_song()); }},
      {"snd/32.ogg", [] { return render_song(game_song()); }},
  };
}

}  // namespace assetgen

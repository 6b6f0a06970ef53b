// A small additive synthesizer: oscillators with envelopes and pitch sweeps,
// FM, and filtered noise, all mixed into float buffers at 44.1 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Interleaved samples in -1..1.
struct Pcm {
  int channels = 1;
  std::vector<float> samples;
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

enum class Wave { sine, triangle, square, saw };

struct Tone {
  double start = 0;  // seconds
  double length = 0.2;
  double freq = 440;
  double freq_end = 0;  // when set, the pitch glides exponentially to it
  Wave wave = Wave::sine;
  double amp = 0.5;
  double attack = 0.005;
  double decay = 0;       // exponential time constant; 0 holds the level
  double release = 0.01;  // linear fade-out at the end
  double fm_ratio = 0;    // modulator frequency / carrier frequency; 0 is no FM
  double fm_index = 0;
  double fm_index_end = -1;  // when set, the FM index moves linearly to it
  double vibrato_rate = 0;   // Hz
  double vibrato_depth = 0;  // semitones
};

struct Noise {
  double start = 0;
  double length = 0.1;
  double amp = 0.5;
  double attack = 0.002;
  double decay = 0;
  double release = 0.01;
  double lowpass = 0;      // Hz, two one-pole stages; 0 leaves it open
  double lowpass_end = 0;  // when set, the cutoff glides exponentially to it
  double highpass = 0;     // Hz; 0 leaves it open
  double tremolo_rate = 0;
  double tremolo_depth = 0;  // 0..1
  uint32_t seed = 1;
};

std::vector<float> make_buffer(double seconds);

// `wrap` folds anything past the end back onto the start, so a loop's tail
// decays into its head.
void add_tone(std::vector<float>& buffer, const Tone& tone, bool wrap = false);
void add_noise(std::vector<float>& buffer, const Noise& noise, bool wrap = false);

double midi_to_hz(double note);

// Scales so the loudest sample reaches `peak`.
void normalize(std::vector<float>& buffer, double peak);
// Short fades at both ends so a one-shot never clicks.
void fade_edges(std::vector<float>& buffer, double seconds);

Pcm mono(std::vector<float> buffer);

}  // namespace assetgen

/*
 * Adds tones and noise bursts into a float buffer that the caller owns, one sample at a time. A
 * buffer is sized first, then each add call computes a source sample, shapes it with the shared
 * envelope and sums it into place, so layers can overlap and come in any order. Those sums are not
 * clamped, which is why peak scaling belongs after the last layer. Oscillator phase and filter
 * state live inside one call, so nothing carries over between sounds.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/lcg.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * M_PI;

// The stages multiply, so they may overlap in a short sound. With length 0.2 and release 0.01, t =
// 0.195 gives a release factor of 0.5.
double envelope(double t, double length, double attack, double decay, double release) {
  double level = attack > 0 && t < attack ? t / attack : 1.0;
  if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / decay);
  if (release > 0 && t > length - release) level *= std::max(0.0, (length - t) / release);
  return level;
}

// Band-limited enough for effects: a few harmonics instead of hard edges.
double oscillator(Wave wave, double phase) {
  const double x = kTwoPi * phase;
  switch (wave) {
    case Wave::sine:
      return std::sin(x);
    case Wave::triangle: {
      const double p = phase - std::floor(phase);
      // Starts at the trough: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1. The other waves
      // start at 0.
      return 1.0 - 4.0 * std::fabs(p - 0.5);
    }
    case Wave::square:
      return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5 + std::sin(7 * x) / 7) * 0.9;
    case Wave::saw: {
      double sum = 0;
      for (int k = 1; k <= 6; ++k) sum += std::sin(k * x) / k;
      return sum * 0.55;
    }
  }
  return 0;
}

void accumulate(std::vector<float>& buffer, long index, double value, bool wrap) {
  const long size = static_cast<long>(buffer.size());
  // Must come before the modulo below, which would divide by zero.
  if (size == 0) return;
  if (index >= size) {
    if (!wrap) return;
    // In a buffer of 44100 samples, index 44200 lands on 100; a tail longer than the loop goes
    // round more than once.
    index %= size;
  }
  if (index < 0) return;
  buffer[static_cast<size_t>(index)] += static_cast<float>(value);
}

double one_pole(double cutoff) { return 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate); }

}  // namespace

std::vector<float> make_buffer(double seconds) {
  return std::vector<float>(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f);
}

double midi_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void add_tone(std::vector<float>& buffer, const Tone& tone, bool wrap) {
  const long first = std::lround(tone.start * kSampleRate);
  const long count = std::lround(tone.length * kSampleRate);
  // Log of the pitch ratio, so equal times cover equal intervals: 440 to 880 passes about 622
  // halfway.
  const double glide = tone.freq_end > 0 ? std::log(tone.freq_end / tone.freq) : 0.0;
  double phase = 0;
  double mod_phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    double freq = tone.freq * std::exp(glide * u);
    if (tone.vibrato_rate > 0)
      freq *= std::pow(2.0, tone.vibrato_depth / 12.0 * std::sin(kTwoPi * tone.vibrato_rate * t));
    double value;
    if (tone.fm_ratio > 0) {
      const double index =
          tone.fm_index_end >= 0 ? tone.fm_index + (tone.fm_index_end - tone.fm_index) * u : tone.fm_index;
      value = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * mod_phase));
      mod_phase += freq * tone.fm_ratio / kSampleRate;
      // Wrapped apart from the carrier phase, because with a fractional ratio one shared wrapped
      // phase would jump.
      mod_phase -= std::floor(mod_phase);
    } else {
      value = oscillator(tone.wave, phase);
    }
    // Summing per-sample steps keeps the wave continuous while glide and vibrato change the
    // frequency.
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    const double level = tone.amp * envelope(t, tone.length, tone.attack, tone.decay, tone.release);
    accumulate(buffer, first + i, value * level, wrap);
  }
}

void add_noise(std::vector<float>& buffer, const Noise& noise, bool wrap) {
  const long first = std::lround(noise.start * kSampleRate);
  const long count = std::lround(noise.length * kSampleRate);
  const double glide = noise.lowpass > 0 && noise.lowpass_end > 0 ? std::log(noise.lowpass_end / noise.lowpass) : 0.0;
  const double hp_coeff = noise.highpass > 0 ? one_pole(noise.highpass) : 0.0;
  Lcg lcg(noise.seed);
  double lp1 = 0, lp2 = 0, hp_state = 0;
  double lp_coeff = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    double x = lcg.next_signed();
    if (noise.lowpass > 0) {
      // Recomputing the coefficient every 32 samples is smooth enough and cheap.
      if (i % 32 == 0) lp_coeff = one_pole(std::min(noise.lowpass * std::exp(glide * u), kSampleRate * 0.45));
      lp1 += lp_coeff * (x - lp1);
      lp2 += lp_coeff * (lp1 - lp2);
      x = lp2;
    }
    if (hp_coeff > 0) {
      // The state follows the low frequencies; subtracting it leaves the highs.
      hp_state += hp_coeff * (x - hp_state);
      x -= hp_state;
    }
    double level = noise.amp * envelope(t, noise.length, noise.attack, noise.decay, noise.release);
    if (noise.tremolo_rate > 0) {
      // Only ever lowers the level: depth 0.5 swings the gain between 0.5 and 1.
      level *= 1.0 - noise.tremolo_depth * 0.5 * (1.0 + std::sin(kTwoPi * noise.tremolo_rate * t));
    }
    accumulate(buffer, first + i, x * level, wrap);
  }
}

void normalize(std::vector<float>& buffer, double peak) {
  float loudest = 0;
  for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
  // Silence stays as it is, avoiding a division by zero.
  if (loudest <= 0) return;
  const float gain = static_cast<float>(peak / loudest);
  for (float& s : buffer) s *= gain;
}

void fade_edges(std::vector<float>& buffer, double seconds) {
  // Capped at half the buffer so the two fades never overlap.
  const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    buffer[i] *= g;
    buffer[buffer.size() - 1 - i] *= g;
  }
}

Pcm mono(std::vector<float> buffer) { return Pcm{1, std::move(buffer)}; }

}  // namespace assetgen

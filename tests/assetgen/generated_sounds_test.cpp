// Decodes every generated sound and checks it is usable and its own.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/assetgen/asset_files.h"

namespace assetgen {
namespace {

using testing_support::asset_dir;
using testing_support::manifest_files;

// mono holds one value per sample frame whatever the channel count, so its size over the rate is
// the playing time: 88200 values at 44100 Hz are 2 seconds. A rate of 0 gives 0 instead of a
// division by zero.
struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<float> mono;  // channels averaged
  double seconds() const { return rate > 0 ? static_cast<double>(mono.size()) / rate : 0; }
};

// Returns false if the file does not open as Vorbis or a read reports an error. Samples are
// appended to out, so pass a fresh Decoded.
bool decode(const std::filesystem::path& path, Decoded& out) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info->channels;
  out.rate = info->rate;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // The count is per channel and may be less than 4096; 0 means the end and a negative value an
    // error. pcm points at buffers the library owns, so the samples are copied out before the next
    // call.
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames < 0) {
      ov_clear(&file);
      return false;
    }
    if (frames == 0) break;
    for (long i = 0; i < frames; ++i) {
      float sum = 0;
      for (int c = 0; c < out.channels; ++c) sum += pcm[c][i];
      out.mono.push_back(sum / out.channels);
    }
  }
  ov_clear(&file);
  return true;
}

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

bool is_music(const std::string& name) { return name == "snd/31.ogg" || name == "snd/32.ogg"; }

// Decoded once for the whole suite: decoding the loops is the slow part.
class GeneratedSounds : public ::testing::Test {
 protected:
  // The map lives from here to TearDownTestSuite and is shared by the tests below, which only read
  // it.
  static void SetUpTestSuite() {
    sounds_ = new std::map<std::string, Decoded>;
    for (const std::string& file : manifest_files(asset_dir())) {
      if (file.rfind("snd/", 0) != 0) continue;
      Decoded d;
      ASSERT_TRUE(decode(asset_dir() / file, d)) << file;
      (*sounds_)[file] = std::move(d);
    }
  }
  static void TearDownTestSuite() {
    delete sounds_;
    sounds_ = nullptr;
  }
  static std::map<std::string, Decoded>* sounds_;
};

std::map<std::string, Decoded>* GeneratedSounds::sounds_ = nullptr;

TEST_F(GeneratedSounds, DecodeWithAPlausibleLengthAndLevel) {
  // An exact count: adding or dropping a sound means changing this and the 35 effects below, which
  // are these less the two music loops.
  ASSERT_EQ(sounds_->size(), 37u);
  for (const auto& [name, d] : *sounds_) {
    SCOPED_TRACE(name);
    EXPECT_EQ(d.rate, 44100);
    if (is_music(name)) {
      EXPECT_GE(d.seconds(), 30.0);
      EXPECT_LE(d.seconds(), 120.0);
    } else {
      EXPECT_EQ(d.channels, 1);
      EXPECT_GE(d.seconds(), 0.04);
      EXPECT_LE(d.seconds(), 2.6);
    }
    // The comparison ignores sign but the element returned keeps it, so a peak of -0.9 needs fabs
    // again below.
    const float peak =
        *std::max_element(d.mono.begin(), d.mono.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_GT(std::fabs(peak), 0.2f) << "nearly silent";
    // Vorbis is lossy, so a decoded peak can land slightly above full scale; the margin leaves
    // room for that.
    EXPECT_LE(std::fabs(peak), 1.05f) << "clipping";
    EXPECT_GT(rms(d.mono), 0.01);
  }
}

// A copy-pasted recipe would give two effects the same length and waveform.
TEST_F(GeneratedSounds, EffectsArePairwiseDistinct) {
  // Points into the shared map instead of copying the samples, which holds as long as the map is
  // not changed.
  std::vector<std::pair<std::string, const Decoded*>> effects;
  for (const auto& [name, d] : *sounds_) {
    if (!is_music(name)) effects.push_back({name, &d});
  }
  ASSERT_EQ(effects.size(), 35u);
  for (size_t i = 0; i < effects.size(); ++i) {
    for (size_t j = i + 1; j < effects.size(); ++j) {
      const std::vector<float>& a = effects[i].second->mono;
      const std::vector<float>& b = effects[j].second->mono;
      const size_t n = std::min(a.size(), b.size());
      double diff = 0, energy = 0;
      for (size_t k = 0; k < n; ++k) {
        // Compares the shared leading part. Identical waves give a diff of 0 and unrelated ones
        // roughly the whole energy. A copy at 0.8 of the volume gives 0.04 / 1.64, about 0.02, and
        // still counts as the same sound.
        diff += (a[k] - b[k]) * static_cast<double>(a[k] - b[k]);
        energy += static_cast<double>(a[k]) * a[k] + static_cast<double>(b[k]) * b[k];
      }
      // The sizes are made signed before subtracting, since size_t would wrap when b is longer.
      // 441 samples are 10 ms at 44100 Hz.
      const bool length_differs = std::abs(static_cast<long>(a.size()) - static_cast<long>(b.size())) > 441;
      EXPECT_TRUE(length_differs || diff > 0.2 * energy) << effects[i].first << " sounds like " << effects[j].first;
    }
  }
}

// The loop point: the jump from the last sample back to the first is no
// bigger than the music's ordinary sample-to-sample steps.
TEST_F(GeneratedSounds, MusicWrapsWithoutAClick) {
  for (const char* name : {"snd/31.ogg", "snd/32.ogg"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(sounds_->count(name));
    const std::vector<float>& s = sounds_->at(name).mono;
    std::vector<float> steps;
    // Every seventh step is sample enough and keeps the list short. It starts at 1 because each
    // step looks back one sample.
    for (size_t i = 1; i < s.size(); i += 7) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Puts the 99th percentile in its place without a full sort: of 1000 steps, index 990. A few
    // sharp attacks in the music thus cannot raise the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), typical * 1.5f);
    // The head carries the tail of the last bar rather than starting from silence.
    const std::vector<float> head(s.begin(), s.begin() + 2205);
    // The head is 2205 samples, 50 ms at 44100 Hz.
    EXPECT_GT(rms(head), 0.005);
  }
}

}  // namespace
}  // namespace assetgen

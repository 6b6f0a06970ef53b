// Which sounds exist: one row per file, each with its synth recipe.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

struct SoundRecipe {
  std::string path;  // e.g. "snd/7.ogg"
  std::function<Pcm()> synth;
};

// Short one-shot effects (mono).
std::vector<SoundRecipe> effect_table();
// Seamless music loops (stereo).
std::vector<SoundRecipe> music_table();

void write_sound(const SoundRecipe& sound, const std::filesystem::path& out_dir, Manifest& manifest);

}  // namespace assetgen

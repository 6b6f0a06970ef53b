// Ogg Vorbis encoding with a fixed stream serial number, so the same samples
// always give the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/synth.h"

namespace assetgen {

inline constexpr float kVorbisQuality = 0.3f;

std::vector<unsigned char> encode_ogg(const Pcm& pcm, uint32_t serial, float quality = kVorbisQuality);

// A stable serial derived from the file name.
uint32_t ogg_serial_for(const std::string& name);

void write_ogg(const Pcm& pcm, const std::filesystem::path& path, uint32_t serial);

}  // namespace assetgen

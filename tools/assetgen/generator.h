// Runs every table (sheets, pictures, skeletons, sounds, fonts, sources) into
// one output folder and writes the manifest last.
#pragma once

#include <filesystem>

namespace assetgen {

struct GenerateOptions {
  std::filesystem::path out_dir;
  std::filesystem::path source_dir;  // may be empty
  int threads = 0;                   // 0: one per hardware thread
};

// Throws on the first failure; the manifest is only written when all succeeded.
void generate_all(const GenerateOptions& options);

}  // namespace assetgen

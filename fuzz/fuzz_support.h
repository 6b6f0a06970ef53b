// Shared pieces of the fuzz targets: a scratch folder of their own and a way
// to put one input in a file there.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzz {

// The scratch folder's name; never destroyed, so the exit handler can read it.
inline const std::string* scratch = nullptr;

// One folder per process, removed when the process ends.
inline const std::string& scratch_dir() {
  if (!scratch) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    scratch = new std::string(pattern + "/");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*scratch, ec);
    });
  }
  return *scratch;
}

inline void write_file(const std::string& path, const void* data, size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Stops the run with a message: the input broke a rule the target checks.
[[noreturn]] inline void broken(const char* rule) {
  std::fprintf(stderr, "fuzz: %s\n", rule);
  std::abort();
}

}  // namespace fuzz

// Files the generator copies rather than draws: the game font, and the
// hand-made data under the source folder (stage sources, texts).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

struct FontRecipe {
  std::string path;                               // e.g. "fonts/arial.ttf"
  std::vector<std::filesystem::path> candidates;  // the first that exists is copied
};

std::vector<FontRecipe> font_table();
// Throws when no candidate exists; says so on stderr when it falls back.
void copy_font(const FontRecipe& font, const std::filesystem::path& out_dir, Manifest& manifest);

// Turns one hand-made source file into the asset(s) the game reads, writing
// under out_dir and listing them. Chosen by the file's extension.
using SourceConverter = std::function<void(const std::filesystem::path& source, const std::string& relative,
                                           const std::filesystem::path& out_dir, Manifest& manifest)>;

struct SourceRule {
  std::string extension;  // ".json"; matched case-sensitively
  SourceConverter convert;
};

// Only files whose extension has a rule are used; hidden files and READMEs never are.
std::vector<SourceRule> source_rules();
void convert_sources(const std::filesystem::path& source_dir, const std::filesystem::path& out_dir, Manifest& manifest);

// The plain conversion: the file is copied to the same relative path.
void copy_source(const std::filesystem::path& source, const std::string& relative, const std::filesystem::path& out_dir,
                 Manifest& manifest);

}  // namespace assetgen

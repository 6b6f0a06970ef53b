#include "tools/assetgen/source_files.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <stdexcept>

namespace assetgen {
namespace {

bool skipped(const std::filesystem::path& relative) {
  for (const auto& part : relative) {
    const std::string name = part.string();
    if (!name.empty() && name[0] == '.') return true;
  }
  std::string stem = relative.stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  return stem == "README";
}

}  // namespace

std::vector<FontRecipe> font_table() {
  return {
      // Liberation Sans has Arial's metrics, so text laid out for Arial fits.
      {"fonts/arial.ttf",
       {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
      // The game's texts in scripts Liberation Sans lacks (state/texts.h picks
      // one by language). Each covers every character of its languages' texts,
      // digits and punctuation included.
      // Korean, Japanese and both Chinese scripts.
      {"fonts/NotoSansCJK-Regular.ttc", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}},
      // Thai: Noto's Thai fonts have no digits or Latin punctuation; Loma has both.
      {"fonts/Loma.ttf", {"/usr/share/fonts/truetype/tlwg/Loma.ttf"}},
      // Hindi.
      {"fonts/NotoSansDevanagari-Regular.ttf", {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"}},
      // Vietnamese: the stacked tone marks Liberation Sans lacks.
      {"fonts/NotoSans-Regular.ttf", {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"}},
  };
}

void copy_font(const FontRecipe& font, const std::filesystem::path& out_dir, Manifest& manifest) {
  for (size_t i = 0; i < font.candidates.size(); ++i) {
    const std::filesystem::path& candidate = font.candidates[i];
    if (!std::filesystem::is_regular_file(candidate)) continue;
    if (i > 0) {
      std::cerr << "assetgen: " << font.candidates[0] << " is missing; " << font.path << " is " << candidate
                << " instead\n";
    }
    const std::filesystem::path target = out_dir / font.path;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(candidate, target, std::filesystem::copy_options::overwrite_existing);
    manifest.add_file(font.path);
    return;
  }
  throw std::runtime_error("no font file found for " + font.path);
}

void copy_source(const std::filesystem::path& source, const std::string& relative, const std::filesystem::path& out_dir,
                 Manifest& manifest) {
  const std::filesystem::path target = out_dir / relative;
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  manifest.add_file(relative);
}

std::vector<SourceRule> source_rules() {
  // Rows go here as {".ext", converter}; copy_source is the plain copy.
  // Property lists of texts (the terms) are read as they are; so is the
  // stage editor's page (assets/editor), which the tools serve.
  return {{".xml", copy_source}, {".html", copy_source}, {".js", copy_source}, {".css", copy_source}};
}

void convert_sources(const std::filesystem::path& source_dir, const std::filesystem::path& out_dir,
                     Manifest& manifest) {
  if (source_dir.empty() || !std::filesystem::is_directory(source_dir)) return;
  const std::vector<SourceRule> rules = source_rules();
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source_dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::filesystem::path relative = std::filesystem::relative(file, source_dir);
    if (skipped(relative)) continue;
    for (const SourceRule& rule : rules) {
      if (file.extension() == rule.extension) {
        rule.convert(file, relative.generic_string(), out_dir, manifest);
        break;
      }
    }
  }
}

}  // namespace assetgen

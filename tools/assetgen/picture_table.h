// Stand-alone picture files: name (its extension picks PNG or WebP), size, drawing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/manifest.h"

namespace assetgen {

struct PictureRecipe {
  std::string path;  // relative to the output folder, e.g. "ui/start_button.png"
  int width;
  int height;
  DrawFn draw;
};

std::vector<PictureRecipe> picture_table();

void write_picture_file(const PictureRecipe& picture, const std::filesystem::path& out_dir, Manifest& manifest);

}  // namespace assetgen

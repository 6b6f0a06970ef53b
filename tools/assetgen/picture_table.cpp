#include "tools/assetgen/picture_table.h"

#include "tools/assetgen/art.h"

namespace assetgen {

std::vector<PictureRecipe> picture_table() {
  return {
      {"CI_quorvan.png", 480, 240, draw_studio_logo},
      {"ui/start_button.png", 320, 110, draw_start_button},
  };
}

void write_picture_file(const PictureRecipe& picture, const std::filesystem::path& out_dir, Manifest& manifest) {
  SurfacePtr surface = render(picture.draw, picture.width, picture.height);
  write_picture(surface.get(), out_dir / picture.path);
  manifest.add_file(picture.path);
}

}  // namespace assetgen

/*
 * Lists the pictures that are written as separate files, and writes them one at a time.
 * picture_table only pairs each path and size with a drawing function; nothing is drawn until
 * write_picture_file runs a recipe, saves the result and records its path in the manifest.
 */
#include "tools/assetgen/picture_table.h"

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_hud.h"

namespace assetgen {

std::vector<PictureRecipe> picture_table() {
  std::vector<PictureRecipe> pictures = {
      {"CI_quorvan.png", 480, 240, draw_studio_logo},
      {"ui/start_button.png", 320, 110, draw_start_button},
      {"ui/focus_ring.png", 64, 64, draw_focus_ring},
      {"agree/window.webp", 48, 48, draw_agree_window},
      {"agree/notice_check_00.webp", 64, 64, draw_check_box},
      {"agree/notice_check_01.webp", 64, 64, draw_check_mark},
      {"gdpr/board.webp", 677, 700, draw_gdpr_board},
      {"gdpr/title_gdpr.webp", 520, 70, draw_gdpr_title},
      {"gdpr/title_notice.webp", 560, 70, draw_notice_title},
      {"gdpr/content_gdpr.webp", 600, 220, draw_gdpr_content},
      {"gdpr/content_notice.webp", 600, 220, draw_notice_content},
      {"gdpr/bt_agree_a.webp", 300, 100, draw_agree_button_a},
      {"gdpr/bt_agree_b.webp", 260, 100, draw_agree_button_b},
      {"gdpr/bt_disagree.webp", 260, 100, draw_disagree_button},
      {"gdpr/bt_yes.webp", 260, 100, draw_yes_button},
      {"gdpr/bt_no.webp", 260, 100, draw_no_button},
      {"gdpr/learnmore.webp", 190, 44, draw_learn_more},
  };
  // The desktop icon in the hicolor theme's sizes; installed outside the assets.
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    // Size 48, for example, gives the folder 48x48. The same drawing function serves each size, so
    // it has to scale from the width and height it receives.
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    pictures.push_back({"icons/hicolor/" + dir + "/apps/com.quorvan.Tessolvane.png", size, size, draw_app_icon});
  }
  pictures.push_back({"icons/hicolor/scalable/apps/com.quorvan.Tessolvane.svg", 256, 256, draw_app_icon});
  // Flags are loaded by file name from the player's country code.
  std::vector<std::string> flags = flag_countries();
  flags.push_back("none");
  for (const std::string& code : flags) {
    // The code is captured by value because the recipe outlives both the loop and the local flags
    // list.
    pictures.push_back(
        {"flag/" + code + ".webp", 72, 48, [code](cairo_t* cr, double w, double h) { draw_flag(cr, w, h, code); }});
  }
  return pictures;
}

void write_picture_file(const PictureRecipe& picture, const std::filesystem::path& out_dir, Manifest& manifest) {
  // SVG output is handed the drawing function itself, so no pixel surface is rendered and the
  // early return skips that path.
  if (picture.path.ends_with(".svg")) {
    write_svg(picture.draw, picture.width, picture.height, out_dir / picture.path);
    manifest.add_file(picture.path);
    return;
  }
  SurfacePtr surface = render(picture.draw, picture.width, picture.height);
  write_picture(surface.get(), out_dir / picture.path);
  // The manifest entry is added last, so a write that throws leaves no entry for the file.
  manifest.add_file(picture.path);
}

}  // namespace assetgen

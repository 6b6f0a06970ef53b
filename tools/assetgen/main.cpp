// assetgen: writes every picture, sheet, animation, sound and font the game
// names into a build folder, the same bytes on every run.
//
//   assetgen --out DIR [--source DIR] [--threads N]
//   assetgen --contact-sheet FILE.png [--filter TEXT] [--zoom N]
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/generator.h"

namespace {

int usage() {
  std::cerr << "usage: assetgen --out DIR [--source DIR] [--threads N]\n"
               "       assetgen --contact-sheet FILE.png [--filter TEXT] [--zoom N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  assetgen::GenerateOptions options;
  std::string contact_sheet;
  std::string filter;
  int zoom = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (arg == "--out") {
      options.out_dir = value;
    } else if (arg == "--source") {
      options.source_dir = value;
    } else if (arg == "--threads") {
      options.threads = std::atoi(value.c_str());
    } else if (arg == "--contact-sheet") {
      contact_sheet = value;
    } else if (arg == "--filter") {
      filter = value;
    } else if (arg == "--zoom") {
      zoom = std::atoi(value.c_str());
    } else {
      return usage();
    }
  }
  if (options.out_dir.empty() && contact_sheet.empty()) return usage();
  int status = 0;
  try {
    if (!options.out_dir.empty()) assetgen::generate_all(options);
    if (!contact_sheet.empty()) assetgen::write_contact_sheet(contact_sheet, filter, zoom);
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    status = 1;
  }
  // Release cairo's and fontconfig's caches so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  return status;
}

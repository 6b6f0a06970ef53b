// Sprite sheets: a table of frames (name, size, drawing) packed onto one PNG
// page and described by a plist in the TexturePacker "format 2" layout.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/packer.h"

namespace assetgen {

struct FrameRecipe {
  std::string name;  // as the game asks for it, e.g. "jewelry_red.webp"
  int width;
  int height;
  DrawFn draw;
  // Pieces drawn edge to edge (the board frame) repeat their border pixels
  // into the gap around them, so a scaled, filtered draw samples no seam.
  bool extrude = false;
};

struct SheetRecipe {
  std::string name;  // "objects" becomes gfx/objects.plist + gfx/objects.png
  std::vector<FrameRecipe> frames;
};

struct SheetLayout {
  int page_width;
  int page_height;
  std::vector<PackRect> rects;  // one per frame, in table order
};

std::string sheet_plist_path(const SheetRecipe& sheet);  // "gfx/objects.plist"
std::string sheet_page_path(const SheetRecipe& sheet);   // "gfx/objects.png"

// Throws when the frames do not fit on the largest page or two share a name.
SheetLayout layout_sheet(const SheetRecipe& sheet);
std::string sheet_plist(const SheetRecipe& sheet, const SheetLayout& layout);
SurfacePtr render_sheet_page(const SheetRecipe& sheet, const SheetLayout& layout);

// Writes the plist and the page under out_dir and lists them and every frame.
void write_sheet(const SheetRecipe& sheet, const std::filesystem::path& out_dir, Manifest& manifest);

}  // namespace assetgen

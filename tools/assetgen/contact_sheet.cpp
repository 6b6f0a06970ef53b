/*
 * Lays out pictures from the sheet, picture and skeleton tables on one labelled sheet and writes
 * it as a PNG. collect_items turns the table rows that pass the filter into items holding a size
 * and a draw function; nothing is drawn yet. write_contact_sheet then gives the items places row
 * by row, which fixes the sheet's height, and only afterwards makes the surface and draws.
 * Skeleton items point into a vector owned by write_contact_sheet, so it has to live until drawing
 * ends.
 */
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/picture_table.h"
#include "tools/assetgen/sheet_table.h"
#include "tools/assetgen/skeleton_pose.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

constexpr int kMargin = 12;
constexpr int kLabelHeight = 16;
constexpr int kMinCell = 150;

struct Item {
  std::string label;
  int width;
  int height;
  DrawFn draw;
  bool on_cell;  // drawn over a board cell, like the game shows it
};

// Points into the item list, which must not grow or move once layout has begun. x and y are the
// top left of the picture itself, not of its cell.
struct Placed {
  const Item* item;
  int x, y;
};

// Takes the skeletons by reference because the pose items keep pointers to its elements; the
// caller must keep the vector alive and unchanged while the items are in use.
std::vector<Item> collect_items(const std::string& filter, std::vector<SkeletonRecipe>& skeletons) {
  std::vector<Item> items;
  // The filter is a comma-separated list of fragments; any one matching keeps the item.
  std::vector<std::string> fragments;
  // The comma position is clamped to the filter's length, so the last fragment needs no comma
  // after it and start then passes the end. "a,,b" gives "a" at 0, skips the empty piece at 2,
  // takes "b" at 3 and stops with start at 5.
  for (size_t start = 0; start <= filter.size();) {
    const size_t comma = std::min(filter.find(',', start), filter.size());
    if (comma > start) fragments.push_back(filter.substr(start, comma - start));
    start = comma + 1;
  }
  auto wanted = [&](const std::string& label) {
    if (fragments.empty()) return true;
    for (const std::string& f : fragments) {
      if (label.find(f) != std::string::npos) return true;
    }
    return false;
  };
  for (const SheetRecipe& sheet : sheet_table()) {
    for (const FrameRecipe& f : sheet.frames) {
      const std::string label = sheet.name + "/" + f.name;
      if (wanted(label)) items.push_back({label, f.width, f.height, f.draw, true});
    }
  }
  for (const PictureRecipe& p : picture_table()) {
    if (!wanted(p.path)) continue;
    // Pictures go on the background they are shown on (the splash is near-white).
    const DrawFn draw = p.draw;
    // rfind with position 0 can only match at the start, so this is a prefix test.
    const bool light = p.path.rfind("CI_", 0) == 0;
    items.push_back({p.path, p.width, p.height,
                     [draw, light](cairo_t* cr, double w, double h) {
                       if (light) {
                         cairo_set_source_rgb(cr, 250 / 255.0, 250 / 255.0, 250 / 255.0);
                         cairo_paint(cr);
                       }
                       draw(cr, w, h);
                     },
                     false});
  }
  for (const SkeletonRecipe& s : skeletons) {
    for (const SkeletonRegion& r : s.regions) {
      const std::string label = "ani/" + s.name + "/" + r.name;
      if (wanted(label)) items.push_back({label, r.width, r.height, r.draw, false});
    }
    // The animation at evenly spaced moments.
    for (int step = 0; step <= 9; ++step) {
      const double t = step * 0.05;
      char label[64];
      // The time is part of the label, so a filter such as "t=0.10" picks a single moment. Labels
      // are cut at 63 characters, and the filter sees the cut text.
      std::snprintf(label, sizeof label, "ani/%s t=%.2f", s.name.c_str(), t);
      if (!wanted(label)) continue;
      const SkeletonRecipe* skeleton = &s;
      items.push_back({label, s.width, s.height,
                       [skeleton, t](cairo_t* cr, double w, double h) {
                         draw_skeleton_pose(cr, *skeleton, "animation", t, w / 2, h / 2);
                       },
                       true});
    }
  }
  return items;
}

}  // namespace

void write_contact_sheet(const std::filesystem::path& path, const std::string& filter, int zoom) {
  std::vector<SkeletonRecipe> skeletons = skeleton_table();
  const std::vector<Item> items = collect_items(filter, skeletons);
  // Zoomed sheets stay about as wide as a screen.
  const int sheet_width = zoom > 1 ? std::max(400, 1536 / zoom) : 1280;
  // Flow layout: left to right, wrapping rows.
  std::vector<Placed> placed;
  int x = kMargin, y = kMargin, row_height = 0;
  for (const Item& item : items) {
    const int cell_w = std::max(item.width, kMinCell);
    // The second test keeps an item too wide for the sheet from wrapping when it is already first
    // in its row, which would only add an empty row.
    if (x + cell_w > sheet_width - kMargin && x > kMargin) {
      x = kMargin;
      y += row_height + kLabelHeight + kMargin;
      row_height = 0;
    }
    // Narrow pictures are centred in their cell: one 50 wide at x = 12 lands at 62. Pictures in a
    // row share their top edge, so labels sit at different heights.
    placed.push_back({&item, x + (cell_w - item.width) / 2, y});
    x += cell_w + kMargin;
    row_height = std::max(row_height, item.height);
  }
  // The last row has not been added to y yet. With no items this comes to 40, and the minimum of
  // 64 below takes over.
  const int height = y + row_height + kLabelHeight + kMargin;
  SurfacePtr sheet = make_surface(sheet_width, std::max(height, 64));
  ContextPtr owner = make_context(sheet.get());
  cairo_t* cr = owner.get();
  set_colour(cr, darken(kBoardBlue, 0.3));
  cairo_paint(cr);
  for (const Placed& p : placed) {
    const Item& item = *p.item;
    if (item.on_cell) {
      // The previous label left a current point behind; the rectangle has to start from an empty
      // path.
      cairo_new_path(cr);
      rounded_rect(cr, p.x, p.y, item.width, item.height, 6);
      set_colour(cr, kBoardBlue);
      cairo_fill(cr);
    }
    // Drawn on a surface of its own, because a picture may call cairo_paint, which on the sheet
    // would cover everything placed so far.
    SurfacePtr picture = render(item.draw, item.width, item.height);
    cairo_set_source_surface(cr, picture.get(), p.x, p.y);
    cairo_paint(cr);
    cairo_new_path(cr);
    select_font(cr, 9, false);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, item.label.c_str(), &ext);
    // Subtracting the bearing centres the visible ink rather than the text's origin.
    cairo_move_to(cr, p.x + item.width / 2.0 - ext.width / 2 - ext.x_bearing, p.y + item.height + 12);
    cairo_set_source_rgb(cr, 0.85, 0.9, 1.0);
    cairo_show_text(cr, item.label.c_str());
  }
  owner.reset();
  if (zoom <= 1) {
    write_png(sheet.get(), path);
    return;
  }
  // Nearest-neighbour zoom, to inspect single pixels.
  SurfacePtr big = make_surface(sheet_width * zoom, cairo_image_surface_get_height(sheet.get()) * zoom);
  ContextPtr big_cr = make_context(big.get());
  // The scale has to be set before the source, since cairo fixes a source to the coordinates in
  // force when it is set.
  cairo_scale(big_cr.get(), zoom, zoom);
  cairo_set_source_surface(big_cr.get(), sheet.get(), 0, 0);
  // The filter belongs to the current source pattern, so it can only be set after the source.
  cairo_pattern_set_filter(cairo_get_source(big_cr.get()), CAIRO_FILTER_NEAREST);
  cairo_paint(big_cr.get());
  big_cr.reset();
  write_png(big.get(), path);
}

}  // namespace assetgen

// The sprite-sheet table: one row per frame. Adding a frame is adding a row.
#include "tools/assetgen/sheet_table.h"

#include <cstdio>
#include <string>

#include "tools/assetgen/art.h"

namespace assetgen {
namespace {

constexpr int kCell = 76;          // one board cell
constexpr int kBlock = 2 * kCell;  // a 2x2 block

std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::vector<FrameRecipe> object_frames() {
  std::vector<FrameRecipe> f;
  for (Gem g : kAllGems) {
    const std::string c = gem_style(g).name;
    f.push_back(
        {"jewelry_" + c + ".webp", kCell, kCell, [g](cairo_t* cr, double w, double h) { draw_jewel(cr, w, h, g); }});
  }
  // Previews: the jewel a group of this colour turns into.
  const std::pair<const char*, JewelMark> marks[] = {
      {"_w", JewelMark::row}, {"_h", JewelMark::column}, {"_bomb", JewelMark::bomb}, {"_marble", JewelMark::marble}};
  for (Gem g : kAllGems) {
    for (const auto& [suffix, mark] : marks) {
      f.push_back({"jewelry_" + std::string(gem_style(g).name) + suffix + ".webp", kCell, kCell,
                   [g, mark](cairo_t* cr, double w, double h) { draw_jewel_preview(cr, w, h, g, mark); }});
    }
  }
  f.push_back({"missile_w.webp", kCell, kCell, draw_missile_w});
  f.push_back({"missile_h.webp", kCell, kCell, draw_missile_h});
  f.push_back({"missile_d.webp", kCell, kCell, draw_missile_d});
  f.push_back({"bomb.webp", kCell, kCell, draw_bomb});
  for (Gem g : kAllGems) {
    f.push_back({"marble_" + std::string(gem_style(g).name) + ".webp", kCell, kCell,
                 [g](cairo_t* cr, double w, double h) { draw_marble(cr, w, h, g); }});
  }
  f.push_back({"marble_rainbow.webp", kCell, kCell, draw_rainbow_marble});
  f.push_back({"spider1.webp", kCell, kCell, draw_spider_web});
  f.push_back({"spider0.webp", kCell, kCell, draw_spider});
  f.push_back({"bubble.webp", kCell, kCell, draw_bubble});
  for (int rings = 1; rings <= 9; ++rings) {
    f.push_back({"ring_" + two_digits(rings) + ".webp", kBlock, kBlock,
                 [rings](cairo_t* cr, double w, double h) { draw_ring_block(cr, w, h, rings); }});
  }
  f.push_back({"ice.webp", kCell, kCell, draw_ice});
  const std::pair<const char*, Monster> monsters[] = {
      {"block_zombill.webp", Monster::zombill}, {"block_zomgirl.webp", Monster::zomgirl},
      {"block_zomjack.webp", Monster::zomjack}, {"block_zomkong.webp", Monster::zomkong},
      {"block_zompet.webp", Monster::zompet},   {"block_zomson.webp", Monster::zomson}};
  for (const auto& [name, monster] : monsters) {
    f.push_back({name, kCell, kCell, [monster](cairo_t* cr, double w, double h) { draw_monster(cr, w, h, monster); }});
  }
  f.push_back({"can_01.webp", kCell, kCell, [](cairo_t* cr, double w, double h) { draw_can(cr, w, h, false); }});
  f.push_back({"can_02.webp", kCell, kCell, [](cairo_t* cr, double w, double h) { draw_can(cr, w, h, true); }});
  return f;
}

std::vector<FrameRecipe> dice_frames() {
  std::vector<FrameRecipe> f;
  // 'w' is the white die; the others follow the jewel colours.
  for (int face = 1; face <= 5; ++face) {
    f.push_back({"dice_w_" + two_digits(face) + ".webp", kCell, kCell,
                 [face](cairo_t* cr, double w, double h) { draw_die(cr, w, h, nullptr, face); }});
  }
  for (Gem g : kAllGems) {
    for (int face = 1; face <= 5; ++face) {
      f.push_back({"dice_" + std::string(1, gem_style(g).letter) + "_" + two_digits(face) + ".webp", kCell, kCell,
                   [g, face](cairo_t* cr, double w, double h) { draw_die(cr, w, h, &g, face); }});
    }
  }
  return f;
}

}  // namespace

std::vector<SheetRecipe> sheet_table() {
  return {
      {"objects", object_frames()},
      {"dice", dice_frames()},
      // Sheets the result, popup, shop and spin screens will fill; rows go
      // here as {"name.webp", width, height, draw_function},
      {"comm_result", {}},
      {"etc_popup", {}},
      {"shop", {}},
      {"spin", {}},
  };
}

}  // namespace assetgen

// The board frame: on every corner of the cell lattice a mask piece (the
// board's background) and, on the board's outline, a border piece, each
// chosen by which of the four cells around the corner are normal cells.
#include <cstdio>

#include "board/game_layer.h"
#include "engine/director.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/globals.h"

uint8_t Hud::frame_corner_value(int i, int j) const {
  auto counts = [this](int x, int y) { return on_board(x, y) && layer_.board().layout()[x][y] == kCellNormal; };
  uint8_t value = 0;
  if (counts(i - 1, j + 1)) value |= 1;
  if (counts(i, j + 1)) value |= 2;
  if (counts(i - 1, j)) value |= 4;
  if (counts(i, j)) value |= 8;
  return value;
}

void Hud::view_frame() {
  build_board_clip();
  // Purely visual: the pieces are only drawn, so a run that shows no decoration makes none.
  if (!engine::Director::instance().shows_decoration()) return;
  const float ox = layer_.board().visible_origin()[0], oy = layer_.board().visible_origin()[1];
  char name[32];
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const uint8_t value = frame_corner_value(i, j);
      if (value == 0) continue;
      const engine::Vec2 at{ox + kBoardLeft + kCellSize * i, oy + kBoardBottom + kCellSize + kCellSize * j};
      std::snprintf(name, sizeof name, "mask%d.webp", value);
      if (auto* mask = add_hud_sprite(&layer_, name, at, zorder::frame_mask)) frame_sprites_.push_back(mask);
      if (value == 15) continue;  // inside the board: no border
      std::snprintf(name, sizeof name, "frame%.2d.webp", value);
      if (auto* border = add_hud_sprite(&layer_, name, at, zorder::frame_border)) frame_sprites_.push_back(border);
    }
  }
}

void Hud::build_board_clip() {
  // A little room on the outline for a piece's bounce and a special's pop;
  // runs of one row never meet (a gap is a whole cell), rows meet only at
  // the exposed corners of a step.
  constexpr float kMargin = 6;
  auto normal = [this](int x, int y) { return on_board(x, y) && layer_.board().layout()[x][y] == kCellNormal; };
  board_clip_->clear();
  const float ox = layer_.board().visible_origin()[0], oy = layer_.board().visible_origin()[1];
  for (int y = 1; y <= 9; ++y) {
    for (int x = 0; x < kCols;) {
      if (!normal(x, y)) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < kCols && normal(x, y)) ++x;
      bool open_above = true, open_below = true;
      for (int c = first; c < x; ++c) {
        open_above = open_above && !normal(c, y + 1);
        open_below = open_below && !normal(c, y - 1);
      }
      const float left = ox + kBoardLeft + kCellSize * first - kMargin;
      const float bottom = oy + kBoardBottom + kCellSize * y - (open_below ? kMargin : 0);
      const float top = oy + kBoardBottom + kCellSize * (y + 1) + (open_above ? kMargin : 0);
      board_clip_->push_back({left, bottom, kCellSize * (x - first) + 2 * kMargin, top - bottom});
    }
  }
}

void Hud::remove_frame() {
  auto remove_sprite = [](engine::Node* node) {
    if (node && node->parent()) node->remove_from_parent();
  };
  for (engine::Sprite* s : frame_sprites_) remove_sprite(s);
  frame_sprites_.clear();
  if (ex_cPlaytype == play_type::stage && goal_icon_) {
    remove_sprite(goal_icon_);
    goal_icon_ = nullptr;
  }
}

void Hud::forget_frame_sprites() { frame_sprites_.clear(); }

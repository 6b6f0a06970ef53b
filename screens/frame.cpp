// The board frame: on every corner of the cell lattice a mask piece (the
// board's background) and, on the board's outline, a border piece, each
// chosen by which of the four cells around the corner are normal cells.
#include <cstdio>

#include "board/game_layer.h"
#include "screens/hud_layout.h"

uint8_t GameLayer::frame_corner_value(int i, int j) const {
  auto counts = [this](int x, int y) { return on_board(x, y) && layout[x][y] == kCellNormal; };
  uint8_t value = 0;
  if (counts(i - 1, j + 1)) value |= 1;
  if (counts(i, j + 1)) value |= 2;
  if (counts(i - 1, j)) value |= 4;
  if (counts(i, j)) value |= 8;
  return value;
}

void GameLayer::view_frame() {
  const float ox = visible_origin[0], oy = visible_origin[1];
  char name[32];
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const uint8_t value = frame_corner_value(i, j);
      if (value == 0) continue;
      const engine::Vec2 at{ox + kBoardLeft + kCellSize * i, oy + kBoardBottom + kCellSize + kCellSize * j};
      std::snprintf(name, sizeof name, "mask%d.webp", value);
      if (auto* mask = add_hud_sprite(this, name, at, zorder::frame_mask)) frame_sprites.push_back(mask);
      if (value == 15) continue;  // inside the board: no border
      std::snprintf(name, sizeof name, "frame%.2d.webp", value);
      if (auto* border = add_hud_sprite(this, name, at, zorder::frame_border)) frame_sprites.push_back(border);
    }
  }
}

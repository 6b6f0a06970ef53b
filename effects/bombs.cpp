// The bomb: every cell of the 3x3 around it takes the blast at once; the
// board refills half a second later, when the explosion has cleared.
#include "board/game_layer.h"
#include "effects/specials.h"
#include "state/sound.h"

void Specials::bomb_3x3_touch(int8_t x, int8_t y, int32_t serial) {
  playEffect("snd/25.ogg");
  bomb_3x3_proc(x, y, serial, 1.7f);
  play_board_effect("ani/game/boom", layer_.board().cell_center(x, y));
  layer_.board().schedule_fillup(0.5f);
}

void Specials::bomb_3x3_proc(int8_t x, int8_t y, int32_t serial, float multiplier) {
  if (layer_.board().obj_grid()[x][y]) layer_.board().remove_object(x, y);
  for (int cx = x - 1; cx <= x + 1; ++cx) {
    for (int cy = y - 1; cy <= y + 1; ++cy) {
      if (cx < 0 || cx >= kCols || cy < 1 || cy > 9) continue;
      blast_cell(static_cast<int8_t>(cx), static_cast<int8_t>(cy), kind::bomb, serial, multiplier);
    }
  }
}

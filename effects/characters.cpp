// Where the characters of the stage stand. Characters (and cans, which share
// their table) move with gravity and leave through the bottom; the table
// learns their columns again from the board.
#include "board/game_layer.h"
#include "effects/obstacles.h"

void Obstacles::search_chrmole_obj() {
  for (int k = 0; k < 4; ++k) layer_.board().set_chr_column(k, -1);
  const int listed = layer_.board().chr_count() < 4 ? layer_.board().chr_count() : 4;
  for (int x = 0; x < kCols; ++x) {
    const int low = layer_.board().column_rows()[x][0], high = layer_.board().column_rows()[x][1];
    for (int y = low; high != 0 && y <= high; ++y) {
      const GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || !kind::is_character(o->kind)) continue;
      for (int k = 0; k < listed; ++k)
        if (layer_.board().chr_kinds()[k][0] == o->kind) layer_.board().set_chr_column(k, static_cast<int8_t>(x));
      bool all_found = true;
      for (int k = 0; k < listed; ++k) all_found = all_found && layer_.board().chr_column()[k] != -1;
      if (all_found) return;
    }
  }
}

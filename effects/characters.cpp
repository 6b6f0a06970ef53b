// Where the characters of the stage stand. Characters (and cans, which share
// their table) move with gravity and leave through the bottom; the table
// learns their columns again from the board.
#include "board/game_layer.h"
#include "effects/obstacles.h"

void Obstacles::search_chrmole_obj() {
  for (int8_t& column : layer_.chr_column) column = -1;
  const int listed = layer_.chr_count < 4 ? layer_.chr_count : 4;
  for (int x = 0; x < kCols; ++x) {
    const int low = layer_.column_rows[x][0], high = layer_.column_rows[x][1];
    for (int y = low; high != 0 && y <= high; ++y) {
      const GridObjSprite* o = layer_.obj_grid[x][y];
      if (!o || !kind::is_character(o->kind)) continue;
      for (int k = 0; k < listed; ++k)
        if (layer_.chr_kinds[k][0] == o->kind) layer_.chr_column[k] = static_cast<int8_t>(x);
      bool all_found = true;
      for (int k = 0; k < listed; ++k) all_found = all_found && layer_.chr_column[k] != -1;
      if (all_found) return;
    }
  }
}

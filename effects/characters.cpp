// Where the characters of the stage stand. Characters (and cans, which share
// their table) move with gravity and leave through the bottom; the table
// learns their columns again from the board.
#include "board/game_layer.h"

void GameLayer::search_chrmole_obj() {
  for (int8_t& column : chr_column) column = -1;
  const int listed = chr_count < 4 ? chr_count : 4;
  for (int x = 0; x < kCols; ++x) {
    const int low = column_rows[x][0], high = column_rows[x][1];
    for (int y = low; high != 0 && y <= high; ++y) {
      const GridObjSprite* o = obj_grid[x][y];
      if (!o || !kind::is_character(o->kind)) continue;
      for (int k = 0; k < listed; ++k)
        if (chr_kinds[k][0] == o->kind) chr_column[k] = static_cast<int8_t>(x);
      bool all_found = true;
      for (int k = 0; k < listed; ++k) all_found = all_found && chr_column[k] != -1;
      if (all_found) return;
    }
  }
}

// The object factories of the board model. Each returns a new object at the
// centre of its cell, or null; none adds it to the layer or the grid.
#include <cstdlib>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "hud/hud.h"

engine::Vec2 GameLayer::cell_center(int x, int y) const {
  return cell_centre_at({visible_origin[0], visible_origin[1]}, x, y);
}

engine::Vec2 GameLayer::block_center(int x, int y) const {
  return block_centre_at({visible_origin[0], visible_origin[1]}, x, y);
}

bool GameLayer::cell_at(engine::Vec2 p, int8_t& x, int8_t& y) const {
  const float left = visible_origin[0] + kBoardLeft;
  const float bottom = visible_origin[1] + kBoardBottom;
  if (!(p.x > left && p.x < left + kCols * kCellSize && p.y > bottom + kCellSize && p.y < bottom + 10 * kCellSize))
    return false;
  x = static_cast<int8_t>((p.x - left) / kCellSize);
  y = static_cast<int8_t>((p.y - bottom) / kCellSize);
  return true;
}

namespace {
GridObjSprite* at_cell(GridObjSprite* object, const GameLayer& layer, int8_t x, int8_t y, int8_t kind) {
  if (!object) return nullptr;
  object->grid_x = x;
  object->grid_y = y;
  object->kind = kind;
  object->set_position(layer.cell_center(x, y));
  object->set_clip_shape(layer.hud().board_clip());  // shows only inside the frame, falling in or resting
  return object;
}
}  // namespace

GridObjSprite* GameLayer::createJewerlyObjSprite(int8_t x, int8_t y, int8_t colour) {
  if (!kind::is_jewel(colour)) return nullptr;
  return at_cell(GridObjSprite::create(g_szJewelry[colour - 1]), *this, x, y, colour);
}

GridObjSprite* GameLayer::_createJewerlyObjSprite(int8_t x, int8_t y, int8_t avoid) {
  auto draw = [this] {
    int r = std::rand() % 100;
    for (int c = 1; c <= 5; ++c)
      if (r < refill_cum[c - 1]) return static_cast<int8_t>(c);
    return static_cast<int8_t>(6);
  };
  int8_t colour = draw();
  if (colour == avoid) colour = draw();  // one more draw; its result stands
  return createJewerlyObjSprite(x, y, colour);
}

GridObjSprite* GameLayer::createSubJewerlyObjSprite(int8_t x, int8_t y, int8_t colour, int8_t sub) {
  if (!kind::is_jewel(colour) || sub < 1 || sub > 4) return nullptr;
  GridObjSprite* o = at_cell(GridObjSprite::create(g_szSubJewelry[colour * 4 + sub - 5]), *this, x, y, colour);
  if (o) o->sub_kind = sub;
  return o;
}

GridObjSprite* GameLayer::createEtcObjSprite(int8_t x, int8_t y, int8_t kind, int8_t param, int8_t index) {
  if (index < 0 || index >= static_cast<int8_t>(std::size(g_szEtcOjb))) return nullptr;
  GridObjSprite* o = at_cell(GridObjSprite::create(g_szEtcOjb[index]), *this, x, y, kind);
  if (o) o->obj_param = param;
  return o;
}

GridObjSprite* GameLayer::createChrMoleObjSprite(int8_t x, int8_t y) {
  if (chr_count == 0) return nullptr;
  int waiting = -1;
  for (int k = 0; k < chr_count; ++k) {
    if (chr_column[k] == x) return nullptr;  // never a second character in one column
    if (waiting < 0 && chr_state[k] == 2) waiting = k;
  }
  if (waiting < 0) return nullptr;

  // A character already standing in the column (placed by the stage) claims it.
  for (int row = column_rows[x][0]; row <= column_rows[x][1]; ++row) {
    GridObjSprite* o = obj_grid[x][row];
    if (!o || !kind::is_character(o->kind)) continue;
    for (int k = 0; k < chr_count; ++k) {
      if (chr_kinds[k][0] == o->kind) {
        chr_state[k] = 0;
        chr_column[k] = x;
      }
    }
    return nullptr;
  }

  if (std::rand() % 100 >= chr_kinds[waiting][1]) return nullptr;
  int8_t k_kind = chr_kinds[waiting][0];
  GridObjSprite* o = createEtcObjSprite(x, y, k_kind, 1, static_cast<int8_t>(character_sprite_index(k_kind)));
  if (o) {
    chr_state[waiting] = 0;
    chr_column[waiting] = x;
  }
  return o;
}

GridObjSprite* GameLayer::createRateChrMoleObjSprite(int8_t x, int8_t y) {
  if (chr_count == 0) return nullptr;
  if (std::rand() % 100 >= stage_file[290]) return nullptr;
  int entry = chr_count == 1 ? 0 : std::rand() % chr_count;
  int8_t k_kind = chr_kinds[entry][0];
  return createEtcObjSprite(x, y, k_kind, 1, static_cast<int8_t>(character_sprite_index(k_kind)));
}

GridObjSprite* GameLayer::createChrMoleObjSprite(int8_t x, int8_t y, int8_t kind) {
  for (int k = 0; k < chr_count; ++k) {
    if (chr_kinds[k][0] != kind) continue;
    GridObjSprite* o = createEtcObjSprite(x, y, kind, 1, static_cast<int8_t>(character_sprite_index(kind)));
    if (!o) return nullptr;
    chr_column[k] = x;
    chr_state[k] = 0;
    return o;
  }
  return nullptr;
}

void GameLayer::place_object(GridObjSprite* object) {
  const int x = object->grid_x, y = object->grid_y;
  add_child(object, column_z[x]++);
  obj_grid[x][y] = object;
  if (object->kind == kind::block2x2) {
    obj_grid[x + 1][y] = object;
    obj_grid[x][y + 1] = object;
    obj_grid[x + 1][y + 1] = object;
  }
}

void GameLayer::remove_object(int8_t x, int8_t y) {
  GridObjSprite* object = obj_grid[x][y];
  if (!object) return;
  for (auto& column : obj_grid)
    for (auto*& entry : column)
      if (entry == object) entry = nullptr;
  object->remove_from_parent();
}

// A board that shows every kind of object at once: the stage designer's and
// the artist's check that each object is drawn where the board puts it.
#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

// The meaning of `param` depends on the kind: for a jewel the special preview 1 to 4, or 0 for a
// plain one; for dice the face; for a 2x2 block the ring count. Other kinds ignore it. A block is
// listed by its anchor only: one at (0, 2) fills columns 0 and 1 in rows 2 and 3, so no other
// entry may use those cells.
struct ShowcaseCell {
  int8_t x, y, kind, param, overlay;
};

// Row by row from the top; (kind 0) leaves a cell empty.
constexpr ShowcaseCell kCells[] = {
    // jewels and their special previews
    {0, 9, 1, 0, 0},
    {1, 9, 2, 0, 0},
    {2, 9, 3, 0, 0},
    {3, 9, 4, 0, 0},
    {4, 9, 5, 0, 0},
    {5, 9, 6, 0, 0},
    {6, 9, 1, 1, 0},
    {7, 9, 2, 2, 0},
    {8, 9, 3, 3, 0},
    {0, 8, 4, 4, 0},
    {1, 8, 5, 1, 0},
    {2, 8, 6, 2, 0},
    {3, 8, 1, 3, 0},
    {4, 8, 2, 4, 0},
    {5, 8, 3, 1, 0},
    {6, 8, 4, 2, 0},
    {7, 8, 5, 3, 0},
    {8, 8, 6, 4, 0},
    // specials
    {0, 7, 41, 1, 0},
    {1, 7, 42, 1, 0},
    {2, 7, 43, 1, 0},
    {3, 7, 44, 1, 0},
    {4, 7, 45, 1, 0},
    {5, 7, 46, 1, 0},
    {6, 7, 47, 1, 0},
    {7, 7, 48, 1, 0},
    {8, 7, 49, 1, 0},
    // characters and cans
    {0, 6, 7, 1, 0},
    {1, 6, 8, 1, 0},
    {2, 6, 9, 1, 0},
    {3, 6, 10, 1, 0},
    {4, 6, 11, 1, 0},
    {5, 6, 12, 1, 0},
    {6, 6, 13, 1, 0},
    {7, 6, 14, 1, 0},
    {8, 6, 31, 1, 0},
    // dice of every colour, faces 1..5
    {0, 5, 21, 1, 0},
    {1, 5, 22, 2, 0},
    {2, 5, 23, 3, 0},
    {3, 5, 24, 4, 0},
    {4, 5, 25, 5, 0},
    {5, 5, 26, 1, 0},
    {6, 5, 27, 2, 0},
    {7, 5, 21, 5, 0},
    {8, 5, 22, 4, 0},
    // overlays: webs and spiders on jewels, then bubbles
    {0, 4, 1, 0, 61},
    {1, 4, 2, 0, 62},
    {2, 4, 3, 0, 61},
    {3, 4, 4, 0, 62},
    {4, 4, 31, 1, 0},
    {5, 4, 31, 1, 0},
    {6, 4, 5, 0, 63},
    {7, 4, 6, 0, 63},
    {8, 4, 1, 0, 63},
    // 2x2 blocks with 9 and 4 rings, and plain jewels around them
    {0, 2, 28, 9, 0},
    {2, 3, 5, 0, 0},
    {3, 3, 6, 0, 0},
    {2, 2, 1, 0, 0},
    {3, 2, 2, 0, 0},
    {4, 2, 28, 4, 0},
    {6, 3, 3, 0, 0},
    {7, 3, 4, 0, 0},
    {8, 3, 5, 0, 0},
    {6, 2, 6, 0, 0},
    {7, 2, 1, 0, 0},
    {8, 2, 2, 0, 0},
    {0, 1, 3, 0, 0},
    {1, 1, 4, 0, 0},
    {2, 1, 5, 0, 0},
    {3, 1, 6, 0, 0},
    {4, 1, 1, 0, 0},
    {5, 1, 2, 0, 0},
    {6, 1, 3, 0, 0},
    {7, 1, 4, 0, 0},
    {8, 1, 5, 0, 0},
};

// Picks the factory by kind and finds the sprite index that goes with it. The object is not yet on
// the layer or in the grid; an unhandled kind gives null, which the builder skips.
GridObjSprite* make_object(GameLayer& layer, const ShowcaseCell& c) {
  if (kind::is_jewel(c.kind))
    return c.param ? layer.board().createSubJewerlyObjSprite(c.x, c.y, c.kind, c.param)
                   : layer.board().createJewerlyObjSprite(c.x, c.y, c.kind);
  if (kind::is_special(c.kind))
    return layer.board().createEtcObjSprite(c.x, c.y, c.kind, 1, special_sprite_index(c.kind));
  if (kind::is_character(c.kind))
    return layer.board().createEtcObjSprite(c.x, c.y, c.kind, 1, character_sprite_index(c.kind));
  if (kind::is_dice(c.kind))
    return layer.board().createEtcObjSprite(c.x, c.y, c.kind, c.param, dice_sprite_index(c.kind, c.param));
  if (c.kind == kind::block2x2)
    return layer.board().createEtcObjSprite(c.x, c.y, c.kind, c.param, ring_sprite_index(c.param));
  if (c.kind == kind::ice) return layer.board().createEtcObjSprite(c.x, c.y, c.kind, 1, kIceSpriteIndex);
  return nullptr;
}

}  // namespace

// Opens all 81 cells, draws a checkered floor and then places the table's objects. It needs the
// visible origin from read_visible_area() and freshly reset tables, since it adds to ice_count_
// and column_z_ rather than setting them.
void Board::build_showcase_board() {
  const engine::Vec2 o{visible_origin_[0], visible_origin_[1]};
  auto* background = engine::LayerColor::create({24, 38, 84, 255});
  layer_.add_child(background, 0);
  for (int x = 0; x < kCols; ++x) {
    column_rows_[x][0] = 1;
    column_rows_[x][1] = 9;
    for (int y = 1; y <= 9; ++y) {
      layout_[x][y] = kCellNormal;
      // Neighbouring cells differ by one in x + y, so the shades alternate: (0, 1) is light and
      // (1, 1) is dark.
      const bool dark = (x + y) % 2 == 0;
      auto* cell = engine::LayerColor::create(
          dark ? engine::Color4B{40, 62, 128, 255} : engine::Color4B{52, 78, 150, 255}, kCellSize, kCellSize);
      // Sets the cell's lower-left corner, using the same left and bottom edges as cell_at(), so
      // the drawn squares match the cells that touches find.
      cell->set_position(o.x + kBoardLeft + kCellSize * x, o.y + kBoardBottom + kCellSize * y);
      // Order 8 lies above the background at 0 and below the objects, whose orders start at 10
      // after reset_tables().
      layer_.add_child(cell, 8);
    }
  }

  for (const ShowcaseCell& c : kCells) {
    GridObjSprite* object = make_object(layer_, c);
    if (!object) continue;
    if (c.kind == kind::block2x2) {
      object->aux_value = 8;
      // The factory put the block on the centre of its anchor cell; this moves it to the middle of
      // its four cells.
      object->set_position(block_center(c.x, c.y));
    }
    if (c.overlay == kind::web || c.overlay == kind::spider) {
      // Set even when the cover's sprite cannot be made, so the rules see the overlay whether or
      // not it is drawn.
      object->overlay_kind = c.overlay;
      if (auto* cover = engine::Sprite::create_with_sprite_frame_name(g_szEtcOjb[overlay_sprite_index(c.overlay)])) {
        // As a child the cover is placed in the jewel's own space, where half the content size is
        // the middle, and it moves and leaves with the jewel.
        cover->set_position(object->content_size().width / 2, object->content_size().height / 2);
        object->add_child(cover, 1);
      }
    }
    // Comes after the block has its final kind and anchor, because place_object() fills all four
    // cells from them.
    place_object(object);
    if (c.overlay == kind::bubble) {
      auto* bubble = GridObjSprite::create(g_szEtcOjb[kBubbleSpriteIndex]);
      if (!bubble) continue;
      bubble->grid_x = c.x;
      bubble->grid_y = c.y;
      bubble->set_position(cell_center(c.x, c.y));
      // A bubble lies over the object in its cell, so it is drawn far above the column orders and
      // kept out of obj_grid_.
      layer_.add_child(bubble, 1000);
      // The same key as elsewhere on the board: the bubble at (8, 4) is entry 76.
      bubble_grid_[9 * c.x + c.y] = bubble;
    }
    // Keeps the count true for refill_object(), which makes a new ice object only while the count
    // is 0.
    if (c.kind == kind::ice) ++ice_count_;
  }
}

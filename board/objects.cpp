// The object factories of the board model. Each returns a new object at the
// centre of its cell, or null; none adds it to the layer or the grid.
#include <cstdlib>
#include <vector>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "engine/director.h"
#include "screens/hud.h"

Board::Board(GameLayer& layer) : layer_(layer) {}

// Depends on the origin stored by read_visible_area(), which must therefore run first.
engine::Vec2 Board::cell_center(int x, int y) const {
  return cell_centre_at({visible_origin_[0], visible_origin_[1]}, x, y);
}

engine::Vec2 Board::block_center(int x, int y) const {
  return block_centre_at({visible_origin_[0], visible_origin_[1]}, x, y);
}

// Row 0 is the edge row under the board, so the touchable area starts one cell above `bottom`. A
// point 2.5 cells right of `left` and 3.2 cells above `bottom` gives (2, 3). Points on the outer
// border belong to no cell, and x and y keep their values when the result is false.
bool Board::cell_at(engine::Vec2 p, int8_t& x, int8_t& y) const {
  const float left = visible_origin_[0] + kBoardLeft;
  const float bottom = visible_origin_[1] + kBoardBottom;
  if (!(p.x > left && p.x < left + kCols * kCellSize && p.y > bottom + kCellSize && p.y < bottom + 10 * kCellSize))
    return false;
  x = static_cast<int8_t>((p.x - left) / kCellSize);
  y = static_cast<int8_t>((p.y - bottom) / kCellSize);
  return true;
}

namespace {
// Passes null through, so a factory can hand over the result of create() directly. A 2x2 block
// also lands on the centre of its anchor cell here; the caller must move it to block_center().
GridObjSprite* at_cell(GridObjSprite* object, const GameLayer& layer, int8_t x, int8_t y, int8_t kind) {
  if (!object) return nullptr;
  object->grid_x = x;
  object->grid_y = y;
  object->kind = kind;
  object->set_position(layer.board().cell_center(x, y));
  object->set_clip_shape(layer.hud().board_clip());  // shows only inside the frame, falling in or resting
  return object;
}
}  // namespace

GridObjSprite* Board::createJewerlyObjSprite(int8_t x, int8_t y, int8_t colour) {
  if (!kind::is_jewel(colour)) return nullptr;
  // Colours count from 1, the name table from 0.
  return at_cell(GridObjSprite::create(g_szJewelry[colour - 1]), layer_, x, y, colour);
}

// refill_cum_ holds running percentages for colours 1 to 5, and colour 6 gets the rest. With 20,
// 40, 60, 80, 95 a draw of 47 gives colour 3 and 97 gives colour 6.
GridObjSprite* Board::_createJewerlyObjSprite(int8_t x, int8_t y, int8_t avoid) {
  auto draw = [this] {
    int r = std::rand() % 100;
    for (int c = 1; c <= 5; ++c)
      if (r < refill_cum_[c - 1]) return static_cast<int8_t>(c);
    return static_cast<int8_t>(6);
  };
  int8_t colour = draw();
  // Makes repeats rarer without ruling them out: a colour with a 20% chance follows itself in 4%
  // of cases. An `avoid` of 0 matches no colour.
  if (colour == avoid) colour = draw();  // one more draw; its result stands
  return createJewerlyObjSprite(x, y, colour);
}

GridObjSprite* Board::createSubJewerlyObjSprite(int8_t x, int8_t y, int8_t colour, int8_t sub) {
  if (!kind::is_jewel(colour) || sub < 1 || sub > 4) return nullptr;
  // Four names per colour: colour 1 with sub 1 is entry 0, colour 6 with sub 4 is entry 23.
  GridObjSprite* o = at_cell(GridObjSprite::create(g_szSubJewelry[colour * 4 + sub - 5]), layer_, x, y, colour);
  if (o) o->sub_kind = sub;
  return o;
}

// The sprite index and the kind are given separately and nothing compares them, so the caller must
// pass a matching pair.
GridObjSprite* Board::createEtcObjSprite(int8_t x, int8_t y, int8_t kind, int8_t param, int8_t index) {
  if (index < 0 || index >= static_cast<int8_t>(std::size(g_szEtcOjb))) return nullptr;
  GridObjSprite* o = at_cell(GridObjSprite::create(g_szEtcOjb[index]), layer_, x, y, kind);
  if (o) o->obj_param = param;
  return o;
}

// Brings back the first character in state 2 if the column has none. Null is a normal answer here:
// refill_object() then makes a jewel instead.
GridObjSprite* Board::createChrMoleObjSprite(int8_t x, int8_t y) {
  if (chr_count_ == 0) return nullptr;
  int waiting = -1;
  for (int k = 0; k < chr_count_; ++k) {
    if (chr_column_[k] == x) return nullptr;  // never a second character in one column
    if (waiting < 0 && chr_state_[k] == 2) waiting = k;
  }
  if (waiting < 0) return nullptr;

  // A character already standing in the column (placed by the stage) claims it.
  for (int row = column_rows_[x][0]; row <= column_rows_[x][1]; ++row) {
    GridObjSprite* o = obj_grid_[x][row];
    if (!o || !kind::is_character(o->kind)) continue;
    for (int k = 0; k < chr_count_; ++k) {
      if (chr_kinds_[k][0] == o->kind) {
        chr_state_[k] = 0;
        chr_column_[k] = x;
      }
    }
    // The column gets no newcomer even when the character found matches no table entry.
    return nullptr;
  }

  // With a chance of 30, draws 0 to 29 bring the character. After a failed draw it stays in state
  // 2, so a later call can try again.
  if (std::rand() % 100 >= chr_kinds_[waiting][1]) return nullptr;
  int8_t k_kind = chr_kinds_[waiting][0];
  GridObjSprite* o = createEtcObjSprite(x, y, k_kind, 1, static_cast<int8_t>(character_sprite_index(k_kind)));
  if (o) {
    chr_state_[waiting] = 0;
    chr_column_[waiting] = x;
  }
  return o;
}

// Leaves chr_state_ and chr_column_ untouched, so one column may hold several of these; the limit
// on their number is kept by refill_object().
GridObjSprite* Board::createRateChrMoleObjSprite(int8_t x, int8_t y) {
  if (chr_count_ == 0) return nullptr;
  if (std::rand() % 100 >= stage_file_[290]) return nullptr;
  int entry = chr_count_ == 1 ? 0 : std::rand() % chr_count_;
  int8_t k_kind = chr_kinds_[entry][0];
  return createEtcObjSprite(x, y, k_kind, 1, static_cast<int8_t>(character_sprite_index(k_kind)));
}

// Places the given kind without a draw or a look at the column, and overwrites the column recorded
// for it. A kind not in the table gives null.
GridObjSprite* Board::createChrMoleObjSprite(int8_t x, int8_t y, int8_t kind) {
  for (int k = 0; k < chr_count_; ++k) {
    if (chr_kinds_[k][0] != kind) continue;
    GridObjSprite* o = createEtcObjSprite(x, y, kind, 1, static_cast<int8_t>(character_sprite_index(kind)));
    if (!o) return nullptr;
    chr_column_[k] = x;
    chr_state_[k] = 0;
    return o;
  }
  return nullptr;
}

// The object must already carry its kind and its anchor cell. Whatever the cells held is
// overwritten but not taken off the layer, so they should be empty. The rising column_z_ draws
// later objects of a column over earlier ones.
void Board::place_object(GridObjSprite* object) {
  const int x = object->grid_x, y = object->grid_y;
  layer_.add_child(object, column_z_[x]++);
  obj_grid_[x][y] = object;
  if (object->kind == kind::block2x2) {
    obj_grid_[x + 1][y] = object;
    obj_grid_[x][y + 1] = object;
    obj_grid_[x + 1][y + 1] = object;
  }
}

void Board::remove_object(int8_t x, int8_t y) {
  GridObjSprite* object = obj_grid_[x][y];
  if (!object) return;
  // Searches the whole grid because a 2x2 block stands in four cells; no entry may still point to
  // the object once it leaves the layer.
  for (auto& column : obj_grid_)
    for (auto*& entry : column)
      if (entry == object) entry = nullptr;
  object->remove_from_parent();
}

// Only forgets the pointers. Sprites stay on the layer unless clear_objects() has removed them
// first.
void Board::reset_tables() {
  for (auto& column : obj_grid_)
    for (auto*& entry : column) entry = nullptr;
  for (auto*& b : bubble_grid_) b = nullptr;
  group_list_.clear();
  chain_set_.clear();
  regroup_pending_ = false;
  selected_group_.clear();
  itemback_list_.clear();
  fall_lists_.clear();
  new_fall_lists_.clear();
  touch_x_ = touch_y_ = -1;
  for (auto& z : column_z_) z = 10;
  special_key_ = kNoKey;
  for (int k = 0; k < 4; ++k) {
    chr_kinds_[k][0] = chr_kinds_[k][1] = 0;
    chr_column_[k] = -1;
    chr_state_[k] = 0;
  }
  chr_count_ = 0;
  ice_count_ = 0;
  // 100 marks a column without a warp link, which is how board_faults() reads it.
  for (auto& link : warp_link_) link[0] = link[1] = 100;
  has_warps_ = 0;
  chr_leaving_ = 0;
}

void Board::read_visible_area() {
  auto& director = engine::Director::instance();
  visible_size_[0] = director.visible_size().width;
  visible_size_[1] = director.visible_size().height;
  visible_origin_[0] = director.visible_origin().x;
  visible_origin_[1] = director.visible_origin().y;
}

namespace {
void remove_sprite(engine::Node* node) {
  if (node && node->parent()) node->remove_from_parent();
}
}  // namespace

// Removes the sprites and empties the tables that own them here; the groups, fall lists and
// character tables keep their contents until reset_tables().
void Board::clear_objects(bool whole_stage) {
  for (engine::Sprite* s : itemback_list_) remove_sprite(s);
  itemback_list_.clear();
  for (int8_t x = 0; x < kCols; ++x)
    for (int8_t y = 0; y < kRowsWithEdges; ++y) remove_object(x, y);
  for (auto& waiting : warp_waiting_) remove_sprite(waiting.first);
  warp_waiting_.clear();
  for (auto*& bubble : bubble_grid_) {
    remove_sprite(bubble);
    bubble = nullptr;
  }
  // A restart from the pause popup may come while jewels fall or wait to drop in, out of every cell: the whole old
  // board goes, whatever table holds it.
  std::vector<engine::Node*> leftovers;
  // Collected first, because removing a child while walking the layer's children would change the
  // list under the loop.
  for (engine::Node* child : layer_.children())
    if (dynamic_cast<GridObjSprite*>(child)) leftovers.push_back(child);
  for (engine::Node* child : leftovers) child->remove_from_parent();
  // The warp markers belong to the stage's layout, so they stay when only the objects are cleared.
  if (whole_stage) {
    for (auto*& marker : warp_markers_) {
      remove_sprite(marker);
      marker = nullptr;
    }
  }
}

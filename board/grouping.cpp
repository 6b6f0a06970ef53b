// Groups of the board and the previews of the specials they would leave.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/game_layer.h"
#include "board/turn.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"

namespace {

constexpr int kItembackFrames = 9;  // "itemback_2.webp" .. "itemback_10.webp"
constexpr float kItembackDelay = 0.05f;
constexpr float kItembackWidth = 280, kItembackHeight = 271;

// The looping highlight frames: each is a fixed-size region starting where the named frame starts.
engine::Animation* build_itemback_animation() {
  std::vector<engine::SpriteFrame*> frames;
  char name[32];
  for (int i = 2; i < 2 + kItembackFrames; ++i) {
    std::snprintf(name, sizeof name, "itemback_%d.webp", i);
    engine::SpriteFrame* named = engine::SpriteFrameCache::instance().get_sprite_frame_by_name(name);
    // A name missing from the cache is skipped, which only shortens the loop.
    if (!named) continue;
    const engine::Rect r = named->rect();
    frames.push_back(engine::SpriteFrame::create_region(named, {r.x, r.y, kItembackWidth, kItembackHeight}));
  }
  return engine::Animation::create(frames, kItembackDelay);
}

}  // namespace

int8_t Board::match_value(const GridObjSprite* object) {
  if (!object || object->overlay_kind != 0 || object->move_state != motion::at_rest) return 0;
  if (kind::is_jewel(object->kind) || kind::is_special(object->kind)) return object->kind;
  return 0;
}

bool Board::chain_joins(int8_t group_value, int8_t cell_value) {
  if (cell_value == 0) return false;
  return cell_value == group_value || (kind::is_special(group_value) && kind::is_special(cell_value));
}

void Board::find_all_chain() {
  regroup_pending_ = false;
  special_key_ = kNoKey;
  // Each cell's joining class, laid out by cell key with an empty border: the key of (x, y) is x*10 + y, so
  // the edge rows 0 and 10 of neighbouring columns share a slot, and every slot outside rows 1..9 stays 0.
  // A jewel's class is its colour; every special has one class, since any special joins any other.
  constexpr int kOffset = 10;  // the column left of the board
  int8_t joins[kOffset + kCols * 10 + 11] = {};
  for (int x = 0; x < kCols; ++x) {
    for (int y = 9; y >= 1; --y) {
      GridObjSprite* o = obj_grid_[x][y];
      const int8_t value = match_value(o);
      chain_color_[x][y] = value;
      joins[kOffset + cell_key(x, y)] = kind::is_special(value) ? kind::row_missile : value;
      if (!o) continue;
      o->group_size = 0;
      if (kind::is_special(o->kind)) special_key_ = cell_key(x, y);
    }
  }

  // Highlights are kept by cell: those of specials still in a special group stay.
  engine::Sprite* old_highlights[kCols * kRowsWithEdges];  // only the first old_count are used
  int old_count = 0;
  for (engine::Sprite* s : itemback_list_)
    if (old_count < kCols * kRowsWithEdges) old_highlights[old_count++] = s;
  itemback_list_.clear();
  group_list_.clear();

  engine::Animation* highlight_animation = nullptr;  // built at the first new highlight of the pass
  int8_t stack[kCols * 9];
  for (int x = 0; x < kCols; ++x) {
    for (int y = column_rows_[x][1]; y >= column_rows_[x][0]; --y) {
      const int start = kOffset + cell_key(x, y);
      const int8_t group_class = joins[start];
      if (group_class == 0) continue;
      const int8_t value = chain_color_[x][y];
      // The cells reached from the right and upper neighbours, a cell taken (and cleared) when it is pushed.
      // Cells taken by earlier groups are cleared, so the group is the same whatever order the walk takes.
      joins[start] = 0;
      // The keys' bits in two words kept in registers (a word of a small array stored to and then read back
      // as a pair stalls the load).
      uint64_t low = 0, high = 0;
      const auto mark = [&](int key) {
        if (key < 64)
          low |= uint64_t{1} << key;
        else
          high |= uint64_t{1} << (key - 64);
      };
      mark(cell_key(x, y));
      int top = 0;
      const auto take = [&](int at) {
        if (joins[at] != group_class) return;
        joins[at] = 0;
        mark(at - kOffset);
        stack[top++] = static_cast<int8_t>(at);
      };
      take(start + 10);
      take(start - 1);
      while (top > 0) {
        const int at = stack[--top];
        take(at - 10);
        take(at + 10);
        take(at + 1);
        take(at - 1);
      }
      chain_set_.assign(low, high);
      if (chain_set_.size() < 2 || layer_.turn().game_state() != turn::play) continue;
      group_list_.push_back(chain_set_);
      if (!kind::is_special(value)) continue;
      for (int8_t key : chain_set_) {
        engine::Sprite** kept = std::find_if(old_highlights, old_highlights + old_count,
                                             [key](engine::Sprite* s) { return s && s->tag() == key; });
        if (kept != old_highlights + old_count) {
          itemback_list_.push_back(*kept);
          *kept = nullptr;
          continue;
        }
        engine::Sprite* highlight = engine::Sprite::create_with_sprite_frame_name("itemback_1.webp");
        if (!highlight) continue;
        if (!highlight_animation) highlight_animation = build_itemback_animation();
        highlight->set_position(cell_center(key_x(key), key_y(key)));
        highlight->set_tag(key);
        layer_.add_child(highlight, zorder::highlight);
        highlight->run_action(engine::RepeatForever::create(engine::Animate::create(highlight_animation)));
        itemback_list_.push_back(highlight);
      }
    }
  }

  for (int i = 0; i < old_count; ++i) {
    if (engine::Sprite* gone = old_highlights[i]) {
      gone->stop_all_actions();
      gone->remove_from_parent();
    }
  }
}

void Board::replace_preview(GridObjSprite* object, int8_t sub) {
  const int8_t x = object->grid_x, y = object->grid_y;
  GridObjSprite* shown =
      sub == 0 ? createJewerlyObjSprite(x, y, object->kind) : createSubJewerlyObjSprite(x, y, object->kind, sub);
  if (!shown) return;
  shown->group_size = object->group_size;
  shown->aux_value = object->aux_value;  // a tutorial keeps the z-order it raised the cell from here
  shown->set_position(object->position());
  layer_.add_child(shown, object->local_z_order());
  object->remove_from_parent();
  obj_grid_[x][y] = shown;
}

void Board::regroup_board(bool flip) {
  find_all_chain();
  jewerlyblock_next_exchange(flip);
}

void Board::regroup_board_at_end_of_frame() {
  // Outside a frame (a test driving the callbacks itself) there is no end of frame to wait for.
  if (!engine::Director::instance().scheduler().in_pass()) {
    regroup_board();
    return;
  }
  if (regroup_pending_) return;
  regroup_pending_ = true;
  layer_.schedule_at_end_of_frame([this](float) {
    if (regroup_pending_) regroup_board();
  });
}

void Board::jewerlyblock_next_exchange(bool flip) {
  for (const CellGroup& group : group_list_) {
    const auto n = static_cast<int8_t>(group.size());
    GridObjSprite* noted_cells[6];
    int noted = 0;
    int8_t direction = 0;
    bool special_group = false;
    for (int8_t key : group) {
      GridObjSprite* o = obj_grid_[key_x(key)][key_y(key)];
      if (!o) continue;
      if (kind::is_special(o->kind)) {
        special_group = true;  // specials show no preview
        break;
      }
      o->group_size = n;
      if (n <= 4) {
        if (o->sub_kind != 0) replace_preview(o, 0);
      } else if (n <= 6) {
        noted_cells[noted++] = o;
        if ((o->sub_kind == 1 || o->sub_kind == 2) && direction == 0) direction = o->sub_kind;
      } else if (n <= 8) {
        if (o->sub_kind != 3) replace_preview(o, 3);
      } else if (o->sub_kind != 4) {
        replace_preview(o, 4);
      }
    }
    if (special_group || noted == 0) continue;
    if (direction == 0)
      direction = static_cast<int8_t>(1 + std::rand() % 2);
    else if (flip)
      direction = static_cast<int8_t>(3 - direction);
    for (int i = 0; i < noted; ++i)
      if (noted_cells[i]->sub_kind != direction) replace_preview(noted_cells[i], direction);
  }

  // Jewels still showing the preview of a group that broke up.
  for (int x = 0; x < kCols; ++x) {
    for (int y = column_rows_[x][1]; y >= column_rows_[x][0]; --y) {
      GridObjSprite* o = obj_grid_[x][y];
      if (o && o->group_size == 0 && o->sub_kind != 0 && kind::is_jewel(o->kind) && o->overlay_kind == 0 &&
          o->move_state == motion::at_rest)
        replace_preview(o, 0);
    }
  }
}

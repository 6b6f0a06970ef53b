// Reading a stage file and turning it into a board.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/sprite_names.h"
#include "board/turn.h"
#include "board/warp_links.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/skeleton.h"
#include "screens/game_popups.h"
#include "screens/hud.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

// init_map_data() accepts only a file of exactly this length, so the offsets below can be read
// without further bounds checks.
constexpr int kStageFileSize = 300;
// Each block starts where the one before ends: 9 exits at 0..8, 81 cells at 9..89, 9 entries at
// 90..98, 81 overlays at 99..179, 81 parameters at 180..260. Changing one size shifts the offsets
// of the blocks after it.
constexpr int kBottomExits = 0, kCells = 9, kTopEntries = 90, kOverlays = 99, kParams = 180;
constexpr int kMoves = 261, kGoalKind = 262, kGoalCount = 263, kInitialWeights = 270, kRefillWeights = 276;
constexpr int kCharacters = 282, kStar1 = 292, kStar2 = 293, kTargetScore = 294;

// Rows count from 1 and are stored bottom row first, so column 2 of row 3 in the cell block is 9 +
// 9 * 2 + 2 = 29. Row 0 would land in the preceding block.
constexpr int cell_offset(int block, int x, int y) { return block + 9 * (y - 1) + x; }

bool is_warp(uint8_t code) { return code >= kFirstWarp && code <= kLastWarp; }

// Indexed by 2 * colour, plus 1 for the top edge. The order must match kWarpAtlas entry by entry,
// since warp_animation() uses one slot for both.
const char* const kWarpJson[8] = {
    "ani/game/portal_b_bottom.json", "ani/game/portal_b_top.json",    "ani/game/portal_g_bottom.json",
    "ani/game/portal_g_top.json",    "ani/game/portal_p_bottom.json", "ani/game/portal_p_top.json",
    "ani/game/portal_r_bottom.json", "ani/game/portal_r_top.json",
};
const char* const kWarpAtlas[8] = {
    "ani/game/portal_b_bottom.atlas", "ani/game/portal_b_top.atlas",    "ani/game/portal_g_bottom.atlas",
    "ani/game/portal_g_top.atlas",    "ani/game/portal_p_bottom.atlas", "ani/game/portal_p_top.atlas",
    "ani/game/portal_r_bottom.atlas", "ani/game/portal_r_top.atlas",
};

// The six target-score characters as a decimal number, stopping at the first non-digit.
int32_t parse_target(const uint8_t* digits) {
  // Six digits at most, so the value fits easily in 32 bits. A field that opens with a non-digit
  // gives 0.
  int32_t value = 0;
  for (int i = 0; i < 6 && digits[i] >= '0' && digits[i] <= '9'; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

}  // namespace

std::string Board::stage_file_name(int8_t type, int16_t stage_index, int8_t versus_index) {
  char name[32];
  if (type == play_type::stage) {
    // Higher index ranges fold back onto the same map files: 1100, 2100 and 3100 all become 100
    // and open map0101.dat, while 4100 becomes 200 and opens map0201.dat. The tests run from the
    // highest range down, because 4100 would also pass the lower ones.
    int n = stage_index;
    if (n >= 4100)
      n -= 3900;
    else if (n >= 3100)
      n -= 3000;
    else if (n >= 2100)
      n -= 2000;
    else if (n >= 1100)
      n -= 1000;
    std::snprintf(name, sizeof name, "data/%s%.4d.dat", "map", n + 1);
  } else if (type == play_type::challenge) {
    std::snprintf(name, sizeof name, "data/challenge.dat");
  } else {
    std::snprintf(name, sizeof name, "data/multi%.2d.dat", versus_index + 1);
  }
  return name;
}

// Loads the file into stage_file_ and derives the layout, warps, refill weights and score goals
// from it. It must succeed before create_map_object(), which reads cells, overlays and characters
// from the same buffer. A file of the wrong size returns false before any board state is changed.
bool Board::init_map_data() {
  const std::vector<uint8_t> file =
      engine::FileUtils::instance().get_data_from_file(stage_file_name(ex_cPlaytype, ex_nProbIdx, ex_cEtcProbIdx));
  if (file.size() != kStageFileSize) return false;
  std::memcpy(stage_file_, file.data(), kStageFileSize);

  layer_.score_goals().set_moves_left(static_cast<int8_t>(stage_file_[kMoves]));
  if (ex_cPlaytype == play_type::stage) {
    // Folded stages share a map but allow fewer moves: a file with 20 moves gives 17 from index
    // 2100 up and 18 for 1100..2099.
    if (ex_nProbIdx >= 2100)
      layer_.score_goals().set_moves_left(static_cast<int8_t>(layer_.score_goals().moves_left() - 3));
    else if (ex_nProbIdx >= 1100)
      layer_.score_goals().set_moves_left(static_cast<int8_t>(layer_.score_goals().moves_left() - 2));
  }
  goal_type_ = static_cast<int8_t>(stage_file_[kGoalKind]);
  layer_.score_goals().set_goal_left(static_cast<int8_t>(stage_file_[kGoalCount]));
  has_warps_ = 0;
  for (auto*& marker : warp_markers_) marker = nullptr;
  for (auto& rows : column_rows_) rows[0] = rows[1] = 0;

  // Finds the lowest and highest row in use of each column; pass cells count, and a column with no
  // cells keeps 0, 0. This pass has to finish before the warp pass, because warp_animation()
  // places its markers from column_rows_.
  for (int x = 0; x < kCols; ++x) {
    bool seen = false;
    for (int y = 1; y <= 9; ++y) {
      const uint8_t code = stage_file_[cell_offset(kCells, x, y)];
      // The layout keeps only the shape of the board. Jewels, dice, ice and other contents all
      // become a normal cell here and are read again from stage_file_ when the objects are made.
      layout_[x][y] = (code == kCellNone || code == kCellPass) ? code : kCellNormal;
      if (code == kCellNone) continue;
      if (!seen) column_rows_[x][0] = static_cast<int8_t>(y);
      seen = true;
      column_rows_[x][1] = static_cast<int8_t>(y);
    }
  }
  for (int x = 0; x < kCols; ++x) {
    layout_[x][0] = stage_file_[kBottomExits + x];
    if (is_warp(layout_[x][0])) {
      has_warps_ = 1;
      warp_animation(static_cast<int8_t>(x), 0, static_cast<int8_t>(layout_[x][0] - kFirstWarp));
    }
    layout_[x][10] = stage_file_[kTopEntries + x];
    if (is_warp(layout_[x][10]))
      warp_animation(static_cast<int8_t>(x), 10, static_cast<int8_t>(layout_[x][10] - kFirstWarp));
  }

  // Running sums, so weights 20, 20, 20, 20, 10 are stored as 20, 40, 60, 80, 90.
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    sum += static_cast<int8_t>(stage_file_[kRefillWeights + i]);
    refill_cum_[i] = static_cast<int8_t>(sum);
  }

  // Links columns whose edge codes match. If the bottom of column 2 and the top of column 6 carry
  // the same code, warp_link_[2][0] is 6 and warp_link_[6][1] is 2. 100 means no link, as 0 is a
  // valid column. When several columns match, the lowest one wins.
  for (auto& link : warp_link_) link[0] = link[1] = 100;
  for (int c = 0; c < kCols; ++c) {
    if (layout_[c][10] != kCellNone) {
      for (int m = 0; m < kCols; ++m)
        if (layout_[m][0] == layout_[c][10]) {
          warp_link_[c][1] = static_cast<int8_t>(m);
          break;
        }
    }
    if (layout_[c][0] != kCellNone) {
      for (int m = 0; m < kCols; ++m)
        if (layout_[m][10] == layout_[c][0]) {
          warp_link_[c][0] = static_cast<int8_t>(m);
          break;
        }
    }
  }

  drop_warp_loops(warp_link_);

  layer_.score_goals().set_target_score(parse_target(stage_file_ + kTargetScore));
  // The star bytes are percentages of the target: 60 with a target of 1500 gives 900. Multiplying
  // before dividing keeps the precision that integer division by 100 would lose.
  layer_.score_goals().set_star_scores(
      layer_.score_goals().target_score() * static_cast<int8_t>(stage_file_[kStar1]) / 100,
      layer_.score_goals().target_score() * static_cast<int8_t>(stage_file_[kStar2]) / 100);
  return true;
}

void Board::warp_animation(int8_t x, int8_t edge_row, int8_t warp_colour) {
  // Colour 1 uses slot 2 at the bottom and slot 3 at the top.
  const int slot = 2 * warp_colour + (edge_row == 10 ? 1 : 0);
  auto* marker = engine::SkeletonAnimation::create_with_json_file(kWarpJson[slot], kWarpAtlas[slot], 1);
  if (!marker) return;
  warp_markers_[slot] = marker;
  // The marker sits one row outside the used part of the column, not on the edge row itself: with
  // rows 2..8 in use, the bottom marker goes to row 1 and the top one to row 9.
  const int row = edge_row == 10 ? column_rows_[x][1] + 1 : column_rows_[x][0] - 1;
  marker->set_position(cell_center(x, row));
  layer_.add_child(marker, zorder::effect);
  marker->set_animation(0, "animation", true);
}

namespace {

// Colour of a random 'S' cell from the cumulative initial weights.
int8_t draw_initial_colour(const int cum[5]) {
  // With sums 20, 40, 60, 80, 90, a draw of 19 gives colour 1, 20 gives colour 2 and 95 falls
  // through to colour 6. Colour 6 thus gets whatever the five weights leave below 100.
  const int r = std::rand() % 100;
  for (int c = 1; c <= 5; ++c)
    if (r < cum[c - 1]) return static_cast<int8_t>(c);
  return 6;
}

}  // namespace

// Resets the state of the previous game, then fills the grid from stage_file_, bottom row first.
// The resets come first because the filling loop reads obj_grid_ and counts up ice_count_.
void Board::create_map_object() {
  std::srand(static_cast<unsigned>(engine::clock::wall_seconds()));

  layer_.hint_shuffle().reset();
  blast_serial_ = 0;
  ice_count_ = 0;
  layer_.obstacles().reset_board();
  layer_.score_goals().reset_score();  // no points and no stars
  layer_.popups().reset_continue_discount();
  layer_.turn().enter_play();
  layer_.turn().restart_timer();
  chr_leaving_ = 0;
  chr_refill_turn_ = -1;
  chr_refill_made_ = 0;
  layer_.auto_player().restart_cycle();
  turns_ = 0;
  g_cRltPopupView = g_cStarAniDone = g_cHammerAniDone = g_cShuffleAniDone = 0;
  // These two modes replace the target that init_map_data() read from the file, so this has to run
  // after it.
  if (ex_cPlaytype == play_type::challenge) layer_.score_goals().set_target_score(1500);
  if (ex_cPlaytype == play_type::versus) layer_.score_goals().set_target_score(2500);

  // Cleared together with blast_serial_. Taps raise the serial before passing it on, so the first
  // blast is 1 and a zero stamp belongs to no blast.
  std::memset(hit_stamp_, 0, sizeof hit_stamp_);
  for (auto& z : column_z_) z = 10;

  chr_count_ = 0;
  // Valid pairs are packed to the front: if only the second and fourth pairs name characters, they
  // become entries 0 and 1. touch_end_resolve() depends on this when it tests entry 0 alone.
  for (int pair = 0; pair < 4; ++pair) {
    const int8_t k = static_cast<int8_t>(stage_file_[kCharacters + 2 * pair]);
    if (!kind::is_character(k)) continue;
    chr_kinds_[chr_count_][0] = k;
    chr_kinds_[chr_count_][1] = static_cast<int8_t>(stage_file_[kCharacters + 2 * pair + 1]);
    ++chr_count_;
  }
  for (int k = chr_count_; k < 4; ++k) chr_kinds_[k][0] = chr_kinds_[k][1] = 0;
  for (int k = 0; k < 4; ++k) {
    chr_column_[k] = -1;
    chr_state_[k] = 0;
  }

  for (auto& column : obj_grid_)
    for (int y = 1; y <= 9; ++y) column[y] = nullptr;
  for (auto*& b : bubble_grid_) b = nullptr;

  int cum[5];
  int sum = 0;
  // Running sums as in refill_cum_, but from the separate weights for the opening board.
  for (int i = 0; i < 5; ++i) cum[i] = (sum += static_cast<int8_t>(stage_file_[kInitialWeights + i]));
  int8_t prev = 0;

  for (int y = 1; y <= 9; ++y) {
    for (int x = 0; x < kCols; ++x) {
      // Skipping the cell also skips its overlay, so no cell of a placed block gets a web, spider
      // or bubble.
      if (obj_grid_[x][y]) continue;  // the upper cells of a 2x2 block
      const int8_t code = static_cast<int8_t>(stage_file_[cell_offset(kCells, x, y)]);
      const int8_t cx = static_cast<int8_t>(x), cy = static_cast<int8_t>(y);
      GridObjSprite* o = nullptr;
      bool block = false;
      if (kind::is_jewel(code)) {
        o = createJewerlyObjSprite(cx, cy, code);
      } else if (kind::is_character(code)) {
        o = createChrMoleObjSprite(cx, cy, code);
      } else if (kind::is_dice(code)) {
        // A face the dice has no picture for shows (and counts) as the nearest one.
        const int8_t face = static_cast<int8_t>(
            std::clamp<int>(stage_file_[cell_offset(kParams, x, y)], kFirstDiceFace, kLastDiceFace));
        o = createEtcObjSprite(cx, cy, code, face, static_cast<int8_t>(dice_sprite_index(code, face)));
      } else if (code == kind::block2x2) {
        // A partner cell must carry the block code and still be empty, so two blocks side by side
        // cannot claim the same cell.
        auto partner = [&](int px, int py) {
          return stage_file_[cell_offset(kCells, px, py)] == kind::block2x2 && !obj_grid_[px][py];
        };
        // The scan meets the lower left cell first, which makes it the anchor. The limits 7 and 8
        // keep the other three cells on the board. If a partner is missing, no object is made for
        // this cell.
        if (x <= 7 && y <= 8 && partner(x + 1, y) && partner(x, y + 1) && partner(x + 1, y + 1)) {
          o = createEtcObjSprite(cx, cy, kind::block2x2, 8, kNewBlockSpriteIndex);
          block = o != nullptr;
        }
      } else if (code == kind::ice) {
        o = createEtcObjSprite(cx, cy, kind::ice, 1, kIceSpriteIndex);
        // Counted only when the sprite exists, since the tap code runs its ice steps only while
        // this count is above 0.
        if (o) ++ice_count_;
      } else if (code == kind::row_missile) {
        // The file has one code for both missile directions; r picks one at random and serves as
        // both the kind offset and the sprite index.
        const int r = std::rand() % 2;
        o = createEtcObjSprite(cx, cy, static_cast<int8_t>(kind::row_missile + r), 1, static_cast<int8_t>(r));
      } else if (code == kind::bomb) {
        o = createEtcObjSprite(cx, cy, kind::bomb, 1, static_cast<int8_t>(special_sprite_index(kind::bomb)));
      } else if (kind::is_marble(code)) {
        o = createEtcObjSprite(cx, cy, code, 1, static_cast<int8_t>(special_sprite_index(code)));
      } else if (static_cast<uint8_t>(code) == kCellNormal) {
        // Thins out runs of one colour without forbidding them. A match with the last drawn jewel,
        // or with the one below, is redrawn once on a coin toss, and the redraw may repeat the
        // colour. With no jewel below, a colour of weight 20 follows itself 12% of the time
        // instead of 20%.
        int8_t colour = draw_initial_colour(cum);
        if (colour == prev && std::rand() % 2 == 0) {
          colour = draw_initial_colour(cum);
        } else if (obj_grid_[x][y - 1] && obj_grid_[x][y - 1]->kind == colour && std::rand() % 2 == 0) {
          colour = draw_initial_colour(cum);
        }
        prev = colour;
        o = createJewerlyObjSprite(cx, cy, colour);
      }

      if (block) {
        o->aux_value = 8;
        o->set_position(block_center(x, y));
        place_object(o);
        continue;  // a block carries no overlay
      }
      // The object goes into the grid before its overlay, because place_overlay() looks it up
      // there to attach a web or spider.
      if (o) place_object(o);
      place_overlay(cx, cy, static_cast<int8_t>(stage_file_[cell_offset(kOverlays, x, y)]));
    }
  }

  // A listed character that got no column while the board was filled starts in state 2, the state
  // in which it may drop in.
  for (int k = 0; k < 4; ++k)
    if (chr_kinds_[k][0] >= 1 && chr_column_[k] == -1) chr_state_[k] = 2;

  layer_.hud().create_hud_marks();

  layer_.turn().draw_bonus_zone_order();

  playEffect("snd/26.ogg");
}

// A web or spider becomes a child of the object and moves with it, and overlay_kind makes
// is_tappable() refuse that object. A bubble belongs to the cell instead: it hangs on the layer,
// needs no object beneath it and leaves the object tappable. Other codes do nothing.
void Board::place_overlay(int8_t x, int8_t y, int8_t code) {
  if (code == kind::web || code == kind::spider) {
    GridObjSprite* o = obj_grid_[x][y];
    if (!o) return;  // nothing to attach the spider or web to
    GridObjSprite* cover = createEtcObjSprite(0, 0, code, 1, static_cast<int8_t>(overlay_sprite_index(code)));
    if (!cover) return;
    // Relative to the object the cover is attached to, not to the board, hence the fixed numbers.
    cover->set_position(38, 37);
    o->add_child(cover, 1);
    o->overlay_kind = code;
  } else if (code == kind::bubble) {
    GridObjSprite* bubble = createEtcObjSprite(x, y, kind::bubble, 1, kBubbleSpriteIndex);
    if (!bubble) return;
    bubble->set_position_y(cell_center(x, y).y - 1);
    layer_.add_child(bubble, zorder::bubble);
    // With rows 1..9 the index is unique: column 0, row 9 gives 9 and column 1, row 1 gives 10.
    bubble_grid_[9 * x + y] = bubble;
  }
}

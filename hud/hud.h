// The HUD of the game screen: it owns the pictures, counters, gauges and
// buttons around the board (and the board's frame and clip shape) and redraws
// them from the layer's counters; it calls its layer, to read the stage and to
// add its sprites as the layer's children, and asks the parts above it only
// through the HudAsks its layer gives it.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

class GameLayer;

// What the HUD asks of the parts above it while it builds its buttons; the
// composition (game/game_layer.cpp) answers by forwarding to the boosters and
// the automatic player.
class HudAsks {
 public:
  virtual ~HudAsks() = default;
  virtual const char* item_picture(int item) const = 0;  // the booster's icon on its button
  virtual bool is_item_locked(int item) const = 0;       // its button starts locked
  virtual void clear_auto_switch() = 0;                  // automatic play starts off under its new buttons
};

class Hud {
 public:
  template <int N>
  using Sprites = engine::Sprite* [N];
  using ItemButtons = engine::MenuItemSprite* [5];
  using ItemCountDigits = engine::Sprite* [5][2];
  using BoardClip = std::shared_ptr<std::vector<engine::Rect>>;

  Hud(GameLayer& layer, std::unique_ptr<HudAsks> asks) : layer_(layer), asks_(std::move(asks)) {}
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // ---- Built with the layer ----
  void build_hud();         // background, top bar, counters, boosters, automatic play
  void view_frame();        // the board frame from `layout`
  void create_hud_marks();  // mode marks made with the board: star marks, challenge and versus displays

  // ---- Redraws of single HUD elements, called whenever their counter changes ----
  void view_item_cnt(char item);   // booster count: two digits, or the plus sign at 0
  void view_move_cnt();            // stage mode only
  void view_goal_cnt();            // stage mode only
  void view_top_ui(bool visible);  // the stage-mode top HUD as one block
  void view_arcd_best_score();
  void view_arcd_cur_score();
  // Star mark `star` (0..2) of the stage gauge once its effect has ended: the reached picture takes its place.
  void view_gauge_star(int star);
  // Shows width x height of a bar picture from its left end, the bar's left edge kept at left_x.
  static void view_bar_region(engine::Sprite* bar, const char* frame_name, float left_x, float width, float height);
  // Corner (i, j) of the frame lattice: bit 1 upper-left, 2 upper-right, 4 lower-left, 8 lower-right 'S' cell.
  uint8_t frame_corner_value(int i, int j) const;
  static const char* goal_icon_frame(int8_t goal_type);  // null: the goal has no icon
  static std::string flag_picture(const char* country);  // full path of the country's flag, or of "no flag"
  // The frame's shape, one rectangle per run of normal cells in a row, rebuilt
  // with the frame; every board object is drawn inside it only.
  void build_board_clip();
  std::string goal_wording_text() const;  // empty for a goal that needs no words
  void view_goal_wording();
  // The score's displays: the points floating up from a cell, the stage gauge
  // and the challenge time gauge from the layer's `score` and `target_score`.
  void view_score_digits(int8_t x, int8_t y, int16_t points);
  void view_score_gauge(bool reached_top);
  void view_arcd_gauge(bool update_blink);

  // ---- Restarts and leaving ----
  // The frame of the old board goes (and the stage's goal icon) before a new stage is laid out.
  void remove_frame();
  // The goal icon of the new stage at z-order z; the gauge's ticks where its stars now stand.
  void make_goal_icon(int z);
  void place_gauge_ticks();
  void forget_frame_sprites();  // the scene goes: the frame's pieces leave with it
  // The pictures the popups' build makes for the HUD's dimming and the clear.
  void set_dim_layer(engine::Sprite* sprite) { dim_layer_ = sprite; }
  void set_clear_banner(engine::Sprite* sprite) { clear_banner_ = sprite; }
  void set_clear_title(engine::Sprite* sprite) { clear_title_ = sprite; }
  void set_gauge_blink(uint8_t blink) { gauge_blink_ = blink; }

  // ---- What the HUD shows ----
  engine::Menu* hud_menu() const { return hud_menu_; }  // pause, five boosters, automatic play on and off
  const ItemButtons& item_buttons() const { return item_buttons_; }
  const ItemCountDigits& item_count_digits() const { return item_count_digits_; }  // tens and ones, or plus and null
  const Sprites<3>& move_digits() const { return move_digits_; }                   // hundreds, tens, ones
  const Sprites<3>& goal_digits() const { return goal_digits_; }                   // hundreds, tens, ones
  engine::Sprite* goal_icon() const { return goal_icon_; }
  const BoardClip& board_clip() const { return board_clip_; }
  engine::Label* goal_wording() const { return goal_wording_; }  // what a goal of specials counts, under its counter
  engine::Sprite* gauge_fill() const { return gauge_fill_; }     // stage score, challenge time, own versus score
  engine::Sprite* gauge_fill_opp() const { return gauge_fill_opp_; }  // opponent's versus score
  const Sprites<3>& gauge_stars() const { return gauge_stars_; }
  engine::Sprite* gauge_tick1() const { return gauge_tick1_; }
  engine::Sprite* gauge_tick2() const { return gauge_tick2_; }
  engine::Sprite* top_bar() const { return top_bar_; }
  engine::Sprite* top_character() const { return top_character_; }
  engine::Sprite* goal_panel() const { return goal_panel_; }
  engine::Sprite* moves_panel() const { return moves_panel_; }
  engine::Sprite* gauge_back() const { return gauge_back_; }
  const Sprites<8>& arcd_cur_digits() const { return arcd_cur_digits_; }
  const Sprites<8>& arcd_best_digits() const { return arcd_best_digits_; }
  engine::MenuItemSprite* auto_on_btn() const { return auto_on_btn_; }    // shown while automatic play is on
  engine::MenuItemSprite* auto_off_btn() const { return auto_off_btn_; }  // shown while it is off
  const std::list<engine::Sprite*>& frame_sprites() const { return frame_sprites_; }  // masks and borders
  engine::Sprite* dim_layer() const { return dim_layer_; }
  engine::Sprite* clear_banner() const { return clear_banner_; }
  engine::Sprite* clear_title() const { return clear_title_; }
  uint8_t gauge_blink() const { return gauge_blink_; }  // the challenge or opponent's gauge is blinking

 private:
  GameLayer& layer_;
  std::unique_ptr<HudAsks> asks_;
  engine::Menu* hud_menu_ = nullptr;
  engine::MenuItemSprite* item_buttons_[5] = {};
  engine::Sprite* item_count_digits_[5][2] = {};
  engine::Sprite* move_digits_[3] = {};
  engine::Sprite* goal_digits_[3] = {};
  engine::Sprite* goal_icon_ = nullptr;
  BoardClip board_clip_ = std::make_shared<std::vector<engine::Rect>>();
  engine::Label* goal_wording_ = nullptr;
  engine::Sprite* gauge_fill_ = nullptr;
  engine::Sprite* gauge_fill_opp_ = nullptr;
  engine::Sprite* gauge_stars_[3] = {};
  engine::Sprite* gauge_tick1_ = nullptr;
  engine::Sprite* gauge_tick2_ = nullptr;
  engine::Sprite* top_bar_ = nullptr;
  engine::Sprite* top_character_ = nullptr;
  engine::Sprite* goal_panel_ = nullptr;
  engine::Sprite* moves_panel_ = nullptr;
  engine::Sprite* gauge_back_ = nullptr;
  engine::Sprite* arcd_cur_digits_[8] = {};
  engine::Sprite* arcd_best_digits_[8] = {};
  engine::MenuItemSprite* auto_on_btn_ = nullptr;
  engine::MenuItemSprite* auto_off_btn_ = nullptr;
  std::list<engine::Sprite*> frame_sprites_;
  engine::Sprite* dim_layer_ = nullptr;
  engine::Sprite* clear_banner_ = nullptr;
  engine::Sprite* clear_title_ = nullptr;
  uint8_t gauge_blink_ = 0;
};

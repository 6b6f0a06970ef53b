// The boosters: the armed booster, its highlight and explanation over the HUD, the hammer, the two missiles, the
// syringe with its colour menu and the magic wand. It owns that state; it calls the layer's board, effects and HUD
// redraws, and the hint through the layer's accessor; the input rule, the purchase popup, the tutorial and the
// automatic player's switch it reaches through the layer's screen events (board/screen_events.h).
#pragma once

#include <cstdint>

#include "board/grid_obj_sprite.h"
#include "engine/math.h"
#include "engine/ref.h"

class GameLayer;
namespace engine {
class Animation;
class Label;
class Menu;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class Boosters {
 public:
  explicit Boosters(GameLayer& layer);

  // A booster button arms its booster; the next tap on the board applies it without spending a move.
  void item_start_proc(int8_t item);
  void item_apply_proc(int8_t x, int8_t y);  // the armed booster on the tapped cell
  void item_end_proc();
  static bool item_allows(int8_t item, const GridObjSprite* piece);  // whether the booster may act on the piece
  void view_item_highlight(int8_t item);
  void view_item_explain(int8_t item);
  // Opens the purchase popup of a booster with no stock; it does nothing until that popup exists.
  void view_item_buy_popup(int8_t item);
  bool item_menu_touched(int tag);  // booster buttons (tags 1..5) and the syringe's colours (6..11)
  bool item_busy() const { return item_acting_ != 0 || drill_active_ != 0; }
  bool booster_armed() const { return static_cast<uint8_t>(active_item_) != 0xFF; }
  void make_hammer(int8_t x, int8_t y);
  void cb_item_hammer_done();
  void make_drill(int8_t x, int8_t y, int8_t kind);
  void drill_flight_proc(float dt);
  void drill_end_proc();
  // The booster missile flying up column x.
  bool drill_in_column(int8_t x) const;
  void view_syringe_popup();
  void make_syringe(int8_t colour);
  void cb_item_syringe_done_1(engine::Node* node);
  void cb_item_syringe_done_2(engine::Node* node);
  void close_syringe_popup();
  void make_magicwind(int8_t x, int8_t y, int8_t colour);
  void magicwind_lighting_proc(engine::Animation* frames, int8_t ox, int8_t oy, int8_t tx, int8_t ty);
  engine::Sprite* make_magicwind_lighting_line(engine::Vec2 from, engine::Vec2 to);
  void cb_magicwind_target_light_done(engine::Node* node);
  void cb_magicwind_org_light_done(engine::Node* node);

  static bool is_item_locked(int item);       // from the progress and, in versus mode, the stock
  static int item_unlock_stage(int item);     // the stage number (from 1) whose clear opens it
  static const char* item_picture(int item);  // the booster's icon on its button
  // A press on a locked booster's button (disabled, so its menu ignores it)
  // is answered with where it opens; false when the button is not locked by
  // the progress or the board does not wait for a tap.
  bool answer_locked_booster(int item);
  void build_locked_booster_listener();

  // A new board: nothing of the last one's boosters flies or acts.
  void reset_board();
  // The armed booster set as it is, without its HUD (a restart's -1, or a test's choice).
  void set_active_item(int8_t item) { active_item_ = item; }
  void set_syringe_popup(engine::Node* holder) { syringe_popup_ = holder; }

  int8_t active_item() const { return active_item_; }  // armed for the next tap; -1 (0xFF) none
  uint8_t drill_active() const { return drill_active_; }
  uint8_t item_acting() const { return item_acting_; }
  GridObjSprite* drill_head() const { return drill_head_.get(); }
  int32_t drill_serial() const { return drill_serial_; }
  int8_t drill_line() const { return drill_line_; }
  engine::Sprite* item_highlight() const { return item_highlight_; }
  engine::Scale9Sprite* item_explain() const { return item_explain_; }
  engine::Label* item_explain_label() const { return item_explain_label_; }
  engine::Menu* syringe_menu() const { return syringe_menu_; }
  engine::Node* syringe_popup() const { return syringe_popup_; }
  int pressed_locked_booster() const { return pressed_locked_booster_; }

 private:
  void end_at_origin(int8_t x, int8_t y);  // the wand's tapped jewel goes last, then the board settles

  GameLayer& layer_;
  // Kept alive by handle: a head taken off the layer by another path ends the flight.
  engine::RefPtr<GridObjSprite> drill_head_;
  engine::RefPtr<engine::Sprite> drill_trail_;
  int32_t drill_serial_ = 0;
  int drill_frames_ = 0;
  uint8_t drill_active_ = 0;                      // a booster missile flies
  int8_t drill_line_ = 0;                         // the row (blue) or column (red) it sweeps
  uint8_t item_acting_ = 0;                       // the hammer, syringe or wand is at work
  engine::Sprite* item_highlight_ = nullptr;      // over the armed booster's button
  engine::Scale9Sprite* item_explain_ = nullptr;  // what the armed booster does
  engine::Label* item_explain_label_ = nullptr;
  engine::Menu* syringe_menu_ = nullptr;  // the colours, tag 10
  engine::Sprite* syringe_sprite_ = nullptr;
  int8_t syringe_colour_ = 0;
  engine::Node* syringe_popup_ = nullptr;  // holds the syringe's colour menu over the booster bar
  int8_t active_item_ = -1;                // booster armed for the next tap; -1 (0xFF) none
  int pressed_locked_booster_ = -1;
};

// The prize wheel of six sectors that both scenes show: the menu's free spin
// (popup 3) and treasure spin (popup 4), and the game screen's treasure spin
// before the result (popup 4). The prize is drawn and credited when GO is
// pressed; the turning wheel only shows it.
//
// One LuckySpin per screen. The screen owns it (a member) and keeps the
// parts that differ between screens:
//
//   spin = std::make_unique<LuckySpin>(layer, kGameSpinTags, centre, [this](engine::Ref* s) { on_button(s); });
//     builds the popup hidden on `layer` (depth 2001, 50 below `centre`); its
//     buttons call the screen's own button callback with the item as sender.
//   spin->open(4)        the popup in its start state; sets ex_cPopup. The
//                        screen shows its dim, disables its controls and, on
//                        the game screen, consumes the chest itself.
//   spin->press(tag)     in the screen's button dispatch: GO, skip, GET or
//                        close; false when the tag is not one of the wheel's.
//   spin->wheel_step()   every frame (does nothing unless the wheel turns).
//   spin->lights_step()  every frame while the popup is open.
//   spin->key_back()     the back key while the popup is open.
//   spin->on_done        GET, close or back ended the popup: the argument is
//                        true when the prize was collected (GET, or back once
//                        GET shows), false when closed before GO. The screen
//                        then calls close() (menu) or removes the popup and
//                        goes on to its result (game screen).
//   spin->on_credited    GO has drawn the prize and credited it; the menu's
//                        free spin starts its cooldown here, so leaving the
//                        popup in any way after GO never keeps it free.
//   spin->on_revealed    the prize picture has grown and GET shows; the game
//                        screen redraws the count of a booster prize.
//   spin->close()        hides the popup and drops the prize picture.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math.h"
#include "engine/menu.h"
#include "state/codes.h"

namespace engine {
class Node;
class Sprite;
class Scale9Sprite;
}  // namespace engine

// The tags of the wheel's four buttons on one screen.
struct SpinTags {
  int go, skip, get, close;
};
constexpr SpinTags kMenuSpinTags{menu_tag::spin_go, menu_tag::spin_skip, menu_tag::spin_collect, menu_tag::close};
constexpr SpinTags kGameSpinTags{game_tag::spin_go, game_tag::spin_skip, game_tag::spin_collect, game_tag::close};

// Prize types; type t stands under the needle when the wheel is turned 60 t degrees.
constexpr uint8_t kSpinRedMissile = 0;
constexpr uint8_t kSpinGold100 = 1;
constexpr uint8_t kSpinBlueMissile = 2;
constexpr uint8_t kSpinSyringe = 3;
constexpr uint8_t kSpinHammer = 4;
constexpr uint8_t kSpinGold10 = 5;
constexpr uint8_t kSpinNoPrize = 255;  // nothing drawn yet
constexpr int kSpinPrizeTag = menu_tag::spin_prize;
static_assert(game_tag::spin_prize == kSpinPrizeTag, "both screens find the prize picture by one tag");

// The prize of a draw r = rand() % 100.
uint8_t spin_prize_for_draw(int r);
// The booster a prize adds to (index into ex_nItem), -1 for gold.
int spin_prize_item(uint8_t prize);
// Adds the prize to the gold or the booster stock (a stock above 32764 is
// left as it is) and writes the item file with sending.
void credit_spin_prize(uint8_t prize);

class LuckySpin {
 public:
  LuckySpin(engine::Node* parent, SpinTags tags, engine::Vec2 screen_centre, engine::MenuItem::Callback on_button);
  LuckySpin(const LuckySpin&) = delete;
  LuckySpin& operator=(const LuckySpin&) = delete;

  void open(int8_t popup_id);  // view_spin_popup
  bool press(int tag);
  void wheel_step();
  void lights_step();
  void key_back();
  void close();
  // Stops the wheel on the prize and reveals it.
  void spin_result_start_proc();

  std::function<void(bool collected)> on_done;
  std::function<void()> on_credited;
  std::function<void(uint8_t prize)> on_revealed;

  bool is_open() const;
  bool is_spinning() const { return spinning; }
  bool back_blocked() const { return back_blocked_; }
  engine::Node* popup() const;
  engine::Menu* menu() const { return menu_; }

  // Spin state, one set per screen.
  int16_t spin_angle = 0;
  uint8_t spin_turns = 0;
  uint8_t spinning = 0;
  uint8_t spin_prize = kSpinNoPrize;
  int16_t spin_target = 0;
  uint8_t light_counter = 0;

 private:
  void press_go();
  void listen_for_wheel_taps();
  void cb_spin_result_mid_done();
  void cb_spin_result_end_done();
  engine::Sprite* make_prize_picture(uint8_t prize) const;
  void add_prize_plate(engine::Sprite* prize_picture, uint8_t prize) const;

  SpinTags tags_;
  engine::Scale9Sprite* popup_ = nullptr;
  engine::Sprite* lights_[2] = {};  // "spin1.webp", "spin2.webp"
  engine::Sprite* wheel_ = nullptr;
  engine::Sprite* glow_ = nullptr;
  engine::Menu* menu_ = nullptr;
  engine::MenuItemSprite* go_ = nullptr;
  engine::MenuItemSprite* skip_ = nullptr;
  engine::MenuItemSprite* get_ = nullptr;
  engine::MenuItemSprite* close_ = nullptr;
  bool back_blocked_ = false;
};

// The world map: the scene between games. A vertical scroll view holds the
// zig-zag path of the 5000 stages, of which a window of 50 exists as nodes
// at any time; around it sit the menu buttons, the gold and star displays,
// the free-spin button and two side slides. Popups, timers and the lucky
// spin are shown over the map. The code is split by concern over the files
// of menu/ (building, the map window, slides, popups and the frame step).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "consent/menu_consent_popups.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

class LuckySpin;
class MenuShopPopup;
class MenuExitPopup;
class RewardPopup;
class ChallengePopup;
class PackagePopup;
class SignInPopup;

constexpr int kMapWindow = 50;  // stage nodes held at once
constexpr float kMapWidth = 720, kMapViewHeight = 880, kMapHeight = 160220;
constexpr float kMapRowHeight = 160;
constexpr float kMapBottom = 146;  // the view's lower edge above the visible origin
constexpr float kSlideTravel = 489;
constexpr float kSlideTop = 1126;             // touches above it are outside the slides
constexpr int64_t kFreeSpinCooldown = 21600;  // seconds between two free spins
// The spin button's label: its size, and the room of the button's ribbon.
constexpr float kSpinLabelSize = 22;
constexpr float kSpinLabelWidth = 110;
constexpr float kSpinLabelHeight = 28;
constexpr int64_t kTreasureLifetime = 43200;  // seconds a chest waits on the map
constexpr int kTreasureStars = 15;            // stars that fill a chest
constexpr int kTreasureAhead = 15;            // stages between the current one and a new chest

// Where stage index i sits in the map's content.
float stage_map_x(int index);
float stage_map_y(int index);
// The picture of a stage node by progress code; "stage_clear%d.webp" with the stars.
const char* stage_node_picture(int8_t code);
// The first stage of the window for the first locked index f (kStageCount when none is locked).
int16_t map_window_first(int first_locked);
// The content position that shows the current stage a.
float map_home_scroll_y(int current);

class MenuLayer : public engine::Layer {
 public:
  static MenuLayer* create();
  MenuLayer();
  ~MenuLayer() override;
  bool init() override;
  void update(float dt) override;

  // Stops input, the frame step and the music and unloads the menu's sheets
  // before the scene is replaced.
  void pre_replaceScene();

  // ---- Building ----
  void build_background();
  void build_buttons();
  void build_spin_button();
  void build_popups();
  void build_listeners();
  void view_gold_num();
  void view_star_num(int stars);
  void view_spin_label();
  void start_pulse(engine::Node* node);
  void stop_pulse(engine::Node* node);

  // ---- The stage map ----
  void build_map();
  // Rebuilds the 50 nodes around the current progress; the star total.
  int build_map_window();
  void set_home_position();
  void set_scroll_init();
  void insert_slot_num(engine::Node* node, int number, bool locked);
  void insert_slot_arr(int name_to_remove, int stage, bool locked, float y);
  // The node of stage `index` of the right kind in slot index % 50 (kept when its kind is unchanged).
  void build_slot(int index);
  void shift_window_up();
  void shift_window_down();
  void map_window_proc();
  void cb_button_event(engine::Ref* sender);
  float scroll_y() const;

  // ---- Treasure chest ----
  void treasure_examine();  // at building: place a chest from the stars, or let an old one expire
  void create_treasure_button(bool visible);
  void place_treasure_on(int index);
  void treasure_expire();
  void treasure_timer_proc();
  void cb_treasure_touched();

  // ---- Free spin ----
  void free_spin_timer_proc();
  void view_spin_popup(int8_t popup_id);
  void cb_spin_done(bool collected);
  void cb_spin_credited();

  // ---- Buttons, popups, keys ----
  void cb_mainmenu_touched(engine::Ref* sender);
  void dispatch_tag(int tag);
  void checkPopupProcess();
  void close_popup();
  void open_popup_controls();  // dim shown, controls disabled, spin blocked
  void set_controls(bool on);
  void view_reward_popup();
  void view_shop_popup_gold();
  void view_exit_popup();
  void exit_game();
  void cb_ExitTimer(float dt);
  void start_challenge();
  void open_more_games();
  void start_game_scene();
  void host_message_proc();
  void on_key_back();

  // ---- Consent (menu/menu_consent.cpp) ----
  // The settings popup (agree, disagree, learn more) and the notice asking to
  // withdraw (yes, no, learn more); built only where consent applies.
  void makeGdprPopup();
  void open_consent_popup();
  void cb_gdprAgreePopupBtn_Touched(int tag);
  void cb_gdprNoticePopupBtn_Touched(int tag);
  void close_consent_popup();  // consent unchanged; the menu as the popup found it
  // The menu's controls under the consent popup (it opens from the options slide), given back as they were.
  struct ControlsState {
    bool menus[6] = {true, true, true, true, true, true};  // map, main, service, option, service items, option items
    bool touch = true, map_touch = true, dim = false;
    int dim_z = 0;
  };
  ControlsState controls_state() const;
  void restore_controls(const ControlsState& state);
  ControlsState under_consent;
  MenuConsentPopups consent_popups;
  uint8_t gdpr_busy = 0;  // the withdrawal is confirmed: the game is closing

  // ---- Slides ----
  void build_slides();
  void view_sign_items();
  void view_sound_items();
  void multi_slide_open();
  void multi_slide_close_proc();
  void opt_slide_open();
  void opt_slide_close_proc();
  void cb_multi_slidemove_done(bool opened);
  void cb_opt_slidemove_done(bool opened);
  bool service_slide_out() const;
  void restore_slide_controls();  // the controls of a slide that is out: its own items, nothing under it
  bool option_slide_in() const;
  bool on_touch_began(engine::Touch* touch);
  void on_touch_moved(engine::Touch* touch);

  // ---- State ----
  float ox = 0, oy = 0, w = 720, h = 1280;
  int16_t slot_first = 0, slot_last = kMapWindow - 1;
  int16_t current_stage = 0;  // the last stage walked to from index 0 (the one holding 4)
  // The new player's finger over the current stage, until a stage has been started once.
  engine::Sprite* stage_pointer = nullptr;
  void view_stage_pointer();
  void note_stage_started();
  float home_scroll_y = 0;
  float last_scroll_y = 0;
  uint8_t idle_frames = 0;
  bool map_moved = false;
  bool free_spin_ready = false;
  bool package_offer = false;
  bool service_slide_busy = false, option_slide_busy = false;
  float touch_start_x = 0;
  bool exiting = false;             // the player confirmed the exit
  bool leaving = false;             // pre_replaceScene ran: another scene takes over
  int64_t spin_label_seconds = -1;  // the remaining time the label shows
  std::unique_ptr<LuckySpin> spin;

  struct StageSlot {
    engine::Node* node = nullptr;
    int8_t kind = -1;  // progress code the node was made for
    int16_t index = -1;
  };
  StageSlot slots[kMapWindow];

  // ---- Nodes ----
  engine::ScrollView* map_view = nullptr;
  engine::Menu* map_menu = nullptr;  // stage buttons and the chest, inside the map
  engine::MenuItemSprite* treasure_button = nullptr;
  engine::Label* treasure_label = nullptr;
  engine::Menu* main_menu = nullptr;
  engine::Menu* service_menu = nullptr;  // the game-service button, lifted above the dim while its slide is out
  engine::Menu* option_menu = nullptr;   // the options button, likewise
  engine::MenuItemSprite* spin_button = nullptr;
  engine::MenuItemSprite* map_check = nullptr;
  engine::Label* spin_label = nullptr;
  engine::Sprite* gold_digits[5] = {};
  engine::Sprite* star_digits[6] = {};
  engine::Sprite* dim = nullptr;
  engine::Sprite* service_slide = nullptr;
  engine::Sprite* option_slide = nullptr;
  engine::Menu* service_items = nullptr;
  engine::Menu* option_items = nullptr;
  engine::MenuItemSprite* sign_in_item = nullptr;
  engine::MenuItemSprite* sign_out_item = nullptr;
  engine::MenuItemSprite* sound_on_item = nullptr;   // "slide_soundon.webp": shown while the sound is on
  engine::MenuItemSprite* sound_off_item = nullptr;  // "slide_soundoff.webp"
  engine::EventListenerTouchOneByOne* touch_listener = nullptr;
  engine::EventListenerKeyboard* key_listener = nullptr;
  // Removes the layer's listeners and forgets them, and stops the slides where they are: a slide still moving
  // never completes on a layer that is going away (its completion would switch a freed listener).
  void drop_listeners();
  std::unique_ptr<MenuShopPopup> shop_popup;
  std::unique_ptr<MenuExitPopup> exit_popup;
  std::unique_ptr<RewardPopup> reward_popup;
  std::unique_ptr<ChallengePopup> challenge_popup;
  std::unique_ptr<PackagePopup> package_popup;
  std::unique_ptr<SignInPopup> signin_popup;
};

// "%.2d:%.2d:%.2d" of a number of seconds (hours, minutes, seconds).
std::string countdown_text(int64_t seconds);
// A saved spin or chest time later than `now` (a clock set back, a damaged file) restarts its wait from now, so
// no wait is ever longer than its full length; true when a time changed (and the time file was written).
bool restart_future_times(int64_t now);

engine::Scene* create_menu_scene();

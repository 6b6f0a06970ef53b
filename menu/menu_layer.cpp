// Building the menu scene, in the order the map needs: sheets and the package
// choice, background, map, chest, window and home position, the frame and its
// buttons, the popups and slides, then the popup check and the frame step.
#include "menu/menu_layer.h"

#include <cstdlib>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "hud/digits.h"
#include "hud/hud_layout.h"
#include "menu/popups/challenge_popup.h"
#include "menu/popups/exit_popup.h"
#include "menu/popups/package_popup.h"
#include "menu/popups/reward_popup.h"
#include "menu/popups/shop_popup.h"
#include "menu/popups/signin_popup.h"
#include "screens/lucky_spin.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"
#include "state/sound.h"
#include "state/sound_files.h"
#include "state/text_fonts.h"

namespace {

// The gold and star counters' figures ("num_coin", 20 px boxes) stand as close as a font's.
constexpr float kCounterPitch = 16;

constexpr const char* kMainMenuSheet = "gfx/mainmenu.plist";
constexpr const char* kMainPopupSheet = "gfx/mainpopup.plist";
constexpr const char* kPackageSheet = "gfx/package.plist";
// Lets the pulse be found and stopped without touching the node's other actions.
constexpr int kPulseTag = 7001;
constexpr int kPackageFromStage = 30;

}  // namespace

MenuLayer* MenuLayer::create() {
  auto* layer = new MenuLayer();
  return engine::finish_create(layer, layer->init());
}

MenuLayer::MenuLayer() = default;

MenuLayer::~MenuLayer() {
  // The node tree goes with the layer; the popups made on demand must not
  // remove their nodes from it now.
  if (package_popup) package_popup->forget_node();
  if (signin_popup) signin_popup->forget_node();
}

// Builds the whole menu in one pass. The visible rectangle is read first, because the build steps
// place their nodes by ox, oy, w and h. Fails only when the base layer does.
bool MenuLayer::init() {
  if (!Layer::init()) return false;
  auto& director = engine::Director::instance();
  ox = director.visible_origin().x;
  oy = director.visible_origin().y;
  w = director.visible_size().width;
  h = director.visible_size().height;

  doBannerAdOff();
  auto& frames = engine::SpriteFrameCache::instance();
  frames.add_sprite_frames_with_file(kMainMenuSheet);
  frames.add_sprite_frames_with_file(kMainPopupSheet);
  package_offer = false;
  // Each package has its own bit in ex_cInfo[4]: 0x11 means both are bought and ends the offers,
  // while 0x01 alone still allows one.
  const bool both_bought = (ex_cInfo[4] & 0x01) && (ex_cInfo[4] & 0x10);
  if (ex_nProbIdx >= kPackageFromStage && !both_bought) {
    std::srand(static_cast<unsigned>(engine::clock::wall_seconds()));
    // Remainders 0 to 29 out of 100 pass, so about three visits in ten get an offer.
    if (std::rand() % 100 < 30) {
      // Also records that the package sheet was loaded, which is how the exit and the scene change
      // know to free it.
      package_offer = true;
      frames.add_sprite_frames_with_file(kPackageSheet);
    }
  }
  ex_cPlaytype = play_type::stage;
  // Every popup of the menu starts hidden, whatever the screen before left in ex_cPopup.
  ex_cPopup = menu_popup_id::none;
  // Done before the map is built, so that an index at or past kStageCount falls back to the last
  // stage.
  if (ex_nProbIdx >= kStageCount) ex_nProbIdx = kStageCount - 1;
  // A player already signed in has no need of the question, so it is marked as settled before
  // checkPopupProcess looks at it.
  if (ex_cLogin == 1 && ex_cInfo[3] != 100) {
    ex_cInfo[3] = 100;
    infoWrite();
  }

  build_background();
  build_map();
  treasure_examine();
  if (ex_nTreasureIdx != 0) create_treasure_button(false);
  // The map's window yields the star total, which is kept until the counter can be drawn after the
  // frame and buttons.
  const int stars = build_map_window();
  set_home_position();
  view_stage_pointer();
  build_buttons();
  view_star_num(stars);
  view_gold_num();
  build_spin_button();
  build_popups();
  build_slides();
  makeGdprPopup();
  build_listeners();

  // Controls stay shut until everything is built; checkPopupProcess then opens them, or puts an
  // offer on top.
  set_controls(false);
  checkPopupProcess();
  schedule_update();
  playBackgroundMusic(kMenuMusic);
  return true;
}

void MenuLayer::build_background() {
  add_hud_sprite(this, "menu_bg.webp", {ox + w / 2, oy + h / 2}, 0);
  // Languages 0 and 2 have a title picture of their own, and all others share the common one.
  const char* title = ex_cLanguage == 0   ? "menu_title_k.webp"
                      : ex_cLanguage == 2 ? "menu_title_j.webp"
                                          : "menu_title.webp";
  add_hud_sprite(this, title, {ox + w / 2, oy + h - 77}, menu_zorder::frame);
}

// Makes the fixed frame and its buttons. Options and game service get menus of their own, apart
// from main_menu, so that an open slide can keep its button working while the rest is shut.
void MenuLayer::build_buttons() {
  add_hud_sprite(this, "menu_common.webp", {ox + w / 2, oy + h - 250}, menu_zorder::frame);
  add_hud_sprite(this, "menu_mode.webp", {ox + w / 2, oy + 67.5f}, menu_zorder::frame);
  auto callback = [this](engine::Ref* sender) { cb_mainmenu_touched(sender); };
  auto button = [&](const char* frame, int tag, engine::Vec2 at) {
    // The empty region has no size, which makes make_hud_button use the whole frame.
    engine::MenuItemSprite* item = make_hud_button(frame, {}, tag, callback);
    if (item) item->set_position(at);
    return item;
  };
  map_check = button("map_check.webp", menu_tag::current_stage, {ox + w / 2, oy + h - 300});
  if (map_check) map_check->set_visible(false);
  // Two buttons carry the shop tag, so a touch on the coin opens the shop as well. map_check sits
  // in this menu but is hidden at the start.
  main_menu = engine::Menu::create_with_items({
      button("button_shop.webp", menu_tag::shop, {ox + 99, oy + 67.5f}),
      button("button_challenge.webp", menu_tag::challenge, {ox + w - 99, oy + 67.5f}),
      button("ui_coin.webp", menu_tag::shop, {ox + 133, oy + h - 310}),
      button("menu_share.webp", menu_tag::share, {ox + w / 2 + 150, oy + h - 204}),
      button("menu_more.webp", menu_tag::more_games, {ox + w / 2 + 230, oy + h - 204}),
      map_check,
  });
  add_child(main_menu, menu_zorder::buttons);
  service_menu =
      engine::Menu::create_with_items({button("menu_google.webp", menu_tag::game_service, {ox + 50, oy + h - 204})});
  add_child(service_menu, menu_zorder::buttons);
  option_menu = engine::Menu::create_with_items(
      {button("menu_option.webp", menu_tag::options, {ox + w / 2 + 310, oy + h - 204})});
  add_child(option_menu, menu_zorder::buttons);
  add_hud_sprite(this, "ui_star.webp", {ox + w - 133, oy + h - 310}, menu_zorder::buttons);
}

// Redraws the gold counter from nothing, so it can be called after any change. There are five
// digit slots, hence the cap: 120000 shows as 99999, while ex_nGold itself is unchanged.
void MenuLayer::view_gold_num() {
  remove_digit_sprites(gold_digits, 5);
  // Right-aligned: the last digit stays where it always stands.
  const DigitRow row = digit_row(std::min<int32_t>(ex_nGold, 99999), kCounterPitch);
  // The row starts its own span to the left of a fixed point at ox + 178: a span of 64 starts it
  // at ox + 114.
  add_grouped_digits(this, gold_digits, 5, "num_coin%d.webp", row, kCounterPitch,
                     {ox + 102 + 95 - 19 - row.span, oy + h - 305}, menu_zorder::digits);
}

void MenuLayer::view_star_num(int stars) {
  remove_digit_sprites(star_digits, 6);
  const DigitRow row = digit_row(stars, kCounterPitch);
  // Right-aligned like the gold, with its fixed point 44 in from the right edge.
  add_grouped_digits(this, star_digits, 6, "num_coin%d.webp", row, kCounterPitch,
                     {ox + w - 25 - 19 - row.span, oy + h - 305}, menu_zorder::digits);
}

// Adds the free spin button, its label and its cooldown state. Has to follow build_buttons,
// because the button goes into main_menu and is opened and shut along with it.
void MenuLayer::build_spin_button() {
  spin_button = make_hud_button("ui_spin.webp", {}, menu_tag::free_spin,
                                [this](engine::Ref* sender) { cb_mainmenu_touched(sender); });
  if (!spin_button) return;
  spin_button->set_position(ox + 70, oy + h / 2 + 220);
  main_menu->add_child(spin_button);
  spin_label = create_text_label("", kSpinLabelSize);
  if (spin_label) {
    spin_label->set_anchor_point({0.5f, 0.5f});
    // Measured within the button, so the label moves and pulses with it.
    spin_label->set_position(61.5f, 14);
    spin_label->enable_outline({60, 20, 80, 255}, 2);
    spin_button->add_child(spin_label, 5);
  }
  // A free spin that has waited its six hours is available again.
  const int64_t now = engine::clock::wall_seconds();
  restart_future_times(now);
  if (ex_lSpinTime >= 1 && engine::clock::seconds_between(ex_lSpinTime, now) >= kFreeSpinCooldown) {
    ex_lSpinTime = 0;
    timeWrite();
  }
  // The pulse and the label both depend on ex_lSpinTime, so they come after the check that may
  // have just cleared it.
  if (ex_lSpinTime == 0) start_pulse(spin_button);
  view_spin_label();
  if (ex_lSpinTime != 0) free_spin_ready = false;
}

// Swells a node to 1.05 and back every 0.8 seconds until stop_pulse. The tag check makes a second
// call harmless; without it two pulses would work on the scale at once.
void MenuLayer::start_pulse(engine::Node* node) {
  if (!node || node->get_action_by_tag(kPulseTag)) return;
  auto* pulse = engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(0.4f, 1.05f), engine::ScaleTo::create(0.4f, 1)}));
  pulse->set_tag(kPulseTag);
  node->run_action(pulse);
}

void MenuLayer::stop_pulse(engine::Node* node) {
  if (!node) return;
  node->stop_action_by_tag(kPulseTag);
  // A pulse can be stopped at any size, so the scale is set back to 1.
  node->set_scale(1);
}

// Makes the dim picture and the popups that last as long as the menu. The package and sign-in
// popups are left to checkPopupProcess, which makes them only when they are due.
void MenuLayer::build_popups() {
  dim = add_hud_sprite(this, "pop_back.webp", {ox + w / 2, oy + h / 2}, zorder::dim);
  if (dim) {
    // 204 of 255 is 80 percent, so the menu still shows faintly through.
    dim->set_opacity(204);
    // The dim picture is square; it is stretched over the whole screen.
    dim->set_scale(22.5f, 40);
    dim->set_visible(false);
  }
  auto callback = [this](engine::Ref* sender) { cb_mainmenu_touched(sender); };
  const engine::Vec2 centre{ox + w / 2, oy + h / 2};
  shop_popup = std::make_unique<MenuShopPopup>(this, centre, callback);
  exit_popup = std::make_unique<MenuExitPopup>(this, engine::Vec2{ox + w / 2, oy + 312}, callback);
  spin = std::make_unique<LuckySpin>(this, kMenuSpinTags, centre, callback);
  // The wheel reports back in two steps: the credited prize starts the cooldown, and the end of
  // the spin closes the popup.
  spin->on_done = [this](bool collected) { cb_spin_done(collected); };
  spin->on_credited = [this] { cb_spin_credited(); };
  reward_popup = std::make_unique<RewardPopup>(this, centre, callback);
  challenge_popup = std::make_unique<ChallengePopup>(this, centre, callback);
}

void MenuLayer::build_listeners() {
  auto& events = engine::Director::instance().event_dispatcher();
  touch_listener = engine::EventListenerTouchOneByOne::create();
  // A touch that on_touch_began accepts goes no further to listeners behind this one.
  touch_listener->set_swallow_touches(true);
  touch_listener->on_touch_began = [this](engine::Touch* touch, engine::Event*) { return on_touch_began(touch); };
  touch_listener->on_touch_moved = [this](engine::Touch* touch, engine::Event*) { on_touch_moved(touch); };
  // Starts shut, like the other controls, until set_controls turns it on.
  touch_listener->set_enabled(false);
  events.add_event_listener_with_scene_graph_priority(touch_listener, this);

  key_listener = engine::EventListenerKeyboard::create();
  key_listener->on_key_released = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::back) on_key_back();
  };
  events.add_event_listener_with_scene_graph_priority(key_listener, this);
}

// One switch for the map, the four menus outside the slides and the touch listener. The key
// listener isn't included, so the back key still works under a popup, and the menus inside the
// slides must be handled separately.
void MenuLayer::set_controls(bool on) {
  if (map_view) map_view->set_touch_enabled(on);
  for (engine::Menu* menu : {map_menu, main_menu, service_menu, option_menu})
    if (menu) menu->set_enabled(on);
  if (touch_listener) touch_listener->set_enabled(on);
}

void MenuLayer::drop_listeners() {
  // Once removed the listeners may no longer exist, so both pointers are cleared; set_controls and
  // the others test touch_listener before using it.
  engine::Director::instance().event_dispatcher().remove_event_listeners_for_target(this, true);
  touch_listener = nullptr;
  key_listener = nullptr;
  // The slides are stopped where they are, so no step at the end of a movement runs while the menu
  // is being left. The busy flags are then cleared by hand.
  for (engine::Node* slide : {static_cast<engine::Node*>(option_slide), static_cast<engine::Node*>(service_slide)})
    if (slide) slide->stop_all_actions();
  option_slide_busy = service_slide_busy = false;
}

// Must run before any change to another scene. The leaving flag matters when a host message starts
// a game in the middle of update: it makes the rest of that frame's steps be skipped.
void MenuLayer::pre_replaceScene() {
  leaving = true;
  drop_listeners();
  unschedule_update();
  stopBackgroundMusic();
  auto& frames = engine::SpriteFrameCache::instance();
  frames.remove_sprite_frames_from_file(kMainMenuSheet);
  frames.remove_sprite_frames_from_file(kMainPopupSheet);
  // Freed only if init loaded it; package_offer is true in just that case.
  if (package_offer) frames.remove_sprite_frames_from_file(kPackageSheet);
}

engine::Scene* create_menu_scene() {
  engine::Scene* scene = engine::Scene::create();
  // If the layer can't be made, the caller still gets a scene, but an empty one.
  if (MenuLayer* layer = MenuLayer::create()) scene->add_child(layer);
  return scene;
}

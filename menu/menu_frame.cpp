// The menu's frame step, its buttons and its popups: what opens when the
// menu is shown, what each button does, closing, the exit, the reward and
// the free-spin cooldown.
#include <algorithm>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "menu/menu_layer.h"
#include "menu/more_manager.h"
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
#include "state/host_queue.h"
#include "state/picture_captions.h"
#include "state/save_files.h"
#include "state/scene_flow.h"
#include "state/sound.h"
#include "state/sound_files.h"
#include "state/text_tables.h"

namespace {
constexpr const char* kStorePackage = "com.quorvan.pelarind";
}

// The menu's step for each frame: rewards and purchases first, then one message from the host,
// then the timers, the spin's lights and the map. It does nothing once the menu is exiting or
// leaving, because the sheets and listeners are then being given up.
void MenuLayer::update(float) {
  if (exiting || leaving) return;
  ex_bCall = false;
  if (ex_nRewardGold != 0) {
    view_reward_popup();
    // Cleared after the popup is built, since view_reward_popup reads the amount; left set, the
    // popup would open again on the next frame.
    ex_nRewardGold = 0;
  }
  if (ex_cCharge == 1) {
    // The flag is taken down first, so a purchase refreshes the gold figures once; the shop shows
    // its own copy of the gold and is redrawn only while open.
    ex_cCharge = 0;
    view_gold_num();
    if (ex_cPopup == menu_popup_id::shop) view_shop_popup_gold();
  }
  host_message_proc();
  if (leaving) return;  // a message took the player to the game screen
  spin->wheel_step();
  // ex_lSpinTime holds the second at which the free spin was taken, and 0 means a spin is waiting,
  // so there is nothing to count.
  if (ex_lSpinTime >= 1) free_spin_timer_proc();
  if (ex_lTreasureTime >= 1) treasure_timer_proc();
  if (ex_cPopup == menu_popup_id::free_spin || ex_cPopup == menu_popup_id::treasure_spin) spin->lights_step();
  map_window_proc();
}

// Handles at most one message per frame. The first byte of ex_cMultiPlayMsg selects the case: 'c'
// starts a versus game, 'g' carries the sign-in result in the second byte, 'o' shows a toast.
// Other letters are ignored.
void MenuLayer::host_message_proc() {
  if (!take_frame_message()) return;
  switch (ex_cMultiPlayMsg[0]) {
    case 'c':
      // Has to be set before the scene changes, since init left it at stage and the game's HUD
      // picks its gauges by it.
      ex_cPlaytype = play_type::versus;
      start_game_scene();
      break;
    case 'g':
      ex_cLogin = ex_cMultiPlayMsg[1] == 1 ? 1 : 0;
      view_sign_items();
      if (ex_cLogin == 1) {
        // 100 marks the sign-in question as settled; checkPopupProcess makes the offer only while
        // the value is 10.
        ex_cInfo[3] = 100;
        infoWrite();
      }
      break;
    case 'o':
      doToastMessage(ex_cLangDesc[ex_cLanguage][6]);
      break;
    default:
      break;
  }
}

namespace {
// Seconds since the free spin was taken; a time in the future is a longer
// wait, and no value of the saved time makes the difference overflow.
int64_t spin_elapsed() {
  const int64_t d = engine::clock::seconds_between(ex_lSpinTime, engine::clock::wall_seconds());
  return std::clamp(d, -engine::clock::kLatestSecond, engine::clock::kLatestSecond);
}
}  // namespace

void MenuLayer::view_spin_label() {
  if (!spin_label) return;
  // Written in the language's font at its size, then shrunk to the button's ribbon.
  spin_label->set_scale(1);
  spin_label->set_font_size(kSpinLabelSize);
  if (ex_lSpinTime == 0) {
    spin_label->set_string(caption_text(kCapFreeGift));
    fit_label(spin_label, kSpinLabelWidth, kSpinLabelHeight, false);
    // The countdown in free_spin_timer_proc is above 0 whenever it is compared, so -1 can't match
    // it and the next countdown is sure to be drawn.
    spin_label_seconds = -1;
    return;
  }
  // A spin taken 600 seconds ago leaves 21600 - 600 = 21000 seconds to show.
  const int64_t remaining = kFreeSpinCooldown - spin_elapsed();
  spin_label->set_string(countdown_text(remaining));
  fit_label(spin_label, kSpinLabelWidth, kSpinLabelHeight, false);
  spin_label_seconds = remaining;
}

// Runs while a spin is cooling down. It ends the wait once 21600 seconds have passed, and until
// then rewrites the label only when the number of seconds has changed, not on every frame.
void MenuLayer::free_spin_timer_proc() {
  restart_future_times(engine::clock::wall_seconds());
  const int64_t elapsed = spin_elapsed();
  if (elapsed >= kFreeSpinCooldown) {
    ex_lSpinTime = 0;
    // The 0 is saved at once, so the spin is still ready after a restart.
    timeWrite();
    start_pulse(spin_button);
    view_spin_label();
    // With a popup open the button stays shut; close_popup sets the flag later, when it finds
    // ex_lSpinTime at 0.
    if (ex_cPopup == menu_popup_id::none) free_spin_ready = true;
  } else if (kFreeSpinCooldown - elapsed != spin_label_seconds) {
    view_spin_label();
  }
}

// Opens the wheel for either kind of spin and shuts the menu under it. The pulse stops here, and
// close_popup starts it again if the free spin is still unspent.
void MenuLayer::view_spin_popup(int8_t popup_id) {
  spin->open(popup_id);
  open_popup_controls();
  stop_pulse(spin_button);
}

// Starts the cooldown when the wheel reports its prize, not when the popup closes. A treasure spin
// leaves the free spin's time alone.
void MenuLayer::cb_spin_credited() {
  // The free spin is spent the moment its prize is credited.
  if (ex_cPopup != menu_popup_id::free_spin) return;
  ex_lSpinTime = engine::clock::wall_seconds();
  timeWrite();
  view_spin_label();
}

void MenuLayer::cb_spin_done(bool) { close_popup(); }

// Callback shared by the menu's buttons and its popups; the sender's tag is what tells them apart.
void MenuLayer::cb_mainmenu_touched(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node || exiting) return;
  playEffect("snd/1.ogg");
  dispatch_tag(node->tag());
}

// Acts on a button's tag according to the popup that is open. The wheel is offered the tag first,
// and what it doesn't take goes on to the switch. The consent boards have callbacks of their own,
// so tags arriving here while one is open are dropped.
void MenuLayer::dispatch_tag(int tag) {
  // A copy, because close_popup resets ex_cPopup while the cases below still need to know what was
  // open.
  const int8_t popup = ex_cPopup;
  if ((popup == menu_popup_id::free_spin || popup == menu_popup_id::treasure_spin) && spin->press(tag)) return;
  if (popup == menu_popup_id::consent_settings || popup == menu_popup_id::consent_notice) return;
  switch (tag) {
    case menu_tag::consent:
      if (popup == menu_popup_id::none) open_consent_popup();
      return;
    case menu_tag::close:
      close_popup();
      return;
    case menu_tag::shop:
      if (popup != menu_popup_id::none) return;
      ex_cPopup = menu_popup_id::shop;
      open_popup_controls();
      view_shop_popup_gold();
      shop_popup->show(true);
      return;
    case menu_tag::challenge:
      if (popup != menu_popup_id::none) return;
      ex_cPopup = menu_popup_id::challenge;
      open_popup_controls();
      challenge_popup->view_best_score();
      challenge_popup->show(true);
      return;
    case menu_tag::free_spin:
      if (free_spin_ready && popup == menu_popup_id::none) view_spin_popup(menu_popup_id::free_spin);
      return;
    case menu_tag::current_stage:
      set_scroll_init();
      return;
    case menu_tag::game_service:
      // One button both opens and closes the slide, depending on where the slide stands now.
      service_slide_out() ? multi_slide_close_proc() : multi_slide_open();
      return;
    case menu_tag::options:
      option_slide_in() ? opt_slide_close_proc() : opt_slide_open();
      return;
    // Three popups share this tag, so the copied popup id decides what yes means; with any other
    // popup it does nothing.
    case menu_tag::yes:
      if (popup == menu_popup_id::sign_in_offer) {
        close_popup();
        doMultiPlayLogin();
      } else if (popup == menu_popup_id::challenge) {
        close_popup();
        start_challenge();
      } else if (popup == menu_popup_id::exit) {
        exit_game();
      }
      return;
    case menu_tag::more_games:
      open_more_games();
      return;
    case menu_tag::first_package:
    case menu_tag::first_package + 1:
      if (popup != menu_popup_id::package_offer) return;
      // The two packages are charged as products 6 and 7, while the shop's packs count from 0.
      doCharge(tag == menu_tag::first_package ? 6 : 7);
      close_popup();
      return;
    case menu_tag::share:
      doEtcLink();
      return;
    case menu_tag::achievements:
      doAchievement();
      return;
    case menu_tag::leaderboards:
      doLeaderboards();
      return;
    case menu_tag::sign_in:
      doMultiPlayLogin();
      return;
    case menu_tag::sign_out:
      doMultiPlayLogout();
      // Signed out at once, without waiting for a host message, so the sign-in items change right
      // away.
      ex_cLogin = 0;
      view_sign_items();
      return;
    case menu_tag::sound_on:
    case menu_tag::sound_off:
      set_sound_on(tag == menu_tag::sound_off, kMenuMusic);
      view_sound_items();
      return;
    case menu_tag::video_channel:
      doYoutubeQuorvan();
      return;
    case menu_tag::social_page:
      doFacebookQuorvan();
      return;
    case menu_tag::reward_ad:
      doReward();
      return;
    case menu_tag::review:
      doGameCall(kStorePackage);
      return;
    case menu_tag::help:
      doHelp();
      return;
    default:
      // Tags in a row stand for the shop's products, so the offset from first_product is the
      // product's number. They count only while the shop is open.
      if (tag >= menu_tag::first_product && tag < menu_tag::first_product + MenuShopPopup::kProducts &&
          popup == menu_popup_id::shop)
        doCharge(tag - menu_tag::first_product);
      return;
  }
}

// Shared step for opening a popup: screen dimmed, controls shut, free spin unavailable.
// close_popup undoes all three. The caller deals with ex_cPopup itself.
void MenuLayer::open_popup_controls() {
  if (dim) dim->set_visible(true);
  set_controls(false);
  free_spin_ready = false;
}

// Last step of building the menu: hands the controls over to the player, or opens one offer and
// shuts them again. Needs the popups and listeners to exist already.
void MenuLayer::checkPopupProcess() {
  if (dim) dim->set_visible(false);
  set_controls(true);
  if (ex_lSpinTime == 0) free_spin_ready = true;
  // The package goes before the sign-in question. When both are due, ex_cInfo[3] stays at 10 and
  // the question waits for another visit to the menu.
  if (package_offer && ex_cPopup == menu_popup_id::none) {
    ex_cPopup = menu_popup_id::package_offer;
    package_popup =
        std::make_unique<PackagePopup>(this, engine::Vec2{ox + w / 2, oy + h / 2}, PackagePopup::offer_for(ex_cInfo[4]),
                                       [this](engine::Ref* sender) { cb_mainmenu_touched(sender); });
    open_popup_controls();
  } else if (ex_cInfo[3] == 10 && ex_cPopup == menu_popup_id::none) {
    // Saved before the popup appears, so the question isn't repeated even if the game is closed
    // without an answer.
    ex_cInfo[3] = 100;
    infoWrite();
    ex_cPopup = menu_popup_id::sign_in_offer;
    signin_popup = std::make_unique<SignInPopup>(this, engine::Vec2{ox + w / 2, oy + h / 2},
                                                 [this](engine::Ref* sender) { cb_mainmenu_touched(sender); });
    open_popup_controls();
  }
}

// Closes whichever popup ex_cPopup names and gives the menu back. The consent boards aren't
// handled here; they go through close_consent_popup, which restores the controls it had stored.
void MenuLayer::close_popup() {
  const int8_t closing = ex_cPopup;
  view_gold_num();
  if (dim) dim->set_visible(false);
  set_controls(true);
  if (ex_lSpinTime == 0) {
    free_spin_ready = true;
    if (closing == menu_popup_id::free_spin || closing == menu_popup_id::treasure_spin) start_pulse(spin_button);
  }
  switch (closing) {
    case menu_popup_id::shop:
      shop_popup->show(false);
      break;
    case menu_popup_id::exit:
      // Matches the doMiddleAdOn call made when the exit question opened.
      doMiddleAdOff();
      exit_popup->show(false);
      break;
    case menu_popup_id::free_spin:
    case menu_popup_id::treasure_spin:
      spin->close();
      break;
    case menu_popup_id::reward:
      reward_popup->show(false);
      break;
    case menu_popup_id::challenge:
      challenge_popup->show(false);
      break;
    case menu_popup_id::package_offer:
      // This popup and the sign-in one are made on demand, so closing destroys them; the others
      // are hidden and used again.
      package_popup.reset();
      break;
    case menu_popup_id::sign_in_offer:
      signin_popup.reset();
      break;
    default:
      break;
  }
  // Reset last, whatever was closed, as the buttons and the back key act on the menu itself only
  // while this is none.
  ex_cPopup = menu_popup_id::none;
  // A popup that opened over a slide (the back key's exit question as the options slide came out, a reward)
  // gives the slide back: the map stays shut under it.
  if (option_slide_in() || service_slide_out()) restore_slide_controls();
}

// Brings back the state an open slide needs. Everything is shut first and then the touch listener
// and that slide's own menus are opened; in the opposite order set_controls would shut them again.
void MenuLayer::restore_slide_controls() {
  if (dim) dim->set_visible(true);
  set_controls(false);
  if (touch_listener) touch_listener->set_enabled(true);
  if (option_slide_in()) {
    if (option_items) option_items->set_enabled(true);
    if (option_menu) option_menu->set_enabled(true);
  }
  if (service_slide_out()) {
    if (service_items) service_items->set_enabled(true);
    if (service_menu) service_menu->set_enabled(true);
  }
  free_spin_ready = false;
}

void MenuLayer::view_shop_popup_gold() { shop_popup->view_gold(); }

// Can arrive at any moment, even over a slide or another popup. ex_nRewardGold must still hold the
// amount here.
void MenuLayer::view_reward_popup() {
  // A reward closes whatever is open first, the consent popups too, so its own popup is the one on screen.
  if (ex_cPopup == menu_popup_id::consent_settings || ex_cPopup == menu_popup_id::consent_notice)
    close_consent_popup();
  else if (ex_cPopup != menu_popup_id::none)
    close_popup();
  ex_cPopup = menu_popup_id::reward;
  // Nothing under the reward takes a touch, a slide's items neither.
  open_popup_controls();
  // set_controls doesn't reach the menus inside the slides, so they are shut by hand;
  // restore_slide_controls opens them again when the reward closes over a slide.
  if (option_items) option_items->set_enabled(false);
  if (service_items) service_items->set_enabled(false);
  free_spin_ready = false;
  if (touch_listener) touch_listener->set_enabled(false);
  reward_popup->view_amount(ex_nRewardGold);
  reward_popup->show(true);
}

void MenuLayer::view_exit_popup() {
  doMiddleAdOn();
  ex_cPopup = menu_popup_id::exit;
  open_popup_controls();
  exit_popup->show(true);
}

// Shuts the menu down and puts off the real end by 0.1 seconds. From here the exiting flag stops
// button presses, the back key and the frame step.
void MenuLayer::exit_game() {
  doExit();
  stopBackgroundMusic();
  releaseAllEffect();
  if (dim) dim->set_visible(false);
  exit_popup->show(false);
  unschedule_update();
  drop_listeners();
  exiting = true;
  schedule_once([this](float dt) { cb_ExitTimer(dt); }, 0.1f, "cb_ExitTimer");
}

// Frees the sheets that init loaded and then ends the game; the package sheet is in the cache only
// if this visit drew an offer.
void MenuLayer::cb_ExitTimer(float) {
  auto& frames = engine::SpriteFrameCache::instance();
  frames.remove_sprite_frames_from_file("gfx/mainmenu.plist");
  frames.remove_sprite_frames_from_file("gfx/mainpopup.plist");
  if (package_offer) frames.remove_sprite_frames_from_file("gfx/package.plist");
  engine::Director::instance().end();
}

void MenuLayer::start_challenge() {
  // init set the play type to stage, so it has to change before the game scene is made.
  ex_cPlaytype = play_type::challenge;
  start_game_scene();
}

void MenuLayer::open_more_games() {
  if (MoreManager::isMoreViewOk()) {
    pre_replaceScene();
    go_to_scene(SceneName::more);
  } else {
    doHomepageCall();
  }
}

void MenuLayer::start_game_scene() {
  // Gives up listeners, music and sheets while this layer is still the one running; go_to_scene
  // comes after.
  pre_replaceScene();
  go_to_scene(SceneName::game);
}

// Goes from the topmost thing down: consent boards, wheel, other popups, an open slide, and last
// the exit question. The wheel gets the key itself instead of being closed from here.
void MenuLayer::on_key_back() {
  if (exiting || gdpr_busy) return;
  const int8_t popup = ex_cPopup;
  if (popup == menu_popup_id::consent_settings || popup == menu_popup_id::consent_notice) {
    close_consent_popup();
    return;
  }
  if (popup == menu_popup_id::free_spin || popup == menu_popup_id::treasure_spin) {
    spin->key_back();
  } else if (popup == menu_popup_id::shop || popup == menu_popup_id::exit ||
             (popup >= menu_popup_id::reward && popup < menu_popup_id::consent_settings)) {
    close_popup();
  } else if (popup == menu_popup_id::none) {
    // A slide counts as open once it is more than 1 unit away from its shut position. While it is
    // still moving the key is used up without effect, so the exit question doesn't appear over a
    // moving slide.
    if (service_slide && service_slide->position_x() > ox - kSlideTravel / 2 + 1) {
      if (!service_slide_busy) multi_slide_close_proc();
    } else if (option_slide && option_slide->position_x() < ox + w + kSlideTravel / 2 - 1) {
      if (!option_slide_busy) opt_slide_close_proc();
    } else {
      view_exit_popup();
    }
  }
}

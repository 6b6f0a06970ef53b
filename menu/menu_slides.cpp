// The two side slides: the game service from the left, the options from the
// right. Each moves 489 pixels in 0.4 s; a tap outside or a swipe back
// towards its edge closes it.
#include <cstring>

#include "consent/gdpr_manager.h"
#include "engine/actions.h"
#include "hud/hud_layout.h"
#include "menu/menu_layer.h"
#include "state/codes.h"
#include "state/globals.h"

namespace {

constexpr float kSlideHeight = 1010;
constexpr float kSlideSeconds = 0.4f;
constexpr float kSwipeDistance = 130;
constexpr float kServiceItemX = 238;
constexpr float kOptionItemX = 233;

}  // namespace

// Parks both slides outside the screen's sides and fills them. Their items start disabled and are
// switched on when an opening move completes, so nothing on a parked slide can be pressed. It also
// advances ex_cYoutube, so each call counts as one visit.
void MenuLayer::build_slides() {
  // The slide's centre: oy + 1126 - 505 = oy + 621, which puts its top edge at kSlideTop, the
  // height the touch tests use.
  const float y = oy + kSlideTop - kSlideHeight / 2;
  auto callback = [this](engine::Ref* sender) { cb_mainmenu_touched(sender); };
  auto item = [&](engine::Menu* menu, const char* frame, int tag, float x, float item_y) {
    engine::MenuItemSprite* button = make_hud_button(frame, {}, tag, callback);
    if (button) {
      button->set_position(x, item_y);
      menu->add_child(button);
    }
    return button;
  };

  // The centre starts at ox - 244.5; opening adds 489 and brings it to ox + 244.5.
  service_slide = add_hud_sprite(this, "slide.webp", {ox - kSlideTravel / 2, y}, zorder::popup);
  if (service_slide) {
    service_items = engine::Menu::create();
    service_slide->add_child(service_items, 1);
    item(service_items, "slide_achieve.webp", menu_tag::achievements, kServiceItemX, 815);
    item(service_items, "slide_leader.webp", menu_tag::leaderboards, kServiceItemX, 685);
    sign_in_item = item(service_items, "slide_signin.webp", menu_tag::sign_in, kServiceItemX, 165);
    sign_out_item = item(service_items, "slide_signout.webp", menu_tag::sign_out, kServiceItemX, 165);
    service_items->set_enabled(false);
    view_sign_items();
  }

  // The mirror case: with ox 0 and w 720 the centre goes from 964.5 to 475.5 when the slide opens.
  option_slide = add_hud_sprite(this, "slide.webp", {ox + w + kSlideTravel / 2, y}, zorder::popup);
  if (option_slide) {
    option_slide->set_flipped_x(true);
    option_items = engine::Menu::create();
    option_slide->add_child(option_items, 1);
    sound_on_item = item(option_items, "slide_soundon.webp", menu_tag::sound_on, kOptionItemX, 945);
    sound_off_item = item(option_items, "slide_soundoff.webp", menu_tag::sound_off, kOptionItemX, 945);
    // The social page and the video channel take turns from one visit to the next.
    if (ex_cYoutube % 2 == 1)
      item(option_items, "slide_facebook.webp", menu_tag::social_page, kOptionItemX, 815);
    else
      item(option_items, "slide_youtube.webp", menu_tag::video_channel, kOptionItemX, 815);
    // From 0 the counter climbs to 119, an odd visit, then restarts at 0, an even one, so the two
    // items still alternate across the restart.
    ex_cYoutube = ex_cYoutube >= 119 && ex_cYoutube <= 126 ? 0 : static_cast<int8_t>(ex_cYoutube + 1);
    item(option_items, "slide_reward.webp", menu_tag::reward_ad, kOptionItemX, 685);
    item(option_items, "slide_review.webp", menu_tag::review, kOptionItemX, 555);
    item(option_items, "slide_help.webp", menu_tag::help, kOptionItemX, 425);
    item(option_items, "slide_share.webp", menu_tag::share, kOptionItemX, 295);
    // Consent settings only where consent applies.
    if (GdprManager::getInstance()->consentApplies())
      item(option_items, "bt_option_gdpr.webp", menu_tag::consent, kOptionItemX, 165);
    option_items->set_enabled(false);
    view_sound_items();

    // strnlen stops at the array's end, so a buffer filled without a terminator is not read past.
    // Only the last 12 characters are shown: an id of 36 starts at offset 24.
    const size_t id_length = strnlen(ex_szUuid, sizeof ex_szUuid);
    if (id_length > 0) {
      const std::string id(ex_szUuid + (id_length > 12 ? id_length - 12 : 0));
      if (auto* label = engine::Label::create_with_ttf(id, "fonts/arial.ttf", 22)) {
        label->set_anchor_point({0.5f, 0.5f});
        label->set_text_color({0, 0, 0, 255});
        label->set_position(kOptionItemX, 80);
        option_slide->add_child(label, 2);
      }
    }
    const size_t version_length = strnlen(ex_cVername, sizeof ex_cVername);
    if (version_length > 0) {
      const std::string text = "Ver " + std::string(ex_cVername, version_length);
      if (auto* label = engine::Label::create_with_ttf(text, "fonts/arial.ttf", 22)) {
        label->set_anchor_point({0.5f, 0.5f});
        label->set_text_color({0, 0, 0, 255});
        label->set_position(kOptionItemX, 50);
        option_slide->add_child(label, 2);
      }
    }
  }
}

// Any value of ex_cLogin other than 1 counts as signed out, so the two items, which share one
// place, are never visible together.
void MenuLayer::view_sign_items() {
  if (sign_in_item) sign_in_item->set_visible(ex_cLogin != 1);
  if (sign_out_item) sign_out_item->set_visible(ex_cLogin == 1);
}

void MenuLayer::view_sound_items() {
  if (sound_on_item) sound_on_item->set_visible(ex_cInfo[1] == 1);
  if (sound_off_item) sound_off_item->set_visible(ex_cInfo[1] != 1);
}

// True once the slide's centre has crossed the screen's left edge, so it changes halfway through a
// move. Callers that need a slide at rest test the busy flag as well.
bool MenuLayer::service_slide_out() const { return service_slide && service_slide->position_x() > ox; }

bool MenuLayer::option_slide_in() const { return option_slide && option_slide->position_x() < ox + w; }

// Controls go off before the move starts and come back in its completion callback. The move is
// relative, so a second one at the same time would leave the slide 489 pixels out of place; the
// busy flag turns that call away.
void MenuLayer::multi_slide_open() {
  if (!service_slide || service_slide_busy) return;
  open_popup_controls();
  service_slide_busy = true;
  service_slide->run_action(engine::Sequence::create({
      engine::MoveBy::create(kSlideSeconds, {kSlideTravel, 0}),
      engine::CallFunc::create([this] { cb_multi_slidemove_done(true); }),
  }));
}

void MenuLayer::multi_slide_close_proc() {
  if (!service_slide || service_slide_busy) return;
  service_slide_busy = true;
  // Switched off before the move, so no item can be pressed as the slide leaves.
  if (service_items) service_items->set_enabled(false);
  service_slide->run_action(engine::Sequence::create({
      engine::MoveBy::create(kSlideSeconds, {-kSlideTravel, 0}),
      engine::CallFunc::create([this] { cb_multi_slidemove_done(false); }),
  }));
}

// The busy flag and the drawing order are settled before the popup test, so both match the slide
// even when a popup keeps hold of the controls.
void MenuLayer::cb_multi_slidemove_done(bool opened) {
  service_slide_busy = false;
  if (opened) {
    reorder_child(service_menu, zorder::popup_decoration);
    // A popup that opened meanwhile keeps the slide shut until it closes (and gives the slide back).
    if (ex_cPopup != menu_popup_id::none) return;
    if (touch_listener) touch_listener->set_enabled(true);
    service_menu->set_enabled(true);
    if (service_items) service_items->set_enabled(true);
    return;
  }
  reorder_child(service_menu, menu_zorder::buttons);
  if (ex_cPopup != menu_popup_id::none) return;
  if (dim) dim->set_visible(false);
  set_controls(true);
  // The free spin was blocked while the slide was out; with a spin time still stored it stays
  // blocked.
  if (ex_lSpinTime == 0) free_spin_ready = true;
}

void MenuLayer::opt_slide_open() {
  if (!option_slide || option_slide_busy) return;
  open_popup_controls();
  option_slide_busy = true;
  option_slide->run_action(engine::Sequence::create({
      engine::MoveBy::create(kSlideSeconds, {-kSlideTravel, 0}),
      engine::CallFunc::create([this] { cb_opt_slidemove_done(true); }),
  }));
}

// The same steps as multi_slide_close_proc with the sign turned round: this slide leaves by moving
// right.
void MenuLayer::opt_slide_close_proc() {
  if (!option_slide || option_slide_busy) return;
  option_slide_busy = true;
  if (option_items) option_items->set_enabled(false);
  option_slide->run_action(engine::Sequence::create({
      engine::MoveBy::create(kSlideSeconds, {kSlideTravel, 0}),
      engine::CallFunc::create([this] { cb_opt_slidemove_done(false); }),
  }));
}

void MenuLayer::cb_opt_slidemove_done(bool opened) {
  option_slide_busy = false;
  if (opened) {
    reorder_child(option_menu, zorder::popup_decoration);
    if (ex_cPopup != menu_popup_id::none) return;
    if (touch_listener) touch_listener->set_enabled(true);
    option_menu->set_enabled(true);
    if (option_items) option_items->set_enabled(true);
    return;
  }
  reorder_child(option_menu, menu_zorder::buttons);
  if (ex_cPopup != menu_popup_id::none) return;
  if (dim) dim->set_visible(false);
  set_controls(true);
  if (ex_lSpinTime == 0) free_spin_ready = true;
}

// Returning true claims the touch, which is what lets on_touch_moved see the swipe. A tap beside
// or above the slide closes it and is not claimed. With ox 0 the service slide closes for x above
// 489, and with w 720 the options slide for x below 231.
bool MenuLayer::on_touch_began(engine::Touch* touch) {
  const engine::Vec2 at = touch->location();
  if (service_slide_out() && !service_slide_busy) {
    if (at.x > ox + kSlideTravel || at.y > oy + kSlideTop) {
      multi_slide_close_proc();
      return false;
    }
    touch_start_x = at.x;
    return true;
  }
  if (option_slide_in() && !option_slide_busy) {
    if (at.x < ox + w - kSlideTravel || at.y > oy + kSlideTop) {
      opt_slide_close_proc();
      return false;
    }
    touch_start_x = at.x;
    return true;
  }
  return false;
}

// The distance is taken from where the finger went down, so a slow swipe counts too: from x 400 it
// must get left of 270 to close the service slide. Closing sets the busy flag, so later moves of
// the same swipe do nothing.
void MenuLayer::on_touch_moved(engine::Touch* touch) {
  const engine::Vec2 at = touch->location();
  if (at.y >= oy + kSlideTop) return;
  if (service_slide_out() && !service_slide_busy) {
    if (at.x <= ox + kSlideTravel && touch_start_x - at.x > kSwipeDistance) multi_slide_close_proc();
  } else if (option_slide_in() && !option_slide_busy) {
    if (at.x >= ox + w - kSlideTravel && at.x - touch_start_x > kSwipeDistance) opt_slide_close_proc();
  }
}

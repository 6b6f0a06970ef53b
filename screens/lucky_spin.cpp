/*
 * Draws a prize, credits it at once, then turns a wheel that comes to rest on it. Opening resets
 * the popup, GO draws and starts the turning, and repeated steps move the wheel until it has made
 * enough turns and nears its target. Skip, a tap on the wheel or the back key reach the same
 * stopping routine early, so every spin shows its prize in one way. The spinning flag marks the
 * turning phase and back_blocked_ the reveal after it. The owner is told through callbacks and has
 * to call close itself, since ending the spin does not hide the popup.
 */
#include "screens/lucky_spin.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "hud/hud_layout.h"
#include "state/capped.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"
#include "state/sound.h"

namespace {

constexpr int kPopupZ = zorder::popup;
// A treasure spin is popup 4 on both screens.
static_assert(menu_popup_id::treasure_spin == popup_id::lucky_spin);
constexpr engine::Size kPopupSize{640, 910};
// Positions are in the popup's own space. The wheel's centre also serves the tap test and the
// prize picture, so all three move together.
constexpr engine::Vec2 kWheelAt{320, 460};
constexpr engine::Vec2 kButtonAt{320, 90};
constexpr engine::Vec2 kCloseAt{634, 906};
constexpr int16_t kBoosterCap = 32764;  // a stock above this is not raised

constexpr const char* kPegSound = "snd/36_wh.ogg";
constexpr const char* kStopSound = "snd/37_wh.ogg";

// The needle passes a peg while the angle is in one of these ten-degree bands.
bool at_peg(int angle) {
  // Each band is as wide as the fastest step of ten degrees, so the wheel cannot jump over one.
  // The last band ends at 329.
  for (int start = 20; start <= 320; start += 60)
    if (angle >= start && angle <= start + 9) return true;
  return false;
}

void show(engine::Node* node, bool visible) {
  if (node) node->set_visible(visible);
}

// A missing node counts as hidden, so a button that could not be made never acts.
bool shown(const engine::Node* node) { return node && node->is_visible(); }

}  // namespace

// The limits are cumulative and must be tested in rising order. Of the draws 0 to 99, 70 give 10
// gold, 20 give 100 gold, 4 a hammer, 3 a blue missile, 2 a red one and 1 a syringe; 93 is still a
// hammer, 94 a blue missile.
uint8_t spin_prize_for_draw(int r) {
  if (r < 70) return kSpinGold10;
  if (r < 90) return kSpinGold100;
  if (r < 94) return kSpinHammer;
  if (r < 97) return kSpinBlueMissile;
  if (r < 99) return kSpinRedMissile;
  return kSpinSyringe;
}

// The item index differs from the sector number: the hammer is sector 4 but item 0.
int spin_prize_item(uint8_t prize) {
  switch (prize) {
    case kSpinHammer:
      return 0;
    case kSpinBlueMissile:
      return 1;
    case kSpinRedMissile:
      return 2;
    case kSpinSyringe:
      return 3;
    default:
      return -1;
  }
}

void credit_spin_prize(uint8_t prize) {
  if (prize == kSpinGold10) {
    ex_nGold = add_capped(ex_nGold, 10);
  } else if (prize == kSpinGold100) {
    // The test for a negative item has to come first, as it guards the index into ex_nItem. A
    // stock of exactly 32764 still rises by one.
    ex_nGold = add_capped(ex_nGold, 100);
  } else if (const int item = spin_prize_item(prize); item >= 0 && ex_nItem[item] <= kBoosterCap) {
    ++ex_nItem[item];
  }
  itemscoreWrite(true, false);
}

LuckySpin::LuckySpin(engine::Node* parent, SpinTags tags, engine::Vec2 screen_centre,
                     engine::MenuItem::Callback on_button)
    : tags_(tags) {
  popup_ = engine::Scale9Sprite::create_with_sprite_frame_name("popup_bg.webp");
  // Without the background nothing else is built and popup() stays null, which tells the owner
  // that there is no wheel to open.
  if (!popup_) return;
  popup_->set_preferred_size(kPopupSize);
  popup_->set_position(screen_centre.x, screen_centre.y - 50);
  popup_->set_visible(false);
  parent->add_child(popup_, kPopupZ);

  add_hud_sprite(popup_, "popuptitle.webp", {320, 850}, 0);
  add_hud_sprite(popup_, "title_luckyspin.webp", {320, 855}, 1);
  lights_[0] = add_hud_sprite(popup_, "spin1.webp", kWheelAt, 0);
  lights_[1] = add_hud_sprite(popup_, "spin2.webp", kWheelAt, 0);
  wheel_ = add_hud_sprite(popup_, "spin0.webp", kWheelAt, 1);
  add_hud_sprite(popup_, "needle.webp", {320, 705}, 2);
  glow_ = add_hud_sprite(popup_, "light.webp", kWheelAt, 2);

  go_ = make_hud_button("btn_go.webp", {}, tags.go, on_button);
  skip_ = make_hud_button("btn_skip.webp", {}, tags.skip, on_button);
  get_ = make_hud_button("btn_get.webp", {}, tags.get, on_button);
  close_ = make_hud_button("close.webp", {}, tags.close, on_button);
  std::vector<engine::MenuItem*> items;
  // GO, skip and GET share one place, so their visibility must keep them from showing together. A
  // button whose picture is missing is left out of the menu.
  for (engine::MenuItemSprite* button : {go_, skip_, get_, close_}) {
    if (!button) continue;
    button->set_position(button == close_ ? kCloseAt : kButtonAt);
    items.push_back(button);
  }
  menu_ = engine::Menu::create_with_items(items);
  popup_->add_child(menu_, 4);
  listen_for_wheel_taps();
}

void LuckySpin::listen_for_wheel_taps() {
  // A finger on the turning wheel stops it at once on the prize already drawn, as skip does.
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->set_swallow_touches(true);
  listener->on_touch_began = [this](engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch unclaimed when the wheel is at rest or the popup hidden.
    // The tap is converted to popup space and squared distances are compared, which spares a
    // square root.
    if (!spinning || !shown(popup_) || !wheel_) return false;
    const engine::Vec2 at = popup_->convert_to_node_space(touch->location());
    const float dx = at.x - kWheelAt.x, dy = at.y - kWheelAt.y;
    const float radius = wheel_->content_size().width / 2;
    return dx * dx + dy * dy <= radius * radius;
  };
  listener->on_touch_ended = [this](engine::Touch*, engine::Event*) {
    // The wheel may have come to rest by itself between press and release; without this second
    // test the result would start twice.
    if (spinning) spin_result_start_proc();
  };
  engine::Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(listener, popup_);
}

engine::Node* LuckySpin::popup() const { return popup_; }

bool LuckySpin::is_open() const { return shown(popup_); }

// spin_turns and spin_target are not reset here, because press_go sets both before the wheel can
// move. The second light is shown to match a light_counter of 0.
void LuckySpin::open(int8_t popup_id) {
  ex_cPopup = popup_id;
  light_counter = 0;
  spin_angle = 0;
  spinning = 0;
  spin_prize = kSpinNoPrize;
  back_blocked_ = false;
  show(lights_[0], false);
  show(lights_[1], true);
  if (wheel_) wheel_->set_rotation(0);
  show(go_, true);
  show(close_, true);
  show(skip_, false);
  show(get_, false);
  show(glow_, false);
  if (menu_) menu_->set_enabled(true);
  show(popup_, true);
}

// Visibility decides which button acts in each phase. A tag of the wheel returns true even when
// its button is hidden, so the caller does not treat it as someone else's.
bool LuckySpin::press(int tag) {
  if (tag != tags_.go && tag != tags_.skip && tag != tags_.get && tag != tags_.close) return false;
  if (tag == tags_.go && shown(go_)) {
    press_go();
  } else if (tag == tags_.skip && shown(skip_)) {
    spin_result_start_proc();
  } else if (tag == tags_.get && shown(get_)) {
    if (on_done) on_done(true);
  } else if (tag == tags_.close && shown(close_)) {
    if (on_done) on_done(false);
  }
  return true;
}

void LuckySpin::press_go() {
  std::srand(static_cast<unsigned>(engine::clock::wall_seconds()));
  spin_prize = spin_prize_for_draw(std::rand() % 100);
  // Credited before the wheel moves, so skipping or leaving during the turn cannot lose the prize.
  credit_spin_prize(spin_prize);
  if (on_credited) on_credited();
  spin_turns = 0;
  spinning = 1;
  // A syringe, type 3, gives 180 degrees; the largest type, 5, gives 300.
  spin_target = static_cast<int16_t>(spin_prize * 60);
  show(go_, false);
  show(close_, false);
  show(skip_, true);
}

void LuckySpin::wheel_step() {
  if (!spinning) return;
  // Two turns go at 10 degrees a step, then each turn is slower: 9 in turn 2, down to 3 in turn 8.
  // From angle 0 the eighth wrap comes after 430 calls and lands on 0 again.
  spin_angle = static_cast<int16_t>(spin_angle + (spin_turns < 2 ? 10 : 11 - spin_turns));
  if (at_peg(spin_angle)) {
    playEffect(kPegSound);
  } else if (spin_angle > 359) {
    // Subtracting keeps the overshoot: 364 becomes 4, not 0.
    spin_angle = static_cast<int16_t>(spin_angle - 360);
    ++spin_turns;
  }
  if (wheel_) wheel_->set_rotation(spin_angle);
  // The tolerance spans five degrees, wider than the step of 3 used in turn 8, so the wheel cannot
  // step across a target such as 300.
  if (spin_turns > 7 && std::abs(spin_angle - spin_target) <= 2) spin_result_start_proc();
}

void LuckySpin::lights_step() {
  // The old value is compared, so the lights swap on the 30th call and swap back on the 60th, when
  // the count restarts.
  const uint8_t before = light_counter++;
  if (before == 29) {
    show(lights_[0], true);
    show(lights_[1], false);
  } else if (before == 59) {
    light_counter = 0;
    show(lights_[0], false);
    show(lights_[1], true);
  }
}

void LuckySpin::spin_result_start_proc() {
  playEffect(kStopSound);
  if (ex_cPopup == popup_id::lucky_spin) doFirstTreasureGet();
  back_blocked_ = true;
  spinning = 0;
  // Skip or a tap can stop the wheel at any angle, so it is set to the exact target here.
  if (wheel_) wheel_->set_rotation(spin_target);
  show(skip_, false);
  if (!popup_) return;
  popup_->remove_child_by_tag(kSpinPrizeTag);
  engine::Sprite* prize = make_prize_picture(spin_prize);
  // Without a picture there is no animation to run the callbacks, so both are called directly;
  // otherwise GET would stay hidden and the back key blocked.
  if (!prize) {
    cb_spin_result_mid_done();
    cb_spin_result_end_done();
    return;
  }
  prize->set_tag(kSpinPrizeTag);
  prize->set_position(kWheelAt);
  prize->set_scale(0.1f);
  // Depth 3 lies above wheel, needle and glow, and below the buttons at 4.
  popup_->add_child(prize, 3);
  // The glow appears after 0.4 seconds and GET after 0.7, once the picture has reached full size.
  prize->run_action(engine::Sequence::create({
      engine::DelayTime::create(0.4f),
      engine::CallFunc::create([this] { cb_spin_result_mid_done(); }),
      engine::ScaleTo::create(0.3f, 1),
      engine::CallFunc::create([this] { cb_spin_result_end_done(); }),
  }));
}

void LuckySpin::cb_spin_result_mid_done() { show(glow_, true); }

void LuckySpin::cb_spin_result_end_done() {
  show(get_, true);
  back_blocked_ = false;
  if (on_revealed) on_revealed(spin_prize);
}

engine::Sprite* LuckySpin::make_prize_picture(uint8_t prize) const {
  const char* picture = "coin.webp";
  switch (prize) {
    case kSpinHammer:
      picture = "hammer.webp";
      break;
    case kSpinBlueMissile:
      picture = "missile_blue.webp";
      break;
    case kSpinRedMissile:
      picture = "missile_red.webp";
      break;
    case kSpinSyringe:
      picture = "syringe.webp";
      break;
    default:
      break;
  }
  engine::Sprite* sprite = engine::Sprite::create_with_sprite_frame_name(picture);
  if (!sprite) return nullptr;
  // The amount of gold is written under the coin: "x10" or "x100".
  if (prize == kSpinGold10 || prize == kSpinGold100) {
    // Glyphs stand 32 apart: "x10" at 30, 62 and 94, "x100" at 15, 47, 79 and 111. The longer text
    // starts further left to stay centred.
    const float first = prize == kSpinGold10 ? 30 : 15;
    auto place = [&](const char* frame, float x) { add_hud_sprite(sprite, frame, {x, -20}, 1); };
    place("num_x.webp", first);
    place("num_move1.webp", first + 32);
    place("num_move0.webp", first + 64);
    if (prize == kSpinGold100) place("num_move0.webp", first + 96);
  }
  add_prize_plate(sprite, prize);
  return sprite;
}

void LuckySpin::add_prize_plate(engine::Sprite* prize_picture, uint8_t prize) const {
  // A plate behind the prize (and its amount), so it does not read as part of the wheel's hub.
  const engine::Size size = prize_picture->content_size();
  float left = 0, right = size.width, bottom = 0, top = size.height;
  if (prize == kSpinGold10 || prize == kSpinGold100) {
    // 94 and 111 are the positions of the last digit, so the plate reaches at least 111 or 128 to
    // the right and 44 below the coin before padding.
    right = std::max(right, (prize == kSpinGold10 ? 94.0f : 111.0f) + 17);
    bottom = -20 - 24;
  }
  constexpr float kPad = 14;
  auto* plate = engine::Scale9Sprite::create_with_sprite_frame_name("popup_bg.webp");
  if (!plate) return;
  plate->set_preferred_size({right - left + 2 * kPad, top - bottom + 2 * kPad});
  plate->set_position((left + right) / 2, (bottom + top) / 2);
  // As a child of the prize, the plate grows with it and is removed with it.
  prize_picture->add_child(plate, -1);
}

// Ignored during the reveal. While skip shows it only stops the wheel; a further press, once GET
// shows, collects.
void LuckySpin::key_back() {
  if (!is_open() || back_blocked_) return;
  if (shown(skip_)) {
    spin_result_start_proc();
    return;
  }
  if (on_done) on_done(shown(get_));
}

// Leaves ex_cPopup alone; the owner has to reset it.
void LuckySpin::close() {
  if (!popup_) return;
  spinning = 0;
  popup_->remove_child_by_tag(kSpinPrizeTag);
  popup_->set_visible(false);
}

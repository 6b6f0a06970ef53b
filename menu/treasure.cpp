// The treasure chest: placed 15 stages ahead when 15 stars are collected,
// waiting twelve hours on the map, opened as a lucky spin once its stage is
// unlocked.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/clock.h"
#include "menu/menu_layer.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/save_files.h"
#include "state/sound.h"

// Hours are not wrapped into days, and a negative time shows as zero: 3725 gives "01:02:05".
std::string countdown_text(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

// A saved time later than now, as after the clock was set back, would make the wait longer than
// its full length; it starts again from now. The file is written only on a change, as the timer
// calls this repeatedly.
bool restart_future_times(int64_t now) {
  bool changed = false;
  for (int64_t* saved : {&ex_lSpinTime, &ex_lTreasureTime}) {
    if (*saved <= now) continue;
    *saved = now;
    changed = true;
  }
  if (changed) timeWrite();
  return changed;
}

void MenuLayer::treasure_examine() {
  const int64_t now = engine::clock::wall_seconds();
  restart_future_times(now);
  // Index 0 stands for no chest, so a second one is not placed while one waits.
  if (ex_cTreasureStar >= kTreasureStars && ex_nTreasureIdx == 0) {
    std::srand(static_cast<unsigned>(now));
    ex_cTreasureStar = 0;
    // Six chances in ten, and only where the stage ahead exists: index 4984 still gives 4999. The
    // stars are spent either way.
    if (ex_nProbIdx < kStageCount - kTreasureAhead && std::rand() % 10 < 6) {
      ex_nTreasureIdx = static_cast<int16_t>(ex_nProbIdx + kTreasureAhead);
      ex_lTreasureTime = now;
    }
    timeWrite();
  } else if (ex_nTreasureIdx != 0 && engine::clock::seconds_between(ex_lTreasureTime, now) >= kTreasureLifetime) {
    ex_lTreasureTime = 0;
    ex_nTreasureIdx = 0;
    ex_cTreasureStar = 0;
    timeWrite();
  }
}

// Needs ex_nTreasureIdx set, since the tag is made from it, and map_menu built. The button gets no
// position here; place_treasure_on() sets it.
void MenuLayer::create_treasure_button(bool visible) {
  auto* normal = engine::Sprite::create_with_sprite_frame_name("treasure.webp");
  auto* pressed = engine::Sprite::create_with_sprite_frame_name("treasure.webp");
  if (!normal || !pressed) return;
  treasure_button =
      engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* sender) { cb_button_event(sender); });
  treasure_button->set_tag(menu_tag::treasure + ex_nTreasureIdx);
  treasure_button->set_visible(visible);
  map_menu->add_child(treasure_button, 1);
  treasure_label = engine::Label::create_with_ttf("12:00:00", "fonts/arial.ttf", 20);
  if (treasure_label) {
    treasure_label->set_anchor_point({0.5f, 0.5f});
    treasure_label->set_position(64.5f, 21);
    treasure_label->enable_outline({40, 20, 10, 255}, 2);
    treasure_button->add_child(treasure_label, 2);
  }
  start_pulse(treasure_button);
}

void MenuLayer::place_treasure_on(int index) {
  treasure_button->set_position(stage_map_x(index), stage_map_y(index));
  treasure_button->set_visible(true);
}

// Ends the chest both when its time runs out and when it is opened. The pointers are cleared
// because build_slot() and the timer test them.
void MenuLayer::treasure_expire() {
  ex_lTreasureTime = 0;
  ex_nTreasureIdx = 0;
  ex_cTreasureStar = 0;
  timeWrite();
  if (treasure_button) treasure_button->remove_from_parent();
  treasure_button = nullptr;
  treasure_label = nullptr;
}

void MenuLayer::treasure_timer_proc() {
  restart_future_times(engine::clock::wall_seconds());
  // The clamp keeps the subtraction below from overflowing on an extreme saved time. One hour
  // elapsed leaves 39600 seconds, shown as "11:00:00".
  const int64_t elapsed = std::clamp(engine::clock::seconds_between(ex_lTreasureTime, engine::clock::wall_seconds()),
                                     -engine::clock::kLatestSecond, engine::clock::kLatestSecond);
  if (elapsed >= kTreasureLifetime) {
    treasure_expire();
    return;
  }
  if (treasure_label) treasure_label->set_string(countdown_text(kTreasureLifetime - elapsed));
}

void MenuLayer::cb_treasure_touched() {
  // A tap does nothing while the chest's stage is locked; the chest stays and its time runs on.
  if (ex_nTreasureIdx < 0 || ex_nTreasureIdx >= kStageCount || ex_cProb[ex_nTreasureIdx] == kProbLocked) return;
  // The chest is cleared and saved before the spin opens, so the same one cannot be opened twice.
  treasure_expire();
  playEffect("snd/1.ogg");
  view_spin_popup(menu_popup_id::treasure_spin);
}

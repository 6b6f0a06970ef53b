/*
 * Stacks the pause buttons from the top down and keeps two sound buttons on one spot, of which
 * show_sound leaves one visible.
 */
#include "screens/popups/pause_popup.h"

#include "state/codes.h"

PausePopup* PausePopup::create(engine::Vec2 centre, bool versus, Press press) {
  auto* popup = new PausePopup();
  return engine::finish_create(popup, popup->init_pause(centre, versus, std::move(press)));
}

bool PausePopup::init_pause(engine::Vec2 centre, bool versus, Press press) {
  // The versus mode has no retry, so its popup is one button shorter.
  const float height = versus ? 436 : 570;
  if (!init_popup({480, height}, centre, std::move(press))) return false;
  add_panel("popup_bg.webp", {480, height}, {240, height / 2});
  // y drops by 124 per row: 470, 346, 222, 98 normally, but 336, 212, 88 in the versus mode, where
  // the skipped retry takes no step.
  float y = height - 100;
  add_button("pause_btn_continue.webp", game_tag::resume, {240, y});
  if (!versus) add_button("pause_btn_retry.webp", game_tag::retry, {240, y -= 124});
  add_button("pause_btn_exit.webp", game_tag::exit, {240, y -= 124});
  y -= 124;
  sound_on_ = add_button("pause_btn_soundon.webp", game_tag::sound_on, {240, y});
  sound_off_ = add_button("pause_btn_soundoff.webp", game_tag::sound_off, {240, y});
  // Starts as "on" whatever the setting is; the caller has to pass the real one.
  show_sound(true);
  return true;
}

void PausePopup::show_sound(bool on) {
  if (sound_on_) sound_on_->set_visible(on);
  if (sound_off_) sound_off_->set_visible(!on);
}

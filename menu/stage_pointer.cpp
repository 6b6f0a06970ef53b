// A new player's pointer: a finger bobbing over stage 1 of the map until a
// stage has been started once (kept in the settings).
#include "engine/actions.h"
#include "engine/user_default.h"
#include "menu/menu_layer.h"
#include "state/globals.h"

namespace {

constexpr const char* kStartedKey = "STAGE_STARTED";
constexpr float kAbove = 95;  // from the stage node's centre to the fingertip
constexpr float kBob = 16;

}  // namespace

void MenuLayer::view_stage_pointer() {
  if (stage_pointer) stage_pointer->remove_from_parent();
  stage_pointer = nullptr;
  // Only a new player's: nothing cleared yet (a kept save with progress needs no pointer) and nothing started.
  if (ex_cProb[0] != kProbCurrent || !map_view) return;
  if (engine::UserDefault::instance().get_bool_for_key(kStartedKey, false)) return;
  stage_pointer = engine::Sprite::create_with_sprite_frame_name("map_pointer.webp");
  if (!stage_pointer) return;
  // The finger points down at the stage: its picture points up and left.
  stage_pointer->set_rotation(-135);
  stage_pointer->set_position(stage_map_x(current_stage), stage_map_y(current_stage) + kAbove);
  map_view->container()->add_child(stage_pointer, 5);
  stage_pointer->run_action(engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(0.4f, {0, kBob}), engine::MoveBy::create(0.4f, {0, -kBob})})));
}

void MenuLayer::note_stage_started() {
  auto& settings = engine::UserDefault::instance();
  if (settings.get_bool_for_key(kStartedKey, false)) return;
  settings.set_bool_for_key(kStartedKey, true);
  settings.flush();
}

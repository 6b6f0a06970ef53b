/*
 * Runs the application's life cycle: launch sets up the view and design size, loads the global
 * state and runs the first scene, and the later callbacks pause, resume, resize and shut down.
 * Launch calls start_game_state_and_first_scene, which fills the globals and then picks either the
 * stage left by set_direct_start or the scene create_first_scene chooses from those globals. A
 * direct start therefore has to be set before launch builds the first scene.
 */
#include "app/app_delegate.h"

#include "app/keyboard_play.h"
#include "app/scenes.h"
#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "consent/gdpr_manager.h"
#include "engine/audio.h"
#include "engine/sprite_frame_cache.h"
#include "menu/more_manager.h"
#include "state/globals.h"
#include "state/picture_captions.h"
#include "state/save_files.h"
#include "state/sound_files.h"
#include "state/state_lock.h"

void AppDelegate::init_gl_context_attrs() {
  // 8 bits per colour channel and alpha, 24-bit depth, 8-bit stencil: what the
  // window backend asks for by default.
}

namespace {
DirectStart g_direct_start;

engine::Scene* create_direct_stage_scene() {
  ex_cPlaytype = play_type::stage;
  ex_nProbIdx = g_direct_start.stage_index;
  // A designer's test play shows the board, not a first play's tutorial.
  if (ex_cProb[ex_nProbIdx] >= kProbCurrent) ex_cProb[ex_nProbIdx] = 0;
  engine::Scene* scene = create_game_scene();
  // The automatic player belongs to the GameLayer, which is looked for by type among the scene's
  // direct children only.
  if (g_direct_start.auto_play && scene)
    for (engine::Node* child : scene->children())
      if (auto* layer = dynamic_cast<GameLayer*>(child)) layer->auto_player().auto_on_proc();
  return scene;
}
}  // namespace

void set_direct_start(const DirectStart& start) { g_direct_start = start; }

engine::Scene* start_game_state_and_first_scene() {
  // Held until the return, so this guard has let go before the caller runs the scene. It is the
  // same lock the director is given for its frames.
  StateGuard guard(g_StateLock());
  preload_all_effects();
  load_needed_sheets(g_szStartSheets, 6);
  load_global_state();
  GdprManager::getInstance()->checkGdprOn();
  // The default index of -1 fails the first test and an index equal to kStageCount fails the
  // second; both lead to the ordinary start.
  if (g_direct_start.stage_index >= 0 && g_direct_start.stage_index < kStageCount) return create_direct_stage_scene();
  return create_first_scene();
}

engine::Scene* create_first_scene() {
  // Both values must be 0 for the terms to show; a nonzero language alone is enough to skip them.
  if (ex_cInfo[0] == 0 && ex_cLanguage == 0) return create_agree_scene();
  if (GdprManager::getInstance()->showConsent) return create_gdpr_scene();
  return create_logo_scene();
}

bool AppDelegate::application_did_finish_launching() {
  auto& director = engine::Director::instance();
  if (!director.has_view()) director.set_view_title("tessolvane");
  director.set_frame_lock(&g_StateLock());
  director.set_display_stats(false);
  director.set_animation_interval(1.0 / 60);
  director.set_design_resolution_size(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::exact_fit);
  install_picture_captions();
  director.run_with_scene(start_game_state_and_first_scene());
  install_keyboard_play();
  return true;
}

void AppDelegate::application_did_enter_background() {
  ex_bCall = true;
  engine::Director::instance().stop_animation();
  engine::AudioEngine::instance().pause_background_music();
}

void AppDelegate::application_will_enter_foreground() {
  engine::Director::instance().start_animation();
  engine::AudioEngine::instance().resume_background_music();
}

void AppDelegate::application_screen_size_changed(int width, int height) {
  auto& director = engine::Director::instance();
  if (width <= 0 || height <= 0 || !director.has_view()) return;
  const engine::Size frame = director.frame_size();
  if (frame.width == width && frame.height == height) return;
  director.set_frame_size(static_cast<float>(width), static_cast<float>(height));
  auto policy = director.resolution_policy();
  // With no policy in force, the one used at launch applies.
  if (policy == engine::ResolutionPolicy::none) policy = engine::ResolutionPolicy::exact_fit;
  director.set_design_resolution_size(kDesignWidth, kDesignHeight, policy);
}

void AppDelegate::application_will_terminate() {
  for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().remove_sprite_frames_from_file(sheet);
  MoreManager::getInstance()->close();
  uninstall_keyboard_play();
  GdprManager::purgeGdprManager();
}

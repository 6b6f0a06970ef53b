// What the engine calls when the application starts, goes to the background,
// comes back, changes screen size and ends.
#pragma once

#include "engine/director.h"
#include "state/needed_sheets.h"  // g_szStartSheets

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

class AppDelegate : public engine::ApplicationDelegate {
 public:
  void init_gl_context_attrs() override;
  bool application_did_finish_launching() override;
  void application_did_enter_background() override;
  void application_will_enter_foreground() override;
  void application_screen_size_changed(int width, int height) override;
  void application_will_terminate() override;
};

// A start straight into one stage (a designer's `--stage FILE`): no terms,
// consent, splash or map first. With auto_play the automatic player takes
// the taps from the start, as the HUD's AUTO switch does.
struct DirectStart {
  int16_t stage_index = -1;  // -1: the ordinary start
  bool auto_play = false;
};
void set_direct_start(const DirectStart& start);

// Start-up steps after the view exists: preloading, state, the first scene.
engine::Scene* start_game_state_and_first_scene();

/*
 * Shows a picture centred on a light background, then replaces its own scene one second later.
 * init schedules the single timer call, and cb_LogoTimer picks the scene that follows.
 */
#include "app/logo_layer.h"

#include "app/scenes.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "menu/more_manager.h"
#include "state/globals.h"

LogoLayer* LogoLayer::create() {
  auto* layer = new LogoLayer();
  return engine::finish_create(layer, layer->init());
}

bool LogoLayer::init() {
  auto& director = engine::Director::instance();
  const engine::Size size = director.visible_size();
  const engine::Vec2 origin = director.visible_origin();
  if (!init_with_color({250, 250, 250, 255}, size.width, size.height)) return false;
  set_position(origin);
  // A picture that cannot be made is skipped: the timer below is still scheduled, so the flow
  // moves on.
  if (auto* logo = engine::Sprite::create("CI_quorvan.png")) {
    logo->set_position(size.width / 2, size.height / 2);
    add_child(logo);
  }
  schedule_once([this](float dt) { cb_LogoTimer(dt); }, 1.0f, "cb_LogoTimer");
  return true;
}

void LogoLayer::cb_LogoTimer(float) {
  auto& director = engine::Director::instance();
  // All three conditions must hold; either flag being set leads to the menu.
  if (MoreManager::isMoreViewOk() && !ex_bFirst && !ex_bInvite)
    director.replace_scene(create_more_scene());
  else
    director.replace_scene(create_menu_scene());
}

engine::Scene* create_logo_scene() {
  engine::Scene* scene = engine::Scene::create();
  if (LogoLayer* layer = LogoLayer::create()) scene->add_child(layer);
  return scene;
}

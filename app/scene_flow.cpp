/*
 * Turns a SceneName into a new scene through the factories, so that go_to_scene can replace the
 * running scene by name.
 */
#include "state/scene_flow.h"

#include "app/scenes.h"
#include "engine/director.h"

engine::Scene* make_scene(SceneName name) {
  switch (name) {
    case SceneName::logo:
      return create_logo_scene();
    case SceneName::agree:
      return create_agree_scene();
    case SceneName::gdpr:
      return create_gdpr_scene();
    case SceneName::menu:
      return create_menu_scene();
    case SceneName::more:
      return create_more_scene();
    case SceneName::game:
      return create_game_scene();
  }
  // Reached only by a value that matches none of the cases above.
  return nullptr;
}

void go_to_scene(SceneName name) {
  engine::Scene* scene = make_scene(name);
  engine::Director::instance().replace_scene(scene);
}

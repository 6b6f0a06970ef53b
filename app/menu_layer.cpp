/*
 * Builds the menu from the current progress and leads into the game scene. Stage and gold are read
 * once in init, so the labels do not follow later changes. The play button appears only when the
 * stage file exists and both of its sprites load; pressing it silences this layer, selects stage
 * play and replaces the scene. Releasing Back ends the application instead.
 */
#include "app/menu_layer.h"

#include <string>

#include "app/scenes.h"
#include "board/game_layer.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "state/globals.h"

namespace {
constexpr int kPlayTag = 1;
constexpr const char* kFont = "fonts/arial.ttf";

engine::Label* caption(const std::string& text, float size, engine::Vec2 at) {
  auto* label = engine::Label::create_with_ttf(text, kFont, size);
  if (label) label->set_position(at);
  return label;
}
}  // namespace

MenuLayer* MenuLayer::create() {
  auto* layer = new MenuLayer();
  return engine::finish_create(layer, layer->init());
}

bool MenuLayer::init() {
  auto& director = engine::Director::instance();
  const engine::Size size = director.visible_size();
  const engine::Vec2 origin = director.visible_origin();
  if (!init_with_color({32, 48, 104, 255}, size.width, size.height)) return false;
  set_position(origin);

  const float cx = size.width / 2;
  if (auto* title = caption("Tessolvane", 96, {cx, size.height * 0.72f})) add_child(title, 1);
  // The index counts from zero and the label from one: index 0 reads "Stage 1". An index at or
  // past the end stays at kStageCount.
  const int stage = ex_nProbIdx >= kStageCount ? kStageCount : ex_nProbIdx + 1;
  if (auto* label = caption("Stage " + std::to_string(stage), 56, {cx, size.height * 0.55f})) add_child(label, 1);
  if (auto* gold = caption("Gold " + std::to_string(ex_nGold), 40, {cx, size.height * 0.49f})) add_child(gold, 1);

  // Past the last packaged stage there is nothing to open yet: say so rather
  // than offer a button that leads straight back here.
  const bool playable =
      engine::FileUtils::instance().is_file_exist(GameLayer::stage_file_name(play_type::stage, ex_nProbIdx, 0));
  if (!playable) {
    if (auto* soon = caption("More stages are coming soon", 40, {cx, size.height * 0.36f})) add_child(soon, 1);
  }
  auto* normal = playable ? engine::Sprite::create("ui/start_button.png") : nullptr;
  // A second sprite of the same picture is needed because the pressed one is tinted darker, which
  // would otherwise dim the normal state as well.
  auto* pressed = playable ? engine::Sprite::create("ui/start_button.png") : nullptr;
  if (normal && pressed) {
    pressed->set_color({180, 180, 180});
    auto* play = engine::MenuItemSprite::create(normal, pressed, nullptr, [this](engine::Ref*) { start_stage(); });
    play->set_tag(kPlayTag);
    play->set_position(cx, size.height * 0.36f);
    auto* menu = engine::Menu::create_with_items({play});
    add_child(menu, 2);
  }

  auto* keys = engine::EventListenerKeyboard::create();
  keys->on_key_released = [](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::back) engine::Director::instance().end();
  };
  // Tying the listener to this layer is what lets pre_replaceScene remove it by target.
  director.event_dispatcher().add_event_listener_with_scene_graph_priority(keys, this);
  return true;
}

void MenuLayer::pre_replaceScene() {
  engine::Director::instance().event_dispatcher().remove_event_listeners_for_target(this);
  unschedule_all_callbacks();
}

void MenuLayer::start_stage() {
  // Input goes first, so from here on a released Back can no longer end the application through
  // this layer.
  pre_replaceScene();
  // Set before the scene is created, because the game layer reads the play type to decide how it
  // plays.
  ex_cPlaytype = play_type::stage;
  engine::Director::instance().replace_scene(create_game_scene());
}

engine::Scene* create_menu_scene() {
  engine::Scene* scene = engine::Scene::create();
  if (MenuLayer* layer = MenuLayer::create()) scene->add_child(layer);
  return scene;
}

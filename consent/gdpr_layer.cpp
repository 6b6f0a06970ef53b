/*
 * Asks the privacy question on a board with an agree and a learn-more button, and hands the answer
 * to GdprManager. The layer starts as a plain black screen; its first timer tick either moves on
 * to the logo or builds the board, the menu and the back key listener. Agreeing and the back key
 * both store an answer, shut off further input and go to the logo, while learn more leaves the
 * question open. The button and board builders stand outside the class and need no layer.
 */
#include "consent/gdpr_layer.h"

#include "consent/gdpr_manager.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "state/codes.h"
#include "state/host_calls.h"
#include "state/scene_flow.h"
#include "state/sound.h"

namespace {
constexpr engine::Color3B kPressedTint = {160, 160, 160};
constexpr const char* kClick = "snd/1.ogg";
}  // namespace

// Gives null when the picture cannot be loaded, so callers have to test before adding the button
// to a menu. The handler is copied into the item's callback and may therefore be a local of the
// caller.
engine::MenuItem* make_gdpr_button(const char* picture, int tag, float x, float y, std::function<void(int)> touched) {
  engine::Sprite* normal = engine::Sprite::create(picture);
  // The pressed look needs a second sprite of the same picture, because tinting a shared one would
  // darken the normal look too.
  engine::Sprite* pressed = engine::Sprite::create(picture);
  if (!normal || !pressed) return nullptr;
  pressed->set_color(kPressedTint);
  auto* item = engine::MenuItemSprite::create(normal, pressed, nullptr, [touched, tag](engine::Ref*) { touched(tag); });
  item->set_tag(tag);
  item->set_position(x, y);
  return item;
}

// Null only when the board picture itself is missing; without its title or content picture the
// board is still returned.
engine::Sprite* make_gdpr_board(const char* title, const char* content) {
  engine::Sprite* board = engine::Sprite::create("gdpr/board.webp");
  if (!board) return nullptr;
  if (auto* t = engine::Sprite::create(title)) {
    t->set_position(338.5f, 605);
    board->add_child(t, 1);
  }
  if (auto* c = engine::Sprite::create(content)) {
    c->set_position(338.5f, 430);
    board->add_child(c, 1);
  }
  return board;
}

GdprLayer* GdprLayer::create() {
  auto* layer = new GdprLayer();
  return engine::finish_create(layer, layer->init());
}

bool GdprLayer::init() {
  auto& director = engine::Director::instance();
  visible_size_ = director.visible_size();
  visible_origin_ = director.visible_origin();
  if (!init_with_color({0, 0, 0, 255}, visible_size_.width, visible_size_.height)) return false;
  // The decision waits for a tick because during init() the layer is not yet in its scene;
  // create_gdpr_scene() adds it only afterwards.
  schedule([this](float dt) { cb_GdprTimer(dt); }, 0.05f, "cb_GdprTimer");
  return true;
}

void GdprLayer::cb_GdprTimer(float) {
  // The timer repeats, so it is stopped before anything else. Otherwise another board, menu and
  // listener would be added every 0.05 seconds.
  unschedule("cb_GdprTimer");
  auto& director = engine::Director::instance();
  if (!GdprManager::getInstance()->showConsent) {
    go_to_scene(SceneName::logo);
    return;
  }
  engine::Sprite* board = make_gdpr_board("gdpr/title_gdpr.webp", "gdpr/content_gdpr.webp");
  if (!board) {
    // Without its pictures the screen cannot ask; the question comes again at
    // the next start because nothing was stored.
    go_to_scene(SceneName::logo);
    return;
  }
  board->set_position(visible_size_.width / 2, visible_size_.height / 2);
  add_child(board, 1);

  auto touched = [this](int tag) { cb_button_touched(tag); };
  std::vector<engine::MenuItem*> items;
  if (auto* agree = make_gdpr_button("gdpr/bt_agree_a.webp", consent_tag::agree, 338.5f, 120, touched))
    items.push_back(agree);
  // A button without its picture is left out and the menu is built from the rest.
  if (auto* more = make_gdpr_button("gdpr/learnmore.webp", consent_tag::learn_more, 562, 290, touched))
    items.push_back(more);
  menu_ = engine::Menu::create_with_items(items);
  menu_->set_position(0, 0);
  // The menu is a child of the board, so the button positions count from the board's corner and
  // move with it.
  board->add_child(menu_, 2);

  // Created only when the question is really shown; on the earlier returns keys_ and menu_ stay
  // null, which is why the handlers test them.
  keys_ = engine::EventListenerKeyboard::create();
  keys_->on_key_released = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::back) on_back_key();
  };
  director.event_dispatcher().add_event_listener_with_scene_graph_priority(keys_, this);
}

void GdprLayer::cb_button_touched(int tag) {
  // Menu and listener stay as they are here, so the player can read the details and still answer
  // afterwards.
  if (tag == consent_tag::learn_more) {
    playEffect(kClick);
    GdprManager::getInstance()->goDetailView();
  } else if (tag == consent_tag::agree) {
    // The answer is stored first. Then the menu is hidden and the listener removed, so that no
    // second answer, such as a back key that declines, can overwrite it while the scene changes.
    GdprManager::getInstance()->setAgree();
    if (menu_) menu_->set_visible(false);
    if (keys_) {
      engine::Director::instance().event_dispatcher().remove_event_listener(keys_);
      keys_ = nullptr;
    }
    go_to_scene(SceneName::logo);
  }
}

void GdprLayer::on_back_key() {
  // The back key declines: consent is no condition of play. The answer is kept, and the menu's options slide
  // asks again.
  if (keys_) {
    // Removed before the answer is stored, so a second release of the key cannot decline and
    // change the scene again.
    engine::Director::instance().event_dispatcher().remove_event_listener(keys_);
    keys_ = nullptr;
  }
  if (menu_) menu_->set_visible(false);
  GdprManager::getInstance()->setDisAgree();
  go_to_scene(SceneName::logo);
}

engine::Scene* create_gdpr_scene() {
  engine::Scene* scene = engine::Scene::create();
  if (GdprLayer* layer = GdprLayer::create()) scene->add_child(layer);
  return scene;
}

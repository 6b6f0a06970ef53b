/*
 * Shows the two agreement texts in scrolling windows, each with a check box below, and waits until
 * both are ticked. init() loads the terms into a map shared within this code, builds the windows
 * from it, then adds the boxes and the back key. Each touch flips one entry of ticked_; when both
 * are set the agreement is recorded and a short timer changes the scene. The back key leads to a
 * second timer that ends the program. Both ways out drop the key listener first, so the back key
 * cannot act again during the wait.
 */
#include "consent/agree_layer.h"

#include <cstdio>
#include <map>
#include <string>

#include "consent/gdpr_manager.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/property_list.h"
#include "engine/scale9_sprite.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"
#include "state/scene_flow.h"
#include "state/sound.h"
#include "state/texts.h"

namespace {

constexpr float kWindowWidth = 720;
constexpr float kWindowHeight = 540;
constexpr float kViewWidth = 710;
constexpr float kViewHeight = 500;
// 14 less than the view; with the labels centred this leaves 7 free on each side.
constexpr float kTextWidth = 696;
constexpr float kTextSize = 22;
constexpr const char* kClick = "snd/1.ogg";
// "I agree to the text above", in the terms language.
constexpr const char* kAgreeCaption = "위 내용에 동의합니다";

// Filled again by each init() of the layer and read through term(), so it has to be loaded before
// add_text_window() is called.
std::map<std::string, std::string>& terms() {
  static std::map<std::string, std::string> loaded;
  return loaded;
}

std::string term(int number) {
  char key[32];
  std::snprintf(key, sizeof key, kAgreeKeyFormat, number);
  auto it = terms().find(key);
  // A missing key and an empty text give the same result, and the caller treats them alike.
  return it == terms().end() ? std::string() : it->second;
}

}  // namespace

AgreeLayer* AgreeLayer::create() {
  auto* layer = new AgreeLayer();
  return engine::finish_create(layer, layer->init());
}

bool AgreeLayer::init() {
  auto& director = engine::Director::instance();
  visible_size_ = director.visible_size();
  visible_origin_ = director.visible_origin();
  if (!init_with_color({40, 40, 40, 255}, visible_size_.width, visible_size_.height)) return false;

  // A missing or unreadable terms file shows empty texts rather than no screen:
  // the player can still agree and play.
  terms() = engine::read_string_dictionary(kAgreeTermsFile).value_or(std::map<std::string, std::string>{});

  // Distances are measured down from the top of the visible area. A window of 540 centred at 280
  // covers 10 to 550, and its view of 500 with the bottom at 530 covers 30 to 530, a margin of 20
  // above and below. The second pair, 920 and 1170, keeps the same margins.
  add_text_window(0, kAgreeFirstTextLast, 280, 530);
  add_text_window(kAgreeFirstTextLast + 1, kAgreeSecondTextLast, 920, 1170);

  const float top = visible_origin_.y + visible_size_.height;
  const float box_x = visible_origin_.x + visible_size_.width / 2 - 120;
  // Each box sits 40 below the lower edge of its window: 550 and 590, 1190 and 1230.
  const float box_y[2] = {top - 590, top - 1230};
  std::vector<engine::MenuItem*> boxes;
  // The tag is also the index into check_marks_ and ticked_, so the boxes have to be numbered 0
  // and 1. A missing box or mark picture makes init() fail, while a missing caption is only left
  // out.
  for (int tag = 0; tag < 2; ++tag) {
    auto* item = engine::MenuItemImage::create("agree/notice_check_00.webp", "agree/notice_check_00.webp",
                                               [this, tag](engine::Ref*) { cb_checkbtn_touched(tag); });
    if (!item) return false;
    item->set_tag(tag);
    item->set_position(box_x, box_y[tag]);
    boxes.push_back(item);
    // The tick is a sprite of its own above the menu, hidden or shown by the touch handler; the
    // menu item keeps the same picture throughout.
    check_marks_[tag] = engine::Sprite::create("agree/notice_check_01.webp");
    if (!check_marks_[tag]) return false;
    check_marks_[tag]->set_position(box_x, box_y[tag]);
    check_marks_[tag]->set_visible(false);
    add_child(check_marks_[tag], 3);
    // What ticking the box means, beside it.
    if (engine::Label* caption = create_text_label(kAgreeCaption, 28)) {
      caption->set_anchor_point({0, 0.5f});
      caption->set_position(box_x + 48, box_y[tag]);
      add_child(caption, 3);
    }
  }
  auto* menu = engine::Menu::create_with_items(boxes);
  menu->set_position(0, 0);
  add_child(menu, 2);

  keys_ = engine::EventListenerKeyboard::create();
  keys_->on_key_released = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::back) on_back_key();
  };
  director.event_dispatcher().add_event_listener_with_scene_graph_priority(keys_, this);
  return true;
}

void AgreeLayer::add_text_window(int first_key, int last_key, float window_centre_below_top,
                                 float view_bottom_below_top) {
  const float top = visible_origin_.y + visible_size_.height;
  const float cx = visible_origin_.x + visible_size_.width / 2;
  if (auto* window = engine::Scale9Sprite::create("agree/window.webp", {18, 18, 12, 12})) {
    window->set_preferred_size({kWindowWidth, kWindowHeight});
    window->set_position(cx, top - window_centre_below_top);
    add_child(window, 0);
  }

  // Stacked upwards from the last key, so the first key ends on top.
  auto* container = engine::Layer::create();
  // Where the next label's bottom edge goes. If the last text is 60 tall, the one before it starts
  // at 60, and the final sum is the height of the whole container.
  float height = 0;
  for (int number = last_key; number >= first_key; --number) {
    std::string text = term(number);
    // A missing key keeps its place as one empty line.
    if (text.empty()) text = " ";
    engine::Label* label = create_text_label(text, kTextSize, {kTextWidth, 0});
    // A label that could not be made adds no height, so the others close up without a gap.
    if (!label) continue;
    label->set_text_color({0, 0, 0, 255});
    label->set_anchor_point({0.5f, 0});
    label->set_position(kViewWidth / 2, height);
    container->add_child(label);
    height += label->content_size().height;
  }
  auto* view = engine::ScrollView::create({kViewWidth, kViewHeight}, container);
  view->set_direction(engine::ScrollDirection::vertical);
  view->set_bounceable(true);
  // Set before the opening offset is asked for below, as that depends on how tall the content is.
  view->set_container_size({kViewWidth, height});
  view->set_anchor_point({0, 0});
  view->set_position(visible_origin_.x + 2, top - view_bottom_below_top);
  // Open on the beginning of the text.
  view->set_content_offset(view->min_container_offset());
  add_child(view, 1);
}

void AgreeLayer::cb_checkbtn_touched(int tag) {
  // Keeps any other tag from indexing outside the two-element arrays.
  if (tag != consent_tag::first_box && tag != consent_tag::second_box) return;
  ticked_[tag] = !ticked_[tag];
  check_marks_[tag]->set_visible(ticked_[tag]);
  if (tag == consent_tag::first_box) playEffect(kClick);
  // The boxes may be ticked in either order, and a tick can be taken back as long as the other box
  // is still empty.
  if (!(ticked_[0] && ticked_[1])) return;

  if (keys_) {
    engine::Director::instance().event_dispatcher().remove_event_listener(keys_);
    keys_ = nullptr;
  }
  // The flag is set before infoWrite() runs, and both come before the timer, so recording the
  // agreement does not wait for the scene change.
  ex_cInfo[0] = 1;
  infoWrite();
  playEffect(kClick);
  schedule_once([this](float dt) { cb_AgreeTimer(dt); }, 0.05f, "cb_AgreeTimer");
}

void AgreeLayer::cb_AgreeTimer(float) {
  // showConsent is read when the timer fires. GdprManager starts it as false and checkGdprOn()
  // raises it, so that check has to come earlier for the consent screen to appear.
  go_to_scene(GdprManager::getInstance()->showConsent ? SceneName::gdpr : SceneName::logo);
}

// Leaves without setting the agreement flag. The program is ended by a timer 0.1 seconds later,
// not from inside the key handler.
void AgreeLayer::on_back_key() {
  if (keys_) {
    engine::Director::instance().event_dispatcher().remove_event_listener(keys_);
    keys_ = nullptr;
  }
  doExit();
  releaseAllEffect();
  schedule_once([this](float dt) { cb_ExitTimer(dt); }, 0.1f, "cb_ExitTimer");
}

void AgreeLayer::cb_ExitTimer(float) { engine::Director::instance().end(); }

engine::Scene* create_agree_scene() {
  engine::Scene* scene = engine::Scene::create();
  // If the layer cannot be made the caller still gets a scene, only an empty one.
  if (AgreeLayer* layer = AgreeLayer::create()) scene->add_child(layer);
  return scene;
}

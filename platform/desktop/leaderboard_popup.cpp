#include "platform/desktop/leaderboard_popup.h"

#include "engine/director.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "state/number_format.h"
#include "state/text_fonts.h"

namespace {

constexpr int kPopupZ = 99000;
constexpr int kPopupTag = 0x1eade;
constexpr float kScreenW = 720, kScreenH = 1280;
constexpr float kRowPitch = 38, kTitleSize = 40, kRowSize = 22;
constexpr int kRowsPerColumn = 25;

std::vector<std::string> g_texts;

}  // namespace

void show_leaderboard_popup(const std::string& title, const std::vector<LeaderboardLine>& lines,
                            const std::string& footer) {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return;
  if (engine::Node* old = scene->get_child_by_tag(kPopupTag)) old->remove_from_parent();
  auto* dim = engine::LayerColor::create(engine::Color4B{10, 12, 24, 240}, kScreenW, kScreenH);
  dim->set_tag(kPopupTag);
  g_texts = {title};
  auto add = [&](const std::string& text, float size, float x, float y, float width, engine::TextAlign align) {
    engine::Label* label = create_text_label(text, size, engine::Size(width, 0), align);
    label->set_anchor_point(engine::Vec2(0.5f, 0.5f));
    label->set_position(x, y);
    dim->add_child(label);
  };
  add(title, kTitleSize, kScreenW / 2, kScreenH - 110, kScreenW - 60, engine::TextAlign::center);
  for (size_t i = 0; i < lines.size() && i < 2 * kRowsPerColumn; ++i) {
    const int column = static_cast<int>(i) / kRowsPerColumn, row = static_cast<int>(i) % kRowsPerColumn;
    const std::string text = std::to_string(i + 1) + ". " + lines[i].name + "  " + grouped_number(lines[i].score);
    g_texts.push_back(text);
    add(text, kRowSize, kScreenW / 4 + column * kScreenW / 2, kScreenH - 190 - row * kRowPitch, kScreenW / 2 - 30,
        engine::TextAlign::left);
  }
  if (!footer.empty()) {
    g_texts.push_back(footer);
    add(footer, 30, kScreenW / 2, 110, kScreenW - 60, engine::TextAlign::center);
  }
  auto* touch = engine::EventListenerTouchOneByOne::create();
  touch->set_swallow_touches(true);
  touch->on_touch_began = [](engine::Touch*, engine::Event*) { return true; };
  touch->on_touch_ended = [dim](engine::Touch*, engine::Event*) {
    g_texts.clear();
    dim->remove_from_parent();
  };
  engine::Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(touch, dim);
  scene->add_child(dim, kPopupZ);
}

std::vector<std::string> leaderboard_popup_texts() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene || !scene->get_child_by_tag(kPopupTag)) return {};
  return g_texts;
}

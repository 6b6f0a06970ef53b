// Spiders and webs over jewels. A hit spider runs off and leaves its web
// behind; a hit web tears. The jewel underneath is held while either plays
// and is free to group and fall once the web is gone.
#include <cstdio>
#include <vector>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "effects/obstacles.h"
#include "engine/actions.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr float kSpiderLeaves = 0.26f;

struct LineFrames {
  const char* first;  // the picture shown before the frames start
  const char* pattern;
  int from, to;
  float width, height;  // region of each frame, from where the named frame starts
  engine::Vec2 shift;   // from the cell centre
};
constexpr LineFrames kWebSpun = {"spider1_1.webp", "spider1_%d.webp", 2, 13, 85, 97, {2, 0.5f}};
constexpr LineFrames kWebTorn = {"spider2_1.webp", "spider2_%d.webp", 2, 10, 89, 89, {1.5f, -3}};

engine::Animation* line_animation(const LineFrames& f) {
  std::vector<engine::SpriteFrame*> frames;
  char name[32];
  for (int i = f.from; i <= f.to; ++i) {
    std::snprintf(name, sizeof name, f.pattern, i);
    engine::SpriteFrame* named = engine::SpriteFrameCache::instance().get_sprite_frame_by_name(name);
    if (!named) continue;
    const engine::Rect r = named->rect();
    frames.push_back(engine::SpriteFrame::create_region(named, {r.x, r.y, f.width, f.height}));
  }
  return engine::Animation::create(frames, kFrameSeconds);
}

}  // namespace

void Obstacles::spider_animation(int8_t x, int8_t y) {
  if (GridObjSprite* piece = layer_.board().obj_grid()[x][y]) piece->move_state = motion::held;
  if (engine::Sprite* spider = engine::Sprite::create_with_sprite_frame_name("spider.webp")) {
    spider->set_position(layer_.board().cell_center(x, y));
    layer_.add_child(spider, zorder::effect);
    spider->run_action(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kSpiderLeaves, {-38, 38}),
                                engine::RotateBy::create(kSpiderLeaves, 60), engine::FadeOut::create(kSpiderLeaves)}),
         engine::RemoveSelf::create()}));
  }
  play_line_animation(x, y, true);
}

void Obstacles::spider_line_animation(int8_t x, int8_t y) {
  if (GridObjSprite* piece = layer_.board().obj_grid()[x][y]) piece->move_state = motion::held;
  play_line_animation(x, y, false);
}

void Obstacles::play_line_animation(int8_t x, int8_t y, bool spun) {
  const LineFrames& f = spun ? kWebSpun : kWebTorn;
  GridObjSprite* line = GridObjSprite::create(f.first);
  if (!line) line = GridObjSprite::create(g_szEtcOjb[overlay_sprite_index(kind::web)]);
  if (!line) {
    // Nothing to show: the piece is released at once rather than left held.
    line = GridObjSprite::create(g_szJewelry[0]);
    if (!line) return;
    line->set_visible(false);
  }
  line->grid_x = x;
  line->grid_y = y;
  line->set_position(layer_.board().cell_center(x, y) + f.shift);
  layer_.add_child(line, zorder::effect_under);
  line->run_action(engine::Sequence::create(
      {engine::Animate::create(line_animation(f)),
       engine::CallFuncN::create([this](engine::Node* n) { cb_spider_line_animation_done(n); })}));
}

void Obstacles::cb_spider_line_animation_done(engine::Node* node) {
  auto* line = static_cast<GridObjSprite*>(node);
  const int8_t x = line->grid_x, y = line->grid_y;
  line->remove_from_parent();
  GridObjSprite* piece = layer_.board().obj_grid()[x][y];
  if (!piece || piece->move_state != motion::held) {
    layer_.board().settle_board();
    return;
  }
  piece->move_state = motion::at_rest;
  if (piece->overlay_kind == kind::web) {
    if (GridObjSprite* web = layer_.board().createEtcObjSprite(0, 0, kind::web, 1,
                                                               static_cast<int8_t>(overlay_sprite_index(kind::web)))) {
      web->set_position(38, 38);
      piece->add_child(web, 1);
    }
    return;
  }
  layer_.board().settle_board();
}

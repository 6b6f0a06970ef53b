/*
 * Builds the nodes that fill a screen. Each create() allocates a node and hands it, with the
 * result of its init, to finish_create(). The inits chain upwards to Node::init(), then make
 * position name the lower-left corner and take the visible size from the Director. Every
 * LayerColor init ends in the three-argument init_with_color(), which stores the fill as ordinary
 * node colour and opacity, so Node::visit() can combine them with the parents' before draw() runs.
 */
#include "engine/layer.h"

#include "engine/backend.h"
#include "engine/director.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene;
  return finish_create(scene, scene->init());
}

bool Scene::init() {
  // Non-virtual on purpose: a subclass's init() may call this one.
  if (!Node::init()) return false;
  set_anchor_point({0, 0});
  set_ignore_anchor_point_for_position(true);
  set_content_size(Director::instance().visible_size());
  return true;
}

Layer* Layer::create() {
  auto* layer = new Layer;
  return finish_create(layer, layer->init());
}

bool Layer::init() {
  if (!Node::init()) return false;
  set_anchor_point({0, 0});
  set_ignore_anchor_point_for_position(true);
  set_content_size(Director::instance().visible_size());
  return true;
}

LayerColor* LayerColor::create() {
  auto* layer = new LayerColor;
  return finish_create(layer, layer->init());
}

LayerColor* LayerColor::create(Color4B color) {
  auto* layer = new LayerColor;
  return finish_create(layer, layer->init_with_color(color));
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
  auto* layer = new LayerColor;
  return finish_create(layer, layer->init_with_color(color, width, height));
}

bool LayerColor::init() { return init_with_color(Color4B{0, 0, 0, 0}); }

bool LayerColor::init_with_color(Color4B color) {
  Size size = Director::instance().visible_size();
  return init_with_color(color, size.width, size.height);
}

bool LayerColor::init_with_color(Color4B color, float width, float height) {
  // The qualified call runs Layer's own init, not the virtual one, which would lead back here
  // through LayerColor::init(). It sets the visible size, so the wanted size must be stored after
  // it.
  if (!Layer::init()) return false;
  set_color({color.r, color.g, color.b});
  set_opacity(color.a);
  set_content_size({width, height});
  return true;
}

void LayerColor::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  Size size = content_size();
  const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    // The corners become world points here; colour and opacity arrive already combined with the
    // parents'.
    Vec2 p = world.apply(corners[i]);
    quad[i] = {p.x, p.y, 0, 0, color.r, color.g, color.b, opacity};
  }
  // Two triangles sharing the diagonal between corners 1 and 2.
  static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
  renderer.draw_triangles(nullptr, quad, 4, kIndices, 6);
}

}  // namespace engine

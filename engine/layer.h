// Full-screen containers: Scene (the root of a screen), Layer and the solid
// coloured LayerColor.
#pragma once

#include "engine/node.h"

namespace engine {

// Root of a screen. Content size is the visible size; anchor (0,0) and the
// position names the lower-left corner.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

// A solid rectangle of the content size; the colour's alpha becomes the opacity.
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(Color4B color);
  static LayerColor* create(Color4B color, float width, float height);
  bool init() override;
  bool init_with_color(Color4B color);
  bool init_with_color(Color4B color, float width, float height);
  void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

 protected:
  LayerColor() = default;
};

}  // namespace engine

// A sprite shown in part: a bar growing from a midpoint, or a radial sweep.
#pragma once

#include <vector>

#include "engine/actions.h"
#include "engine/backend.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

enum class ProgressTimerType { radial, bar };

// Draws the part of its sprite's quad that the percentage uncovers, with the
// texture coordinates cut to match. The sprite is kept (not a child); its own
// position and anchor are ignored: it fills the timer's content size.
//
// Bar: along each axis with a change rate of 1 the visible part has the
// percentage of the length and sits at the midpoint's share of the remaining
// space (midpoint 0: grows from the left / bottom, 1: from the right / top,
// 0.5: from the centre); an axis with rate 0 is always whole. Reverse
// direction mirrors the midpoint.
// Radial: a clockwise sweep around the midpoint starting straight up;
// reverse direction sweeps counter-clockwise.
class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite);
  bool init_with_sprite(Sprite* sprite);
  ~ProgressTimer() override;

  void set_sprite(Sprite* sprite);
  Sprite* sprite() const { return sprite_; }
  void set_type(ProgressTimerType type) { type_ = type; }
  ProgressTimerType type() const { return type_; }
  void set_midpoint(Vec2 midpoint);
  Vec2 midpoint() const { return midpoint_; }
  void set_bar_change_rate(Vec2 rate);
  Vec2 bar_change_rate() const { return rate_; }
  // Clamped to 0..100.
  void set_percentage(float percentage);
  float percentage() const { return percentage_; }
  void set_reverse_direction(bool reverse) { reverse_ = reverse; }
  bool is_reverse_direction() const { return reverse_; }

  // The visible part as triangles; false when nothing shows.
  bool compute_mesh(const Affine& world, uint8_t opacity, Color3B color, std::vector<Vertex>& vertices,
                    std::vector<int>& indices) const;
  void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

 protected:
  ProgressTimer() = default;

 private:
  Sprite* sprite_ = nullptr;
  ProgressTimerType type_ = ProgressTimerType::radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
  bool reverse_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

// Moves a ProgressTimer's percentage to a value (from where it is; a timer at
// 100 starts again from 0).
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  ProgressTo* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 private:
  ProgressTo(float duration, float to) : ActionInterval(duration), to_(to) {}
  float to_;
  float from_ = 0;
};

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float from_percentage, float to_percentage);
  ProgressFromTo* clone() const override;
  void update(float t) override;

 private:
  ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
  float from_;
  float to_;
};

}  // namespace engine

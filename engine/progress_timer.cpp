/*
 * Shows a sprite in part by cutting its quad to a rectangle or a fan of triangles, and animates
 * how much of it shows. The setters clamp their input, so compute_mesh can work in fractions 0..1
 * of the quad, and draw sends the resulting triangles with the sprite's texture. Both actions
 * interpolate linearly and write through set_percentage. On a target that is not a ProgressTimer
 * they change nothing.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Sweep angle (0..2pi) of a direction, measured from straight up, clockwise
// or counter-clockwise.
float sweep_angle(Vec2 d, bool counter_clockwise) {
  // The x part goes first, so zero lies straight up rather than to the right. Direction (1, 0)
  // gives a quarter turn clockwise and three quarters counter-clockwise, after the negative result
  // is wrapped.
  float angle = std::atan2(counter_clockwise ? -d.x : d.x, d.y);
  return angle < 0 ? angle + kTurn : angle;
}

// Where a ray from `from` (inside the unit square) leaves the square.
Vec2 exit_point(Vec2 from, Vec2 direction) {
  // The nearest side limits t. A zero component is skipped, which avoids dividing by zero. From
  // (0.5, 0.5) along (1, 0.5) the sides allow 0.5 and 1, so the ray leaves at (1, 0.75).
  float t = 1e30f;
  if (direction.x > 0) t = std::min(t, (1 - from.x) / direction.x);
  if (direction.x < 0) t = std::min(t, -from.x / direction.x);
  if (direction.y > 0) t = std::min(t, (1 - from.y) / direction.y);
  if (direction.y < 0) t = std::min(t, -from.y / direction.y);
  return {std::clamp(from.x + direction.x * t, 0.0f, 1.0f), std::clamp(from.y + direction.y * t, 0.0f, 1.0f)};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  return finish_create(timer, timer->init_with_sprite(sprite));
}

// A null sprite is accepted: the timer is created without one and draws nothing until set_sprite
// supplies it.
bool ProgressTimer::init_with_sprite(Sprite* sprite) {
  if (!Node::init()) return false;
  set_anchor_point({0.5f, 0.5f});
  set_sprite(sprite);
  return true;
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

void ProgressTimer::set_sprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  // Retain comes before release, in case the old sprite holds the last reference to the new one.
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  // The size is read only when the sprite changes; resizing the same sprite later does not reach
  // the timer.
  set_content_size(sprite_ ? sprite_->content_size() : Size());
}

void ProgressTimer::set_midpoint(Vec2 midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::set_bar_change_rate(Vec2 rate) {
  rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::set_percentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

bool ProgressTimer::compute_mesh(const Affine& world, uint8_t opacity, Color3B color, std::vector<Vertex>& vertices,
                                 std::vector<int>& indices) const {
  // Cleared before the first exit, so both vectors are empty whenever this returns false.
  vertices.clear();
  indices.clear();
  Vertex quad[4];  // bottom-left, bottom-right, top-left, top-right
  if (!sprite_ || !sprite_->compute_quad(world, opacity, color, quad)) return false;
  // A point of the quad given as fractions of its width and height, with the
  // texture coordinates interpolated the same way.
  auto at = [&quad](Vec2 f) {
    auto mix = [&](float Vertex::*field) {
      float bottom = quad[0].*field + (quad[1].*field - quad[0].*field) * f.x;
      float top = quad[2].*field + (quad[3].*field - quad[2].*field) * f.x;
      return bottom + (top - bottom) * f.y;
    };
    // Colour and opacity come from the first corner; only position and texture coordinates are
    // interpolated.
    Vertex v = quad[0];
    v.x = mix(&Vertex::x);
    v.y = mix(&Vertex::y);
    v.u = mix(&Vertex::u);
    v.v = mix(&Vertex::v);
    return v;
  };
  const float fraction = percentage_ / 100;
  Vec2 mid = midpoint_;

  if (type_ == ProgressTimerType::bar) {
    if (reverse_) mid = {1 - mid.x, 1 - mid.y};
    // At 25 percent with rate (1, 0), width is 0.25 and height 1; midpoint x 0.5 puts the left
    // edge at 0.375. A rate of 0.5 still leaves half the length visible at 0 percent.
    float width = 1 - rate_.x * (1 - fraction), height = 1 - rate_.y * (1 - fraction);
    if (width <= 0 || height <= 0) return false;
    float x0 = mid.x * (1 - width), y0 = mid.y * (1 - height);
    for (Vec2 corner : {Vec2(x0, y0), Vec2(x0 + width, y0), Vec2(x0 + width, y0 + height), Vec2(x0, y0 + height)}) {
      vertices.push_back(at(corner));
    }
    indices = {0, 1, 2, 0, 2, 3};
    return true;
  }

  // An empty sweep has no area, and a full one needs only the plain quad.
  if (fraction <= 0) return false;
  if (fraction >= 1) {
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) vertices.push_back(at(corner));
    indices = {0, 1, 2, 0, 2, 3};
    return true;
  }
  // A fan around the midpoint: the start ray, every corner the sweep passes,
  // and the end ray.
  const float end = fraction * kTurn;
  auto direction = [this](float angle) { return Vec2(reverse_ ? -std::sin(angle) : std::sin(angle), std::cos(angle)); };
  std::vector<std::pair<float, Vec2>> rim;
  for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    Vec2 d = corner - mid;
    // A midpoint lying on a corner has no direction towards it.
    if (d.x == 0 && d.y == 0) continue;
    float angle = sweep_angle(d, reverse_);
    // Strict bounds, because corners on the start or end ray are already supplied by exit_point.
    if (angle > 0 && angle < end) rim.emplace_back(angle, corner);
  }
  // The corners were visited from the bottom left, but the fan needs them in sweep order.
  std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  vertices.push_back(at(mid));
  vertices.push_back(at(exit_point(mid, direction(0))));
  for (const auto& [angle, corner] : rim) vertices.push_back(at(corner));
  vertices.push_back(at(exit_point(mid, direction(end))));
  // Every triangle shares vertex 0, the midpoint. A centred clockwise sweep of 25 percent has the
  // rim (0.5, 1), (1, 1), (1, 0.5), giving two triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  return true;
}

void ProgressTimer::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  // Success implies a sprite, so it can be dereferenced below.
  if (!compute_mesh(world, opacity, color, vertices_, indices_)) return;
  std::shared_ptr<Texture> texture = sprite_->texture();
  renderer.draw_triangles(texture.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size()));
}

// --- actions -------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return finish_create(new ProgressTo(duration, percentage), true);
}

// The start value is not copied; the clone reads its own when it starts.
ProgressTo* ProgressTo::clone() const { return create(duration(), to_); }

void ProgressTo::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  // Captured once per start: from 40 to 80, t = 0.5 gives 60.
  from_ = timer ? timer->percentage() : 0;
  if (from_ >= 100) from_ = 0;
}

void ProgressTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target())) timer->set_percentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from_percentage, float to_percentage) {
  return finish_create(new ProgressFromTo(duration, from_percentage, to_percentage), true);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration(), from_, to_); }

void ProgressFromTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target())) timer->set_percentage(from_ + (to_ - from_) * t);
}

}  // namespace engine

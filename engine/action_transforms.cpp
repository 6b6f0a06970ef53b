// Interval actions that change one property of the target: position, scale,
// rotation, opacity, colour. "By" versions work from the value at their start.
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/node.h"

namespace engine {
namespace {

// Easing can pass a t outside 0..1, so the value is clamped before narrowing, where it would
// otherwise wrap. From 200 to 255 at t = 1.1 gives 260.5, stored as 255.
uint8_t lerp_channel(uint8_t from, uint8_t to, float t) {
  float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The delta is signed and may carry the channel past its range: 200 with delta 100 gives 250 at t
// = 0.5 and stays at 255 from there on.
uint8_t shift_channel(uint8_t from, int16_t delta, float t) {
  float v = static_cast<float>(from) + static_cast<float>(delta) * t;
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Cubic Bezier weights; the start point's term drops out because it is zero. At t = 0.5 the
// controls weigh 0.375 each and the end 0.125.
Vec2 cubic(Vec2 c1, Vec2 c2, Vec2 end, float t) {
  // The start is the origin.
  float u = 1 - t;
  float b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
  return {c1.x * b1 + c2.x * b2 + end.x * b3, c1.y * b1 + c2.y * b2 + end.y * b3};
}

}  // namespace

// Changes nothing on the target; its duration alone pushes back the parts that follow it in a
// Sequence.
DelayTime* DelayTime::create(float duration) { return finish_create(new DelayTime(duration), true); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// --- movement -----------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) { return finish_create(new MoveBy(duration, delta), true); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
void MoveBy::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  start_ = target->position();
}
// Computed from the start each time rather than added to the current position, so rounding does
// not build up. It also overwrites moves made by others meanwhile: two moves in one Spawn do not
// add up. After stop() the target is null and nothing happens.
void MoveBy::update(float t) {
  if (Node* node = target()) node->set_position(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, Vec2 destination) {
  return finish_create(new MoveTo(duration, destination), true);
}
// Copies the destination, not delta_, which depends on where this run began.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
// The base call must come first, as it captures start_. From (10, 0) to (50, 20) the delta becomes
// (40, 20), and MoveBy::update does the rest.
void MoveTo::start_with_target(Node* target) {
  MoveBy::start_with_target(target);
  delta_ = end_ - start_;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return finish_create(new BezierBy(duration, config), true);
}
BezierBy* BezierBy::clone() const { return create(duration_, config_); }
void BezierBy::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  start_ = target->position();
  // update reads only relative_, so BezierTo can replace it after this call and leave config_ as
  // given for clone().
  relative_ = config_;
}
void BezierBy::update(float t) {
  if (Node* node = target())
    node->set_position(start_ + cubic(relative_.control1, relative_.control2, relative_.end, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return finish_create(new BezierTo(duration, config), true);
}
BezierTo* BezierTo::clone() const { return create(duration_, config_); }
void BezierTo::start_with_target(Node* target) {
  BezierBy::start_with_target(target);
  relative_ = {config_.control1 - start_, config_.control2 - start_, config_.end - start_};
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return finish_create(new JumpBy(duration, delta, height, jumps), true);
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
void JumpBy::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  start_ = target->position();
}
// hop is the progress within the current arc, and 4 * hop * (1 - hop) peaks at 1 in its middle.
// With two jumps, t = 0.25 gives hop 0.5 and the full height; at t = 1 hop is 0, so the node lands
// on start plus delta.
void JumpBy::update(float t) {
  Node* node = target();
  if (!node) return;
  float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  float lift = height_ * 4 * hop * (1 - hop);
  node->set_position(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, Vec2 destination, float height, int jumps) {
  return finish_create(new JumpTo(duration, destination, height, jumps), true);
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }
void JumpTo::start_with_target(Node* target) {
  JumpBy::start_with_target(target);
  delta_ = end_ - start_;
}

// --- scale and rotation --------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scale_x, float scale_y) {
  return finish_create(new ScaleTo(duration, scale_x, scale_y), true);
}
ScaleTo* ScaleTo::clone() const { return create(duration_, end_x_, end_y_); }
// Keeps differences for each axis so that ScaleBy can reuse update with differences of its own.
void ScaleTo::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  start_x_ = target->scale_x();
  start_y_ = target->scale_y();
  delta_x_ = end_x_ - start_x_;
  delta_y_ = end_y_ - start_y_;
}
void ScaleTo::update(float t) {
  if (Node* node = target()) node->set_scale(start_x_ + delta_x_ * t, start_y_ + delta_y_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scale_x, float scale_y) {
  return finish_create(new ScaleBy(duration, scale_x, scale_y), true);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, end_x_, end_y_); }
// Here end_x_ and end_y_ hold factors, so the differences the base call worked out are replaced. A
// start scale of 2 with factor 1.5 gives a delta of 1 and ends at 3.
void ScaleBy::start_with_target(Node* target) {
  ScaleTo::start_with_target(target);
  delta_x_ = start_x_ * end_x_ - start_x_;
  delta_y_ = start_y_ * end_y_ - start_y_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return finish_create(new RotateTo(duration, degrees), true);
}
RotateTo* RotateTo::clone() const { return create(duration_, angle_); }
// From 370 to 350, the start is reduced to 10 and the difference 340 becomes -20, so the node
// turns back and ends at -10, the same direction as 350. Loops are used because the requested
// angle may span several turns.
void RotateTo::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  start_ = std::fmod(target->rotation(), 360.0f);
  delta_ = angle_ - start_;
  // The shorter way round.
  while (delta_ > 180) delta_ -= 360;
  while (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
  if (Node* node = target()) node->set_rotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return finish_create(new RotateBy(duration, degrees), true);
}
RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
// Bypasses RotateTo's start on purpose of range: the angle is not shortened, so 720 makes two full
// turns.
void RotateBy::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  start_ = target->rotation();
  delta_ = angle_;
}

// --- opacity and colour ----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return finish_create(new FadeTo(duration, opacity), true); }
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
// Fades from whatever opacity the target has now. A FadeIn on a fully opaque node therefore shows
// no change; the node must be made transparent beforehand.
void FadeTo::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  from_ = target->opacity();
}
void FadeTo::update(float t) {
  if (Node* node = target()) node->set_opacity(lerp_channel(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) { return finish_create(new FadeIn(duration), true); }
FadeIn* FadeIn::clone() const { return create(duration_); }

// Only lowers the opacity to 0; the node stays in its parent until something such as RemoveSelf
// takes it out.
FadeOut* FadeOut::create(float duration) { return finish_create(new FadeOut(duration), true); }
FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return finish_create(new TintTo(duration, Color3B{r, g, b}), true);
}
TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }
void TintTo::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  from_ = target->color();
}
void TintTo::update(float t) {
  if (Node* node = target())
    node->set_color(
        {lerp_channel(from_.r, to_.r, t), lerp_channel(from_.g, to_.g, t), lerp_channel(from_.b, to_.b, t)});
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return finish_create(new TintBy(duration, dr, dg, db), true);
}
TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
// Keeps the starting colour unclamped by later frames, so each update applies the whole signed
// shift to the same base.
void TintBy::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  from_ = target->color();
}
void TintBy::update(float t) {
  if (Node* node = target())
    node->set_color({shift_channel(from_.r, dr_, t), shift_channel(from_.g, dg_, t), shift_channel(from_.b, db_, t)});
}

}  // namespace engine

// Actions: changes of a node over time, stepped by the scheduler once per
// fixed frame.
//
// Interval actions have a duration and receive update(t) with the elapsed
// fraction t in 0..1; the last step always delivers exactly t = 1. Instant
// actions have no duration and take effect once, in the frame their turn
// comes. Containers (Sequence, Spawn, Repeat) drive their parts through
// update(t), so time left over by one part flows into the next part within the
// same frame, and a step longer than the whole container still completes every
// part once, in order.
//
// Actions are reference counted; Node::run_action retains. A started action is
// bound to its target: to run "the same" action again, run a clone().
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;
class Sprite;
class SpriteFrame;

class Action : public Ref {
 public:
  // A fresh, autoreleased, unstarted copy.
  virtual Action* clone() const = 0;
  // Binds to the target and captures start values ("...By" actions).
  virtual void start_with_target(Node* target);
  // Ends the action (also when cut short); the target is forgotten.
  virtual void stop();
  // Advances by dt seconds of the fixed step.
  virtual void step(float dt) = 0;
  // Applies the state at elapsed fraction t.
  virtual void update(float t);
  virtual bool is_done() const = 0;
  // A loop that never ends by itself (a decoration: a pulse, a glow).
  virtual bool is_endless() const { return false; }

  Node* target() const { return target_; }
  Node* original_target() const { return original_target_; }
  void set_tag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

 protected:
  Action() = default;
  // True when the rest of this frame's work must not run: the action was
  // stopped or its target stopped advancing (removed or paused).
  bool halted() const;
  bool stopped_ = false;

 private:
  Node* target_ = nullptr;
  Node* original_target_ = nullptr;
  int tag_ = -1;
};

class FiniteTimeAction : public Action {
 public:
  float duration() const { return duration_; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
  float duration_;
};

class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  void start_with_target(Node* target) override;
  void step(float dt) override;
  bool is_done() const override;
  double elapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  double elapsed_ = 0;
  bool stepped_ = false;
};

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void start_with_target(Node* target) override;
  void step(float dt) override;
  bool is_done() const override { return done_; }

 protected:
  ActionInstant() : FiniteTimeAction(0) {}

 private:
  bool done_ = false;
};

// --- containers ------------------------------------------------------------

// The parts of a container, kept inside it: most hold two or three, so a
// container is one allocation. Nulls are dropped on the way in.
class ActionParts {
 public:
  ActionParts() = default;
  ActionParts(FiniteTimeAction* const* parts, std::size_t count);
  ActionParts(const ActionParts&) = delete;
  ActionParts& operator=(const ActionParts&) = delete;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  FiniteTimeAction* operator[](std::size_t i) const { return data()[i]; }
  FiniteTimeAction* const* begin() const { return data(); }
  FiniteTimeAction* const* end() const { return data() + size_; }

 private:
  static constexpr std::size_t kInline = 4;
  FiniteTimeAction* const* data() const { return size_ <= kInline ? inline_ : more_.data(); }
  FiniteTimeAction* inline_[kInline] = {};
  std::vector<FiniteTimeAction*> more_;  // every part, once there are more than kInline
  std::size_t size_ = 0;
};

class Sequence : public ActionInterval {
 public:
  ~Sequence() override;
  static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
  static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
  Sequence* clone() const override;
  void start_with_target(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Sequence(FiniteTimeAction* const* parts, std::size_t count);
  ActionParts parts_;
  std::size_t current_ = 0;
  float current_start_ = 0;  // the sum of the durations before the current part
  bool current_started_ = false;
};

class Spawn : public ActionInterval {
 public:
  ~Spawn() override;
  static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
  static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
  Spawn* clone() const override;
  void start_with_target(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Spawn(FiniteTimeAction* const* parts, std::size_t count);
  bool finished(std::size_t i) const { return i < 64 ? (finished_ >> i & 1) != 0 : more_finished_[i - 64]; }
  void set_finished(std::size_t i, bool on);
  ActionParts parts_;
  uint64_t finished_ = 0;            // one bit for each of the first 64 parts
  std::vector<bool> more_finished_;  // the rest
};

class Repeat : public ActionInterval {
 public:
  ~Repeat() override;
  static Repeat* create(FiniteTimeAction* inner, unsigned times);
  Repeat* clone() const override;
  void start_with_target(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* inner_action() const { return inner_; }

 private:
  Repeat(FiniteTimeAction* inner, unsigned times);
  FiniteTimeAction* inner_;
  unsigned times_;
  unsigned done_count_ = 0;
  bool inner_started_ = false;
};

// Restarts its inner action whenever it completes, carrying the left-over
// time into the next round. Never done; stop it or remove its target.
class RepeatForever : public Action {
 public:
  ~RepeatForever() override;
  static RepeatForever* create(ActionInterval* inner);
  RepeatForever* clone() const override;
  void start_with_target(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool is_done() const override { return false; }
  bool is_endless() const override { return true; }
  ActionInterval* inner_action() const { return inner_; }

 private:
  explicit RepeatForever(ActionInterval* inner);
  ActionInterval* inner_;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  void update(float) override {}

 private:
  using ActionInterval::ActionInterval;
};

// --- position, scale, rotation ------------------------------------------------

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  MoveBy* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 delta_;
  Vec2 start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, Vec2 destination);
  MoveTo* clone() const override;
  void start_with_target(Node* target) override;

 private:
  MoveTo(float duration, Vec2 destination) : MoveBy(duration, Vec2()), end_(destination) {}
  Vec2 end_;
};

struct BezierConfig {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// Cubic curve from the start position; control points and end relative to it.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 protected:
  BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
  BezierConfig config_;
  BezierConfig relative_;
  Vec2 start_;
};

// Cubic curve from the start position; control points and end absolute.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  void start_with_target(Node* target) override;

 private:
  using BezierBy::BezierBy;
};

// Hops along delta: `jumps` parabolic arcs of the given height.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  JumpBy* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 start_;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, Vec2 destination, float height, int jumps);
  JumpTo* clone() const override;
  void start_with_target(Node* target) override;

 private:
  JumpTo(float duration, Vec2 destination, float height, int jumps)
      : JumpBy(duration, Vec2(), height, jumps), end_(destination) {}
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scale_x, float scale_y);
  ScaleTo* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), end_x_(sx), end_y_(sy) {}
  float end_x_, end_y_;
  float start_x_ = 1, start_y_ = 1;
  float delta_x_ = 0, delta_y_ = 0;
};

// Multiplies the start scale.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scale_x, float scale_y);
  ScaleBy* clone() const override;
  void start_with_target(Node* target) override;

 private:
  using ScaleTo::ScaleTo;
};

// Turns the shorter way to the target angle (degrees, clockwise).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 protected:
  RotateTo(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}
  float angle_;
  float start_ = 0;
  float delta_ = 0;
};

class RotateBy : public RotateTo {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  void start_with_target(Node* target) override;

 private:
  using RotateTo::RotateTo;
};

// --- opacity and colour --------------------------------------------------------

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
  uint8_t to_;
  uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  TintTo* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 private:
  TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
  Color3B to_;
  Color3B from_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
  TintBy* clone() const override;
  void start_with_target(Node* target) override;
  void update(float t) override;

 private:
  TintBy(float duration, int16_t dr, int16_t dg, int16_t db) : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
  int16_t dr_, dg_, db_;
  Color3B from_;
};

// --- frame animation ---------------------------------------------------------

// Frames shown one after the other, each for delay_per_frame seconds, the
// whole run repeated `loops` times.
class Animation : public Ref {
 public:
  ~Animation() override;
  static Animation* create();
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delay_per_frame, unsigned loops = 1);
  void add_sprite_frame(SpriteFrame* frame);
  // Adds a frame from the SpriteFrameCache; false when it is not there.
  bool add_sprite_frame_with_name(const std::string& frame_name);
  const std::vector<SpriteFrame*>& frames() const { return frames_; }
  void set_delay_per_unit(float delay) { delay_ = delay; }
  float delay_per_unit() const { return delay_; }
  void set_loops(unsigned loops) { loops_ = loops; }
  unsigned loops() const { return loops_; }
  // When set, the sprite gets its frame from before the animation back at the end.
  void set_restore_original_frame(bool restore) { restore_ = restore; }
  bool restore_original_frame() const { return restore_; }
  float duration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

 private:
  Animation() = default;
  std::vector<SpriteFrame*> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

// Runs an Animation on a Sprite target.
class Animate : public ActionInterval {
 public:
  ~Animate() override;
  static Animate* create(Animation* animation);
  Animate* clone() const override;
  void start_with_target(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* animation() const { return animation_; }

 private:
  explicit Animate(Animation* animation);
  Animation* animation_;
  SpriteFrame* original_ = nullptr;
  long shown_ = -1;
};

// --- instant actions -----------------------------------------------------------

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> callback);
  CallFunc* clone() const override;
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
  std::function<void()> callback_;
};

class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> callback);
  CallFuncN* clone() const override;
  void update(float t) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
  std::function<void(Node*)> callback_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  RemoveSelf() = default;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  void update(float t) override;

 private:
  Show() = default;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;

 private:
  Hide() = default;
};

class Place : public ActionInstant {
 public:
  static Place* create(Vec2 position);
  Place* clone() const override;
  void update(float t) override;

 private:
  explicit Place(Vec2 position) : position_(position) {}
  Vec2 position_;
};

// --- easing --------------------------------------------------------------------

// Runs the inner action with a remapped time curve.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void start_with_target(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* inner_action() const { return inner_; }

 protected:
  explicit ActionEase(ActionInterval* inner);
  virtual float ease(float t) const = 0;
  ActionInterval* inner_;
};

// Easing with a rate parameter (power curves).
class EaseRateAction : public ActionEase {
 protected:
  EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

#define ENGINE_DECLARE_RATE_EASE(Name)                      \
  class Name : public EaseRateAction {                      \
   public:                                                  \
    static Name* create(ActionInterval* inner, float rate); \
    Name* clone() const override;                           \
                                                            \
   protected:                                               \
    float ease(float t) const override;                     \
                                                            \
   private:                                                 \
    using EaseRateAction::EaseRateAction;                   \
  };

#define ENGINE_DECLARE_EASE(Name)               \
  class Name : public ActionEase {              \
   public:                                      \
    static Name* create(ActionInterval* inner); \
    Name* clone() const override;               \
                                                \
   protected:                                   \
    float ease(float t) const override;         \
                                                \
   private:                                     \
    using ActionEase::ActionEase;               \
  };

ENGINE_DECLARE_RATE_EASE(EaseIn)     // t^rate
ENGINE_DECLARE_RATE_EASE(EaseOut)    // t^(1/rate)
ENGINE_DECLARE_RATE_EASE(EaseInOut)  // t^rate mirrored around the middle
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)   // pulls back before moving
ENGINE_DECLARE_EASE(EaseBackOut)  // overshoots, then settles
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseElasticOut)

#undef ENGINE_DECLARE_RATE_EASE
#undef ENGINE_DECLARE_EASE

}  // namespace engine

// Easing wrappers: the inner action gets a remapped fraction. Every curve
// maps 0 to 0 and 1 to 1, so the inner action still ends on its target.
#include <cmath>
#include <numbers>

#include "engine/actions.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Makes the back curves leave the 0..1 range by about 0.1: EaseBackIn dips to about -0.1 and
// EaseBackOut peaks near 1.1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

}  // namespace

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->duration()), inner_(inner) { inner_->retain(); }

ActionEase::~ActionEase() { inner_->release(); }

void ActionEase::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  inner_->start_with_target(target);
}

// Passes the stop on, so the inner action also forgets its target.
void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// The end is forced to 1 because some curves only come close: EaseExponentialOut gives 1 - 2^-10,
// about 0.999. The inner action is never stepped, so its own elapsed() stays 0 and only the
// wrapper keeps time.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1.0f : ease(t)); }

// A null inner action yields null, tested before the constructor reads its duration. Cloning
// copies the inner action too.
#define ENGINE_DEFINE_RATE_EASE(Name)                                    \
  Name* Name::create(ActionInterval* inner, float rate) {                \
    return inner ? finish_create(new Name(inner, rate), true) : nullptr; \
  }                                                                      \
  Name* Name::clone() const { return create(inner_->clone(), rate_); }

#define ENGINE_DEFINE_EASE(Name)                                                                               \
  Name* Name::create(ActionInterval* inner) { return inner ? finish_create(new Name(inner), true) : nullptr; } \
  Name* Name::clone() const { return create(inner_->clone()); }

ENGINE_DEFINE_RATE_EASE(EaseIn)
ENGINE_DEFINE_RATE_EASE(EaseOut)
ENGINE_DEFINE_RATE_EASE(EaseInOut)
ENGINE_DEFINE_EASE(EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineInOut)
ENGINE_DEFINE_EASE(EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackOut)
ENGINE_DEFINE_EASE(EaseExponentialOut)
ENGINE_DEFINE_EASE(EaseBounceOut)
ENGINE_DEFINE_EASE(EaseElasticOut)

#undef ENGINE_DEFINE_RATE_EASE
#undef ENGINE_DEFINE_EASE

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

// Two halves meeting at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1
// - 0.125 = 0.875.
float EaseInOut::ease(float t) const {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate_);
  return 1 - 0.5f * std::pow(2 - t, rate_);
}

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }

float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float EaseBackOut::ease(float t) const {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float EaseExponentialOut::ease(float t) const { return 1 - std::pow(2.0f, -10 * t); }

// Four parabolas of equal curvature, 2.75 squared. Each later one is shifted to its own middle and
// raised by 0.75, 0.9375 or 0.984375, so neighbouring arcs meet at 1.
float EaseBounceOut::ease(float t) const {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// A sine around 1 that fades with 2^(-10t). The quarter-period shift s puts it at its lowest point
// at t = 0, hence a start at 0; at t = 0.15 it overshoots to about 1.35.
float EaseElasticOut::ease(float t) const {
  if (t <= 0) return 0;
  float s = kElasticPeriod / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

}  // namespace engine

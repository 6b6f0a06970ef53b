#include "engine/ref.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  if (count_ <= 0) {
    std::fprintf(stderr, "engine: retain of a released object\n");
    std::abort();
  }
  ++count_;
}

void Ref::release() {
  if (count_ <= 0) {
    std::fprintf(stderr, "engine: release of a released object\n");
    std::abort();
  }
  if (--count_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  // Never destroyed: nodes released during static destruction still find it.
  static AutoreleasePool* pool = new AutoreleasePool;
  return *pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  // Releasing may autorelease more objects (a destructor removing children);
  // keep going until nothing is left.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine

#include "engine/ref.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TESS_POOL_REFS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESS_POOL_REFS 0
#endif
#endif
#ifndef TESS_POOL_REFS
#define TESS_POOL_REFS 1
#endif

namespace engine {
namespace {

// Under the address checker every object gets fresh memory, so a use after release is still caught.
// Sizes up to this many bytes are pooled, in steps of kPoolStep.
constexpr std::size_t kPoolStep = 16;
constexpr std::size_t kPooledBytes = 1024;

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock*& free_list(std::size_t size) {
  static FreeBlock* lists[kPooledBytes / kPoolStep] = {};
  return lists[(size - 1) / kPoolStep];
}

}  // namespace

void* Ref::operator new(std::size_t size) {
  if (!TESS_POOL_REFS || size == 0 || size > kPooledBytes) return ::operator new(size);
  FreeBlock*& head = free_list(size);
  if (FreeBlock* block = head) {
    head = block->next;
    return block;
  }
  // Every block of a list has the list's largest size, so any size of it can reuse it.
  return ::operator new((size + kPoolStep - 1) / kPoolStep * kPoolStep);
}

void Ref::operator delete(void* p, std::size_t size) {
  if (!p) return;
  if (!TESS_POOL_REFS || size == 0 || size > kPooledBytes) {
    ::operator delete(p);
    return;
  }
  FreeBlock*& head = free_list(size);
  auto* block = static_cast<FreeBlock*>(p);
  block->next = head;
  head = block;
}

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
  // keep going until nothing is left. The pool drains every frame, so the batch
  // keeps its storage for the next drain (one from inside a release takes a list of its own).
  std::vector<Ref*> batch;
  batch.swap(spare_);
  while (!objects_.empty()) {
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
    batch.clear();
  }
  if (batch.capacity() > spare_.capacity()) batch.swap(spare_);
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine

// Intrusive reference counting shared by nodes, actions, frames and listeners.
//
// A fresh object has a count of 1. Factories (`create()`) hand out objects
// whose single reference is owned by the autorelease pool; whoever keeps the
// object (a parent node, the scheduler, a cache) retains it before the pool is
// drained at the end of the frame.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Deletes the object when the count reaches zero.
  void release();
  // Hands one reference to the autorelease pool; it is released when the pool drains.
  Ref* autorelease();
  int reference_count() const { return count_; }

  // Nodes, actions and frames come and go by the hundred every turn: small
  // ones are kept on free lists by size and used again instead of going back
  // to the allocator. The scene graph lives on one thread.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

 protected:
  Ref() = default;

 private:
  int count_ = 1;
};

// Objects waiting for their deferred release. Drained by the Director at the
// end of every frame (and by Director::drain_autorelease_pool()).
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object);
  // Releases everything, including objects autoreleased while draining.
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> spare_;  // an empty list with room, for the next drain
};

// Finishes a factory: autoreleases a successfully initialised object, deletes
// a failed one and returns null.
template <class T>
T* finish_create(T* object, bool ok) {
  if (!ok) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Owning handle for code that keeps a Ref outside the scene graph.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~RefPtr() {
    if (p_) p_->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { *this = RefPtr(); }

 private:
  T* p_ = nullptr;
};

}  // namespace engine

// Textures handed out by SdlBackend. SDL destroys a renderer's textures with
// the renderer, so every texture is registered with its backend: the backend
// releases the SDL handles when it goes away first, and a texture that outlives
// it (held by a cache or a sprite) then owns nothing and frees nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/backend.h"

namespace engine {

class SdlTexture;

struct SdlTextureRegistry {
  SDL_Renderer* renderer = nullptr;  // null once the backend is destroyed
  std::unordered_set<SdlTexture*> live;

  void release_all() {
    for (SdlTexture* texture : live) texture_forget(texture);
    live.clear();
    renderer = nullptr;
  }
  static void texture_forget(SdlTexture* texture);
};

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* handle, int w, int h, std::string source, std::shared_ptr<SdlTextureRegistry> registry)
      : Texture(w, h, std::move(source)), handle_(handle), registry_(std::move(registry)) {
    static uint64_t next_serial = 0;
    serial_ = ++next_serial;
    registry_->live.insert(this);
  }
  ~SdlTexture() override {
    if (handle_ && registry_->renderer) SDL_DestroyTexture(handle_);
    registry_->live.erase(this);
  }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  SDL_Texture* handle() const { return handle_; }
  const SdlTextureRegistry* registry() const { return registry_.get(); }
  // Unique over the process: a new texture at a freed one's address is still another picture.
  uint64_t serial() const { return serial_; }

 private:
  friend struct SdlTextureRegistry;
  SDL_Texture* handle_;
  std::shared_ptr<SdlTextureRegistry> registry_;
  uint64_t serial_ = 0;
};

inline void SdlTextureRegistry::texture_forget(SdlTexture* texture) {
  if (texture->handle_) SDL_DestroyTexture(texture->handle_);
  texture->handle_ = nullptr;
}

}  // namespace engine

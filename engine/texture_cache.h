// Pictures loaded through the current backend, shared by full path.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/backend.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  // By asset name (or full path under the assets root); null when missing or unreadable.
  std::shared_ptr<Texture> add_image(const std::string& name);
  std::shared_ptr<Texture> get(const std::string& name) const;
  // add_image for the page picture of a sheet or atlas: null, with the
  // reason in *reason, when it is missing or not a picture the engine draws.
  std::shared_ptr<Texture> add_page(const std::string& name, std::string* reason);
  // The same check without loading: the page exists and its header is one
  // of a picture the engine draws. A sheet's page is then decoded only when
  // one of its frames is first drawn, so sheets loaded ahead of the scene
  // that needs them cost no memory until then.
  bool check_page(const std::string& name, std::string* reason) const;
  // The size in a picture's header, without decoding it; false when it is
  // missing or not a picture the engine draws.
  bool picture_size(const std::string& name, int& w, int& h) const;
  void remove_texture(const std::string& name);
  // Forgets the picture sizes read from headers (Director::reset).
  void forget_headers() { header_sizes_.clear(); }
  // Drops everything; frames reload their pictures on next use. The director
  // calls it when a scene ends, so a scene's pictures live only while it runs
  // (pictures a node of the next scene already holds stay with that node).
  void remove_all();
  // Changes whenever remove_all runs (backend switch, reset).
  uint64_t generation() const { return generation_; }

 private:
  TextureCache() = default;
  // The size in a picture's header, remembered by full path.
  bool header_size(const std::string& name, int& w, int& h) const;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  mutable std::map<std::string, std::pair<int, int>> header_sizes_;
  uint64_t generation_ = 1;
};

}  // namespace engine

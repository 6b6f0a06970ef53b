/*
 * Keeps decoded pictures by full path, so names that resolve to the same file share one texture,
 * and tells picture sizes from file headers where it can. add_image loads through the director's
 * backend and keeps a strong reference, while header_size reads a file's first bytes and remembers
 * the result. Sprite frames compare generation_ with their own copy to know when to fetch their
 * page anew.
 */
#include "engine/texture_cache.h"

#include <fstream>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_backend.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache;
  return *cache;
}

std::shared_ptr<Texture> TextureCache::add_image(const std::string& name) {
  const FileUtils& files = FileUtils::instance();
  if (!files.is_file_exist(name)) return nullptr;
  std::string full = files.full_path_for_filename(name);
  auto it = textures_.find(full);
  if (it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture = Director::instance().backend().load_texture(full);
  // Failures are not stored, so a later call tries the load again.
  if (texture) textures_[full] = texture;
  return texture;
}

std::shared_ptr<Texture> TextureCache::add_page(const std::string& name, std::string* reason) {
  if (!FileUtils::instance().is_file_exist(name)) {
    if (reason) *reason = "page " + name + " is missing";
    return nullptr;
  }
  std::shared_ptr<Texture> texture = add_image(name);
  if (!texture && reason) *reason = "page " + name + " cannot be loaded: it is not a PNG or WebP picture";
  return texture;
}

bool TextureCache::header_size(const std::string& name, int& w, int& h) const {
  const std::string full = FileUtils::instance().full_path_for_filename(name);
  if (auto it = header_sizes_.find(full); it != header_sizes_.end()) {
    w = it->second.first;
    h = it->second.second;
    return true;
  }
  std::ifstream in(full, std::ios::binary);
  uint8_t header[64] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // gcount passes on how many bytes were really read, so a file shorter than the buffer is judged
  // by its own bytes only.
  if (!read_image_size(header, static_cast<std::size_t>(in.gcount()), w, h) || w <= 0 || h <= 0) return false;
  header_sizes_.emplace(full, std::make_pair(w, h));
  return true;
}

bool TextureCache::picture_size(const std::string& name, int& w, int& h) const {
  if (!FileUtils::instance().is_file_exist(name)) return false;
  if (header_size(name, w, h)) return true;
  // A backend may draw pictures whose header this reader does not know: it decodes them to tell.
  std::shared_ptr<Texture> decoded = const_cast<TextureCache*>(this)->add_image(name);
  if (!decoded) return false;
  w = decoded->width();
  h = decoded->height();
  return w > 0 && h > 0;
}

bool TextureCache::check_page(const std::string& name, std::string* reason) const {
  if (!FileUtils::instance().is_file_exist(name)) {
    if (reason) *reason = "page " + name + " is missing";
    return false;
  }
  int w = 0, h = 0;
  // There is no fallback to decoding here as in picture_size, so the check stays cheap.
  if (!header_size(name, w, h)) {
    if (reason) *reason = "page " + name + " cannot be loaded: it is not a PNG or WebP picture";
    return false;
  }
  return true;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) const {
  auto it = textures_.find(FileUtils::instance().full_path_for_filename(name));
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::remove_texture(const std::string& name) {
  // Leaves generation_ alone: frames go on using this texture for as long as something else keeps
  // it alive.
  textures_.erase(FileUtils::instance().full_path_for_filename(name));
}

void TextureCache::remove_all() {
  textures_.clear();
  // Makes frames drop remembered failures and fetch their page again, even if the old texture is
  // still held elsewhere.
  ++generation_;
}

}  // namespace engine

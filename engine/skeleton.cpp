#include "engine/skeleton.h"

#include <cmath>

#include "engine/file_utils.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Fixed steps of 1/60 s add up to a hair under or over a key time; an end
// this close counts as reached so completion lands on the expected frame.
constexpr double kTimeEpsilon = 1e-5;

std::map<std::string, std::shared_ptr<const SkeletonData>>& skeleton_cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

std::map<std::string, std::shared_ptr<const AtlasData>>& atlas_cache() {
  static std::map<std::string, std::shared_ptr<const AtlasData>> cache;
  return cache;
}

std::shared_ptr<const SkeletonData> load_skeleton(const std::string& full_path, float scale) {
  std::string key = full_path + "@" + std::to_string(scale);
  auto& cache = skeleton_cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string text = FileUtils::instance().get_string_from_file(full_path);
  if (text.empty()) return nullptr;
  std::shared_ptr<const SkeletonData> data = parse_skeleton_json(text, scale);
  if (data) cache[key] = data;
  return data;
}

std::shared_ptr<const AtlasData> load_atlas(const std::string& full_path) {
  auto& cache = atlas_cache();
  if (auto it = cache.find(full_path); it != cache.end()) return it->second;
  std::string text = FileUtils::instance().get_string_from_file(full_path);
  if (text.empty()) return nullptr;
  std::shared_ptr<const AtlasData> atlas = parse_atlas(text);
  if (atlas) cache[full_path] = atlas;
  return atlas;
}

uint8_t channel(float a, float b, uint8_t c) {
  float v = a * b * static_cast<float>(c);
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

}  // namespace

void SkeletonAnimation::clear_cache() {
  skeleton_cache().clear();
  atlas_cache().clear();
}

SkeletonAnimation* SkeletonAnimation::create_with_json_file(const std::string& json_file, const std::string& atlas_file,
                                                            float scale) {
  auto* node = new SkeletonAnimation();
  return finish_create(node, node->init_with_files(json_file, atlas_file, scale));
}

bool SkeletonAnimation::init_with_files(const std::string& json_file, const std::string& atlas_file, float scale) {
  if (!Node::init()) return false;
  FileUtils& files = FileUtils::instance();
  std::string atlas_path = files.full_path_for_filename(atlas_file);
  data_ = load_skeleton(files.full_path_for_filename(json_file), scale);
  atlas_ = load_atlas(atlas_path);
  if (!data_ || !atlas_) return false;
  // Page pictures sit next to the atlas.
  size_t slash = atlas_path.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : atlas_path.substr(0, slash + 1);
  for (const AtlasPage& page : atlas_->pages) pages_.push_back(PageTexture{folder + page.file, nullptr, 0});
  pose_stale_ = true;
  return true;
}

bool SkeletonAnimation::set_animation(int track, const std::string& name, bool loop) {
  const AnimationData* animation = data_->find_animation(name);
  if (!animation) return false;
  tracks_[track] = Track{animation, loop, 0, 0, false};
  pose_stale_ = true;
  return true;
}

void SkeletonAnimation::clear_track(int track) {
  tracks_.erase(track);
  pose_stale_ = true;
}

void SkeletonAnimation::clear_tracks() {
  tracks_.clear();
  pose_stale_ = true;
}

bool SkeletonAnimation::has_animation(const std::string& name) const { return data_->find_animation(name); }

std::vector<std::string> SkeletonAnimation::animation_names() const {
  std::vector<std::string> names;
  for (const AnimationData& animation : data_->animations) names.push_back(animation.name);
  return names;
}

float SkeletonAnimation::animation_duration(const std::string& name) const {
  const AnimationData* animation = data_->find_animation(name);
  return animation ? animation->duration : 0;
}

std::string SkeletonAnimation::current_animation(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? std::string() : it->second.animation->name;
}

float SkeletonAnimation::track_time(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? 0.0f : static_cast<float>(it->second.time);
}

void SkeletonAnimation::on_enter() {
  Node::on_enter();
  schedule_update();
}

void SkeletonAnimation::update(float dt) {
  const double delta = static_cast<double>(dt) * time_scale_;
  std::vector<std::pair<int, int>> completions;
  for (auto& [index, track] : tracks_) {
    if (track.finished) continue;
    track.time += delta;
    const double duration = track.animation->duration;
    if (track.loop && duration > 0) {
      auto loops = static_cast<int>(std::floor((track.time + kTimeEpsilon) / duration));
      while (track.completed_loops < loops) completions.emplace_back(index, ++track.completed_loops);
    } else if (track.time + kTimeEpsilon >= duration) {
      // A looping animation without length completes once, like a plain one.
      track.finished = true;
      completions.emplace_back(index, 1);
    }
  }
  pose_stale_ = true;
  for (const auto& [track, loop_count] : completions) {
    if (!complete_listener_) return;
    // The listener may remove this node or replace itself; both the node and
    // the function stay alive until it returns.
    RefPtr<SkeletonAnimation> keep(this);
    CompleteListener listener = complete_listener_;
    listener(track, loop_count);
    if (!is_running()) return;
  }
}

const SkeletonPose& SkeletonAnimation::pose() const {
  if (pose_stale_) update_pose();
  return pose_;
}

void SkeletonAnimation::update_pose() const {
  pose_stale_ = false;
  set_to_setup_pose(*data_, pose_);
  for (const auto& [index, track] : tracks_) {
    const double duration = track.animation->duration;
    double time = track.time;
    if (track.loop && duration > 0) {
      time = std::fmod(time + kTimeEpsilon, duration);
    } else if (time > duration) {
      time = duration;
    }
    apply_animation(*track.animation, static_cast<float>(time), pose_, *data_);
  }
  update_world_transforms(*data_, pose_);
}

const Texture* SkeletonAnimation::page_texture(int page) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
  PageTexture& entry = pages_[page];
  TextureCache& cache = TextureCache::instance();
  // The cache's generation changes with the backend, so pages follow it.
  if (!entry.texture || entry.generation != cache.generation()) {
    entry.texture = cache.add_image(entry.path);
    entry.generation = cache.generation();
  }
  return entry.texture.get();
}

void SkeletonAnimation::flush(RenderBackend& renderer, const Texture* texture) {
  if (!vertices_.empty() && texture) {
    renderer.draw_triangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                            static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

void SkeletonAnimation::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  if (pose_stale_) update_pose();
  vertices_.clear();
  indices_.clear();
  const Texture* batch_texture = nullptr;
  int batch_page = -1;
  for (size_t i = 0; i < data_->slots.size(); ++i) {
    const SkeletonPose::Slot& slot = pose_.slots[i];
    if (slot.attachment.empty() || slot.color.a <= 0) continue;
    const auto& attachments = data_->slots[i].attachments;
    auto found = attachments.find(slot.attachment);
    if (found == attachments.end()) continue;
    const RegionAttachment& attachment = found->second;
    const AtlasRegion* region = atlas_->find_region(attachment.region);
    if (!region) continue;
    // Slots sharing a page go out in one draw call.
    if (region->page != batch_page) {
      flush(renderer, batch_texture);
      batch_page = region->page;
      batch_texture = page_texture(batch_page);
    }
    if (!batch_texture) continue;
    const AtlasPage& page = atlas_->pages[region->page];
    float page_w = page.width > 0 ? static_cast<float>(page.width) : static_cast<float>(batch_texture->width());
    float page_h = page.height > 0 ? static_cast<float>(page.height) : static_cast<float>(batch_texture->height());
    AttachmentQuad quad = attachment_quad(attachment, *region, page_w, page_h, pose_.world[data_->slots[i].bone]);
    const ColorF& sc = slot.color;
    const ColorF& ac = attachment.color;
    uint8_t r = channel(sc.r, ac.r, color.r), g = channel(sc.g, ac.g, color.g), b = channel(sc.b, ac.b, color.b);
    uint8_t a = channel(sc.a, ac.a, opacity);
    int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
      Vec2 p = world.apply(quad.corners[k]);
      vertices_.push_back({p.x, p.y, quad.uvs[k].x, quad.uvs[k].y, r, g, b, a});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  flush(renderer, batch_texture);
}

}  // namespace engine

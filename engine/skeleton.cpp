/*
 * Loads skeletons and atlases through shared caches, advances animation tracks by time and draws
 * the resulting pose as batches of textured triangles. Time and pose are kept apart: stepping or
 * changing tracks only marks the pose stale, and the next draw or pose() call rebuilds it from the
 * setup pose and the track times. Completions are found while stepping and reported after all
 * tracks have moved. The frame-skipping methods repeat the arithmetic of update(), so a skipped
 * stretch ends at the same track times as a stepped one.
 */
#include "engine/skeleton.h"

#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Fixed steps of 1/60 s add up to a hair under or over a key time; an end
// this close counts as reached so completion lands on the expected frame.
constexpr double kTimeEpsilon = 1e-5;

// Keyed by full path and scale, because the scale goes into the parsing. Nodes hold their own
// shared_ptr, so emptying the cache does not pull data from under them.
std::map<std::string, std::shared_ptr<const SkeletonData>>& skeleton_cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

std::map<std::string, std::shared_ptr<const AtlasData>>& atlas_cache() {
  static std::map<std::string, std::shared_ptr<const AtlasData>> cache;
  return cache;
}

// The reason a file cannot be read, or empty when it can.
std::string read_problem(const std::string& name, std::string& text) {
  // Success is an empty return value, with the contents in `text`; an empty file counts as a
  // problem.
  FileUtils& files = FileUtils::instance();
  if (!files.is_file_exist(name)) return "the file is missing";
  text = files.get_string_from_file(name);
  return text.empty() ? "the file is empty" : "";
}

// Failures are not cached, so a file that was missing is tried again on the next call. Warnings
// are logged only on a real parse, not on a cache hit.
std::shared_ptr<const SkeletonData> load_skeleton(const std::string& name, float scale, std::string& error) {
  std::string full_path = FileUtils::instance().full_path_for_filename(name);
  std::string key = full_path + "@" + std::to_string(scale);
  auto& cache = skeleton_cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string text;
  error = read_problem(name, text);
  if (!error.empty()) return nullptr;
  std::shared_ptr<const SkeletonData> data = parse_skeleton_json(text, scale, &error);
  if (!data) return nullptr;
  for (const std::string& warning : data->warnings) log_message("skeleton " + name + ": " + warning);
  cache[key] = data;
  return data;
}

// Unlike skeletons, atlases are keyed by path alone: one parsed atlas serves every scale.
std::shared_ptr<const AtlasData> load_atlas(const std::string& name, std::string& error) {
  std::string full_path = FileUtils::instance().full_path_for_filename(name);
  auto& cache = atlas_cache();
  if (auto it = cache.find(full_path); it != cache.end()) return it->second;
  std::string text;
  error = read_problem(name, text);
  if (!error.empty()) return nullptr;
  std::shared_ptr<const AtlasData> atlas = parse_atlas(text, &error);
  if (atlas) cache[full_path] = atlas;
  return atlas;
}

// Attachments whose regions the atlas lacks draw nothing: said once per pair.
void note_missing_regions(const std::string& json_file, const std::string& atlas_file, const SkeletonData& data,
                          const AtlasData& atlas) {
  // This set is not emptied by clear_cache, so a pair already checked is not reported again after
  // a reload.
  static std::set<std::string> checked;
  if (!checked.insert(json_file + "|" + atlas_file).second) return;
  for (const std::string& line : missing_regions(data, atlas)) log_message("skeleton " + json_file + ": " + line);
}

// Multiplies two colour factors into a byte, rounding and clamping: 0.5 * 1 * 255 = 127.5 gives
// 128, and factors above 1 stop at 255 instead of wrapping round.
uint8_t channel(float a, float b, uint8_t c) {
  float v = a * b * static_cast<float>(c);
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

}  // namespace

// What a skeleton made from the same files and scale starts from: effects
// make the same few skeletons over and over, and all of this is read-only.
struct SkeletonAnimation::Recipe {
  // Pages are kept as paths, not textures, since each node fetches its textures when it draws. The
  // active bones are those without a chosen skin, as load_from_files leaves them.
  std::shared_ptr<const SkeletonData> data;
  std::shared_ptr<const AtlasData> atlas;
  std::vector<std::string> pages;
  std::vector<bool> active_bones;
};

namespace {

std::unordered_map<std::string, SkeletonAnimation::Recipe>& recipes() {
  static std::unordered_map<std::string, SkeletonAnimation::Recipe> cache;
  return cache;
}

}  // namespace

// The recipes must go along with the other two: they hold the same shared data, and a leftover one
// would keep handing it to new nodes. Nodes already made keep theirs.
void SkeletonAnimation::clear_cache() {
  skeleton_cache().clear();
  atlas_cache().clear();
  recipes().clear();
}

SkeletonAnimation* SkeletonAnimation::create_with_json_file(const std::string& json_file, const std::string& atlas_file,
                                                            float scale) {
  auto* node = new SkeletonAnimation();
  return finish_create(node, node->init_with_files(json_file, atlas_file, scale));
}

bool SkeletonAnimation::init_with_files(const std::string& json_file, const std::string& atlas_file, float scale) {
  if (!Node::init()) return false;
  uint32_t scale_bits = 0;
  // The key uses the float's exact bits, so any two scales with different bits get separate
  // recipes.
  std::memcpy(&scale_bits, &scale, sizeof scale_bits);
  const std::string key =
      FileUtils::instance().full_path_for_filename(json_file) + '|' + atlas_file + '|' + std::to_string(scale_bits);
  // A known combination skips reading, parsing and the page checks. Only the starting state is
  // copied; the node gets its own tracks and texture entries.
  if (auto it = recipes().find(key); it != recipes().end()) {
    data_ = it->second.data;
    atlas_ = it->second.atlas;
    for (const std::string& path : it->second.pages) pages_.push_back(PageTexture{path, nullptr, 0});
    active_bones_ = it->second.active_bones;
    pose_stale_ = true;
    return true;
  }
  if (!load_from_files(json_file, atlas_file, scale)) return false;
  Recipe recipe{data_, atlas_, {}, active_bones_};
  for (const PageTexture& page : pages_) recipe.pages.push_back(page.path);
  // Reached only after a full load, so a failed combination leaves no recipe and is loaded afresh
  // next time.
  recipes().emplace(key, std::move(recipe));
  return true;
}

bool SkeletonAnimation::load_from_files(const std::string& json_file, const std::string& atlas_file, float scale) {
  std::string error;
  data_ = load_skeleton(json_file, scale, error);
  if (!data_) {
    log_message("cannot load skeleton " + json_file + ": " + error);
    return false;
  }
  atlas_ = load_atlas(atlas_file, error);
  if (!atlas_) {
    log_message("cannot load atlas " + atlas_file + ": " + error);
    return false;
  }
  // Page pictures sit next to the atlas.
  std::string atlas_path = FileUtils::instance().full_path_for_filename(atlas_file);
  size_t slash = atlas_path.find_last_of('/');
  // The slash is kept: "fx/spark.atlas" gives "fx/", and a path without a slash gives an empty
  // folder.
  std::string folder = slash == std::string::npos ? std::string() : atlas_path.substr(0, slash + 1);
  for (const AtlasPage& page : atlas_->pages) {
    std::string path = folder + page.file;
    // Checked here, decoded when first drawn (a header the check cannot read is decoded to tell).
    if (!TextureCache::instance().check_page(path, nullptr) && !TextureCache::instance().add_page(path, &error)) {
      log_message("cannot load atlas " + atlas_file + ": " + error);
      return false;
    }
    pages_.push_back(PageTexture{path, nullptr, 0});
  }
  note_missing_regions(json_file, atlas_file, *data_, *atlas_);
  active_bones_ = active_bones(*data_, nullptr);
  // Posed when first drawn or asked: headless runs never pay for it.
  pose_stale_ = true;
  return true;
}

// `skin_` points into the data that `data_` keeps alive. The pose is not marked stale because
// update_pose does not read the skin; region_of looks attachments up in it at draw time. The
// active bones do depend on it and are worked out again.
bool SkeletonAnimation::set_skin(const std::string& name) {
  const SkinData* skin = name.empty() ? nullptr : data_->find_skin(name);
  if (!name.empty() && !skin) return false;
  skin_ = skin;
  skin_name_ = name;
  active_bones_ = active_bones(*data_, skin_);
  return true;
}

bool SkeletonAnimation::set_animation(int track, const std::string& name, bool loop) {
  const AnimationData* animation = data_->find_animation(name);
  if (!animation) return false;
  // Replaces whatever the track held, so time, loop count and the finished flag all start over,
  // even for the animation already playing. The pointer stays valid as long as `data_` is held.
  tracks_[track] = Track{animation, loop, 0, 0, false};
  pose_stale_ = true;
  return true;
}

void SkeletonAnimation::clear_track(int track) {
  tracks_.erase(track);
  pose_stale_ = true;
}

// With no tracks left, the next pose is the plain setup pose.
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

// A finished animation is still named here, because its track stays in the map until it is cleared
// or replaced.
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

// Works in two passes: all tracks move first, then the listener hears the completions. The
// listener may set or clear tracks, which would upset the loop over `tracks_` if it were called
// from inside.
void SkeletonAnimation::update(float dt) {
  const double delta = static_cast<double>(dt) * time_scale_;
  std::vector<std::pair<int, int>> completions;
  for (auto& [index, track] : tracks_) {
    // A finished track's time stands still, but update_pose goes on applying it, so the skeleton
    // holds the last pose.
    if (track.finished) continue;
    track.time += delta;
    const double duration = track.animation->duration;
    if (track.loop && duration > 0) {
      // One step can finish several loops, each reported in turn: with a duration of 0.5, a time
      // of 1.6 and one loop already counted, floor(3.2) = 3 reports loops 2 and 3.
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
    // Checked for every completion, since an earlier call may have cleared the listener. The
    // completions still waiting are then dropped.
    if (!complete_listener_) return;
    // The listener may remove this node or replace itself; both the node and
    // the function stay alive until it returns.
    RefPtr<SkeletonAnimation> keep(this);
    CompleteListener listener = complete_listener_;
    listener(track, loop_count);
    // An earlier call may also have taken the node out of the running scene; nothing more is
    // reported then.
    if (!is_running()) return;
  }
}

// Frames until a track completes (a loop or the whole animation): only time passes before.
int SkeletonAnimation::quiet_frames(int limit, float dt) const {
  // Plays copies of the tracks forward without changing the node. Each track can only lower the
  // count, so the result is the number of steps in which none completes, at most `limit`.
  int quiet = limit;
  for (const auto& [index, track] : tracks_) {
    if (track.finished) continue;
    const double duration = track.animation->duration;
    // The same steps update() takes, so the frame of completion is the same.
    Track t = track;
    // Counts the steps before the completing one: with a limit of 10 and a completion on the 4th
    // step, `frames` is 3 and the 4th is left for update(). The next track is then tried for 3
    // steps at most.
    int frames = 0;
    for (; frames < quiet; ++frames) {
      t.time += static_cast<double>(dt) * time_scale_;
      const bool completes = t.loop && duration > 0
                                 ? static_cast<int>(std::floor((t.time + kTimeEpsilon) / duration)) > t.completed_loops
                                 : t.time + kTimeEpsilon >= duration;
      if (completes) break;
    }
    quiet = frames;
  }
  return quiet;
}

bool SkeletonAnimation::plays_once() const {
  for (const auto& [index, track] : tracks_)
    if (!track.finished && !track.loop) return true;
  return false;
}

// Moves time without looking for completions, so `frames` must not exceed what quiet_frames
// returned for the same `dt`; otherwise a completion would be reported late.
void SkeletonAnimation::pass_quiet_frames(int frames, float dt) {
  const double delta = static_cast<double>(dt) * time_scale_;
  for (auto& [index, track] : tracks_) {
    if (track.finished) continue;
    // Added step by step rather than as frames * delta, because the two can differ in the last
    // bits and shift the frame on which a track completes.
    for (int i = 0; i < frames; ++i) track.time += delta;
  }
  pose_stale_ = true;
}

const SkeletonPose& SkeletonAnimation::pose() const {
  if (pose_stale_) update_pose();
  return pose_;
}

// Const because it only refreshes the mutable pose cache. Starting from the setup pose each time
// keeps earlier poses from piling up. The map yields tracks in rising order, so higher ones are
// applied over lower ones, and world transforms come last because they need the final local
// values.
void SkeletonAnimation::update_pose() const {
  pose_stale_ = false;
  set_to_setup_pose(*data_, pose_);
  for (const auto& [index, track] : tracks_) {
    const double duration = track.animation->duration;
    double time = track.time;
    if (track.loop && duration > 0) {
      // Uses the same epsilon as update(), so a time counted there as a completed loop shows the
      // start of the next one: with a duration of 1, 0.999995 wraps to about 0 instead of showing
      // the end.
      time = std::fmod(time + kTimeEpsilon, duration);
    } else if (time > duration) {
      // Holds the end of the animation when the last step overshot it. A looping animation without
      // length also comes here, which keeps a zero duration out of fmod.
      time = duration;
    }
    apply_animation(*track.animation, static_cast<float>(time), pose_, *data_);
  }
  update_world_transforms(*data_, pose_);
}

// Null for a page number out of range or a picture that did not load. A null entry is not
// remembered as failed; the cache is asked again on the next call.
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

// Sends the gathered triangles and empties both buffers, even when there is no texture to draw
// with, so nothing spills into the next batch. The blend mode is put back to normal afterwards for
// whatever draws next.
void SkeletonAnimation::flush(RenderBackend& renderer, const Texture* texture, BlendMode blend) {
  if (!vertices_.empty() && texture) {
    if (blend != BlendMode::normal) renderer.set_blend_mode(blend);
    renderer.draw_triangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                            static_cast<int>(indices_.size()));
    if (blend != BlendMode::normal) renderer.set_blend_mode(BlendMode::normal);
  }
  vertices_.clear();
  indices_.clear();
}

// Reads `pose_` directly, so the pose must be fresh; draw() sees to that before its loop. Null
// means the slot draws nothing: no attachment, zero alpha, an attachment the skin lacks, or a
// region the atlas lacks. In the last case `attachment` is set all the same, so callers test the
// result.
const AtlasRegion* SkeletonAnimation::region_of(int slot, const RegionAttachment*& attachment) const {
  const SkeletonPose::Slot& pose = pose_.slots[slot];
  attachment = nullptr;
  if (pose.attachment.empty() || pose.color.a <= 0) return nullptr;
  attachment = data_->find_attachment(skin_, slot, pose.attachment);
  if (!attachment) return nullptr;
  // A negative index means no animation has picked a frame, so the attachment's own setup frame is
  // used.
  int frame = pose.sequence_index >= 0 ? pose.sequence_index : attachment->sequence.setup_index;
  return atlas_->find_region(attachment->region_for(frame));
}

void SkeletonAnimation::add_attachment(const RegionAttachment& attachment, const AtlasRegion& region,
                                       const Texture& texture, int slot, const Affine& world, uint8_t opacity,
                                       Color3B color) {
  const AtlasPage& page = atlas_->pages[region.page];
  // The size stated in the atlas comes first; the texture's own stands in when the atlas gives
  // none.
  float page_w = page.width > 0 ? static_cast<float>(page.width) : static_cast<float>(texture.width());
  float page_h = page.height > 0 ? static_cast<float>(page.height) : static_cast<float>(texture.height());
  const ColorF& sc = pose_.slots[slot].color;
  const ColorF& ac = attachment.color;
  uint8_t r = channel(sc.r, ac.r, color.r), g = channel(sc.g, ac.g, color.g), b = channel(sc.b, ac.b, color.b);
  uint8_t a = channel(sc.a, ac.a, opacity);
  // Indices count from the start of the whole batch. With 8 vertices waiting, a quad adds 8, 9, 10
  // and 8, 10, 11.
  int base = static_cast<int>(vertices_.size());
  if (attachment.mesh) {
    AttachmentMesh mesh = attachment_mesh(attachment, region, page_w, page_h, pose_, slot, data_->slots[slot].bone);
    for (size_t k = 0; k < mesh.positions.size(); ++k) {
      Vec2 p = world.apply(mesh.positions[k]);
      vertices_.push_back({p.x, p.y, mesh.uvs[k].x, mesh.uvs[k].y, r, g, b, a});
    }
    // The mesh numbers its vertices from 0, so each index is shifted past those already in the
    // batch.
    for (int index : *mesh.triangles) indices_.push_back(base + index);
    return;
  }
  AttachmentQuad quad = attachment_quad(attachment, region, page_w, page_h, pose_.world[data_->slots[slot].bone]);
  for (int k = 0; k < 4; ++k) {
    Vec2 p = world.apply(quad.corners[k]);
    vertices_.push_back({p.x, p.y, quad.uvs[k].x, quad.uvs[k].y, r, g, b, a});
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Slots are visited in the pose's draw order, back to front, so only neighbours can share a batch:
// pages 0, 0, 1, 0 with one blend mode take three draw calls. Merging the last slot into the first
// batch would put it behind page 1.
void SkeletonAnimation::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  if (pose_stale_) update_pose();
  vertices_.clear();
  indices_.clear();
  const Texture* batch_texture = nullptr;
  int batch_page = -1;
  BlendMode batch_blend = BlendMode::normal;
  for (int slot : pose_.draw_order) {
    // Bones that are not active, which depends on the chosen skin, have their slots left out.
    if (!active_bones_[data_->slots[slot].bone]) continue;
    const RegionAttachment* attachment = nullptr;
    const AtlasRegion* region = region_of(slot, attachment);
    if (!region) continue;
    // Slots sharing a page and a blend mode go out in one draw call.
    BlendMode blend = data_->slots[slot].blend;
    if (region->page != batch_page || blend != batch_blend) {
      // Must come before the batch variables change, as the waiting vertices belong to the old
      // page and blend mode. The starting page of -1 makes the first slot open a batch; its flush
      // finds nothing to draw.
      flush(renderer, batch_texture, batch_blend);
      batch_page = region->page;
      batch_blend = blend;
      batch_texture = page_texture(batch_page);
    }
    // Without a texture the slot is skipped but the batch stays open, so the following slots on
    // that page are skipped too without asking the cache again.
    if (batch_texture) add_attachment(*attachment, *region, *batch_texture, slot, world, opacity, color);
  }
  // The loop flushes only on a change, so the last batch is still waiting here.
  flush(renderer, batch_texture, batch_blend);
}

}  // namespace engine

// A node playing a skeletal animation (see skeleton_data.h for the formats).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/node.h"
#include "engine/skeleton_data.h"

namespace engine {

// Animations advance only with the engine's fixed step (the node's update,
// scheduled while it is in the running scene), so they pause and stop with
// the node and never run after it is removed. Tracks are applied over the
// setup pose in increasing track order. Skeleton data and atlases are loaded
// once per file and shared.
class SkeletonAnimation : public Node {
 public:
  // loop_count: 1 for a non-looping animation reaching its end; for a looping
  // one the number of loops completed so far (1, 2, ...).
  using CompleteListener = std::function<void(int track, int loop_count)>;

  // Asset names of the skeleton JSON and its atlas; null when either is
  // missing or not in the supported form, or a page picture cannot be
  // loaded (one message in the engine's log names the file and why). What
  // loads but is not drawn as made is logged once per file.
  static SkeletonAnimation* create_with_json_file(const std::string& json_file, const std::string& atlas_file,
                                                  float scale = 1);
  bool init_with_files(const std::string& json_file, const std::string& atlas_file, float scale);
  bool load_from_files(const std::string& json_file, const std::string& atlas_file, float scale);

  // Starts the animation from its beginning on the track; false (and the
  // track unchanged) when the skeleton has no animation of that name.
  bool set_animation(int track, const std::string& name, bool loop);
  void clear_track(int track);
  void clear_tracks();
  // Attachments are looked up in this skin, then in "default". False (and
  // the skin unchanged) for a name the skeleton lacks; "" goes back to
  // "default" alone.
  bool set_skin(const std::string& name);
  const std::string& skin() const { return skin_name_; }
  bool has_animation(const std::string& name) const;
  std::vector<std::string> animation_names() const;
  // Seconds; 0 for an unknown name.
  float animation_duration(const std::string& name) const;
  // Empty when the track plays nothing.
  std::string current_animation(int track) const;
  // Seconds the track has played (not wrapped for loops); 0 without one.
  float track_time(int track) const;

  void set_time_scale(float scale) { time_scale_ = scale; }
  float time_scale() const { return time_scale_; }
  // Called when a non-looping animation reaches its end (once) and at the end
  // of every loop of a looping one. It may remove this node.
  void set_complete_listener(CompleteListener listener) { complete_listener_ = std::move(listener); }

  const SkeletonData& skeleton_data() const { return *data_; }
  const AtlasData& atlas() const { return *atlas_; }
  // The pose as of the last step. It is worked out only when someone looks
  // (a draw or this call), so a headless run never computes it.
  const SkeletonPose& pose() const;

  void on_enter() override;
  void update(float dt) override;
  int quiet_frames(int limit, float dt) const override;
  bool plays_once() const override;
  void pass_quiet_frames(int frames, float dt) override;
  void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

  // Forgets the shared skeleton data and atlases (tests, asset reloads).
  static void clear_cache();
  struct Recipe;

 protected:
  SkeletonAnimation() = default;

 private:
  struct Track {
    const AnimationData* animation = nullptr;
    bool loop = false;
    double time = 0;
    int completed_loops = 0;
    bool finished = false;
  };
  struct PageTexture {
    std::string path;
    std::shared_ptr<Texture> texture;
    uint64_t generation = 0;
  };

  void update_pose() const;
  const Texture* page_texture(int page);
  void flush(RenderBackend& renderer, const Texture* texture, BlendMode blend);

  const AtlasRegion* region_of(int slot, const RegionAttachment*& attachment) const;
  void add_attachment(const RegionAttachment& attachment, const AtlasRegion& region, const Texture& texture, int slot,
                      const Affine& world, uint8_t opacity, Color3B color);

  std::shared_ptr<const SkeletonData> data_;
  const SkinData* skin_ = nullptr;
  std::string skin_name_;
  std::vector<bool> active_bones_;
  std::shared_ptr<const AtlasData> atlas_;
  std::vector<PageTexture> pages_;
  std::map<int, Track> tracks_;
  mutable SkeletonPose pose_;
  mutable bool pose_stale_ = true;
  float time_scale_ = 1;
  CompleteListener complete_listener_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine

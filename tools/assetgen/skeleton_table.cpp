/*
 * Builds the list of skeleton recipes, and here in full the burst of each gem: a flash with six
 * shards flying outwards. skeleton_table adds one burst per gem, then passes the same table to the
 * functions for the other effects. The scatter comes from a generator seeded by the gem, so
 * repeated runs give equal recipes.
 */
#include "tools/assetgen/skeleton_table.h"

#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/lcg.h"

namespace assetgen {
namespace {

// Every shard track ends at kBurstLength, while the flash is already gone at kFlashGone.
constexpr double kBurstLength = 0.45;
constexpr int kShards = 6;
constexpr double kFlashGone = 0.3;

// Used for both the region and the attachment size, so shards are shown unscaled in the setup
// pose. The three sizes match the v and i % 3 indexing below.
constexpr int kShardSides[] = {30, 26, 22};

}  // namespace

SkeletonRecipe jewel_burst(Gem gem) {
  const GemStyle& style = gem_style(gem);
  SkeletonRecipe s;
  s.name = std::string("basic_") + style.letter;
  s.width = 152;
  s.height = 152;
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  s.bones.push_back({"flash", "root", 0, 0, 0, 1, 1});
  // The flash slot is added before the shards, so they are painted over it.
  s.slots.push_back({"flash", "flash", "flash", "ffffffff"});
  s.attachments.push_back({"flash", "flash", 0, 0, 0, 96, 96});
  s.regions.push_back({"flash", 96, 96, [gem](cairo_t* cr, double w, double h) { draw_flash(cr, w, h, gem); }});
  for (int v = 0; v < 3; ++v) {
    const int side = kShardSides[v];
    s.regions.push_back({"shard" + std::to_string(v), side, side,
                         [gem, v](cairo_t* cr, double w, double h) { draw_shard(cr, w, h, gem, v); }});
  }

  SkeletonAnimation anim;
  anim.name = "animation";
  BoneTimeline flash_bone{"flash", {}, {}, {{0, 0.5, 0.5}, {0.1, 1.2, 1.2}, {kFlashGone, 1.5, 1.5}}};
  anim.bones.push_back(flash_bone);
  // The image is removed at the moment its alpha reaches zero, so nothing remains in the slot
  // afterwards.
  anim.slots.push_back({"flash",
                        {{0, "ffffffff"}, {0.08, "ffffffff"}, {kFlashGone, "ffffff00"}},
                        {{0, "flash"}, {kFlashGone, std::nullopt}}});

  // Each colour scatters its shards a little differently, but the same every run.
  Lcg lcg(0x5eed0000u + static_cast<uint32_t>(gem));
  // The order of the lcg calls is part of the result: one more or one fewer shifts the values of
  // all later shards.
  for (int i = 0; i < kShards; ++i) {
    const std::string name = "p" + std::to_string(i);
    const std::string region = "shard" + std::to_string(i % 3);
    const int side = kShardSides[i % 3];
    // Each shard gets its own 60 degree sector with up to 18 degrees of jitter: shard 0 lies
    // within 12 to 48 and shard 1 within 72 to 108, so neighbours stay at least 24 degrees apart.
    const double angle = (i * 60.0 + lcg.range(-18, 18) + 30.0) * M_PI / 180.0;
    const double start = 10.0;
    const double reach = lcg.range(50, 64);
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    const double spin = (i % 2 == 0 ? 1 : -1) * lcg.range(200, 360);
    const double setup_rotation = lcg.range(0, 360);
    s.bones.push_back({name, "root", dx * start, dy * start, setup_rotation, 1, 1});
    s.slots.push_back({name, name, region, "ffffffff"});
    s.attachments.push_back({name, region, 0, 0, 0, side, side});

    // Fast out, slowing down, with a touch of gravity at the end.
    const double travel = reach - start;
    // Translate keys add to the setup position, which is already 10 from the centre, so only the
    // rest is travelled. A reach of 60 leaves 50, with keys at 27.5, 42.5 and 50 along the
    // direction; y is up, so the -3 and -10 pull down.
    BoneTimeline bone;
    bone.bone = name;
    bone.translate = {{0, 0, 0},
                      {0.12, dx * travel * 0.55, dy * travel * 0.55},
                      {0.25, dx * travel * 0.85, dy * travel * 0.85 - 3},
                      {kBurstLength, dx * travel, dy * travel - 10}};
    // Bones turn the shorter way between two keys, so a long spin needs keys in between.
    bone.rotate = {{0, 0}, {kBurstLength / 3, spin / 3}, {kBurstLength * 2 / 3, spin * 2 / 3}, {kBurstLength, spin}};
    bone.scale = {{0, 1, 1}, {0.2, 0.9, 0.9}, {kBurstLength, 0.35, 0.35}};
    anim.bones.push_back(bone);
    anim.slots.push_back({name,
                          {{0, "ffffffff"}, {0.2, "ffffffff"}, {kBurstLength, "ffffff00"}},
                          {{0, region}, {kBurstLength, std::nullopt}}});
  }
  s.animations.push_back(anim);
  // The board plays the pop by the name "basic".
  anim.name = "basic";
  // push_back copied the animation above, so renaming it gives a second one with equal tracks and
  // leaves "animation" in place.
  s.animations.push_back(anim);
  return s;
}

std::vector<SkeletonRecipe> skeleton_table() {
  std::vector<SkeletonRecipe> table;
  for (Gem g : kAllGems) table.push_back(jewel_burst(g));
  add_warp_portals(table);
  add_blast_effects(table);
  add_special_effects(table);
  add_obstacle_effects(table);
  add_booster_effects(table);
  add_tutorial_illustrations(table);
  return table;
}

}  // namespace assetgen

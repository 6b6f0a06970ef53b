// A sprite sheet (property list) of any content is loaded or refused without
// a fault the sanitizers see.
#include <cstdint>

#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = fuzz::scratch_dir() + "sheet/";
  fuzz::write_file(root + "gfx/f.plist", data, size);
  auto& files = engine::FileUtils::instance();
  files.set_assets_root(root);
  auto& cache = engine::SpriteFrameCache::instance();
  cache.add_sprite_frames_with_file("gfx/f.plist");
  cache.remove_all();
  return 0;
}

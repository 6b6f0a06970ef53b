#include "tools/assetgen/packer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/assetgen/lcg.h"

namespace assetgen {
namespace {

// Every rect keeps its size, lies inside the page with the padding border and
// keeps the padding gap to every other rect.
void expect_valid_packing(const std::vector<PackSize>& sizes, const PackResult& result, int padding) {
  ASSERT_EQ(result.rects.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const PackRect& r = result.rects[i];
    EXPECT_EQ(r.width, sizes[i].width);
    EXPECT_EQ(r.height, sizes[i].height);
    EXPECT_GE(r.x, padding) << "rect " << i;
    EXPECT_GE(r.y, padding) << "rect " << i;
    EXPECT_LE(r.x + r.width + padding, result.page_width) << "rect " << i;
    EXPECT_LE(r.y + r.height + padding, result.page_height) << "rect " << i;
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      const PackRect& o = result.rects[j];
      const bool apart = r.x + r.width + padding <= o.x || o.x + o.width + padding <= r.x ||
                         r.y + r.height + padding <= o.y || o.y + o.height + padding <= r.y;
      EXPECT_TRUE(apart) << "rects " << i << " and " << j << " are closer than the padding";
    }
  }
}

std::vector<PackSize> random_sizes(uint32_t seed, int count, int low, int high) {
  Lcg lcg(seed);
  std::vector<PackSize> sizes;
  for (int i = 0; i < count; ++i) {
    sizes.push_back({static_cast<int>(lcg.range(low, high)), static_cast<int>(lcg.range(low, high))});
  }
  return sizes;
}

TEST(Packer, NeverOverlapsAndStaysInsideThePage) {
  std::vector<std::vector<PackSize>> cases = {
      {{76, 76}},
      std::vector<PackSize>(53, {76, 76}),
      // The objects sheet's mix: many cells and a few 2x2 blocks.
      [] {
        std::vector<PackSize> s(60, {76, 76});
        s.insert(s.end(), 9, {152, 152});
        return s;
      }(),
      // Wide and tall strips next to small squares stress the skyline merging.
      {{500, 10}, {10, 500}, {30, 30}, {250, 40}, {40, 250}, {1, 1}, {300, 300}},
  };
  for (uint32_t seed = 1; seed <= 6; ++seed) cases.push_back(random_sizes(seed, 40, 1, 200));
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    const auto result = pack_rects(cases[c]);
    ASSERT_TRUE(result.has_value());
    expect_valid_packing(cases[c], *result, kPackPadding);
  }
}

TEST(Packer, PicksTheSmallestPageThatFits) {
  struct Case {
    std::vector<PackSize> sizes;
    int page_width, page_height;
  };
  const Case cases[] = {
      {{}, kMinPage, kMinPage},
      {{{28, 28}}, 32, 32},
      {{{29, 28}}, 48, 32},  // 29 + 2 * 2 > 32: the next multiple of 16
      {{{60, 60}}, 64, 64},
      {{{100, 20}}, 112, 32},
      // 35 jewels of 76 px: 5 x 7 of them in 400 x 560 rather than a 512 x 512
      // square, or a one-column strip of hardly less area.
      {std::vector<PackSize>(35, {76, 76}), 400, 560},
  };
  for (const Case& c : cases) {
    const auto result = pack_rects(c.sizes);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->page_width, c.page_width);
    EXPECT_EQ(result->page_height, c.page_height);
  }
}

TEST(Packer, RefusesWhatCannotFit) {
  EXPECT_FALSE(pack_rects({{kMaxPage, 10}}).has_value());  // no room left for the padding
  EXPECT_FALSE(pack_rects({{0, 10}}).has_value());
  EXPECT_FALSE(pack_rects({{200, 200}, {200, 200}}, kPackPadding, 256).has_value());
}

}  // namespace
}  // namespace assetgen

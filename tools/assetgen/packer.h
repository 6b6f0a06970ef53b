// Packs rectangles onto one page: never rotated, a fixed gap between frames
// and around the page edge, the page the smallest area that fits, its sides
// multiples of kPageStep.
#pragma once

#include <optional>
#include <vector>

namespace assetgen {

struct PackSize {
  int width;
  int height;
};

struct PackRect {
  int x, y, width, height;
};

struct PackResult {
  int page_width;
  int page_height;
  std::vector<PackRect> rects;  // in the order of the input sizes
};

inline constexpr int kPackPadding = 2;
inline constexpr int kMinPage = 32;
inline constexpr int kMaxPage = 4096;
inline constexpr int kPageStep = 16;

// Nothing when the sizes do not fit on a kMaxPage square page.
std::optional<PackResult> pack_rects(const std::vector<PackSize>& sizes, int padding = kPackPadding,
                                     int max_page = kMaxPage);

}  // namespace assetgen

#include "tools/assetgen/packer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace assetgen {
namespace {

// A skyline packer: the top edge of what is placed so far is a list of
// horizontal segments; each rectangle goes where it rests lowest (then
// leftmost). Coordinates here are inside the page's padding border.
class Skyline {
 public:
  Skyline(int width, int height) : width_(width), height_(height) { segments_.push_back({0, 0, width}); }

  // Places a w x h box; false when it does not fit.
  bool place(int w, int h, int& out_x, int& out_y) {
    int best_y = std::numeric_limits<int>::max();
    int best_x = 0;
    size_t best_index = segments_.size();
    for (size_t i = 0; i < segments_.size(); ++i) {
      int y = 0;
      if (!rest_height(i, w, y) || y + h > height_) continue;
      if (y < best_y) {
        best_y = y;
        best_x = segments_[i].x;
        best_index = i;
      }
    }
    if (best_index == segments_.size()) return false;
    raise(best_index, best_x, w, best_y + h);
    out_x = best_x;
    out_y = best_y;
    return true;
  }

 private:
  struct Segment {
    int x, y, width;
  };

  // The height a box of width w starting at segment i rests on.
  bool rest_height(size_t i, int w, int& y) const {
    if (segments_[i].x + w > width_) return false;
    int remaining = w;
    y = 0;
    for (size_t j = i; remaining > 0; ++j) {
      if (j == segments_.size()) return false;
      y = std::max(y, segments_[j].y);
      remaining -= segments_[j].width;
    }
    return true;
  }

  void raise(size_t index, int x, int w, int top) {
    const int end = x + w;
    std::vector<Segment> next(segments_.begin(), segments_.begin() + static_cast<long>(index));
    next.push_back({x, top, w});
    for (size_t j = index; j < segments_.size(); ++j) {
      const Segment& s = segments_[j];
      const int s_end = s.x + s.width;
      if (s_end <= end) continue;
      const int start = std::max(s.x, end);
      next.push_back({start, s.y, s_end - start});
    }
    // Merge neighbours of equal height so later searches see wide shelves.
    segments_.clear();
    for (const Segment& s : next) {
      if (!segments_.empty() && segments_.back().y == s.y) {
        segments_.back().width += s.width;
      } else {
        segments_.push_back(s);
      }
    }
  }

  int width_;
  int height_;
  std::vector<Segment> segments_;
};

std::optional<std::vector<PackRect>> try_page(const std::vector<PackSize>& sizes, const std::vector<size_t>& order,
                                              int padding, int page_w, int page_h) {
  Skyline skyline(page_w - padding, page_h - padding);
  std::vector<PackRect> rects(sizes.size());
  for (size_t index : order) {
    const PackSize& s = sizes[index];
    int x = 0;
    int y = 0;
    if (!skyline.place(s.width + padding, s.height + padding, x, y)) return std::nullopt;
    rects[index] = {x + padding, y + padding, s.width, s.height};
  }
  return rects;
}

int round_up(int value, int step) { return (value + step - 1) / step * step; }

}  // namespace

std::optional<PackResult> pack_rects(const std::vector<PackSize>& sizes, int padding, int max_page) {
  for (const PackSize& s : sizes) {
    if (s.width <= 0 || s.height <= 0) return std::nullopt;
  }
  // Tallest first keeps the skyline flat; ties break on width, then input order.
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
    return sizes[a].width > sizes[b].width;
  });
  if (sizes.empty()) return PackResult{kMinPage, kMinPage, {}};
  // Every page width from the widest frame up is tried with room to grow
  // downwards; the page is then cut below its lowest frame, and the smallest
  // page wins. A page holds no more than its frames need: its picture is a
  // texture in memory for as long as the sheet is loaded.
  int widest = 0;
  for (const PackSize& s : sizes) widest = std::max(widest, s.width + 2 * padding);
  std::vector<PackResult> pages;
  int64_t least = std::numeric_limits<int64_t>::max();
  for (int w = round_up(std::max(widest, kMinPage), kPageStep); w <= max_page; w += kPageStep) {
    auto rects = try_page(sizes, order, padding, w, max_page);
    if (!rects) continue;
    int bottom = 0;
    for (const PackRect& r : *rects) bottom = std::max(bottom, r.y + r.height + padding);
    const int h = round_up(std::max(bottom, kMinPage), kPageStep);
    if (h > max_page) continue;
    least = std::min(least, int64_t{w} * h);
    pages.push_back(PackResult{w, h, std::move(*rects)});
  }
  // Among pages within 5 % of the least area the squarest wins: long strips
  // would meet a small GPU's texture size limit first.
  std::optional<PackResult> best;
  for (PackResult& page : pages) {
    if (int64_t{page.page_width} * page.page_height * 100 > least * 105) continue;
    if (!best || std::max(page.page_width, page.page_height) < std::max(best->page_width, best->page_height))
      best = std::move(page);
  }
  if (best) return best;
  return std::nullopt;
}

}  // namespace assetgen

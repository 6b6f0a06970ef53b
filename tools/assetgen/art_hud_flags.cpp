// Country flags for the versus screen: simple vector drawings, recognisable
// at the size of a name bar, with every flag's frame and shine alike.
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

using FlagFn = std::function<void(cairo_t*, double, double)>;

// Channels run from 0 to 1. Flags that need another tone write their own triple where they draw.
const Rgb kRed = {0.82, 0.10, 0.16};
const Rgb kBlue = {0.05, 0.20, 0.55};
const Rgb kSky = {0.45, 0.72, 0.90};
const Rgb kGreen = {0.0, 0.55, 0.27};
const Rgb kYellow = {1.0, 0.82, 0.0};
const Rgb kBlack = {0.08, 0.08, 0.08};
const Rgb kSaffron = {1.0, 0.6, 0.2};
const Rgb kFlagWhite = {0.98, 0.98, 0.98};

// Starting a new path keeps leftovers of an earlier drawing out of this fill.
void rect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  set_colour(cr, c);
  cairo_fill(cr);
}

// Stacks bands from the top down. Weights are relative shares of the height, so {1, 2, 1} on a 40
// px flag gives bands of 10, 20 and 10 px at y = 0, 10 and 30. Their sum must be above zero, as it
// is the divisor.
void horizontal(cairo_t* cr, double w, double h, const std::vector<std::pair<Rgb, double>>& bands) {
  double total = 0;
  for (const auto& b : bands) total += b.second;
  double y = 0;
  for (const auto& [colour, weight] : bands) {
    // The extra half pixel runs under the next band, so no seam shows where an edge falls between
    // pixels. The last band overshoots the flag by the same amount, and the clip in draw_flag cuts
    // that off.
    rect(cr, 0, y, w, h * weight / total + 0.5, colour);
    y += h * weight / total;
  }
}

// The same sharing as in horizontal, but from left to right: weights {2, 3} on a width of 50 give
// 20 and 30 px.
void vertical(cairo_t* cr, double w, double h, const std::vector<std::pair<Rgb, double>>& bands) {
  double total = 0;
  for (const auto& b : bands) total += b.second;
  double x = 0;
  for (const auto& [colour, weight] : bands) {
    rect(cr, x, 0, w * weight / total + 0.5, h, colour);
    x += w * weight / total;
  }
}

void disc(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  // Without a new path, cairo_arc would first draw a line from the current point to the start of
  // the circle.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set_colour(cr, c);
  cairo_fill(cr);
}

// The start angle of -pi/2 points up, because y grows downwards; turn is added to it in radians.
// Size comes from r alone, so stars keep their shape on a flag of any proportions.
void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double turn = 0) {
  cairo_new_path(cr);
  const auto points = star_points(cx, cy, r, r * 0.4, 5, -M_PI / 2 + turn);
  cairo_move_to(cr, points[0].x, points[0].y);
  // The loop visits the first point a second time, which adds an empty segment and leaves the fill
  // unchanged.
  for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  set_colour(cr, c);
  cairo_fill(cr);
}

// Draws a straight stripe along its centre line. Butt caps end it exactly at the two points. Line
// width and cap stay set on the context until the restore in draw_flag.
void band(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  set_colour(cr, c);
  cairo_stroke(cr);
}

// The upright's width is a share of h, not w, so both arms of the cross are equally thick however
// wide the flag is. The arms share one colour, so their order does not matter.
void nordic_cross(cairo_t* cr, double w, double h, Rgb field, Rgb cross) {
  rect(cr, 0, 0, w, h, field);
  rect(cr, w * 0.31, 0, h * 0.2, h, cross);
  rect(cr, 0, h * 0.4, w, h * 0.2, cross);
}

// Order matters here: each red stripe lies on a wider white one, and the upright cross covers the
// middle of the diagonals. At h = 100 the white diagonals are 20 px under 7 px of red, and the
// white cross is 34 px under 20 px of red, leaving 7 px of white on each side.
void union_jack(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, kBlue);
  band(cr, 0, 0, w, h, h * 0.2, kFlagWhite);
  band(cr, w, 0, 0, h, h * 0.2, kFlagWhite);
  band(cr, 0, 0, w, h, h * 0.07, kRed);
  band(cr, w, 0, 0, h, h * 0.07, kRed);
  rect(cr, w / 2 - h * 0.17, 0, h * 0.34, h, kFlagWhite);
  rect(cr, 0, h * 0.33, w, h * 0.34, kFlagWhite);
  rect(cr, w / 2 - h * 0.1, 0, h * 0.2, h, kRed);
  rect(cr, 0, h * 0.4, w, h * 0.2, kRed);
}

void korea(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, kFlagWhite);
  const double r = h * 0.25, cx = w / 2, cy = h / 2;
  // About 33.7 degrees, the slope of the diagonal of a 3:2 rectangle. The corner marks below use
  // the same 3 and 2, so they line up with the disc.
  const double tilt = std::atan2(2.0, 3.0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, tilt);
  disc(cr, 0, 0, r, kBlue);
  cairo_new_path(cr);
  // With y pointing down, the arc from pi to 2 pi is the upper half. The two half-size discs that
  // follow turn the straight border into an S: red dips into the lower half on the left, blue
  // rises into the upper half on the right.
  cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
  set_colour(cr, kRed);
  cairo_fill(cr);
  disc(cr, -r / 2, 0, r / 2, kRed);
  disc(cr, r / 2, 0, r / 2, kBlue);
  cairo_restore(cr);
  // The four trigrams, each three bars at a corner, turned towards the centre.
  const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& c : corners) {
    // The signs pick the diagonal and the distance is 1.75 r. At h = 100, r is 25, so each mark
    // sits about 36 px sideways and 24 px up or down from the centre.
    const double a = std::atan2(c[1] * 2.0, c[0] * 3.0);
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(a) * r * 1.75, cy + std::sin(a) * r * 1.75);
    // The quarter turn lays the local x axis across the line to the centre, so the bars stand
    // square to that line.
    cairo_rotate(cr, a + M_PI / 2);
    // Bars are 0.14 r thick and 0.22 r apart, which leaves gaps of 0.08 r between them.
    for (int k = -1; k <= 1; ++k) rect(cr, -r * 0.45, k * r * 0.22 - r * 0.07, r * 0.9, r * 0.14, kBlack);
    cairo_restore(cr);
  }
}

void usa(cairo_t* cr, double w, double h) {
  // Even stripes are red, so the first and the last of the 13 both are. h is a double, so the
  // divisions by 13 do not truncate.
  for (int i = 0; i < 13; ++i) rect(cr, 0, h * i / 13, w, h / 13 + 0.5, i % 2 ? kFlagWhite : kRed);
  // The blue field is seven stripes high, so its lower edge falls on a stripe boundary.
  const double cw = w * 0.42, ch = h * 7 / 13;
  rect(cr, 0, 0, cw, ch, kBlue);
  // Five rows of six dots, with odd rows shifted by a quarter column. The divisors 6.3 and 5.2
  // keep the shifted last column and the bottom row inside the field, at about 0.91 of its width
  // and 0.88 of its height.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col)
      disc(cr, cw * (col + 0.5 + (row % 2) * 0.25) / 6.3, ch * (row + 0.6) / 5.2, h * 0.022, kFlagWhite);
}

void taiwan(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, kRed);
  rect(cr, 0, 0, w / 2, h / 2, kBlue);
  const double cx = w / 4, cy = h / 4, r = h * 0.16;
  cairo_new_path(cr);
  const auto rays = star_points(cx, cy, r, r * 0.62, 12, -M_PI / 2);
  cairo_move_to(cr, rays[0].x, rays[0].y);
  for (const Point& p : rays) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  set_colour(cr, kFlagWhite);
  cairo_fill(cr);
  // A blue disc with a slightly smaller white one on it leaves a thin ring. At h = 100, r is 16
  // and the radii are 8 and 6.7, so the ring is about 1.3 px wide.
  disc(cr, cx, cy, r * 0.5, kBlue);
  disc(cr, cx, cy, r * 0.42, kFlagWhite);
}

void china(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, {0.87, 0.16, 0.06});
  star(cr, w * 0.17, h * 0.27, h * 0.16, kYellow);
  // Positions are shares of w and h, while the star sizes depend on h alone. All four small stars
  // get the same turn of 0.4 radians.
  const double small[4][2] = {{0.33, 0.1}, {0.4, 0.2}, {0.4, 0.34}, {0.33, 0.44}};
  for (const auto& s : small) star(cr, w * s[0], h * s[1], h * 0.055, kYellow, 0.4);
}

void brazil(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, {0.0, 0.6, 0.23});
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.5, h * 0.1);
  cairo_line_to(cr, w * 0.92, h * 0.5);
  cairo_line_to(cr, w * 0.5, h * 0.9);
  cairo_line_to(cr, w * 0.08, h * 0.5);
  cairo_close_path(cr);
  set_colour(cr, kYellow);
  cairo_fill(cr);
  disc(cr, w / 2, h / 2, h * 0.22, {0.1, 0.2, 0.55});
  // The clip trims the white band to the blue disc. A clip can only be narrowed, so the save and
  // restore around it are what bring back draw_flag's own clip.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, h * 0.22, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_new_path(cr);
  // The arc's centre lies low at 0.9 h with a radius of 0.5 h, so its top is at 0.4 h, a little
  // above the middle of the disc.
  cairo_arc(cr, w / 2 - h * 0.05, h * 0.9, h * 0.5, -M_PI * 0.75, -M_PI * 0.2);
  cairo_set_line_width(cr, h * 0.05);
  set_colour(cr, kFlagWhite);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void portugal(cairo_t* cr, double w, double h) {
  // Weights 2 and 3 put the colour boundary at 0.4 w, where the disc and the shield are centred.
  vertical(cr, w, h, {{{0.0, 0.4, 0.0}, 2}, {{0.85, 0.1, 0.1}, 3}});
  disc(cr, w * 0.4, h / 2, h * 0.2, kYellow);
  cairo_new_path(cr);
  rounded_rect(cr, w * 0.4 - h * 0.1, h / 2 - h * 0.12, h * 0.2, h * 0.24, h * 0.05);
  set_colour(cr, kFlagWhite);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, h * 0.04);
  set_colour(cr, {0.85, 0.1, 0.1});
  cairo_stroke(cr);
}

void india(cairo_t* cr, double w, double h) {
  horizontal(cr, w, h, {{kSaffron, 1}, {kFlagWhite, 1}, {{0.07, 0.53, 0.03}, 1}});
  const double r = h * 0.14, cx = w / 2, cy = h / 2;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, h * 0.025);
  set_colour(cr, {0.0, 0.0, 0.5});
  cairo_stroke(cr);
  // Twelve spokes at 30 degree steps, each running from the centre to the ring rather than across
  // it.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    band(cr, cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), h * 0.012, {0.0, 0.0, 0.5});
  }
}

void turkey(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, {0.89, 0.04, 0.09});
  disc(cr, w * 0.38, h / 2, h * 0.25, kFlagWhite);
  // The crescent is what this field-coloured disc leaves of the white one. At 150 by 100 the white
  // disc ends at x = 82 and this one at 83, so the crescent opens to the right; the two edges meet
  // when w is 1.25 h.
  disc(cr, w * 0.42, h / 2, h * 0.2, {0.89, 0.04, 0.09});
  // The extra quarter turn back aims the star's start angle left, towards the crescent.
  star(cr, w * 0.62, h / 2, h * 0.12, kFlagWhite, -M_PI / 2);
}

void canada(cairo_t* cr, double w, double h) {
  vertical(cr, w, h, {{kRed, 1}, {kFlagWhite, 2}, {kRed, 1}});
  // Outline points around the leaf's own origin, y down, listed in drawing order; x mirrors
  // between the two halves. Scaled by s, the leaf reaches from 0.16 h to 0.79 h.
  static const double leaf[][2] = {{0, -1},      {0.12, -0.72},  {0.3, -0.8},    {0.25, -0.35}, {0.55, -0.55},
                                   {0.5, -0.4},  {0.85, -0.45},  {0.75, -0.2},   {0.9, -0.1},   {0.45, 0.25},
                                   {0.5, 0.4},   {0.05, 0.35},   {0.05, 0.75},   {-0.05, 0.75}, {-0.05, 0.35},
                                   {-0.5, 0.4},  {-0.45, 0.25},  {-0.9, -0.1},   {-0.75, -0.2}, {-0.85, -0.45},
                                   {-0.5, -0.4}, {-0.55, -0.55}, {-0.25, -0.35}, {-0.3, -0.8},  {-0.12, -0.72}};
  const double s = h * 0.36;
  cairo_new_path(cr);
  // With no current point, the first cairo_line_to acts as a move, so the new path above is needed
  // to start the outline cleanly.
  for (const auto& p : leaf) cairo_line_to(cr, w / 2 + p[0] * s, h * 0.52 + p[1] * s);
  cairo_close_path(cr);
  set_colour(cr, kRed);
  cairo_fill(cr);
}

void mexico(cairo_t* cr, double w, double h) {
  vertical(cr, w, h, {{{0.0, 0.41, 0.28}, 1}, {kFlagWhite, 1}, {{0.81, 0.07, 0.15}, 1}});
  disc(cr, w / 2, h / 2, h * 0.14, {0.55, 0.35, 0.15});
  disc(cr, w / 2, h / 2, h * 0.08, {0.2, 0.5, 0.2});
}

void argentina(cairo_t* cr, double w, double h) {
  horizontal(cr, w, h, {{kSky, 1}, {kFlagWhite, 1}, {kSky, 1}});
  disc(cr, w / 2, h / 2, h * 0.11, {0.98, 0.7, 0.1});
}

void switzerland(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, {0.85, 0.0, 0.1});
  // Both bars are measured in h, so the cross has equal arms of 0.6 h on a wide flag too.
  rect(cr, w / 2 - h * 0.09, h * 0.2, h * 0.18, h * 0.6, kFlagWhite);
  rect(cr, w / 2 - h * 0.3, h * 0.41, h * 0.6, h * 0.18, kFlagWhite);
}

// The fallback picture is a globe: a circle, a narrow ellipse inside it and a line across the
// middle.
void unknown(cairo_t* cr, double w, double h) {
  rect(cr, 0, 0, w, h, {0.78, 0.8, 0.86});
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, h * 0.32, 0, 2 * M_PI);
  cairo_set_line_width(cr, h * 0.05);
  set_colour(cr, {0.45, 0.48, 0.58});
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Only the path is built under this squeeze. The stroke comes after the restore, so the ellipse
  // gets a line of even thickness instead of one thinned at the sides.
  cairo_scale(cr, 0.45, 1);
  cairo_arc(cr, 0, 0, h * 0.32, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_move_to(cr, w / 2 - h * 0.32, h / 2);
  cairo_line_to(cr, w / 2 + h * 0.32, h / 2);
  cairo_set_line_width(cr, h * 0.04);
  cairo_stroke(cr);
}

// The map is built on the first call and lives until the program ends, so references into it stay
// valid. It must keep its "none" entry, because draw_flag fetches that with at(), which throws if
// the key is absent.
const std::map<std::string, FlagFn>& flag_table() {
  static const std::map<std::string, FlagFn> table = {
      {"KR", korea},
      {"US", usa},
      {"GB", [](cairo_t* cr, double w, double h) { union_jack(cr, w, h); }},
      {"JP",
       [](cairo_t* cr, double w, double h) {
         rect(cr, 0, 0, w, h, kFlagWhite);
         disc(cr, w / 2, h / 2, h * 0.3, {0.74, 0.0, 0.18});
       }},
      {"TW", taiwan},
      {"CN", china},
      {"ES",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{kRed, 1}, {kYellow, 2}, {kRed, 1}});
       }},
      {"MX", mexico},
      {"AR", argentina},
      {"RU",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{kFlagWhite, 1}, {{0.0, 0.22, 0.65}, 1}, {{0.84, 0.17, 0.12}, 1}});
       }},
      {"BR", brazil},
      {"PT", portugal},
      {"FR",
       [](cairo_t* cr, double w, double h) {
         vertical(cr, w, h, {{{0.0, 0.14, 0.58}, 1}, {kFlagWhite, 1}, {{0.93, 0.16, 0.22}, 1}});
       }},
      {"DE",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{kBlack, 1}, {{0.87, 0.0, 0.0}, 1}, {{1.0, 0.81, 0.0}, 1}});
       }},
      {"IT",
       [](cairo_t* cr, double w, double h) {
         vertical(cr, w, h, {{{0.0, 0.57, 0.27}, 1}, {kFlagWhite, 1}, {{0.81, 0.17, 0.22}, 1}});
       }},
      {"TH",
       [](cairo_t* cr, double w, double h) {
         horizontal(
             cr, w, h,
             {{{0.65, 0.1, 0.2}, 1}, {kFlagWhite, 1}, {{0.18, 0.16, 0.42}, 2}, {kFlagWhite, 1}, {{0.65, 0.1, 0.2}, 1}});
       }},
      {"ID",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{kRed, 1}, {kFlagWhite, 1}});
       }},
      {"VN",
       [](cairo_t* cr, double w, double h) {
         rect(cr, 0, 0, w, h, {0.85, 0.15, 0.11});
         // A five-pointed star reaches a full radius up but only about 0.81 of it down, so the
         // centre sits slightly low to make it look centred.
         star(cr, w / 2, h * 0.52, h * 0.3, kYellow);
       }},
      {"IN", india},
      {"TR", turkey},
      {"CA", canada},
      {"NL",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{{0.68, 0.11, 0.16}, 1}, {kFlagWhite, 1}, {{0.13, 0.28, 0.55}, 1}});
       }},
      {"BE",
       [](cairo_t* cr, double w, double h) {
         vertical(cr, w, h, {{kBlack, 1}, {{0.99, 0.85, 0.14}, 1}, {{0.94, 0.2, 0.25}, 1}});
       }},
      {"AT",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{kRed, 1}, {kFlagWhite, 1}, {kRed, 1}});
       }},
      {"PL",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{kFlagWhite, 1}, {{0.86, 0.08, 0.24}, 1}});
       }},
      {"UA",
       [](cairo_t* cr, double w, double h) {
         horizontal(cr, w, h, {{{0.0, 0.36, 0.73}, 1}, {{1.0, 0.84, 0.0}, 1}});
       }},
      {"SE",
       [](cairo_t* cr, double w, double h) {
         nordic_cross(cr, w, h, {0.0, 0.42, 0.66}, {1.0, 0.8, 0.0});
       }},
      {"CH", switzerland},
      {"none", unknown},
  };
  return table;
}

}  // namespace

// Codes must match a key exactly, capitals included; others get the globe. The flag is painted
// inside a rounded clip, then the shine and frame go over it.
void draw_flag(cairo_t* cr, double w, double h, const std::string& country) {
  const auto& table = flag_table();
  auto it = table.find(country);
  const FlagFn& draw = it != table.end() ? it->second : table.at("none");
  // Leaves 2 px at the left, top and right and 3 px below, where the shadow falls. A 60 by 40
  // picture holds a 56 by 35 flag.
  const double x = 2, y = 2, fw = w - 4, fh = h - 5;
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, x, y, fw, fh, 4); }, 0, 2, 0.35);
  cairo_save(cr);
  cairo_new_path(cr);
  rounded_rect(cr, x, y, fw, fh, 4);
  cairo_clip(cr);
  // Flag functions draw from (0, 0) and may spill over their size; the clip set just before holds
  // them in. The restore also undoes their line settings.
  cairo_translate(cr, x, y);
  draw(cr, fw, fh);
  cairo_restore(cr);
  // Light falling across the cloth, then the frame.
  cairo_new_path(cr);
  // cairo_clip consumed the earlier path, so the outline is built again for the shine and the
  // frame.
  rounded_rect(cr, x, y, fw, fh, 4);
  cairo_pattern_t* shine = cairo_pattern_create_linear(x, y, x + fw, y + fh);
  cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(shine, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(shine, 1, 0, 0, 0, 0.15);
  cairo_set_source(cr, shine);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(shine);
  outline(cr, kInk, 1.5);
  cairo_new_path(cr);
}

// Returns the codes in the map's sorted order, without the fallback key.
std::vector<std::string> flag_countries() {
  std::vector<std::string> codes;
  for (const auto& entry : flag_table())
    if (entry.first != "none") codes.push_back(entry.first);
  return codes;
}

}  // namespace assetgen

/*
 * Draws stage figures as PNG charts with cairo, either along the stage numbers or grouped by place
 * in the ten-stage cycle. Panel turns values into pixel rows and Axis turns stage numbers or
 * places into columns, and the drawing code places its data through these two. Colour, line width
 * and font size stay set in the cairo context between calls, so each step sets what it needs
 * before it draws. Later shapes cover earlier ones, hence background, bands and then curves or
 * dots. Both charts end in write_png, which takes over the surface and releases it.
 */
#include "cli/sim_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/stage_bands.h"
#include "engine/atomic_file.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kPanelHeight = 300;
constexpr int kTop = 50, kGap = 60, kBottom = 50, kLeft = 80, kRight = 30;
// 50 + 2 * 300 + 60 + 50 = 760 pixels.
constexpr int kHeight = kTop + 2 * kPanelHeight + kGap + kBottom;

// A strip of the image with a linear value scale; low and high must differ, as y divides by their
// distance.
struct Panel {
  double top;
  double low, high;  // value range
  // Pixel rows grow downwards, so the scale is turned over: with top 50 and range 0..100, the
  // value 100 is at row 50, 50 at row 200 and 0 at row 350.
  double y(double v) const { return top + kPanelHeight * (1 - (v - low) / (high - low)); }
};

struct Axis {
  double first, last;  // stage numbers
  double x(double stage) const {
    const double span = std::max(1.0, last - first);
    // The plot area is 1090 pixels wide. A lone stage goes to its middle, column 625, as does
    // stage 51 of 1..101.
    return kLeft + (kWidth - kLeft - kRight) * (last == first ? 0.5 : (stage - first) / span);
  }
};

// y is the baseline, and align is the share of the text's width that lies left of x: 0 starts
// there, 0.5 centres, 1 ends there. The size must be set before measuring, because the extents
// depend on it.
void text(cairo_t* cr, const char* s, double x, double y, double size, double align = 0) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s, &e);
  cairo_move_to(cr, x - align * e.x_advance, y);
  cairo_show_text(cr, s);
}

// A round step for about five grid lines over `span`.
double nice_step(double span) {
  // A span of 100 gives raw 20 and p 10, so the step is 20; a span of 30 gives raw 6 and p 1, so
  // it is 10. A span of 0 comes out as step 0, which the caller has to handle.
  const double raw = span / 5;
  const double p = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  // Reached only if rounding in log10 or pow leaves p slightly too small.
  return 10 * p;
}

// Draws a panel's background, grid, labels and title, then its border on top of the grid ends. It
// must run before the data, which its background would otherwise cover.
void frame(cairo_t* cr, const Panel& p, const Axis& a, const char* title, const char* unit) {
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.99);
  cairo_rectangle(cr, kLeft, p.top, kWidth - kLeft - kRight, kPanelHeight);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  const double step = nice_step(p.high - p.low);
  char label[32];
  // The small tolerance keeps the top line when the repeated additions end just above p.high.
  for (double v = p.low; v <= p.high + 1e-9; v += step) {
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.88);
    // A line one pixel wide centred on a half coordinate fills one pixel row; on a whole
    // coordinate it would blur over two.
    cairo_move_to(cr, kLeft, std::round(p.y(v)) + 0.5);
    cairo_line_to(cr, kWidth - kRight, std::round(p.y(v)) + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
    std::snprintf(label, sizeof label, "%g%s", v, unit);
    text(cr, label, kLeft - 8, p.y(v) + 5, 13, 1);
  }
  // At least 1 keeps the labels on whole stage numbers. It also covers a single stage, where
  // nice_step gives 0 and the division below would leave the axis without labels.
  const double xstep = std::max(1.0, nice_step(a.last - a.first));
  // Starts at the first multiple of the step inside the axis: stages 1..500 have step 100 and are
  // labelled 100, 200 and so on to 500.
  for (double s = std::ceil(a.first / xstep) * xstep; s <= a.last + 1e-9; s += xstep) {
    std::snprintf(label, sizeof label, "%g", s);
    text(cr, label, a.x(s), p.top + kPanelHeight + 18, 13, 0.5);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  text(cr, title, kLeft, p.top - 10, 16);
  cairo_rectangle(cr, kLeft + 0.5, p.top + 0.5, kWidth - kLeft - kRight - 1, kPanelHeight - 1);
  cairo_stroke(cr);
}

// value picks the figure from a stage's statistics, already in the panel's unit. Points are joined
// in list order, not by stage number. The dots also make a single stage visible, for which the
// line alone draws nothing.
template <typename Value>
void curve(cairo_t* cr, const std::vector<SimStageStats>& stages, const Panel& p, const Axis& a, Value value) {
  bool first = true;
  for (const SimStageStats& s : stages) {
    const double x = a.x(s.stage), y = p.y(value(s));
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_stroke(cr);
  for (const SimStageStats& s : stages) {
    cairo_arc(cr, a.x(s.stage), p.y(value(s)), 3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Takes ownership of the surface and destroys it on success and failure alike, so the caller must
// not touch it again. error is written only on failure and must then point to a string.
bool write_png(cairo_surface_t* surface, const std::string& png_path, std::string* error) {
  // Encoded in memory and written through the atomic writer: cairo's own file
  // writer does not see the errors of the file's last flush.
  std::string bytes;
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        // Cairo hands over the image in several pieces, so each is appended to the string passed
        // as closure.
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  // The bytes are complete by now, so releasing the surface before the status check serves both
  // outcomes.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write the plot " + png_path + ": " + cairo_status_to_string(status);
    return false;
  }
  std::string why;
  if (!write_file_atomically(png_path, bytes, &why)) {
    *error = "cannot write the plot " + why;
    return false;
  }
  return true;
}

}  // namespace

// The two panels share one stage axis, so a stage's win rate stands right above its moves left. An
// empty list still gives a picture with empty panels.
bool write_sim_plot(const std::vector<SimStageStats>& stages, const std::string& png_path, std::string* error,
                    bool bands) {
  // Cairo returns an error object, not null, when it cannot create the surface. Drawing on it does
  // nothing, and write_png then reports the failure.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

  Axis axis{1, 1};
  // The floor of 5 keeps the moves panel's range above zero even when there are no stages or no
  // moves were left.
  double most_moves = 5;
  if (!stages.empty()) {
    axis.first = axis.last = stages.front().stage;
    for (const SimStageStats& s : stages) {
      axis.first = std::min<double>(axis.first, s.stage);
      axis.last = std::max<double>(axis.last, s.stage);
      most_moves = std::max(most_moves, s.moves_left_mean + s.moves_left_sd);
    }
  }
  const Panel rate{kTop, 0, 100};
  // The upper end is rounded up to a multiple of 5: a mean of 9.2 with deviation 3.1 reaches 12.3,
  // so the panel ends at 15.
  const Panel moves{kTop + kPanelHeight + kGap, 0, std::ceil(most_moves / 5) * 5};
  frame(cr, rate, axis,
        bands ? "Win rate of the automatic player (blue: 95 % interval, green: target band)"
              : "Win rate of the automatic player (band: 95 % interval)",
        "%");
  frame(cr, moves, axis, "Moves left on a win (band: one standard deviation)", "");

  // The bands first, the curves over them.
  auto band = [&](const Panel& p, auto low, auto high) {
    bool first = true;
    for (const SimStageStats& s : stages) {
      if (first)
        cairo_move_to(cr, axis.x(s.stage), p.y(low(s)));
      else
        cairo_line_to(cr, axis.x(s.stage), p.y(low(s)));
      first = false;
    }
    // The outline ran along the low values from first to last stage; going back along the high
    // values closes it into a strip that does not cross itself.
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) cairo_line_to(cr, axis.x(it->stage), p.y(high(*it)));
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  if (bands) {
    cairo_set_source_rgba(cr, 0.1, 0.65, 0.2, 0.25);
    band(
        rate, [](const SimStageStats& s) { return 100 * stage::band_for_stage(s.stage).low; },
        [](const SimStageStats& s) { return 100 * stage::band_for_stage(s.stage).high; });
  }
  cairo_set_source_rgba(cr, 0.2, 0.45, 0.85, 0.2);
  band(
      rate, [](const SimStageStats& s) { return 100 * s.win_rate_low; },
      [](const SimStageStats& s) { return 100 * s.win_rate_high; });
  cairo_set_source_rgba(cr, 0.9, 0.5, 0.1, 0.2);
  // The lower edge is cut at 0 so that it stays inside the panel: mean 1 with deviation 2 is drawn
  // from 0 to 3. The upper edge fits because most_moves was taken from the same sum.
  band(
      moves, [](const SimStageStats& s) { return std::max(0.0, s.moves_left_mean - s.moves_left_sd); },
      [](const SimStageStats& s) { return s.moves_left_mean + s.moves_left_sd; });
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 0.15, 0.35, 0.75);
  curve(cr, stages, rate, axis, [](const SimStageStats& s) { return 100 * s.win_rate; });
  cairo_set_source_rgb(cr, 0.8, 0.4, 0.05);
  curve(cr, stages, moves, axis, [](const SimStageStats& s) { return s.moves_left_mean; });
  // Stages with stuck plays are marked under the win rate.
  cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
  for (const SimStageStats& s : stages)
    if (s.stuck > 0) text(cr, "stuck", axis.x(s.stage), rate.top + kPanelHeight - 6, 11, 0.5);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  text(cr, "stage", kWidth / 2.0, kHeight - 12, 14, 0.5);

  // Releases the context only; the surface lives on until write_png has encoded it.
  cairo_destroy(cr);
  return write_png(surface, png_path, error);
}

// Shows every stage past 100 as one dot in the column of its place, with the column's mean as a
// bar across it.
bool write_cycle_plot(const std::vector<SimStageStats>& stages, const std::string& png_path, std::string* error) {
  constexpr int kPlaces = 10;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kTop + kPanelHeight * 2 + kBottom);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Twice the normal height, so 0 is at row 650 and 100 at row 50. This y hides Panel's and is not
  // virtual: handing a Tall to frame or curve, which take a Panel, would bring back the single
  // height.
  struct Tall : Panel {
    double y(double v) const { return top + 2 * kPanelHeight * (1 - (v - low) / (high - low)); }
  };
  const Tall rate{{kTop, 0, 100}};
  // Half a unit on either side gives each of the ten places a full slot, 109 pixels wide, with the
  // place number at its centre.
  const Axis axis{0.5, kPlaces + 0.5};
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.99);
  cairo_rectangle(cr, kLeft, rate.top, kWidth - kLeft - kRight, 2 * kPanelHeight);
  cairo_fill(cr);
  char label[64];
  for (int v = 0; v <= 100; v += 10) {
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.88);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, kLeft, std::round(rate.y(v)) + 0.5);
    cairo_line_to(cr, kWidth - kRight, std::round(rate.y(v)) + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
    std::snprintf(label, sizeof label, "%d%%", v);
    text(cr, label, kLeft - 8, rate.y(v) + 5, 13, 1);
  }
  const double slot = axis.x(1) - axis.x(0);
  double sum[kPlaces] = {}, count[kPlaces] = {};
  for (int place = 0; place < kPlaces; ++place) {
    // Every file of this place has the same band; stage 101 + place is one of them.
    const stage::Band band = stage::band_for_stage(101 + place);
    cairo_set_source_rgba(cr, 0.1, 0.65, 0.2, 0.25);
    // The rectangle starts at the high value because rows grow downwards; low minus high then
    // gives a positive height.
    cairo_rectangle(cr, axis.x(place + 1) - 0.4 * slot, rate.y(100 * band.high), 0.8 * slot,
                    rate.y(100 * band.low) - rate.y(100 * band.high));
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
    std::snprintf(label, sizeof label, "%d", place + 1);
    text(cr, label, axis.x(place + 1), rate.top + 2 * kPanelHeight + 18, 13, 0.5);
  }
  for (const SimStageStats& s : stages) {
    if (s.stage <= 100) continue;
    const stage::Fold fold = stage::fold_stage(s.stage);
    // The place comes from the file that the stage folds to, not from the stage number: files 101
    // and 111 both give 0, file 110 gives 9.
    const int place = (fold.file - 1) % kPlaces;
    // Spread the dots of one place over its slot by stage number, re-uses to the right.
    const double offset = (fold.fewer_moves ? 0.05 : -0.35) + 0.3 * ((fold.file - 101) / 10 % 100) / 100.0;
    // The offset keeps the two groups apart: first uses run from -0.35 to about -0.05 of a slot,
    // re-uses from 0.05 to about 0.35. File 101 as a first use is at -0.35, file 601 at -0.20, and
    // after 1000 files the spread starts over.
    if (fold.fewer_moves)
      cairo_set_source_rgba(cr, 0.85, 0.45, 0.05, 0.35);
    else
      cairo_set_source_rgba(cr, 0.15, 0.35, 0.75, 0.5);
    cairo_arc(cr, axis.x(place + 1) + offset * slot, rate.y(100 * s.win_rate), 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    sum[place] += s.win_rate;
    ++count[place];
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  cairo_set_line_width(cr, 3);
  for (int place = 0; place < kPlaces; ++place) {
    // An empty place gets no bar, as its mean would divide by zero.
    if (count[place] == 0) continue;
    // Each stage weighs the same in the mean, first use or re-use. count is a double, so no cast
    // is needed.
    const double y = rate.y(100 * sum[place] / count[place]);
    // Slightly wider than the band's 0.4, so the ends of the bar show beyond the green.
    cairo_move_to(cr, axis.x(place + 1) - 0.42 * slot, y);
    cairo_line_to(cr, axis.x(place + 1) + 0.42 * slot, y);
    cairo_stroke(cr);
  }
  text(cr,
       "Stages past 100 by place in the ten-stage cycle: win rate (blue: first uses, orange: re-uses, black: mean, "
       "green: band)",
       kLeft, kTop - 14, 14);
  text(cr, "place in the cycle", kWidth / 2.0, kTop + 2 * kPanelHeight + kBottom - 8, 14, 0.5);
  cairo_destroy(cr);
  return write_png(surface, png_path, error);
}

// Cairo surfaces and the two picture encodings the game reads: PNG through
// cairo, lossless WebP through libwebp.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace assetgen {

// Draws one picture into a w x h area whose top-left is the origin.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 surface; throws when cairo cannot make it.
SurfacePtr make_surface(int width, int height);
ContextPtr make_context(cairo_surface_t* surface);
SurfacePtr render(const DrawFn& draw, int width, int height);

// Cairo keeps premultiplied native-endian ARGB; the WebP encoder wants straight RGBA.
std::vector<uint8_t> straight_rgba(cairo_surface_t* surface);

void write_png(cairo_surface_t* surface, const std::filesystem::path& path);
void write_webp(cairo_surface_t* surface, const std::filesystem::path& path);
// Picks the encoding from the extension (".png" or ".webp").
void write_picture(cairo_surface_t* surface, const std::filesystem::path& path);

// Draws straight into an SVG file (vector, for a scalable icon).
void write_svg(const DrawFn& draw, int width, int height, const std::filesystem::path& path);

// Writes bytes, creating parent folders; throws on failure.
void write_file(const std::filesystem::path& path, const void* data, size_t size);

}  // namespace assetgen

/*
 * Runs drawing functions on cairo surfaces and stores the results as PNG, WebP or SVG. For
 * bitmaps, render makes the surface and write_picture picks the encoder from the file extension;
 * WebP first needs its pixels converted from cairo's premultiplied form. SVG takes no surface: the
 * drawing function itself is run against the output document. Writers create missing parent
 * folders, and failures surface as exceptions.
 */
#include "tools/assetgen/canvas.h"

#include <cairo-svg.h>
#include <webp/encode.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

namespace assetgen {

SurfacePtr make_surface(int width, int height) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // On failure cairo hands back a surface in an error state rather than null, so the status has to
  // be asked for.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
  }
  return surface;
}

ContextPtr make_context(cairo_surface_t* surface) {
  ContextPtr cr(cairo_create(surface));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a cairo context");
  return cr;
}

// The surface starts fully transparent, so whatever the function leaves unpainted stays clear.
SurfacePtr render(const DrawFn& draw, int width, int height) {
  SurfacePtr surface = make_surface(width, height);
  {
    ContextPtr cr = make_context(surface.get());
    draw(cr.get(), width, height);
    // Cairo errors stick to the context, so one check after drawing catches a failure in any
    // earlier call.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
  }
  cairo_surface_flush(surface.get());
  return surface;
}

// Expects an ARGB32 image surface. The result has four bytes per pixel in R, G, B, A order, with
// no padding between rows.
std::vector<uint8_t> straight_rgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride, which may be larger than width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // Each pixel is a native-endian 32-bit word with alpha on top, so shifts give the right
      // channels on either byte order.
      const uint32_t argb = row[x];
      const uint32_t a = argb >> 24;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // A clear pixel has no colour to recover, and dividing by its alpha would be a division by
      // zero.
      if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      // Undo the premultiplication, rounding to nearest.
      auto unpremultiply = [a](uint32_t c) {
        // Adding a / 2 does the rounding: c = 64 with a = 128 gives (16320 + 64) / 128 = 128. The
        // cap covers a channel larger than its alpha.
        return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
      };
      out[0] = unpremultiply((argb >> 16) & 0xff);
      out[1] = unpremultiply((argb >> 8) & 0xff);
      out[2] = unpremultiply(argb & 0xff);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return rgba;
}

void write_file(const std::filesystem::path& path, const void* data, size_t size) {
  // A bare file name has no parent, and there is then no folder to make.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open also ends up here, since writing to a failed stream leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path.string() + ": " + cairo_status_to_string(status));
  }
}

// Writes the file twice: cairo produces it, then it is read back and rewritten with stable ids.
void write_svg(const DrawFn& draw, int width, int height, const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr, width, height);
  cairo_destroy(cr);
  // Finishing writes out the rest of the document, so the status is read after this and before the
  // surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path.string() + ": " + cairo_status_to_string(status));
  // cairo numbers the surfaces of a document from a process-wide counter, so
  // the ids depend on what other threads drew first: number them afresh, in
  // order of appearance, so every run writes the same bytes.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::map<std::string, std::string> renamed;
  std::string out;
  const std::regex id(R"(surface[0-9]+)");
  auto last = text.cbegin();
  // Matches are found in the untouched text while the result grows separately, so a new name is
  // never renamed again.
  for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) {
    out.append(last, text.cbegin() + it->position());
    // An id seen before keeps its first entry, so references still match their definitions:
    // surface17, surface12, surface17 become surface1, surface2, surface1.
    auto [entry, added] = renamed.emplace(it->str(), "surface" + std::to_string(renamed.size() + 1));
    out += entry->second;
    last = text.cbegin() + it->position() + it->length();
  }
  // Adds what follows the last match, or the whole text when there was none.
  out.append(last, text.cend());
  write_file(path, out.data(), out.size());
}

void write_webp(cairo_surface_t* surface, const std::filesystem::path& path) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const std::vector<uint8_t> rgba = straight_rgba(surface);
  uint8_t* encoded = nullptr;
  // The encoder expects colour that is not premultiplied. It returns 0 on failure; otherwise the
  // buffer it allocated must be released with WebPFree, also when writing throws.
  const size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &encoded);
  if (size == 0) throw std::runtime_error("cannot encode " + path.string());
  try {
    write_file(path, encoded, size);
  } catch (...) {
    WebPFree(encoded);
    throw;
  }
  WebPFree(encoded);
}

// The extension must match exactly, so ".PNG" is refused, and so is ".svg", which needs the
// drawing function.
void write_picture(cairo_surface_t* surface, const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".png") {
    write_png(surface, path);
  } else if (ext == ".webp") {
    write_webp(surface, path);
  } else {
    throw std::runtime_error("no picture encoding for " + path.string());
  }
}

}  // namespace assetgen

/*
 * Packs a sheet's frames onto one page, draws them there, and writes the page as a PNG beside a
 * property list that tells where each frame lies. write_sheet runs the steps: layout_sheet fixes
 * the rectangles, then render_sheet_page and sheet_plist both read that one layout. Frames and
 * rectangles are matched by index alone, so the layout must come from the same recipe with its
 * frames in the same order.
 */
#include "tools/assetgen/sprite_sheet.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

// Works character by character into a new string, so the ampersands it adds are not escaped again.
// A name such as a<b becomes a&lt;b.
std::string xml_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Copies the outermost rows and columns of a frame one pixel outwards, into
// the gap the packer leaves (each neighbour owns half of it).
void extrude_edges(cairo_surface_t* page, const PackRect& r) {
  // Pending drawing must reach the pixels before they are read and written directly.
  cairo_surface_flush(page);
  unsigned char* data = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  const int page_w = cairo_image_surface_get_width(page), page_h = cairo_image_surface_get_height(page);
  // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels.
  auto pixel = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + y * stride) + x; };
  for (int y = r.y; y < r.y + r.height; ++y) {
    if (r.x > 0) *pixel(r.x - 1, y) = *pixel(r.x, y);
    if (r.x + r.width < page_w) *pixel(r.x + r.width, y) = *pixel(r.x + r.width - 1, y);
  }
  // Runs after the side columns and includes them, so the corners are filled too. A frame at x 10
  // with width 4 copies columns 9 to 14, cut short at the page's edges.
  for (int x = std::max(r.x - 1, 0); x < std::min(r.x + r.width + 1, page_w); ++x) {
    if (r.y > 0) *pixel(x, r.y - 1) = *pixel(x, r.y);
    if (r.y + r.height < page_h) *pixel(x, r.y + r.height) = *pixel(x, r.y + r.height - 1);
  }
  // Tells cairo that the pixels changed behind its back.
  cairo_surface_mark_dirty(page);
}

}  // namespace

std::string sheet_plist_path(const SheetRecipe& sheet) { return "gfx/" + sheet.name + ".plist"; }
std::string sheet_page_path(const SheetRecipe& sheet) { return "gfx/" + sheet.name + ".png"; }

SheetLayout layout_sheet(const SheetRecipe& sheet) {
  std::set<std::string> names;
  std::vector<PackSize> sizes;
  for (const FrameRecipe& frame : sheet.frames) {
    // Names become keys of the property list, where a duplicate would leave one frame unreachable.
    if (!names.insert(frame.name).second) throw std::runtime_error("frame " + frame.name + " is listed twice");
    sizes.push_back({frame.width, frame.height});
  }
  auto packed = pack_rects(sizes);
  if (!packed) throw std::runtime_error("the frames of sheet " + sheet.name + " do not fit on one page");
  return {packed->page_width, packed->page_height, std::move(packed->rects)};
}

std::string sheet_plist(const SheetRecipe& sheet, const SheetLayout& layout) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<plist version=\"1.0\"><dict>\n"
      << "  <key>frames</key><dict>\n";
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const FrameRecipe& frame = sheet.frames[i];
    const PackRect& r = layout.rects[i];
    // Frames are stored whole and upright, so the offset is zero and both source sizes repeat the
    // packed size. A 32 by 16 frame at 10,20 is written as {{10,20},{32,16}}.
    out << "    <key>" << xml_escape(frame.name) << "</key><dict>\n"
        << "      <key>frame</key><string>{{" << r.x << "," << r.y << "},{" << r.width << "," << r.height
        << "}}</string>\n"
        << "      <key>offset</key><string>{0,0}</string>\n"
        << "      <key>rotated</key><false/>\n"
        << "      <key>sourceColorRect</key><string>{{0,0},{" << r.width << "," << r.height << "}}</string>\n"
        << "      <key>sourceSize</key><string>{" << r.width << "," << r.height << "}</string>\n"
        << "    </dict>\n";
  }
  // The texture is named without a folder because the page sits next to the list in gfx/.
  out << "  </dict>\n"
      << "  <key>metadata</key><dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>size</key><string>{" << layout.page_width << "," << layout.page_height << "}</string>\n"
      << "    <key>textureFileName</key><string>" << xml_escape(sheet.name) << ".png</string>\n"
      << "  </dict>\n"
      << "</dict></plist>\n";
  return out.str();
}

SurfacePtr render_sheet_page(const SheetRecipe& sheet, const SheetLayout& layout) {
  SurfacePtr page = make_surface(layout.page_width, layout.page_height);
  ContextPtr cr = make_context(page.get());
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const PackRect& r = layout.rects[i];
    // Each frame draws in its own coordinates and cannot spill into a neighbour.
    cairo_save(cr.get());
    cairo_translate(cr.get(), r.x, r.y);
    cairo_rectangle(cr.get(), 0, 0, r.width, r.height);
    cairo_clip(cr.get());
    cairo_new_path(cr.get());
    sheet.frames[i].draw(cr.get(), r.width, r.height);
    cairo_restore(cr.get());
    // A cairo context keeps its first error and ignores later drawing, so checking after each
    // frame names the one that failed.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("drawing " + sheet.frames[i].name +
                               " failed: " + cairo_status_to_string(cairo_status(cr.get())));
    }
  }
  // A separate pass, so direct pixel access starts only after cairo has drawn every frame.
  for (size_t i = 0; i < sheet.frames.size(); ++i)
    if (sheet.frames[i].extrude) extrude_edges(page.get(), layout.rects[i]);
  cairo_surface_flush(page.get());
  return page;
}

void write_sheet(const SheetRecipe& sheet, const std::filesystem::path& out_dir, Manifest& manifest) {
  const SheetLayout layout = layout_sheet(sheet);
  SurfacePtr page = render_sheet_page(sheet, layout);
  write_png(page.get(), out_dir / sheet_page_path(sheet));
  const std::string plist = sheet_plist(sheet, layout);
  write_file(out_dir / sheet_plist_path(sheet), plist.data(), plist.size());
  manifest.add_file(sheet_plist_path(sheet));
  manifest.add_file(sheet_page_path(sheet));
  // Reached only once both files are written, since a failed layout or drawing throws earlier.
  for (const FrameRecipe& frame : sheet.frames) manifest.add_frame(sheet_plist_path(sheet), frame.name);
}

}  // namespace assetgen

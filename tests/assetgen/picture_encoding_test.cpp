/*
 * Checks how write_picture turns a cairo surface into files. One test draws blocks of known colour
 * and alpha, writes them as WebP and compares the decoded pixels with the colours that went in.
 * The other writes one surface under several extensions and looks at the leading bytes of the
 * results. Both work under gtest's temporary directory with the process id in the name, so
 * concurrent runs do not touch each other's files.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/decode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {
namespace {

// Cairo stores premultiplied pixels; a translucent colour must come out of the
// WebP file with its straight colour, not darkened by its alpha.
TEST(PictureEncoding, WebpKeepsStraightColourUnderTranslucency) {
  struct Case {
    double r, g, b, a;
  };
  const Case cases[] = {{1.0, 0.5, 0.25, 0.5}, {0.2, 0.8, 1.0, 0.2}, {1.0, 1.0, 1.0, 1.0}, {0.0, 0.0, 0.0, 0.0}};
  // Each case is a block 4 pixels wide, so four cases make a 16 by 4 picture.
  const int w = 4 * static_cast<int>(std::size(cases));
  SurfacePtr surface = render(
      [&](cairo_t* cr, double, double) {
        for (size_t i = 0; i < std::size(cases); ++i) {
          cairo_rectangle(cr, 4.0 * i, 0, 4, 4);
          cairo_set_source_rgba(cr, cases[i].r, cases[i].g, cases[i].b, cases[i].a);
          // SOURCE stores the colour and alpha as given instead of blending them with what is
          // already there.
          cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
          cairo_fill(cr);
        }
      },
      w, 4);
  const std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / ("assetgen_straight_alpha_" + std::to_string(getpid()) + ".webp");
  write_picture(surface.get(), path);

  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int width = 0, height = 0;
  // The decoder allocates the buffer, which has to go back through WebPFree. Rows are packed with
  // 4 bytes per pixel and no padding.
  uint8_t* rgba = WebPDecodeRGBA(bytes.data(), bytes.size(), &width, &height);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(width, w);
  ASSERT_EQ(height, 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Row 1, column 4i + 1. For case 2 that is column 9: 36 bytes along plus one row of 64, so
    // offset 100.
    const uint8_t* px = rgba + (4 * i + 1) * 4 + 4 * w;  // inside the block, away from edges
    const Case& c = cases[i];
    EXPECT_NEAR(px[3], c.a * 255, 1) << "case " << i;
    // At alpha 0 the premultiplied colour is zero whatever was drawn, so there is no colour to
    // compare.
    if (c.a == 0) continue;
    // Premultiplied storage rounds; low alpha loses a little colour precision.
    const double tolerance = 1.0 + 255.0 / (c.a * 255.0);
    // The tolerance is 2 at alpha 1, 3 at 0.5 and 6 at 0.2. That is still tight enough: left
    // premultiplied, the blue of case 1 would read about 51 instead of 255.
    EXPECT_NEAR(px[0], c.r * 255, tolerance) << "case " << i;
    EXPECT_NEAR(px[1], c.g * 255, tolerance) << "case " << i;
    EXPECT_NEAR(px[2], c.b * 255, tolerance) << "case " << i;
  }
  WebPFree(rgba);
  std::filesystem::remove(path);
}

TEST(PictureEncoding, PngAndWebpAreChosenByExtension) {
  SurfacePtr surface = make_surface(8, 8);
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("assetgen_ext_" + std::to_string(getpid()));
  // The test does not create dir itself and relies on write_picture to do so.
  write_picture(surface.get(), dir / "a.png");
  write_picture(surface.get(), dir / "b.webp");
  std::ifstream png(dir / "a.png", std::ios::binary);
  std::ifstream webp(dir / "b.webp", std::ios::binary);
  // Zero-filled, so a missing or short file fails the comparisons below.
  char png_magic[8] = {}, webp_magic[12] = {};
  png.read(png_magic, 8);
  webp.read(webp_magic, 12);
  // A PNG signature has a non-text byte before the letters, hence the offset of 1. In a WebP file
  // the bytes between RIFF and WEBP hold the size.
  EXPECT_EQ(std::string(png_magic + 1, 3), "PNG");
  EXPECT_EQ(std::string(webp_magic, 4), "RIFF");
  EXPECT_EQ(std::string(webp_magic + 8, 4), "WEBP");
  EXPECT_THROW(write_picture(surface.get(), dir / "c.bmp"), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace assetgen

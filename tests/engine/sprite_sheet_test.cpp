// Sprite sheets, picture sizes from file headers, and sprites made from files.
#include <plist/plist.h>

#include <string>
#include <vector>

#include "engine/headless_backend.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// Format 2 sheet. Only arrow.webp is turned and has an original size larger than its picture, so
// it is the frame that tests the placing and turning rules. Its frame string gives the upright
// size, 40 x 20, although on the page it covers 20 x 40. Another test searches this text for the
// exact string {{2,2},{76,76}}, so that spelling has to stay.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>jewelry_red.webp</key><dict>
      <key>frame</key><string>{{2,2},{76,76}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{76,76}}</string>
      <key>sourceSize</key><string>{76,76}</string>
    </dict>
    <key>board.webp</key><dict>
      <key>frame</key><string>{{100,0},{300,290}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{300,290}}</string>
      <key>sourceSize</key><string>{300,290}</string>
    </dict>
    <key>arrow.webp</key><dict>
      <key>frame</key><string>{{500,10},{40,20}}</string>
      <key>offset</key><string>{3,-2}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{5,0},{40,20}}</string>
      <key>sourceSize</key><string>{44,28}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>size</key><string>{1024,1024}</string>
    <key>textureFileName</key><string>objects.png</string>
  </dict>
</dict></plist>
)";

// Format 3 sheet: the same facts under other keys (textureRect, spriteOffset, spriteSourceSize,
// textureRotated), plus an alias list that gives one frame a second name.
const char* kFormat3Sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>star.png</key><dict>
      <key>aliases</key><array><string>star_alias.png</string></array>
      <key>spriteOffset</key><string>{1,2}</string>
      <key>spriteSize</key><string>{30,40}</string>
      <key>spriteSourceSize</key><string>{32,44}</string>
      <key>textureRect</key><string>{{10,20},{30,40}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>3</integer>
    <key>textureFileName</key><string>ui.png</string>
  </dict>
</dict></plist>
)";

class SpriteSheets : public EngineTest {
 protected:
  // The assets root is set to the temporary directory, so the relative names in the tests resolve
  // there. The sheet and its page are written together because loading the sheet also needs the
  // page's size.
  void SetUp() override {
    EngineTest::SetUp();
    dir_.write("gfx/objects.plist", kSheet);
    dir_.write("gfx/objects.png", png_header(1024, 1024));
    FileUtils::instance().set_assets_root(dir_.path());
  }
  // One shared instance, not a fresh cache for each fixture. The tests that count frame_names()
  // depend on it being empty when they begin.
  SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
  TempDir dir_;
};

// The call names no page, so the loader has to find gfx/objects.png by itself, in the sheet's own
// directory.
TEST_F(SpriteSheets, LoadsFramesWithThePageBesideTheSheet) {
  ASSERT_TRUE(cache().add_sprite_frames_with_file("gfx/objects.plist"));
  SpriteFrame* red = cache().get_sprite_frame_by_name("jewelry_red.webp");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->rect(), Rect(2, 2, 76, 76));
  EXPECT_FALSE(red->rotated());
  EXPECT_EQ(red->original_size(), Size(76, 76));
  // The stored path is the resolved one under the assets root, not the bare objects.png written in
  // the plist.
  EXPECT_EQ(red->texture_path(), dir_.file("gfx/objects.png"));
  ASSERT_NE(red->texture(), nullptr);
  EXPECT_EQ(red->texture()->width(), 1024);

  SpriteFrame* arrow = cache().get_sprite_frame_by_name("arrow.webp");
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->rotated());
  EXPECT_EQ(arrow->offset(), Vec2(3, -2));
  // This is sourceSize, the box before trimming, and not the 40 x 20 of the frame rectangle.
  EXPECT_EQ(arrow->original_size(), Size(44, 28));
}

TEST_F(SpriteSheets, RotatedTrimmedFrameDrawsUprightInItsUntrimmedBox) {
  ASSERT_TRUE(cache().add_sprite_frames_with_file("gfx/objects.plist"));
  Sprite* arrow = Sprite::create_with_sprite_frame_name("arrow.webp");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->content_size(), Size(44, 28));
  // Corner 0 is bottom-left and corner 3 top-right. With a default Affine the positions stay in
  // the sprite's own space, so they can be compared directly with the 44 x 28 box.
  Vertex q[4];
  ASSERT_TRUE(arrow->compute_quad(Affine{}, 255, {}, q));
  // 40 x 20 picture centred in 44 x 28, moved by the offset (3, -2).
  EXPECT_FLOAT_EQ(q[0].x, 5);
  // Left is (44 - 40) / 2 + 3 = 5 and bottom is (28 - 20) / 2 - 2 = 2.
  EXPECT_FLOAT_EQ(q[0].y, 2);
  // The far corner adds the upright size: 5 + 40 = 45 and 2 + 20 = 22.
  EXPECT_FLOAT_EQ(q[3].x, 45);
  EXPECT_FLOAT_EQ(q[3].y, 22);
  // Stored turned clockwise in a 20 x 40 page area at (500, 10): the picture's
  // bottom-left corner is the area's top-left, its top-right the bottom-right.
  EXPECT_FLOAT_EQ(q[0].u * 1024, 500);
  // Multiplying by the page size turns the 0 to 1 texture coordinates back into page pixels.
  EXPECT_FLOAT_EQ(q[0].v * 1024, 10);
  // The turned picture swaps its sides on the page: 500 + 20 = 520 across and 10 + 40 = 50 down.
  EXPECT_FLOAT_EQ(q[3].u * 1024, 520);
  EXPECT_FLOAT_EQ(q[3].v * 1024, 50);
}

TEST_F(SpriteSheets, RegionOfANamedFrame) {
  ASSERT_TRUE(cache().add_sprite_frames_with_file("gfx/objects.plist"));
  SpriteFrame* board = cache().get_sprite_frame_by_name("board.webp");
  // The region is given in page coordinates, so it starts from the board's own x and y. A region
  // at (0, 0) would cut from the page's corner instead.
  Sprite* s = Sprite::create_with_sprite_frame(
      SpriteFrame::create_region(board, Rect(board->rect().x, board->rect().y, 280, 271)));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture_rect(), Rect(100, 0, 280, 271));
  // The size follows the region, 280 x 271, and not the 300 x 290 of the frame it was cut from.
  EXPECT_EQ(s->content_size(), Size(280, 271));
  EXPECT_EQ(s->texture(), board->texture());
  // Changing the rectangle later resizes the node too, so anything laid out from content_size()
  // shifts with it.
  s->set_texture_rect(Rect(100, 0, 10, 10));
  EXPECT_EQ(s->content_size(), Size(10, 10));
}

TEST_F(SpriteSheets, Format3WithAliases) {
  dir_.write("ui.plist", kFormat3Sheet);
  dir_.write("ui.png", png_header(64, 64));
  ASSERT_TRUE(cache().add_sprite_frames_with_file("ui.plist"));
  // Looked up by its alias alone, which must give the full data of star.png.
  SpriteFrame* star = cache().get_sprite_frame_by_name("star_alias.png");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->rect(), Rect(10, 20, 30, 40));
  EXPECT_TRUE(star->rotated());
  EXPECT_EQ(star->offset(), Vec2(1, 2));
  EXPECT_EQ(star->original_size(), Size(32, 44));
  EXPECT_EQ(star->texture_path(), dir_.file("ui.png"));
  // Removing by sheet has to drop the alias along with the real name, or the alias would still
  // find a frame from a removed sheet.
  cache().remove_sprite_frames_from_file("ui.plist");
  EXPECT_FALSE(cache().has_sprite_frame("star.png"));
  EXPECT_FALSE(cache().has_sprite_frame("star_alias.png"));
}

TEST_F(SpriteSheets, BinaryPropertyListGivesTheSameFrames) {
  plist_t root = nullptr;
  // The length is the byte count without the closing zero. The root starts as null so that a
  // failed parse shows up in the check below.
  plist_from_xml(kSheet, static_cast<uint32_t>(std::string(kSheet).size()), &root);
  ASSERT_NE(root, nullptr);
  char* binary = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &binary, &length);
  // Freed before the next ASSERT, which returns from the test on failure and would otherwise leak
  // the tree.
  plist_free(root);
  ASSERT_NE(binary, nullptr);
  // Copied by explicit length, because binary data can hold zero bytes that would end a C string
  // early.
  dir_.write("gfx/binary.plist", std::vector<uint8_t>(binary, binary + length));
  plist_to_bin_free(binary);
  dir_.write("gfx/binary.png", png_header(1024, 1024));
  // Here the page is passed explicitly; the metadata still says objects.png.
  ASSERT_TRUE(cache().add_sprite_frames_with_file("gfx/binary.plist", "gfx/binary.png"));
  SpriteFrame* arrow = cache().get_sprite_frame_by_name("arrow.webp");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->rect(), Rect(500, 10, 40, 20));
  EXPECT_TRUE(arrow->rotated());
  EXPECT_EQ(arrow->original_size(), Size(44, 28));
  EXPECT_EQ(cache().frame_names().size(), 3u);
}

TEST_F(SpriteSheets, MissingOrBrokenSheetsAddNothing) {
  EXPECT_FALSE(cache().add_sprite_frames_with_file("gfx/nothing.plist"));
  // Cut after 400 characters, so the XML elements are never closed.
  dir_.write("bad.plist", std::string(kSheet).substr(0, 400));  // cut off mid-file
  EXPECT_FALSE(cache().add_sprite_frames_with_file("bad.plist"));
  std::string bad_frame = kSheet;
  // 15 is the length of the replaced text. The first match is the frame rectangle of
  // jewelry_red.webp.
  bad_frame.replace(bad_frame.find("{{2,2},{76,76}}"), 15, "nonsense");
  dir_.write("bad_frame.plist", bad_frame);
  // One unreadable rectangle rejects the whole sheet: the board and arrow entries are intact, yet
  // the check below finds no names at all.
  EXPECT_FALSE(cache().add_sprite_frames_with_file("bad_frame.plist"));
  EXPECT_TRUE(cache().frame_names().empty());
  EXPECT_EQ(Sprite::create_with_sprite_frame_name("jewelry_red.webp"), nullptr);
}

TEST_F(SpriteSheets, SpritesFromPictureFiles) {
  Sprite* whole = Sprite::create("gfx/objects.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->content_size(), Size(1024, 1024));
  Sprite* part = Sprite::create("gfx/objects.png", Rect(0, 0, 64, 32));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->content_size(), Size(64, 32));
  EXPECT_EQ(Sprite::create("gfx/missing.png"), nullptr);
  // The file exists but has no known picture header, a different failure from the missing file
  // above.
  dir_.write("gfx/not_a_picture.png", "hello");
  EXPECT_EQ(Sprite::create("gfx/not_a_picture.png"), nullptr);
}

struct HeaderCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int width, height;  // 0: not readable
};

class ImageHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaders, SizeWithoutDecoding) {
  std::vector<uint8_t> bytes = GetParam().bytes;
  // The copy is zero-filled to at least 32 bytes while the true length is what gets passed on. The
  // truncated PNG is therefore announced as 20 bytes, and the reader has to judge by that length.
  bytes.resize(std::max<std::size_t>(bytes.size(), 32), 0);
  int w = 0, h = 0;
  bool ok = read_image_size(bytes.data(), GetParam().bytes.size(), w, h);
  // A width of 0 in the case means that reading must fail; the sizes are compared only after a
  // success.
  EXPECT_EQ(ok, GetParam().width != 0);
  if (ok) {
    EXPECT_EQ(w, GetParam().width);
    EXPECT_EQ(h, GetParam().height);
  }
}

// Builds a RIFF container whose payload starts at byte 20: 12 bytes of file header, 4 of chunk
// name, 4 of chunk size. Both size fields stay 0, so the reader cannot rely on them. The chunk
// name must have four characters, hence the space in "VP8 ". Short results are padded to 30 bytes.
std::vector<uint8_t> webp(const char* chunk, std::vector<uint8_t> payload) {
  std::vector<uint8_t> d = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
  d.insert(d.end(), chunk, chunk + 4);
  d.insert(d.end(), {0, 0, 0, 0});
  d.insert(d.end(), payload.begin(), payload.end());
  d.resize(std::max<std::size_t>(d.size(), 30), 0);
  return d;
}

// Multi-byte numbers are little-endian. For vp8, 0x2c 0x41 is 0x412c, and its low 14 bits are
// 0x12c = 300; 0x80c8 gives 0xc8 = 200 the same way. The last argument names each test after its
// case, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageHeaders,
    ::testing::
        Values(
            HeaderCase{"png", png_header(640, 480), 640, 480},
            // Lossy: frame tag, start code, 14-bit width 300 and height 200 (scale bits set, ignored).
            HeaderCase{"vp8", webp("VP8 ", {0, 0, 0, 0x9d, 0x01, 0x2a, 0x2c, 0x41, 0xc8, 0x80}), 300, 200},
            // Lossless: 0x2f, then (w-1) | (h-1) << 14 = 99 | 49 << 14.
            HeaderCase{"vp8l", webp("VP8L", {0x2f, 0x63, 0x40, 0x0c, 0x00}), 100, 50},
            // Extended: flags, reserved, 24-bit w-1 = 1023 and h-1 = 511.
            HeaderCase{"vp8x", webp("VP8X", {0x10, 0, 0, 0, 0xff, 0x03, 0, 0xff, 0x01, 0}), 1024, 512},
            HeaderCase{
                "truncated_png",
                [] {
                  // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, so cutting
                  // at 20 keeps the width and loses the height.
                  auto d = png_header(1, 1);
                  d.resize(20);
                  return d;
                }(),
                0, 0},
            HeaderCase{"text", TempDir::bytes("just some text, not a picture"), 0, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine_test

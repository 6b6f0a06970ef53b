/*
 * Checks how a label gets its size, font and texture, and what it draws. Most tests create a label
 * and compare its content size with the text requests and draw calls that the backend recorded.
 * When the backend renders text, the size comes from the texture; when it doesn't, the label
 * estimates one. A text request is made when the label is created or its string changes, while
 * draw calls appear only after a step().
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace engine::testing {
namespace {

using LabelTest = WidgetTest;

TEST_F(LabelTest, EstimatesItsSizeWithoutTextRendering) {
  backend_.renders_text = false;
  struct Case {
    // A zero in dimensions leaves that axis free, as in {60, 0}, which fixes the width and lets
    // the height grow.
    const char* text;
    float size;
    Size dimensions;
    Size expected;
  };
  // The estimate is 0.55 of the font size for each character and one font size for each line:
  // "Hello" at 20 gives 5 * 11 = 55 by 20.
  const Case cases[] = {
      {"Hello", 20, {}, {55, 20}},
      {"ab\ncdef", 20, {}, {44, 40}},              // the widest line, two lines
      {"\xC3\xA9t\xC3\xA9", 10, {}, {16.5f, 10}},  // characters, not bytes
      {"abcdefghij", 20, {60, 0}, {60, 40}},       // 110 wide wraps into two lines of 60
      {"abc", 20, {300, 100}, {300, 100}},         // fixed box
      {"", 20, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label* label = Label::create_with_ttf(c.text, "fonts/none.ttf", c.size, c.dimensions);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->content_size().width, c.expected.width);
    EXPECT_FLOAT_EQ(label->content_size().height, c.expected.height);
    EXPECT_FALSE(label->has_texture());
  }
}

TEST_F(LabelTest, SystemFontsMapToTheBundledFont) {
  // The only font file written, so the empty name and Helvetica must both fall back to it.
  write_file("fonts/arial.ttf");
  for (const char* name : {"Arial", "", "Helvetica"}) {
    Label* label = Label::create_with_system_font("Score", name, 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font_path(), (root_ / "fonts/arial.ttf").string()) << name;
  }
  ASSERT_FALSE(backend_.text_requests.empty());
  EXPECT_EQ(backend_.text_requests.back().font_path, (root_ / "fonts/arial.ttf").string());
  EXPECT_FLOAT_EQ(backend_.text_requests.back().size, 30);
}

TEST_F(LabelTest, RendersOnChangeAndDrawsTheTextTinted) {
  Scene* scene = start_scene();
  Label* label = Label::create_with_ttf("abc", "fonts/none.ttf", 20, {}, TextAlign::center);
  label->set_position(360, 640);
  label->set_text_color({255, 0, 0, 255});
  label->set_opacity(128);
  scene->add_child(label);
  // An estimate would give 3 * 11 = 33, so a width of 30 shows that the texture was measured.
  EXPECT_EQ(label->content_size(), Size(30, 20));  // from the rendered texture
  size_t requests = backend_.text_requests.size();
  step(3);
  EXPECT_EQ(backend_.text_requests.size(), requests);  // drawing reuses the texture

  label->set_string("abcdef");
  // The new text is rendered at once, before the next frame, so the size below is already right.
  EXPECT_EQ(backend_.text_requests.size(), requests + 1);
  EXPECT_EQ(backend_.text_requests.back().text, "abcdef");
  EXPECT_EQ(backend_.text_requests.back().align, TextAlign::center);
  EXPECT_EQ(label->content_size(), Size(60, 20));
  step();
  ASSERT_EQ(backend_.frame_draw_calls().size(), 1u);
  const auto& quad = backend_.frame_draw_calls()[0].vertices;
  EXPECT_FLOAT_EQ(quad[0].x, 330);  // centred on its position by the default anchor
  // The text is 60 x 20, so its corner is at 360 - 30 = 330 and 640 - 10 = 630.
  EXPECT_FLOAT_EQ(quad[0].y, 630);
  EXPECT_EQ(quad[0].r, 255);
  EXPECT_EQ(quad[0].g, 0);
  EXPECT_EQ(quad[0].a, 128);

  label->enable_outline({0, 0, 0, 255}, 2);
  step();
  EXPECT_EQ(backend_.frame_draw_calls().size(), 9u);  // eight outline copies, then the text
}

TEST_F(LabelTest, AlignsTheTextInsideItsBox) {
  Scene* scene = start_scene();
  Label* label = Label::create_with_ttf("ab", "fonts/none.ttf", 20, {100, 50}, TextAlign::right);
  label->set_anchor_point({0, 0});
  scene->add_child(label);
  // Changed after creation, so the setter has to take effect on an existing label.
  label->set_vertical_alignment(VerticalAlign::bottom);
  step();
  ASSERT_EQ(backend_.frame_draw_calls().size(), 1u);
  const auto& quad = backend_.frame_draw_calls()[0].vertices;
  // With the anchor at (0, 0) the box starts at the origin, and the text at 100 - 20 = 80.
  EXPECT_FLOAT_EQ(quad[0].x, 80);  // 20 wide against the right edge
  EXPECT_FLOAT_EQ(quad[0].y, 0);
  // The box width is also passed to the text renderer as its wrapping limit.
  EXPECT_FLOAT_EQ(backend_.text_requests.back().max_width, 100);
}

}  // namespace
}  // namespace engine::testing

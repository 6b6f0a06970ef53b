/*
 * Measures every text of every language as it would be drawn and collects those that do not fit.
 * Ordinary texts are laid out twice by the backend, once unwrapped for the line widths and once as
 * the label draws them, and compared with their box. Captions have no fixed size, so they are
 * first shrunk to their picture and the size reached is judged instead. Both paths append to one
 * list of misfits, which describe() turns into one message each.
 */
#include "cli/texts_check.h"

#include <algorithm>
#include <cmath>

#include "engine/file_utils.h"
#include "engine/sdl/sdl_backend.h"
#include "state/host_language.h"
#include "state/picture_captions.h"
#include "state/text_boxes.h"
#include "state/text_fonts.h"

namespace {

// Passed for both numbers of a text, so a notice with numbers is measured with six digits in each
// place.
constexpr long long kWidestNumber = 888888;

}  // namespace

std::string drawn_text(TextTable table, int language, int entry) {
  return fill_in(table_text(table, language, entry), {kWidestNumber, kWidestNumber});
}

// The check and the render command both build their request here, so a rendered picture shows the
// same font, size and wrapping that was measured.
engine::TextRequest text_request(TextTable table, int language, int entry) {
  TextBox box = text_box(table, entry);
  engine::FontFace font = language_font(language);
  engine::TextRequest request;
  request.font_path = engine::FileUtils::instance().full_path_for_filename(font.file);
  request.face_index = font.index;
  request.script = font.script;
  request.language = font.language;
  request.size = box.font_size;
  request.text = drawn_text(table, language, entry);
  request.max_width = box.line_width();
  request.align = engine::TextAlign::center;
  return request;
}

namespace {

// The size a caption is shrunk to in its picture, as fit_label shrinks it
// (its edge takes room too); 0 when its font cannot be opened.
int fitted_caption_size(engine::SdlBackend& backend, const PictureCaption& caption, int language) {
  engine::FontFace font = language_font(language);
  engine::TextRequest request;
  request.font_path = engine::FileUtils::instance().full_path_for_filename(font.file);
  request.face_index = font.index;
  request.script = font.script;
  request.language = font.language;
  request.text = caption_words(caption, language);
  request.align = engine::TextAlign::center;
  const bool wrapped = caption.wrapped();
  const float edge = caption_edge(caption.style);
  const float width = caption.width - edge, height = caption.height - edge;
  request.max_width = wrapped ? width : 0;
  // Rounding down makes each step at least one pixel smaller, so the loop ends: 40 goes to 38, 36,
  // 34 and so on. Only a wrapped caption takes further steps, because its line breaks change with
  // the size and it has to be laid out again.
  for (float size = caption.font_size; size >= 6; size = std::floor(size * 0.96f)) {
    request.size = size;
    engine::TextLayout layout = backend.lay_out_text(request);
    // The 0 lies below any readable share, so the caller reports the caption.
    if (!layout.ok) return 0;
    int widest = 0;
    for (int w : layout.widths) widest = std::max(widest, w);
    const float tall = static_cast<float>(layout.line_height * static_cast<int>(layout.lines.size()));
    if (widest <= width && tall <= height) return static_cast<int>(size);
    if (!wrapped) {
      // One line shrinks as a whole: the size at which it fits.
      float share = std::min(width / std::max(widest, 1), height / std::max(tall, 1.0f));
      // Written at 40 and 250 wide in a room of 200, with height to spare, the share is 0.8 and
      // the result 32. The lower bounds of 1 above keep an empty layout from dividing by zero.
      return static_cast<int>(size * share);
    }
  }
  // A wrapped caption that does not fit even at the smallest size tried gets 1, which counts as
  // unreadable.
  return 1;
}

void check_captions(engine::SdlBackend& backend, std::vector<TextMisfit>& misfits) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (const PictureCaption& caption : picture_captions()) {
      int fitted = fitted_caption_size(backend, caption, language);
      // At a share of 0.6 a caption written at 40 is reported when it shrinks to 20, but not at
      // 30. Line -2 stands for neither a line nor a height; describe() knows captions by their
      // picture.
      if (fitted < caption.font_size * kReadableShare)
        misfits.push_back({language, TextTable::caption, caption.text, -2, fitted, static_cast<int>(caption.font_size),
                           caption.picture});
    }
  }
}

}  // namespace

std::vector<TextMisfit> check_texts(engine::SdlBackend& backend) {
  std::vector<TextMisfit> misfits;
  check_captions(backend, misfits);
  for (int language = 0; language < kLanguageCount; ++language) {
    for (TextTable table : kTextTables) {
      // Captions are measured in their pictures, above.
      if (table == TextTable::caption) continue;
      for (int entry = 0; entry < table_size(table); ++entry) {
        TextBox box = text_box(table, entry);
        engine::TextRequest request = text_request(table, language, entry);
        engine::TextRequest as_written = request;
        // Without a width limit nothing is wrapped, so each measured width belongs to a line as
        // the translator wrote it. In the wrapped layout a line that is too long would be hidden
        // by its break.
        as_written.max_width = 0;
        engine::TextLayout written = backend.lay_out_text(as_written);
        engine::TextLayout drawn = backend.lay_out_text(request);
        if (!written.ok || !drawn.ok) {
          // Room 0 is the mark by which describe() tells a font failure from a text that is too
          // tall.
          misfits.push_back({language, table, entry, -1, 0, 0});
          continue;
        }
        // The fraction is dropped because widths are whole pixels: a room of 300.7 counts as 300,
        // and a line of 301 is reported. One entry can add several misfits, one for each wide line
        // and one for its height.
        auto room = static_cast<int>(box.line_width());
        for (size_t line = 0; line < written.widths.size(); ++line)
          if (written.widths[line] > room)
            misfits.push_back({language, table, entry, static_cast<int>(line), written.widths[line], room});
        // The drawn surface as the label shows it: every line and every mark above and below.
        int height = backend.text_coverage(request).height;
        if (height > box.height) misfits.push_back({language, table, entry, -1, height, static_cast<int>(box.height)});
      }
    }
  }
  return misfits;
}

std::string describe(const TextMisfit& misfit) {
  std::string where =
      "lang " + std::to_string(misfit.language) + " " + table_name(misfit.table) + " " + std::to_string(misfit.entry);
  // Tested first, since a font failure also carries line -1 and would otherwise read as a text 0
  // px tall.
  if (misfit.room == 0) return where + ": its font cannot be opened";
  if (misfit.picture)
    return where + " on " + misfit.picture + ": shrinks to " + std::to_string(misfit.size) + " px of its " +
           std::to_string(misfit.room) + " px to fit: \"" + drawn_text(misfit.table, misfit.language, misfit.entry) +
           "\"";
  std::string text = drawn_text(misfit.table, misfit.language, misfit.entry);
  if (misfit.line < 0)
    return where + ": " + std::to_string(misfit.size) + " px tall, the box has " + std::to_string(misfit.room) + " px";
  size_t begin = 0;
  for (int line = 0; line < misfit.line; ++line) begin = text.find('\n', begin) + 1;
  std::string line = text.substr(begin, text.find('\n', begin) - begin);
  return where + " line " + std::to_string(misfit.line) + ": " + std::to_string(misfit.size) + " px, the box has " +
         std::to_string(misfit.room) + " px: \"" + line + "\"";
}

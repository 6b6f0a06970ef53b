// Open TrueType fonts, one per file, face, pixel size and shaping script, kept
// for the backend's lifetime so re-rendering a changing label does not reopen
// its font.
#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // `face` is the face of a collection; `script` an ISO 15924 code the font
  // shapes its text for (empty: none). Null when the file cannot be opened;
  // the failure is remembered so a missing font is not retried every frame.
  TTF_Font* get(const std::string& path, int face, int pixel_size, const std::string& script);
  void clear();

 private:
  std::map<std::tuple<std::string, int, int, std::string>, TTF_Font*> fonts_;
};

}  // namespace engine

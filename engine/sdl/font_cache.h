// Open TrueType fonts, one per file and pixel size, kept for the backend's
// lifetime so re-rendering a changing label does not reopen its font.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when the file cannot be opened; the failure is remembered so a
  // missing font is not retried every frame.
  TTF_Font* get(const std::string& path, int pixel_size);
  void clear();

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine

/*
 * Maps the host's language text to a language index by comparing its first two letters, in lower
 * case, with a small table, and respells Indonesian "id" as the "in" that the table holds.
 */
#include "state/host_language.h"

#include <cstring>

namespace {
struct LanguageCode {
  char code[3];
  int8_t index;
};
constexpr LanguageCode kLanguageCodes[] = {
    {"ko", 0},  {"ja", 2},  {"es", 4},  {"ru", 5},  {"pt", 6},  {"fr", 7},  {"de", 8},
    {"it", 10}, {"th", 11}, {"in", 12}, {"vi", 13}, {"hi", 14}, {"tr", 15},
};
}  // namespace

std::string host_language_code(const std::string& code) {
  const bool indonesian = code.size() >= 2 && (code[0] == 'i' || code[0] == 'I') &&
                          (code[1] == 'd' || code[1] == 'D') && (code.size() == 2 || code[2] == '_' || code[2] == '-');
  return indonesian ? "in" + code.substr(2) : code;
}

int8_t language_index_for_code(const char* code) {
  // Chinese is settled before the table because its region decides: "zh_TW" gives 3, plain "zh" or
  // "zh_CN" gives 9.
  if (code[0] == 'z' && code[1] == 'h') return (code[3] == 'T' && code[4] == 'W') ? 3 : 9;
  for (const LanguageCode& entry : kLanguageCodes)
    if (code[0] == entry.code[0] && code[1] == entry.code[1]) return entry.index;
  return kDefaultLanguage;
}

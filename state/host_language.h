// The device language reported by the host, as a language index of the text
// tables: 0 Korean, 1 English, 2 Japanese, 3 traditional and 9 simplified
// Chinese, 4 Spanish, 5 Russian, 6 Portuguese, 7 French, 8 German, 10 Italian,
// 11 Thai, 12 Indonesian, 13 Vietnamese, 14 Hindi, 15 Turkish.
#pragma once

#include <cstdint>
#include <string>

constexpr int kLanguageCount = 16;
constexpr int8_t kDefaultLanguage = 1;

// `code` is the host's language text in a zeroed buffer of at least 5 bytes
// ("ko", "zh_TW", "pt-BR", ...). Only bytes 0..1 (the language) and, for
// Chinese, bytes 3..4 (the region) are looked at; the separator is not.
// Anything not in the table is English.
int8_t language_index_for_code(const char* code);
// A language code as a host reports it: Indonesian by its older code "in",
// also when given as "id" ("id_ID" becomes "in_ID"); any other unchanged.
std::string host_language_code(const std::string& code);

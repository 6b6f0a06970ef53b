// The colours every picture shares, so jewels, marbles, dice and shards of
// one colour always look alike.
#pragma once

#include <array>
#include <string>

namespace assetgen {

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // towards white
Rgb darken(Rgb c, double t);   // towards black
// "rrggbbaa" as the skeleton format writes colours.
std::string hex_rgba(Rgb c, double alpha);

enum class Gem { red, blue, yellow, green, purple, orange };
inline constexpr std::array<Gem, 6> kAllGems = {Gem::red, Gem::blue, Gem::yellow, Gem::green, Gem::purple, Gem::orange};

struct GemStyle {
  const char* name;  // "red", as the frame names spell it
  char letter;       // 'r', as the dice and animation names spell it
  Rgb base;
  Rgb light;
  Rgb dark;
};

const GemStyle& gem_style(Gem gem);

// Shared neutrals.
inline constexpr Rgb kInk = {0.10, 0.09, 0.20};  // outlines
inline constexpr Rgb kWhite = {1.0, 1.0, 1.0};
inline constexpr Rgb kBoardBlue = {0.10, 0.15, 0.33};  // the board the pieces sit on
inline constexpr Rgb kStone = {0.56, 0.55, 0.60};
inline constexpr Rgb kMetal = {0.78, 0.80, 0.84};

}  // namespace assetgen

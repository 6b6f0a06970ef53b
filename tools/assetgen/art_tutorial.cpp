// The tutorial's pictures and illustrations: the sentence box, the pointing
// finger, the goal card with its mascot, the booster unlock burst, and one
// looping scene per rule a stage introduces, played on a small board of
// pieces drawn as the board draws them.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/sheet_table.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

constexpr Rgb kGold = {1.0, 0.85, 0.35};
constexpr int kCell = 76;
constexpr double kLoop = 2.4;          // every illustration repeats after this long
constexpr double kHide = kLoop - 0.5;  // moved pieces fade out from here and come back in place
constexpr double kBack = kLoop - 0.3;

// A white glove pointing up and to the left; the tip of its finger is the picture's upper left corner.
void draw_finger(cairo_t* cr, double w, double h) {
  const double s = std::min(w / 106, h / 101);
  cairo_save(cr);
  cairo_scale(cr, s, s);
  auto glove = [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 4, 4);
    cairo_rotate(cr, M_PI / 4);
    rounded_rect(cr, -2, -11, 66, 22, 11);  // the pointing finger along the diagonal
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 66, 64);
    cairo_rotate(cr, M_PI / 4);
    rounded_rect(cr, -30, -26, 62, 52, 20);  // the fist
    cairo_restore(cr);
  };
  shadow(cr, glove, 4, 4, 0.35);
  glove(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fill_vertical(cr, 0, 101, kWhite, {0.84, 0.86, 0.93});
  outline(cr, kInk, 3.5);
  // The knuckles of the folded fingers.
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    const double d = 12.0 * k;
    cairo_move_to(cr, 62 + d, 44 + d * 0.3);
    cairo_line_to(cr, 74 + d * 0.6, 56 + d * 0.6);
    outline(cr, kInk, 2.5);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

void draw_goal_card(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 4, 4, w - 8, h - 8, 36);
  fill_vertical(cr, 4, h - 4, {0.98, 0.95, 1.0}, {0.78, 0.74, 0.95});
  outline(cr, kInk, 5);
  cairo_new_path(cr);
  rounded_rect(cr, 14, 14, w - 28, h - 28, 28);
  outline(cr, kGold, 4);
  cairo_new_path(cr);
  // The floor the illustration plays on.
  rounded_rect(cr, w * 0.42, 34, w * 0.54, h - 68, 22);
  set_colour(cr, kBoardBlue, 0.9);
  cairo_fill(cr);
}

void draw_soft_glow(cairo_t* cr, double w, double h, Rgb colour) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.35, colour.r, colour.g, colour.b, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void draw_beam(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.4, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void draw_star_spark(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  sparkle(cr, w / 2, h / 2, std::min(w, h) * 0.45, 1.0);
}

// ---- The illustrations ----

// One looping scene. Pieces stand on a board bone (cells of 76 px, scaled down to fit the card) whose cell (0, 0)
// is the scene's centre; the finger is drawn at full size.
class Scene {
 public:
  explicit Scene(const std::string& name) {
    s_.name = "tutorial/" + name;
    s_.width = 320;
    s_.height = 360;
    s_.bones.push_back({"root", "", 0, 0, 0, 1, 1});
    s_.bones.push_back({"board", "root", 90, 0, 0, 0.8, 0.8});
  }

  // A piece showing `region` in cell (c, r), drawn by `draw` when the region is new.
  void piece(const std::string& name, const std::string& region, double c, double r, int w = kCell, int h = kCell,
             const DrawFn& draw = {}) {
    add_region(region, w, h, draw);
    s_.bones.push_back({name, "board", c * kCell, r * kCell, 0, 1, 1});
    s_.slots.push_back({name, name, region, "ffffffff"});
    s_.attachments.push_back({name, region, 0, 0, 0, w, h});
  }
  void jewel(const std::string& name, Gem gem, double c, double r) {
    piece(name, std::string("jewel_") + gem_style(gem).name, c, r, kCell, kCell,
          [gem](cairo_t* cr, double w, double h) { draw_jewel(cr, w, h, gem); });
  }
  // Another picture the slot of `name` can show.
  void alternative(const std::string& name, const std::string& region, const DrawFn& draw, int w = kCell,
                   int h = kCell) {
    add_region(region, w, h, draw);
    s_.attachments.push_back({name, region, 0, 0, 0, w, h});
  }
  BoneTimeline& bone(const std::string& name) {
    for (BoneTimeline& t : anim_.bones)
      if (t.bone == name) return t;
    anim_.bones.push_back({name, {}, {}, {}});
    return anim_.bones.back();
  }
  SlotTimeline& slot(const std::string& name) {
    for (SlotTimeline& t : anim_.slots)
      if (t.slot == name) return t;
    anim_.slots.push_back({name, {}, {}});
    return anim_.slots.back();
  }

  // Swells and vanishes at `at`; grows back in place before the loop starts again.
  void pop(const std::string& name, double at) {
    bone(name).scale = {{0, 1, 1},         {at, 1, 1},   {at + 0.1, 1.25, 1.25}, {at + 0.3, 0.2, 0.2},
                        {kBack, 0.2, 0.2}, {kLoop, 1, 1}};
    slot(name).color = {
        {0, "ffffffff"}, {at + 0.1, "ffffffff"}, {at + 0.3, "ffffff00"}, {kBack, "ffffff00"}, {kLoop, "ffffffff"}};
  }
  // Shown only from `at` to the fade at the end of the loop.
  void appear(const std::string& name, double at) {
    bone(name).scale = {{0, 0.3, 0.3}, {at, 0.3, 0.3}, {at + 0.15, 1.2, 1.2}, {at + 0.3, 1, 1}, {kLoop, 1, 1}};
    slot(name).color = {
        {0, "ffffff00"}, {at, "ffffff00"}, {at + 0.1, "ffffffff"}, {kHide, "ffffffff"}, {kBack, "ffffff00"}};
  }
  // A flash that lasts from `at` for `length`.
  void flash(const std::string& name, double at, double length) {
    slot(name).color = {{0, "ffffff00"}, {at, "ffffff00"}, {at + 0.05, "ffffffff"}, {at + length, "ffffff00"}};
    bone(name).scale = {{0, 0.2, 1}, {at, 0.2, 1}, {at + length * 0.5, 1, 1}, {at + length, 1.2, 0.6}};
  }
  // Moves by (dc, dr) cells between `from` and `to`; fades out and comes back to its place at the end.
  void move(const std::string& name, double from, double to, double dc, double dr) {
    bone(name).translate = {{0, 0, 0},
                            {from, 0, 0},
                            {to, dc * kCell, dr * kCell},
                            {kBack, dc * kCell, dr * kCell, true},
                            {kBack + 0.01, 0, 0}};
    slot(name).color = {{0, "ffffffff"}, {kHide, "ffffffff"}, {kBack, "ffffff00"}, {kLoop, "ffffffff"}};
  }
  // The picture of `name` changes at `at` and back at the start of the loop.
  void change(const std::string& name, const std::string& first, const std::string& then, double at) {
    slot(name).attachment = {{0, first}, {at, then}};
  }
  // The finger comes in, taps cell (c, r) at `at` and leaves.
  void tap(double c, double r, double at) {
    const std::string name = "finger";
    add_region(name, 106, 101, draw_finger);
    // The fingertip is the picture's upper left corner.
    const double x = 90 + c * kCell * 0.8 + 53, y = r * kCell * 0.8 - 50;
    s_.bones.push_back({name, "root", x, y, 0, 1, 1});
    s_.slots.push_back({name, name, name, "ffffff00"});
    s_.attachments.push_back({name, name, 0, 0, 0, 106, 101});
    bone(name).translate = {{0, 60, -60}, {at - 0.3, 60, -60}, {at, 0, 0}, {at + 0.4, 0, 0}, {at + 0.7, 60, -60}};
    bone(name).scale = {{0, 1, 1}, {at, 1, 1}, {at + 0.08, 0.85, 0.85}, {at + 0.2, 1, 1}};
    slot(name).color = {{0, "ffffff00"},
                        {at - 0.3, "ffffff00"},
                        {at - 0.15, "ffffffff"},
                        {at + 0.5, "ffffffff"},
                        {at + 0.7, "ffffff00"}};
  }

  SkeletonRecipe done() {
    s_.animations.push_back(anim_);
    return s_;
  }

 private:
  void add_region(const std::string& name, int w, int h, const DrawFn& draw) {
    if (regions_.count(name)) return;
    regions_[name] = true;
    s_.regions.push_back({name, w, h, draw});
  }

  SkeletonRecipe s_;
  SkeletonAnimation anim_{"animation", {}, {}};
  std::map<std::string, bool> regions_;
};

// Jewels of the colours around a scene's pieces, never the colour being played.
void filler(Scene& s, const std::vector<std::pair<int, int>>& cells, const std::vector<Gem>& gems) {
  for (size_t i = 0; i < cells.size(); ++i)
    s.jewel("f" + std::to_string(i), gems[i % gems.size()], cells[i].first, cells[i].second);
}

void sparkle_at(Scene& s, const std::string& name, double c, double r, double at) {
  s.piece(name, "spark", c, r, 48, 48, draw_star_spark);
  s.appear(name, at);
}

void beam(Scene& s, const std::string& name, double c, double r, bool across, double at) {
  if (across)
    s.piece(name, "beam_h", c, r, 240, 40, draw_beam);
  else
    s.piece(name, "beam_v", c, r, 40, 240, [](cairo_t* cr, double w, double h) {
      cairo_save(cr);
      cairo_translate(cr, w, 0);
      cairo_rotate(cr, M_PI / 2);
      draw_beam(cr, h, w);
      cairo_restore(cr);
    });
  s.flash(name, at, 0.4);
}

// Two jewels of one colour are tapped and go.
SkeletonRecipe basic_scene() {
  Scene s("basic");
  filler(s, {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}, {Gem::blue, Gem::green, Gem::yellow});
  s.jewel("top", Gem::yellow, 0, 1);
  s.jewel("a", Gem::red, 0, -1);
  s.jewel("b", Gem::red, 0, 0);
  s.tap(0, 0, 0.5);
  s.pop("a", 0.7);
  s.pop("b", 0.7);
  s.move("top", 1.0, 1.3, 0, -2);
  return s.done();
}

// The jewels under a character go and it drops to the bottom, where it is collected.
SkeletonRecipe character_scene() {
  Scene s("chracter");
  filler(s, {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}, {Gem::blue, Gem::yellow});
  s.piece("hero", "zombill", 0, 1, kCell, kCell,
          [](cairo_t* cr, double w, double h) { draw_monster(cr, w, h, Monster::zombill); });
  s.jewel("a", Gem::red, 0, -1);
  s.jewel("b", Gem::red, 0, 0);
  s.tap(0, 0, 0.5);
  s.pop("a", 0.7);
  s.pop("b", 0.7);
  s.move("hero", 1.0, 1.35, 0, -2);
  sparkle_at(s, "s1", -0.4, -1.6, 1.4);
  sparkle_at(s, "s2", 0.45, -1.5, 1.5);
  return s.done();
}

// Each removal beside a dice takes a point off; at one point it goes.
SkeletonRecipe dice_scene() {
  Scene s("dice");
  filler(s, {{-1, 0}, {1, 0}}, {Gem::purple});
  s.piece("die", "die_2", 0, 0, kCell, kCell, [](cairo_t* cr, double w, double h) { draw_die(cr, w, h, nullptr, 2); });
  s.alternative("die", "die_1", [](cairo_t* cr, double w, double h) { draw_die(cr, w, h, nullptr, 1); });
  for (int c = -1; c <= 1; ++c) {
    s.jewel("g" + std::to_string(c + 1), Gem::green, c, -1);
    s.pop("g" + std::to_string(c + 1), 0.6);
    s.jewel("b" + std::to_string(c + 1), Gem::blue, c, 1);
    s.pop("b" + std::to_string(c + 1), 1.3);
  }
  s.tap(0, -1, 0.45);
  s.change("die", "die_2", "die_1", 0.75);
  s.pop("die", 1.45);
  return s.done();
}

// Only a special's blast dents a can; the second one bursts it.
SkeletonRecipe can_scene() {
  Scene s("can");
  filler(s, {{-1, 1}, {0, 1}, {1, 1}, {-1, -1}, {0, -1}, {1, -1}}, {Gem::green, Gem::blue, Gem::yellow});
  s.piece("can", "can_full", 0.5, 0, kCell, kCell, [](cairo_t* cr, double w, double h) { draw_can(cr, w, h, false); });
  s.alternative("can", "can_dented", [](cairo_t* cr, double w, double h) { draw_can(cr, w, h, true); });
  s.piece("missile", "missile_row", -1, 0, kCell, kCell, draw_missile_w);
  s.tap(-1, 0, 0.45);
  s.pop("missile", 0.6);
  beam(s, "beam1", 0, 0, true, 0.65);
  s.change("can", "can_full", "can_dented", 0.8);
  beam(s, "beam2", 0, 0, true, 1.3);
  s.pop("can", 1.45);
  return s.done();
}

// Jewels under bubbles: removing them pops the bubbles too.
SkeletonRecipe bubble_scene() {
  Scene s("bubble");
  filler(s, {{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}}, {Gem::red, Gem::green});
  for (int c = -1; c <= 1; ++c) {
    const std::string n = std::to_string(c + 1);
    s.jewel("y" + n, Gem::yellow, c, 0);
    s.piece("bubble" + n, "bubble", c, 0, kCell, kCell, draw_bubble);
    s.pop("y" + n, 0.7);
    s.pop("bubble" + n, 0.75);
  }
  s.tap(0, 0, 0.5);
  return s.done();
}

// Five jewels in a row come together into a missile, which then fires along its row.
SkeletonRecipe missile_scene() {
  Scene s("missile");
  filler(s, {{-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}}, {Gem::blue, Gem::green});
  for (int c = -2; c <= 2; ++c) {
    if (c == 0) continue;
    const std::string n = "r" + std::to_string(c + 2);
    s.jewel(n, Gem::red, c, 0);
    s.move(n, 0.6, 0.85, -c, 0);
    s.slot(n).color = {
        {0, "ffffffff"}, {0.75, "ffffffff"}, {0.85, "ffffff00"}, {kBack, "ffffff00"}, {kLoop, "ffffffff"}};
  }
  s.jewel("centre", Gem::red, 0, 0);
  s.alternative("centre", "missile_row", draw_missile_w);
  s.change("centre", "jewel_red", "missile_row", 0.9);
  s.tap(0, 0, 0.45);
  s.pop("centre", 1.5);
  beam(s, "beam", 0, 0, true, 1.45);
  return s.done();
}

// Jewels of the colour under a web, removed next to it, tear the web.
SkeletonRecipe web_scene() {
  Scene s("spider_1");
  filler(s, {{1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}}, {Gem::red, Gem::yellow});
  s.jewel("under", Gem::blue, 0, 0);
  s.piece("web", "web", 0, 0, kCell, kCell, draw_spider_web);
  s.jewel("a", Gem::blue, -1, 0);
  s.jewel("b", Gem::blue, -1, 1);
  s.tap(-1, 0, 0.5);
  s.pop("a", 0.7);
  s.pop("b", 0.7);
  s.pop("web", 0.8);
  return s.done();
}

// A group removed beside the ice breaks it.
SkeletonRecipe ice_scene() {
  Scene s("ice");
  filler(s, {{1, -1}, {1, 1}, {0, 1}, {0, -1}}, {Gem::blue, Gem::yellow});
  s.piece("ice1", "ice", 0, 0, kCell, kCell, draw_ice);
  s.piece("ice2", "ice", 1, 0);
  for (int r = -1; r <= 1; ++r) {
    const std::string n = "g" + std::to_string(r + 1);
    s.jewel(n, Gem::green, -1, r);
    s.pop(n, 0.7);
  }
  s.tap(-1, 0, 0.5);
  s.pop("ice1", 0.8);
  return s.done();
}

// A spider holds its jewel until a special's blast reaches it; it runs off and leaves a web.
SkeletonRecipe spider_scene() {
  Scene s("spider_2");
  filler(s, {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}, {Gem::red, Gem::green, Gem::blue});
  s.jewel("under", Gem::yellow, 0, 0);
  s.piece("web", "web", 0, 0, kCell, kCell, draw_spider_web);
  s.appear("web", 0.8);
  s.piece("spider", "spider", 0, 0, kCell, kCell, draw_spider);
  s.piece("missile", "missile_column", 0, -1, kCell, kCell, draw_missile_h);
  s.tap(0, -1, 0.45);
  s.pop("missile", 0.6);
  beam(s, "beam", 0, 0, false, 0.65);
  s.move("spider", 0.8, 1.3, 2, 1.5);
  s.bone("spider").rotate = {{0, 0}, {0.8, 0}, {1.05, -20}, {1.3, 15}, {kBack, 15, true}, {kBack + 0.01, 0}};
  return s.done();
}

// The lock of a booster shakes, springs open and fades in a burst of light, played once.
SkeletonRecipe item_unlock() {
  SkeletonRecipe s;
  s.name = "itemunlock";
  s.width = 240;
  s.height = 240;
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  s.regions.push_back({"glow", 200, 200, [](cairo_t* cr, double w, double h) { draw_soft_glow(cr, w, h, kGold); }});
  s.regions.push_back({"lock", 112, 112, draw_item_lock});
  s.regions.push_back({"spark", 40, 40, draw_star_spark});
  SkeletonAnimation anim{"animation", {}, {}};
  auto add = [&s](const std::string& name, const std::string& region, int w, int h, double x, double y) {
    s.bones.push_back({name, "root", x, y, 0, 1, 1});
    s.slots.push_back({name, name, region, "ffffffff"});
    s.attachments.push_back({name, region, 0, 0, 0, w, h});
  };
  add("glow", "glow", 200, 200, 0, 0);
  anim.bones.push_back({"glow", {}, {}, {{0, 0.2, 0.2}, {0.45, 0.2, 0.2}, {0.7, 1.2, 1.2}, {1.1, 1.5, 1.5}}});
  anim.slots.push_back({"glow", {{0, "ffffff00"}, {0.45, "ffffff00"}, {0.55, "ffffffff"}, {1.1, "ffffff00"}}, {}});
  add("lock", "lock", 112, 112, 0, 0);
  anim.bones.push_back({"lock",
                        {{0, 0, 0}, {0.45, 0, 0}, {0.9, 0, 40}},
                        {{0, 0}, {0.1, 12}, {0.2, -12}, {0.3, 10}, {0.4, -8}, {0.45, 0}},
                        {{0, 1, 1}, {0.45, 1, 1}, {0.6, 1.25, 1.25}, {0.9, 0.9, 0.9}}});
  anim.slots.push_back({"lock", {{0, "ffffffff"}, {0.5, "ffffffff"}, {0.9, "ffffff00"}}, {}});
  for (int k = 0; k < 6; ++k) {
    const std::string name = "spark" + std::to_string(k);
    const double a = k * M_PI / 3 + 0.3;
    add(name, "spark", 40, 40, 0, 0);
    anim.bones.push_back({name,
                          {{0, 0, 0}, {0.5, 0, 0}, {1.1, 90 * std::cos(a), 90 * std::sin(a)}},
                          {{0, 0}, {1.1, 180}},
                          {{0, 0.4, 0.4}, {0.5, 0.4, 0.4}, {0.8, 1.1, 1.1}, {1.1, 0.5, 0.5}}});
    anim.slots.push_back({name, {{0, "ffffff00"}, {0.5, "ffffff00"}, {0.6, "ffffffff"}, {1.1, "ffffff00"}}, {}});
  }
  s.animations.push_back(anim);
  return s;
}

}  // namespace

void add_map_pointer_frame(std::vector<FrameRecipe>& f) { f.push_back({"map_pointer.webp", 106, 101, draw_finger}); }

void add_tutorial_frames(std::vector<FrameRecipe>& f) {
  f.push_back({"tutorial_finger_01.webp", 106, 101, draw_finger});
  f.push_back({"goal_bg.webp", 560, 420, draw_goal_card});
  f.push_back({"goal_character.webp", 150, 150,
               [](cairo_t* cr, double w, double h) { draw_mascot(cr, w, h, static_cast<int>(Monster::zomgirl)); }});
}

void add_tutorial_illustrations(std::vector<SkeletonRecipe>& table) {
  table.push_back(basic_scene());
  table.push_back(character_scene());
  table.push_back(dice_scene());
  table.push_back(can_scene());
  table.push_back(bubble_scene());
  table.push_back(missile_scene());
  table.push_back(web_scene());
  table.push_back(ice_scene());
  table.push_back(spider_scene());
  table.push_back(item_unlock());
}

}  // namespace assetgen

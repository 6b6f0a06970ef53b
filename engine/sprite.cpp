/*
 * Builds reference-counted picture frames and the node that draws one of them as a textured quad.
 * A frame made from a file records only its full path and geometry, and gets its page from the
 * texture cache when texture() is called; a frame made from a texture holds that texture itself.
 * The init forms that take a picture go through set_sprite_frame, which swaps the frame
 * references, sets the content size and asks the picture hook for a dressing child. On drawing,
 * draw calls compute_quad, which fetches the texture and turns the frame's rect, offset and flips
 * into four vertices.
 */
#include "engine/sprite.h"

#include <cstdio>
#include <utility>

#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

// --- SpriteFrame ---------------------------------------------------------------------

SpriteFrame* SpriteFrame::create(const std::string& texture_file, Rect rect) {
  // With a zero offset and an original size equal to the rect, compute_quad starts the quad at (0,
  // 0), so the frame behaves as untrimmed.
  return create(texture_file, rect, false, Vec2(), Size(rect.width, rect.height));
}

SpriteFrame* SpriteFrame::create(const std::string& texture_file, Rect rect, bool rotated, Vec2 offset,
                                 Size original_size) {
  auto* frame = new SpriteFrame;
  frame->texture_path_ = FileUtils::instance().full_path_for_filename(texture_file);
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  frame->original_size_ = original_size;
  return finish_create(frame, true);
}

SpriteFrame* SpriteFrame::create_with_texture(std::shared_ptr<Texture> texture, Rect rect) {
  return create_with_texture(std::move(texture), rect, false, Vec2(), Size(rect.width, rect.height));
}

SpriteFrame* SpriteFrame::create_with_texture(std::shared_ptr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                              Size original_size) {
  auto* frame = new SpriteFrame;
  frame->texture_ = std::move(texture);
  // Kept apart from texture_ so that a null texture given here stays null, instead of sending
  // texture() to the cache with an empty path.
  frame->fixed_texture_ = true;
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  frame->original_size_ = original_size;
  return finish_create(frame, true);
}

SpriteFrame* SpriteFrame::create_region(const SpriteFrame* base, Rect region_in_page) {
  if (!base) return nullptr;
  if (base->fixed_texture_) return create_with_texture(base->texture_, region_in_page);
  SpriteFrame* frame = create(base->texture_path_, region_in_page);
  // Hands on what the base knows of its page: a region of a live page needs no cache lookup, and a
  // region of a failed page does not try the load again within the same generation.
  frame->page_ = base->page_;
  frame->page_failed_ = base->page_failed_;
  frame->texture_generation_ = base->texture_generation_;
  return frame;
}

std::shared_ptr<Texture> SpriteFrame::texture() const {
  if (fixed_texture_) return texture_;
  uint64_t generation = TextureCache::instance().generation();
  // The remembered page and failure count only for the generation they were recorded in. If a load
  // fails at generation 3, null comes back at once until the cache's remove_all makes it 4. A page
  // that merely expired was no failure, so it falls through and is loaded again.
  if (texture_generation_ == generation) {
    if (std::shared_ptr<Texture> page = page_.lock()) return page;
    // Also remembers a failed load until the caches are reset.
    if (page_failed_) return nullptr;
  }
  std::shared_ptr<Texture> page = TextureCache::instance().add_image(texture_path_);
  page_ = page;
  page_failed_ = !page;
  texture_generation_ = generation;
  return page;
}

// --- Sprite --------------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so a hook can be set even while other files'
// globals are still being initialised.
Sprite::PictureHook& picture_hook() {
  static Sprite::PictureHook hook;
  return hook;
}
}  // namespace

void Sprite::set_picture_hook(PictureHook hook) { picture_hook() = std::move(hook); }

Sprite::Sprite() { set_anchor_point({0.5f, 0.5f}); }

Sprite::~Sprite() {
  if (frame_) frame_->release();
}

Sprite* Sprite::create() {
  auto* sprite = new Sprite;
  return finish_create(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& image_file) {
  auto* sprite = new Sprite;
  return finish_create(sprite, sprite->init_with_file(image_file));
}

Sprite* Sprite::create(const std::string& image_file, Rect rect) {
  auto* sprite = new Sprite;
  return finish_create(sprite, sprite->init_with_file(image_file, rect));
}

Sprite* Sprite::create_with_sprite_frame_name(const std::string& frame_name) {
  auto* sprite = new Sprite;
  return finish_create(sprite, sprite->init_with_sprite_frame_name(frame_name));
}

Sprite* Sprite::create_with_sprite_frame(SpriteFrame* frame) {
  auto* sprite = new Sprite;
  return finish_create(sprite, sprite->init_with_sprite_frame(frame));
}

Sprite* Sprite::create_with_texture(std::shared_ptr<Texture> texture, Rect rect) {
  auto* sprite = new Sprite;
  return finish_create(sprite, sprite->init_with_texture(std::move(texture), rect));
}

bool Sprite::init() { return Node::init(); }

bool Sprite::init_with_file(const std::string& image_file) {
  // The size from the picture's header: it is decoded when first drawn.
  int w = 0, h = 0;
  if (!TextureCache::instance().picture_size(image_file, w, h)) return false;
  // The rect form asks for the size again, but a size read from the header is remembered by full
  // path, so the file is not read twice for it.
  return init_with_file(image_file, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

bool Sprite::init_with_file(const std::string& image_file, Rect rect) {
  // The size from the picture's header: it is decoded when first drawn.
  int w = 0, h = 0;
  if (!TextureCache::instance().picture_size(image_file, w, h)) return false;
  SpriteFrame* frame = SpriteFrame::create(image_file, rect);
  // Only the whole picture goes by the picture's name.
  if (rect == Rect(0, 0, static_cast<float>(w), static_cast<float>(h))) frame->set_picture_name(image_file);
  set_sprite_frame(frame);
  return Node::init();
}

bool Sprite::init_with_sprite_frame_name(const std::string& frame_name) {
  // An unknown name comes back as null, which init_with_sprite_frame turns into false.
  return init_with_sprite_frame(SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name));
}

bool Sprite::init_with_sprite_frame(SpriteFrame* frame) {
  if (!frame) return false;
  set_sprite_frame(frame);
  return Node::init();
}

bool Sprite::init_with_texture(std::shared_ptr<Texture> texture, Rect rect) {
  if (!texture) return false;
  set_sprite_frame(SpriteFrame::create_with_texture(std::move(texture), rect));
  return Node::init();
}

void Sprite::set_sprite_frame(SpriteFrame* frame) {
  // Giving the same frame again changes nothing: the content size is not reset and the hook is not
  // asked, even if it was set since.
  if (frame == frame_) return;
  if (frame) frame->retain();
  if (frame_) frame_->release();
  frame_ = frame;
  set_content_size(frame ? frame->original_size() : Size());
  // The old dressing goes before the hook is asked, so a sprite has at most one, and a frame
  // without a picture name ends up with none.
  if (dressed_) {
    remove_child_by_name(kDressingName);
    dressed_ = false;
  }
  const PictureHook& hook = picture_hook();
  if (hook && frame && !frame->picture_name().empty()) {
    if (Node* dressing = hook(frame->picture_name(), frame->original_size())) {
      dressing->set_name(kDressingName);
      add_child(dressing, 1);
      dressed_ = true;
      // The words fade and grey with their picture.
      set_cascade_opacity_enabled(true);
      set_cascade_color_enabled(true);
    }
  }
}

void Sprite::set_sprite_frame(const std::string& frame_name) {
  // An unknown name leaves the present frame, size and dressing as they are.
  SpriteFrame* frame = SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
  if (!frame) {
    std::fprintf(stderr, "engine: no sprite frame named '%s'\n", frame_name.c_str());
    return;
  }
  set_sprite_frame(frame);
}

void Sprite::set_texture_rect(Rect rect_in_page) {
  // The region is a new frame without a picture name, so a dressing put on for the whole picture
  // is dropped. Without a frame there is no page to take a region of, and the call does nothing.
  if (frame_) set_sprite_frame(SpriteFrame::create_region(frame_, rect_in_page));
}

Rect Sprite::texture_rect() const { return frame_ ? frame_->rect() : Rect(); }

std::shared_ptr<Texture> Sprite::texture() const { return frame_ ? frame_->texture() : nullptr; }

bool Sprite::compute_quad(const Affine& world, uint8_t opacity, Color3B color, Vertex out[4]) const {
  if (!frame_) return false;
  std::shared_ptr<Texture> tex = frame_->texture();
  // Fetching the texture may load the page. The size test also guards the divisions by tw and th
  // below; out is left untouched on false.
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return false;
  Rect r = frame_->rect();
  Size original = frame_->original_size();
  Vec2 offset = frame_->offset();
  // Mirroring moves the trimmed centre to the other side too. A rect 60 wide in a box 100 wide
  // with offset 5 spans x 25 to 85; flipped, the offset is -5 and it spans 15 to 75.
  if (flipped_x_) offset.x = -offset.x;
  if (flipped_y_) offset.y = -offset.y;
  // The trimmed picture sits inside the untrimmed box, shifted by the offset.
  float x0 = (original.width - r.width) / 2 + offset.x;
  float y0 = (original.height - r.height) / 2 + offset.y;
  float x1 = x0 + r.width, y1 = y0 + r.height;

  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // Texture v grows downwards, like the rows of the page.
  Vec2 uv_bl, uv_br, uv_tl, uv_tr;
  if (!frame_->rotated()) {
    float left = r.x / tw, right = (r.x + r.width) / tw, top = r.y / th, bottom = (r.y + r.height) / th;
    // A flip only swaps texture coordinates. The corners keep their places, so the triangles keep
    // their winding.
    if (flipped_x_) std::swap(left, right);
    if (flipped_y_) std::swap(top, bottom);
    uv_bl = {left, bottom};
    uv_br = {right, bottom};
    uv_tl = {left, top};
    uv_tr = {right, top};
  } else {
    // Stored turned clockwise: the picture's left edge is the page's top row.
    float left = r.x / tw, right = (r.x + r.height) / tw, top = r.y / th, bottom = (r.y + r.width) / th;
    // The picture's x runs down the page and its y runs along it, so each flip swaps the other
    // pair than above. A rect at (10, 20) of 30 x 50 covers page x 10 to 60 and y 20 to 50; its
    // bottom-left corner reads page point (10, 20) and its bottom-right (10, 50).
    if (flipped_x_) std::swap(top, bottom);
    if (flipped_y_) std::swap(left, right);
    uv_bl = {left, top};
    uv_br = {left, bottom};
    uv_tl = {right, top};
    uv_tr = {right, bottom};
  }
  const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  const Vec2 uvs[4] = {uv_bl, uv_br, uv_tl, uv_tr};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    out[i] = {p.x, p.y, uvs[i].x, uvs[i].y, color.r, color.g, color.b, opacity};
  }
  return true;
}

void Sprite::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  Vertex quad[4];
  if (!compute_quad(world, opacity, color, quad)) return;
  // Two triangles over corners numbered bottom-left, bottom-right, top-left, top-right. They share
  // the edge 1-2 and wind the same way.
  static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
  // The local pointer keeps the texture alive during the draw call, since a file frame itself
  // holds its page only weakly.
  std::shared_ptr<Texture> tex = frame_->texture();
  renderer.draw_triangles(tex.get(), quad, 4, kIndices, 6);
}

}  // namespace engine

// Turns SDL events into the engine's input events: the left mouse button is
// the finger, Escape/Backspace/AC_BACK are the back key, and minimising the
// window is going to the background.
#include <SDL.h>

#include "engine/sdl/sdl_backend.h"

namespace engine {

namespace {

KeyCode key_code(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return KeyCode::back;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return KeyCode::menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::enter;
    case SDLK_SPACE:
      return KeyCode::space;
    default:
      return KeyCode::other;
  }
}

InputEvent pointer(InputEvent::Type type, int x, int y) {
  InputEvent e;
  e.type = type;
  e.x = static_cast<float>(x);
  e.y = static_cast<float>(y);
  return e;
}

InputEvent simple(InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  return e;
}

}  // namespace

void SdlBackend::translate_event(const SDL_Event& event, std::vector<InputEvent>& out) {
  // Several SDL events mean the same change (a minimised window is also
  // hidden), so background and foreground are reported only on a change.
  auto go_background = [&] {
    if (in_background_) return;
    in_background_ = true;
    out.push_back(simple(InputEvent::Type::background));
  };
  auto go_foreground = [&] {
    if (!in_background_) return;
    in_background_ = false;
    out.push_back(simple(InputEvent::Type::foreground));
  };

  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back(simple(InputEvent::Type::quit));
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      go_background();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      go_foreground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.push_back(pointer(InputEvent::Type::pointer_down, event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK) {
        out.push_back(pointer(InputEvent::Type::pointer_move, event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.push_back(pointer(InputEvent::Type::pointer_up, event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      InputEvent e = pointer(InputEvent::Type::wheel, mx, my);
      e.wheel = static_cast<float>(event.wheel.y);
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.wheel = -e.wheel;
      out.push_back(e);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat; one press of back must not close several screens.
      if (event.key.repeat) break;
      InputEvent e = simple(event.type == SDL_KEYDOWN ? InputEvent::Type::key_down : InputEvent::Type::key_up);
      e.key = key_code(event.key.keysym.sym);
      out.push_back(e);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          InputEvent e = simple(InputEvent::Type::resize);
          e.width = event.window.data1;
          e.height = event.window.data2;
          out.push_back(e);
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          go_background();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          go_foreground();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (background_on_focus_loss_) go_background();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (background_on_focus_loss_) go_foreground();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine

// Turns SDL events into the engine's input events: the left mouse button is
// the finger, Escape/Backspace/AC_BACK are the back key, and minimising the
// window is going to the background. A game controller plays like the
// keyboard: the pad and the left stick are the arrows, A presses, B is the
// back key, Start pauses. F11 and Alt+Enter switch full screen here and
// never reach the game.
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
    case SDLK_UP:
      return KeyCode::up;
    case SDLK_DOWN:
      return KeyCode::down;
    case SDLK_LEFT:
      return KeyCode::left;
    case SDLK_RIGHT:
      return KeyCode::right;
    case SDLK_1:
    case SDLK_KP_1:
      return KeyCode::digit1;
    case SDLK_2:
    case SDLK_KP_2:
      return KeyCode::digit2;
    case SDLK_3:
    case SDLK_KP_3:
      return KeyCode::digit3;
    case SDLK_4:
    case SDLK_KP_4:
      return KeyCode::digit4;
    case SDLK_5:
    case SDLK_KP_5:
      return KeyCode::digit5;
    case SDLK_p:
      return KeyCode::letter_p;
    case SDLK_a:
      return KeyCode::letter_a;
    case SDLK_v:
      return KeyCode::letter_v;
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

InputEvent key_event(bool down, KeyCode key) {
  InputEvent e = simple(down ? InputEvent::Type::key_down : InputEvent::Type::key_up);
  e.key = key;
  return e;
}

KeyCode controller_key(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::right;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::enter;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::back;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::letter_p;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::letter_a;
    default:
      return KeyCode::none;
  }
}

// The stick counts as pressed past half way and released below a third, so
// resting near the threshold does not flicker.
constexpr Sint16 kStickPress = 16384;
constexpr Sint16 kStickRelease = 10922;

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
      const SDL_Keycode sym = event.key.keysym.sym;
      const bool alt_enter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
      if (sym == SDLK_F11 || alt_enter) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) toggle_fullscreen();
        break;
      }
      const KeyCode key = key_code(sym);
      // Held keys repeat; one press of back must not close several screens.
      // Arrows repeat on purpose: holding one walks the focus along.
      const bool arrow = key == KeyCode::up || key == KeyCode::down || key == KeyCode::left || key == KeyCode::right;
      if (event.key.repeat && !(arrow && event.type == SDL_KEYDOWN)) break;
      out.push_back(key_event(event.type == SDL_KEYDOWN, key));
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      open_controller(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close_controller(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const KeyCode key = controller_key(event.cbutton.button);
      if (key != KeyCode::none) out.push_back(key_event(event.type == SDL_CONTROLLERBUTTONDOWN, key));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const bool horizontal = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!horizontal && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      int& held = horizontal ? stick_x_ : stick_y_;  // -1, 0 or 1
      const Sint16 v = event.caxis.value;
      int now = held;
      if (v >= kStickPress)
        now = 1;
      else if (v <= -kStickPress)
        now = -1;
      else if (v > -kStickRelease && v < kStickRelease)
        now = 0;
      if (now == held) break;
      auto key_for = [horizontal](int direction) {
        if (horizontal) return direction > 0 ? KeyCode::right : KeyCode::left;
        return direction > 0 ? KeyCode::down : KeyCode::up;  // the stick's y grows downwards
      };
      if (held != 0) out.push_back(key_event(false, key_for(held)));
      if (now != 0) out.push_back(key_event(true, key_for(now)));
      held = now;
      break;
    }
    case SDL_WINDOWEVENT:
      // Exposed, resized, shown again: what the window shows may be gone.
      redraw_needed_ = true;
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

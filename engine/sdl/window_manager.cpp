#include "engine/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace engine {

namespace {

bool x_error_seen = false;
int note_x_error(Display*, XErrorEvent*) {
  x_error_seen = true;
  return 0;
}

// The window the property names on `owner`, or None.
Window named_window(Display* display, Window owner, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window found = None;
  if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    found = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return found;
}

}  // namespace

bool window_manager_running(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // A manager that left leaves its property behind, naming a window that is
  // gone: asking that window about itself is an error, which must not end the
  // game as Xlib's default handler would.
  XSync(display, False);
  x_error_seen = false;
  auto* previous = XSetErrorHandler(note_x_error);
  const Window child = named_window(display, DefaultRootWindow(display), check);
  const bool running = child != None && named_window(display, child, check) == child;
  XSync(display, False);
  XSetErrorHandler(previous);
  return running && !x_error_seen;
}

}  // namespace engine

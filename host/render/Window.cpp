/*
 * Runs the SDL window through its life: Open starts SDL's video, then makes the window and its GL
 * context; PumpEvents turns SDL events into engine input; Present swaps buffers and holds the CPU
 * back when the GPU lags. Each input passes the listener first, and only what it lets through
 * reaches the engine. The cursor lock and the screen size are brought up to date after the queue
 * is empty, so they reflect the input just fed.
 */
#include "host/render/Window.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "host/core/Engine.h"
#include "host/render/Gl.h"

namespace st {

namespace {

// A variable set to the empty string counts as not set.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Input's key names: SDL's, in lower case ("Left Shift" -> "left shift").
std::string KeyName(SDL_Keycode key) {
  // Copied at once, because SDL may reuse the buffer behind the name on its next call.
  std::string name = SDL_GetKeyName(key);
  // tolower is undefined for negative values, which the bytes of a non-ASCII key name would be
  // where char is signed.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Input's mouse buttons: 0 left, 1 right, 2 middle; -1 for the others.
int MouseButton(Uint8 button) {
  // SDL numbers the middle button 2 and the right one 3, so subtracting 1 would swap them.
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

bool Window::DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || (driver && std::strcmp(driver, "offscreen") == 0);
}

Result<std::unique_ptr<Window>> Window::Open(const Options& options) {
  // Without this SDL would try Wayland first and print an error on its way to nothing.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"))
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // SDL reads SDL_VIDEODRIVER during this call, so the driver has to be chosen before it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Error{std::string("cannot start SDL's video: ") + SDL_GetError()};
  // Made only after SDL's video has started, because the destructor stops it again. The error
  // returns below rely on that destructor to release whatever exists by then.
  std::unique_ptr<Window> window(new Window());
  // These take effect for windows and contexts made later, so they must come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(options.size.x), static_cast<int>(options.size.y),
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window->window_) return Error{std::string("cannot open a window: ") + SDL_GetError()};
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_)
    return Error{std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError()};
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. If the
  // driver refuses an interval of 1, vsync_ stays false and the interval is set to 0.
  window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!window->vsync_) SDL_GL_SetSwapInterval(0);
  SDL_StartTextInput();
  return window;
}

Window::~Window() {
  // Fences belong to the context, so they go while it still exists. After a failed Open they are
  // all null, and so may be the context and window.
  for (void* fence : fences_)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::PumpEvents(Engine& engine) {
  Input& input = engine.input();
  // With a listener set, its answer decides whether the engine gets the input; without one,
  // everything passes.
  auto feed = [&](FedInput fed) {
    if (!listener_ || listener_(fed)) Feed(input, fed);
  };
  using Kind = FedInput::Kind;
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // The loop goes on, so input queued behind the quit event is still delivered.
        open = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats go through too: a held backspace keeps deleting in a text field.
        feed({.kind = Kind::Key, .text = KeyName(event.key.keysym.sym), .down = event.type == SDL_KEYDOWN});
        break;
      case SDL_TEXTINPUT:
        feed({.kind = Kind::Text, .text = event.text.text});
        break;
      case SDL_MOUSEMOTION:
        feed({.kind = Kind::Pointer,
              .point = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
        // The mouse that SDL makes of the first finger points and clicks; only the fingers
        // themselves feed the look axes (see the finger events below).
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          feed({.kind = Kind::MouseMotion,
                .point = {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 wide
        // becomes 640.
        const Vec2 screen = size();
        const Kind kind = event.type == SDL_FINGERDOWN     ? Kind::TouchDown
                          : event.type == SDL_FINGERMOTION ? Kind::TouchMove
                                                           : Kind::TouchUp;
        feed({.kind = kind,
              .point = {event.tfinger.x * screen.x, event.tfinger.y * screen.y},
              .finger = static_cast<int64_t>(event.tfinger.fingerId)});
        break;
      }
      case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, so -1 becomes 1 and a notch means the same
        // direction on either setting.
        const float notches = static_cast<float>(
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        feed({.kind = Kind::Scroll, .point = {0, notches}});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (int button = MouseButton(event.button.button); button >= 0)
          feed({.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                .point = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                .button = button});
        break;
      default:
        break;
    }
  }
  // Mouse look: the game locks the cursor; SDL then hides it and reports only movement.
  const bool locked = input.cursorLocked() && !cursorFree_;
  // SDL is told only when the state changes, not on each call.
  if (locked != cursorLocked_) {
    cursorLocked_ = locked;
    SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
  }
  engine.SetScreenSize(size());
  return open;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  constexpr GLuint64 kLongestWait = 2'000'000'000;  // nanoseconds; a frame never takes this long
  // With two slots, the first two calls find them empty. The third waits for the fence of the
  // first, then puts its own in that slot, so the GPU may still be working on the frame before
  // while the next is drawn.
  auto& oldest = fences_[nextFence_];
  if (oldest) {
    glClientWaitSync(static_cast<GLsync>(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
    glDeleteSync(static_cast<GLsync>(oldest));
  }
  oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  nextFence_ = (nextFence_ + 1) % kFramesInFlight;
}

}  // namespace st

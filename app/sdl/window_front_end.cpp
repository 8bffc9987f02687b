#include "app/sdl/window_front_end.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/sdl/window_keys.h"
#include "app/terminal/duel_shortcuts.h"
#include "app/terminal/terminal_keys.h"
#include "app/window/text_layout.h"
#include "engine/audio/audio_clip.h"
#include "engine/immediate_gui.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "engine/text/utf8.h"
#include "game/font_content.h"

namespace wx {

namespace {

// Behind everything the canvases leave uncovered.
constexpr engine::Color kBackground{18 / 255.f, 21 / 255.f, 32 / 255.f, 1};
// The notices about the player's stored data: dark letters on a pale strip, as the terminal
// shows them in reverse.
constexpr engine::Color kNoticeStripColor{0.94f, 0.88f, 0.66f, 0.97f};
constexpr engine::Color kNoticeTextColor{0.08f, 0.08f, 0.11f, 1};
// The share of the display a new window takes.
constexpr float kShareOfDisplay = 0.8f;
// While the window cannot be seen, each frame waits this long for its events.
constexpr int kHiddenWaitMs = 100;
// Frames a text picture stays unused before it is dropped.
constexpr long kTextFrames = 30;
// The largest side of the pictures of a soft disc, in pixels; larger discs are drawn scaled.
constexpr int kDiscPicture = 128;
// The largest side of a cursor picture the window draws; a larger one leaves the system's cursor.
constexpr int kMaxCursorSide = 256;
// The letters whose bodies a line's letters are centred by: a capital, and a Chinese character
// that fills its square.
constexpr Uint32 kLatinBodyLetter = 'H';
constexpr Uint32 kChineseBodyLetter = 0x56FD;  // 国

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255)); }

SDL_FRect ToSdl(const WindowRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

bool NeedsChineseFont(std::string_view text) {
  for (size_t at = 0; at < text.size(); at += engine::Utf8CharLength(text, at))
    if (engine::DecodeUtf8At(text, at) >= 0x2E80) return true;
  return false;
}

// Whether the OpenGL the renderer draws with is a rasteriser in software (Mesa's llvmpipe,
// softpipe or swrast, SwiftShader), by the name it gives itself. The renderer's context is current
// once it is made.
bool DrawsBySoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2" && name != "opengles") return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kRendererString = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* named = getString ? getString(kRendererString) : nullptr;
  if (!named) return false;
  const std::string_view gl(reinterpret_cast<const char*>(named));
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (gl.find(software) != std::string_view::npos) {
      engine::Log::Info("The window draws with SDL's software renderer: the only OpenGL here is " + std::string(gl));
      return true;
    }
  return false;
}

// The renderer of the window: the first SDL offers (or the one SDL_RENDER_DRIVER names), unless it
// is an OpenGL one drawn in software, which gives way to SDL's own software renderer: it draws the
// same frames for much less of the processor. That renderer shows its frames by the window
// system's own means rather than through OpenGL again.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && DrawsBySoftwareOpenGl(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  return renderer;
}

// A white disc of the side whose alpha falls evenly from its middle to its rim, as a particle's
// triangles shade it.
SDL_Texture* MakeDisc(SDL_Renderer* renderer, int side) {
  SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!disc) return nullptr;
  const float radius = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(disc->pixels) + y * disc->pitch);
    for (int x = 0; x < side; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius, dy = static_cast<float>(y) + 0.5f - radius;
      const float alpha = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / radius, 0.f, 1.f);
      row[x] = SDL_MapRGBA(disc->format, 255, 255, 255, Channel(alpha));
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, disc);
  SDL_FreeSurface(disc);
  return texture;
}

SDL_Rect PixelsAround(const WindowRect& rect) {
  const int left = static_cast<int>(std::floor(rect.x)), top = static_cast<int>(std::floor(rect.y));
  return {left, top, static_cast<int>(std::ceil(rect.x + rect.width)) - left,
          static_cast<int>(std::ceil(rect.y + rect.height)) - top};
}

}  // namespace

struct WindowFrontEnd::FontSet {
  // For texts without a font of their own (or whose font has no file that opens): by the text's
  // characters, the Latin font or the Chinese one (which has Latin too).
  std::string latin;
  std::string chinese;
  // The file of each font's list of files, once looked for.
  std::map<std::vector<std::string>, std::string> fileOfFont;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  // Where the letters' bodies stand in the pictures of each open font, by script.
  std::map<std::pair<TTF_Font*, bool>, LetterBody> bodies;

  ~FontSet() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
  }
};

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(engine::World& world, std::string& error) {
  std::unique_ptr<WindowFrontEnd> frontEnd(new WindowFrontEnd(world));
  if (!frontEnd->Start(error)) return nullptr;
  return frontEnd;
}

// The texts' meshes are laid out by the fonts that draw them, at the screen's own sizes.
class WindowFrontEnd::Metrics : public engine::TextMetrics {
 public:
  explicit Metrics(WindowFrontEnd& window) : window_(window) {}

  std::function<float(std::string_view part, int fontSize)> Measurer(const engine::Font* font,
                                                                     std::string_view whole) const override {
    return [this, fontFile = window_.FontFileFor(font, whole)](std::string_view part, int fontSize) {
      return window_.Measure(fontFile, part, fontSize);
    };
  }
  float LineHeight(const engine::Font* font, std::string_view whole, int fontSize) const override {
    TTF_Font* opened = window_.OpenFont(window_.FontFileFor(font, whole), fontSize);
    return opened ? static_cast<float>(TTF_FontLineSkip(opened)) : 0.f;
  }

 private:
  WindowFrontEnd& window_;
};

WindowFrontEnd::WindowFrontEnd(engine::World& world) : world_(world), keys_(world.input()) {}

bool WindowFrontEnd::Start(std::string& error) {
  // A window needs a display server, unless a video driver is named.
  auto set = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return false;
  }
  // SDL falls back on drivers that show nothing; they serve only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display to open a window on (" + driver + " only)";
    return false;
  }
  // From here on the window is the game's screen.
  log_ = std::make_unique<LogFile>(world_, engine::LogType::Warning);
  const engine::Screen& screen = world_.screen();
  SDL_Rect usable{0, 0, screen.width, screen.height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screen.width, screen.height};
  const float fit =
      std::min(1.f, kShareOfDisplay * std::min(static_cast<float>(usable.w) / static_cast<float>(screen.width),
                                               static_cast<float>(usable.h) / static_cast<float>(screen.height)));
  window_ = SDL_CreateWindow("Wuxing Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, static_cast<int>(static_cast<float>(screen.width) * fit)),
                             std::max(1, static_cast<int>(static_cast<float>(screen.height) * fit)),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = CreateRenderer(window_);
  if (!renderer_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  discs_.assign(kDiscPicture + 1, nullptr);

  fonts_ = std::make_unique<FontSet>();
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    engine::Log::Warning(std::string("Fonts unavailable, texts are not drawn: ") + TTF_GetError());
  } else {
    fonts_->latin = FirstFontFile(LatinFontFiles());
    fonts_->chinese = FirstFontFile(CjkFontFiles());
    if (fonts_->latin.empty()) fonts_->latin = fonts_->chinese;
    if (fonts_->chinese.empty()) {
      fonts_->chinese = fonts_->latin;
      engine::Log::Warning("No Chinese font found; Chinese texts are drawn with the Latin font");
    }
    if (fonts_->latin.empty()) engine::Log::Warning("No font found; texts are not drawn");
    if (!fonts_->latin.empty()) engine::SetTextMetrics(world_, std::make_shared<Metrics>(*this));
  }
  OpenAudio();
  // A window draws at the best quality level; the duel lowers it while frames run slow.
  engine::QualitySettings& quality = engine::QualitySettings::Of(world_);
  quality.SetQualityLevel(quality.levelCount() - 1);
  ReportDisplayModes();
  FollowDisplay();
  windowedWidth_ = screen.width;
  windowedHeight_ = screen.height;
  wasFullScreen_ = fullScreen_;
  FollowDensity();
  world_.input().gamepads().UseDefaultSetup();
  // A finger holds the mouse's button too, as presses that wait for the pointer's release read it.
  world_.input().SetSimulateMouseWithTouches(true);

  engine::ScreenCapture& capture = engine::ScreenCapture::Of(world_);
  capture.SetWriter(
      [this](const engine::Files::Path& file, int superSize) { return WriteScreenshot(file, superSize); });
  capture.SetReader([this](engine::PixelArea area) { return ReadFrame(area); });
  AddTerminalBindings(world_.input());
  world_.input().SetMousePresent(true);
  // The debug panels' GUI pass runs inside the window's drawing, laid out and drawn by its GUI.
  debugGui_ = std::make_unique<WindowDebugGui>(world_, renderer_, fonts_->latin, fonts_->chinese);
  engine::ImmediateGui& gui = engine::ImmediateGui::Of(world_);
  gui.SetBackend(debugGui_.get());
  gui.SetDrivenByFrontEnd(true);
  return true;
}

// What the sound libraries say as they look for a device goes to the log, not over the terminal:
// a machine without sound is told of once, by "No sound".
void WindowFrontEnd::OpenAudio() {
  std::string failed;
  const std::vector<std::string> said = CatchStandardError([this, &failed] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed = SDL_GetError();
      return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSoundSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &WindowFrontEnd::FillAudio;
    wanted.userdata = this;
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audioDevice_ == 0) {
      failed = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  });
  for (const std::string& line : said) engine::Log::Info("Sound: " + line);
  if (audioDevice_ == 0) {
    engine::Log::Warning("No sound: " + failed);
    return;
  }
  // Only what is played from now on sounds.
  playsHeard_ = engine::AudioOutput::Of(world_).plays().size();
  SDL_PauseAudioDevice(audioDevice_, 0);
}

void WindowFrontEnd::FillAudio(void* frontEnd, unsigned char* stream, int bytes) {
  auto* self = static_cast<WindowFrontEnd*>(frontEnd);
  auto* out = reinterpret_cast<float*>(stream);
  const int count = bytes / static_cast<int>(sizeof(float));
  std::fill(out, out + count, 0.f);
  self->sounds_.Mix(out, count);
}

// The plays the engine recorded since the last frame.
void WindowFrontEnd::PlayNewSounds() {
  const engine::AudioOutput& output = engine::AudioOutput::Of(world_);
  const auto& plays = output.plays();
  if (plays.size() < playsHeard_) playsHeard_ = 0;  // the record was cleared
  if (audioDevice_ == 0 || output.paused()) {
    playsHeard_ = plays.size();
    return;
  }
  for (; playsHeard_ < plays.size(); ++playsHeard_) {
    const engine::AudioPlay& play = plays[playsHeard_];
    if (!play.clip) continue;
    auto& sound = clipSounds_[play.clip->name()];
    if (!sound) sound = std::make_shared<const std::vector<float>>(SynthesizeClip(play.clip->name()));
    const float gain = PlayGain(play, output.volume());
    SDL_LockAudioDevice(audioDevice_);
    sounds_.Add(sound, gain, play.pitch);
    SDL_UnlockAudioDevice(audioDevice_);
  }
}

WindowFrontEnd::~WindowFrontEnd() {
  engine::SetTextMetrics(world_, nullptr);
  notices_.PrintUntold(world_, stderr);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (audioDevice_ != 0) {
    SDL_CloseAudioDevice(audioDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  engine::ScreenCapture& capture = engine::ScreenCapture::Of(world_);
  capture.SetWriter(nullptr);
  capture.SetReader(nullptr);
  if (debugGui_) {
    engine::ImmediateGui& gui = engine::ImmediateGui::Of(world_);
    gui.SetBackend(nullptr);
    gui.SetDrivenByFrontEnd(false);
    debugGui_.reset();
  }
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
  fonts_.reset();
  if (TTF_WasInit()) TTF_Quit();
  for (SDL_Texture* disc : discs_)
    if (disc) SDL_DestroyTexture(disc);
  if (cursorPicture_) SDL_DestroyTexture(cursorPicture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

FrameView WindowFrontEnd::WindowView() const {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
  return FrameView::Fit(world_.screen().width, world_.screen().height, width, height);
}

float WindowFrontEnd::PixelsPerWindowUnit() const {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || windowWidth <= 0 || width <= 0) return 1;
  return static_cast<float>(width) / static_cast<float>(windowWidth);
}

engine::Vector2 WindowFrontEnd::GuiPoint(engine::Vector2 screenPoint) const {
  return {screenPoint.x, static_cast<float>(world_.screen().height) - screenPoint.y};
}

engine::Vector2 WindowFrontEnd::ScreenPointOf(float windowX, float windowY) const {
  const float density = PixelsPerWindowUnit();
  const engine::Vector2 onScreen = WindowView().In({windowX * density, windowY * density});
  return {onScreen.x, static_cast<float>(world_.screen().height) - onScreen.y};
}

// The display's modes and its own current mode, for the settings that choose among them.
void WindowFrontEnd::ReportDisplayModes() {
  engine::Display& display = engine::Display::Of(world_);
  const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  display.resolutions.clear();
  for (int i = 0, count = SDL_GetNumDisplayModes(index); i < count; ++i) {
    SDL_DisplayMode mode{};
    // A mode without a size (a virtual display's) is none to choose.
    if (SDL_GetDisplayMode(index, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
      display.resolutions.push_back({mode.w, mode.h, static_cast<float>(mode.refresh_rate)});
  }
  SDL_DisplayMode current{};
  if (SDL_GetCurrentDisplayMode(index, &current) == 0)
    display.currentResolution = {current.w, current.h, static_cast<float>(current.refresh_rate)};
}

// Full screen and vertical sync as the display settings ask.
void WindowFrontEnd::FollowDisplay() {
  const engine::Display& display = engine::Display::Of(world_);
  if (display.fullScreen() != fullScreen_) {
    fullScreen_ = display.fullScreen();
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      engine::Log::Warning(std::string("The window cannot change to or from full screen: ") + SDL_GetError());
  }
  if (display.vSyncCount != vSyncCount_) {
    vSyncCount_ = display.vSyncCount;
    SDL_RenderSetVSync(renderer_, vSyncCount_ > 0 ? 1 : 0);
  }
}

// A frame rate below the game's own is kept by waiting out the rest of each frame.
void WindowFrontEnd::KeepFrameRate() {
  const int rate = engine::Display::Of(world_).targetFrameRate;
  keptFrameRate_ = std::max(rate, 0);
  const std::uint64_t now = SDL_GetTicks64();
  if (rate > 0 && lastFrameTicks_ > 0) {
    const std::uint64_t frame = 1000 / static_cast<std::uint64_t>(rate);
    if (now - lastFrameTicks_ < frame) SDL_Delay(static_cast<Uint32>(frame - (now - lastFrameTicks_)));
  }
  lastFrameTicks_ = SDL_GetTicks64();
}

void WindowFrontEnd::BeginFrame() {
  KeepFrameRate();
  FollowDisplay();
  FollowResolution();
  keys_.BeginFrame();
  HandleEvents();
  SendRumble();
  // A window that cannot be seen does not draw as fast as it can.
  while (hidden_ && !world_.isQuitting()) {
    if (SDL_WaitEventTimeout(nullptr, kHiddenWaitMs) == 0) break;
    HandleEvents();
  }
}

void WindowFrontEnd::HandleEvents() {
  auto point = [this](float x, float y) { return ScreenPointOf(x, y); };
  for (SDL_Event event; SDL_PollEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT:
        world_.Quit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
          hidden_ = true;
        if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED)
          hidden_ = false;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowDensity();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A finger is read as a touch, not as the mouse SDL makes of it too. A press on a debug
        // panel's control is the panel's alone.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          const engine::Vector2 at = point(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          debugGuiPress_ = debugGui_->MousePress(GuiPoint(at));
          if (!debugGuiPress_) keys_.MouseDownAt(at);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          const engine::Vector2 at = point(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          debugGui_->MouseRelease(GuiPoint(at));
          if (!debugGuiPress_) keys_.MouseUpAt(at);
          debugGuiPress_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          const engine::Vector2 at = point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
          debugGui_->MouseMove(GuiPoint(at));
          keys_.MouseMoveTo(at);
        }
        break;
      case SDL_MOUSEWHEEL:
        HandleWheel(event);
        break;
      case SDL_KEYDOWN: {
        if ((event.key.keysym.mod & KMOD_CTRL) && event.key.keysym.sym == SDLK_c) {
          world_.Quit();
          break;
        }
        const engine::KeyCode key = KeyForWindow(event.key.keysym.sym);
        if (key == engine::KeyCode::None) break;
        if (!HandleRulesShortcut(world_, key) && !HandleDuelShortcut(world_, key)) keys_.Press(key);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        HandlePad(event);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        HandleTouch(event);
        break;
      default:
        break;
    }
  }
}

// The wheel scrolls what the mouse is over: turned away from the user it is positive, as the
// engine counts it, whichever way the system flips it.
void WindowFrontEnd::HandleWheel(const SDL_Event& event) {
  const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
  world_.input().ScrollMouse({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
}

// A pad connects as the engine's pad and gamepad device; its buttons and axes are fed to both,
// and the game reads its players' actions (move, choose, go back) through its virtual input.
void WindowFrontEnd::HandlePad(const SDL_Event& event) {
  engine::InputDevices& input = world_.input();
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (!controller) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* named = SDL_GameControllerName(controller);
    Pad pad;
    pad.controller = controller;
    pad.name = named ? named : "Gamepad";
    input.ConnectJoystick(pad.name);
    pad.device =
        input.gamepads().Connect({engine::ControllerType::Joystick, pad.name, pad.name, std::to_string(id), ""});
    if (engine::GamepadPlayer* player = input.gamepads().GetPlayer(0)) player->SetLastActiveController(pad.device);
    // A pad plugged in again under an id still known replaces the old one.
    if (auto old = pads_.find(id); old != pads_.end()) SDL_GameControllerClose(old->second.controller);
    pads_[id] = std::move(pad);
    return;
  }
  const int which = event.type == SDL_CONTROLLERDEVICEREMOVED ? event.cdevice.which
                    : event.type == SDL_CONTROLLERAXISMOTION  ? event.caxis.which
                                                              : event.cbutton.which;
  auto it = pads_.find(which);
  if (it == pads_.end()) return;
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (int key : it->second.heldKeys) input.ReleaseKey(static_cast<engine::KeyCode>(key));
    for (int axis = SDL_CONTROLLER_AXIS_LEFTX; axis <= SDL_CONTROLLER_AXIS_RIGHTY; ++axis) FeedPadAxis(which, axis, 0);
    input.DisconnectJoystick(it->second.name);
    input.gamepads().Disconnect(it->second.device);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    return;
  }
  if (event.type == SDL_CONTROLLERAXISMOTION) {
    FeedPadAxis(which, event.caxis.axis, event.caxis.value);
    return;
  }
  constexpr int kPadButtons = 20;
  const int button = event.cbutton.button;
  if (button < 0 || button >= kPadButtons) return;
  const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::JoystickButton0) + button);
  FeedPadButton(which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
  if (event.type == SDL_CONTROLLERBUTTONUP) {
    input.ReleaseKey(key);
    it->second.heldKeys.erase(static_cast<int>(key));
    return;
  }
  input.PressKey(key);
  it->second.heldKeys.insert(static_cast<int>(key));
  if (engine::GamepadPlayer* player = input.gamepads().GetPlayer(0)) player->SetLastActiveController(it->second.device);
}

void WindowFrontEnd::Draw() {
  ++frameCount_;
  PlayNewSounds();
  drawn_ = BuildDrawList(world_);
  AddNotice();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawFrame(WindowView());
  debugGui_->DrawPass(WindowView());
  DrawCursor(WindowView());
  SDL_RenderPresent(renderer_);
  engine::ScreenCapture::Of(world_).WriteRequested();
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frameCount_ - it->second.lastFrame <= kTextFrames) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = texts_.erase(it);
  }
}

void WindowFrontEnd::DrawCursor(const FrameView& view) {
  const engine::InputDevices& input = world_.input();
  const engine::Texture* source = input.cursorTexture().get();
  const bool sized = source && source->width() > 0 && source->height() > 0 && source->width() <= kMaxCursorSide &&
                     source->height() <= kMaxCursorSide &&
                     source->pixels().size() == static_cast<std::size_t>(source->width()) * source->height();
  const bool drawn = input.cursorVisible() && sized;
  const int shown = input.cursorVisible() && !drawn ? SDL_ENABLE : SDL_DISABLE;
  if (shown != shownCursor_) {
    SDL_ShowCursor(shown);
    shownCursor_ = shown;
  }
  if (!drawn) return;
  if (cursorSource_ != source || cursorSourcePixels_ != source->pixels().size() || !cursorPicture_) {
    if (cursorPicture_) SDL_DestroyTexture(cursorPicture_);
    const int width = source->width(), height = source->height();
    cursorPicture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (cursorPicture_) {
      SDL_UpdateTexture(cursorPicture_, nullptr, source->pixels().data(), width * 4);
      SDL_SetTextureBlendMode(cursorPicture_, SDL_BLENDMODE_BLEND);
    }
    cursorSource_ = const_cast<engine::Texture*>(source);
    cursorSourcePixels_ = source->pixels().size();
  }
  if (!cursorPicture_) return;
  const engine::Vector2 mouse = input.mousePosition();
  const engine::Vector2 hotspot = input.cursorHotspot();
  const engine::Vector2 at =
      view.Out(engine::Vector2(mouse.x - hotspot.x, static_cast<float>(world_.screen().height) - mouse.y - hotspot.y));
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_FRect where{at.x, at.y, static_cast<float>(source->width()) * view.scale,
                        static_cast<float>(source->height()) * view.scale};
  SDL_RenderCopyF(renderer_, cursorPicture_, nullptr, &where);
}

// On a strip across the foot of the screen, as tall as the notice's lines, in the notice's colours.
void WindowFrontEnd::AddNotice() {
  if (world_.isQuitting()) return;
  const std::string text = notices_.Shown(world_);
  if (text.empty()) return;
  constexpr int kFontSize = 30;
  constexpr float kMargin = 24;
  const float width = static_cast<float>(world_.screen().width), height = static_cast<float>(world_.screen().height);
  wx::DrawItem shown;
  shown.kind = wx::DrawItem::Kind::Text;
  shown.runs = {{text, kNoticeTextColor}};
  shown.fontSize = kFontSize;
  shown.alignment = engine::TextAnchor::MiddleLeft;
  shown.rect = {kMargin, 0, std::max(1.f, width - 2 * kMargin), height};
  // As tall as the lines the text takes across the screen.
  const std::vector<TextLine> lines = TextLines(shown);
  if (lines.empty()) return;
  const float tall = lines.back().box.y + lines.back().box.height - lines.front().box.y;
  const float top = std::max(0.f, height - tall - kMargin);
  shown.rect.y = top;
  shown.rect.height = height - top;
  drawn_.items.push_back(wx::DrawItem{});
  wx::DrawItem& strip = drawn_.items.back();
  strip.kind = wx::DrawItem::Kind::Fill;
  strip.rect = {0, top, width, height - top};
  strip.color = kNoticeStripColor;
  drawn_.items.push_back(std::move(shown));
}

// An opaque fill is written over what is there, which costs a software renderer far less than
// blending it.
void WindowFrontEnd::FillRect(const WindowRect& rect, engine::Color color) {
  const Uint8 alpha = Channel(color.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
  const SDL_FRect where = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &where);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The screen's area is its background, and nothing is drawn outside it.
void WindowFrontEnd::DrawFrame(const FrameView& view) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  FillRect(view.Area(), kBackground);
  for (const wx::DrawItem& item : drawn_.items) DrawItem(item, view);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void WindowFrontEnd::DrawItem(const wx::DrawItem& item, const FrameView& view) {
  // Inside the masks over it only: the clip takes in every pixel the mask's edge touches.
  WindowRect clip = view.Area();
  if (item.clipped) {
    const WindowRect mask = view.Out(item.clip);
    const float left = std::max(clip.x, mask.x), top = std::max(clip.y, mask.y);
    const float right = std::min(clip.x + clip.width, mask.x + mask.width);
    const float bottom = std::min(clip.y + clip.height, mask.y + mask.height);
    clip = {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
  }
  const SDL_Rect pixels = PixelsAround(clip);
  SDL_RenderSetClipRect(renderer_, &pixels);
  const engine::Color c = item.color;
  switch (item.kind) {
    case wx::DrawItem::Kind::Fill:
      FillRect(view.Out(item.rect), c);
      break;
    case wx::DrawItem::Kind::Outline: {
      constexpr float kThickness = 4;
      const float thickness = std::max(1.f, std::round(kThickness * view.scale));
      SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
      const WindowRect r = view.Out(item.rect);
      const SDL_FRect sides[] = {{r.x, r.y, r.width, thickness},
                                 {r.x, r.y + r.height - thickness, r.width, thickness},
                                 {r.x, r.y, thickness, r.height},
                                 {r.x + r.width - thickness, r.y, thickness, r.height}};
      SDL_RenderFillRectsF(renderer_, sides, 4);
      break;
    }
    case wx::DrawItem::Kind::Text:
      DrawText(item, view);
      break;
    case wx::DrawItem::Kind::Mesh:
      DrawMesh(item, view);
      break;
    case wx::DrawItem::Kind::Letters:
      DrawLetters(item, view);
      break;
  }
}

void WindowFrontEnd::DrawMesh(const wx::DrawItem& item, const FrameView& view) {
  if (item.discs) {
    DrawDiscs(item, view);
    return;
  }
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(item.points.size());
  for (const wx::MeshPoint& point : item.points)
    vertices.push_back(
        SDL_Vertex{{view.x + point.position.x * view.scale, view.y + point.position.y * view.scale},
                   {Channel(point.color.r), Channel(point.color.g), Channel(point.color.b), Channel(point.color.a)},
                   {0, 0}});
  if (item.additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), item.indices.data(),
                     static_cast<int>(item.indices.size()));
  if (item.additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A picture a disc, of the disc's side where there is one (larger ones scaled): a renderer's
// triangles cost it far more than its pictures, and pictures drawn at their own size cost it
// less than scaled ones, on SDL's software renderer above all.
void WindowFrontEnd::DrawDiscs(const wx::DrawItem& item, const FrameView& view) {
  constexpr size_t kPoints = wx::DrawItem::kDiscRimPoints + 1;
  for (size_t at = 0; at + kPoints <= item.points.size(); at += kPoints) {
    const wx::MeshPoint& centre = item.points[at];
    const float radius = (item.points[at + 1].position - centre.position).magnitude() * view.scale;
    const int side = std::clamp(static_cast<int>(std::lround(2 * radius)), 1, kDiscPicture);
    SDL_Texture*& picture = discs_[static_cast<size_t>(side)];
    if (!picture) picture = MakeDisc(renderer_, side);
    if (!picture) continue;
    const engine::Vector2 middle = view.Out(centre.position);
    const engine::Color c = centre.color;
    SDL_SetTextureBlendMode(picture, item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(picture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(picture, Channel(c.a));
    if (2 * radius > kDiscPicture) {
      const SDL_FRect where{middle.x - radius, middle.y - radius, 2 * radius, 2 * radius};
      SDL_RenderCopyF(renderer_, picture, nullptr, &where);
    } else {
      const SDL_Rect where{static_cast<int>(std::lround(middle.x)) - side / 2,
                           static_cast<int>(std::lround(middle.y)) - side / 2, side, side};
      SDL_RenderCopy(renderer_, picture, nullptr, &where);
    }
  }
}

std::string WindowFrontEnd::FirstFontFile(const std::vector<std::string>& files) {
  for (const std::string& path : files)
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(file);
      return path;
    }
  return "";
}

std::string WindowFrontEnd::FontFileFor(const engine::Font* font, std::string_view text) const {
  if (font && !font->files.empty()) {
    auto found = fonts_->fileOfFont.find(font->files);
    if (found == fonts_->fileOfFont.end())
      found = fonts_->fileOfFont.emplace(font->files, FirstFontFile(font->files)).first;
    if (!found->second.empty()) return found->second;
  }
  return NeedsChineseFont(text) ? fonts_->chinese : fonts_->latin;
}

TTF_Font* WindowFrontEnd::OpenFont(const std::string& path, int fontSize) {
  if (path.empty() || fontSize <= 0) return nullptr;
  const auto key = std::pair(path, fontSize);
  if (auto it = fonts_->open.find(key); it != fonts_->open.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), fontSize);
  if (!font) engine::Log::Warning("Font " + path + " cannot be loaded: " + TTF_GetError());
  fonts_->open.emplace(key, font);
  return font;
}

float WindowFrontEnd::Measure(const std::string& fontFile, std::string_view text, int fontSize) {
  const std::string owned(text);
  TTF_Font* font = OpenFont(fontFile, fontSize);
  int width = 0, height = 0;
  if (!font || TTF_SizeUTF8(font, owned.c_str(), &width, &height) != 0) return 0;
  return static_cast<float>(width);
}

SDL_Texture* WindowFrontEnd::TextTexture(const std::string& fontFile, const std::string& text, int fontSize) {
  const auto key = std::pair(fontFile + '\n' + text, fontSize);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastFrame = frameCount_;
    return it->second.texture;
  }
  TTF_Font* font = OpenFont(fontFile, fontSize);
  SDL_Texture* texture = nullptr;
  if (font) {
    // Drawn white; the run's colour tints it.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
    }
  }
  texts_[key] = {texture, frameCount_};
  return texture;
}

WindowFrontEnd::LetterBody WindowFrontEnd::BodyOf(TTF_Font* font, bool chinese) {
  const auto key = std::pair(font, chinese);
  if (auto it = fonts_->bodies.find(key); it != fonts_->bodies.end()) return it->second;
  // The whole picture, for a font without the letter.
  LetterBody body{0, static_cast<float>(TTF_FontHeight(font))};
  const Uint32 letter = chinese ? kChineseBodyLetter : kLatinBodyLetter;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphIsProvided32(font, letter) &&
      TTF_GlyphMetrics32(font, letter, &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > minY) {
    const float ascent = static_cast<float>(TTF_FontAscent(font));
    // Latin capitals stand on the baseline; the Chinese square reaches below it.
    body = {ascent - static_cast<float>(maxY), ascent - static_cast<float>(chinese ? minY : 0)};
  }
  fonts_->bodies.emplace(key, body);
  return body;
}

// The text is laid out where the view draws its rectangle, in the font at the view's size of it.
std::vector<WindowFrontEnd::TextPicture> WindowFrontEnd::PlaceText(const wx::DrawItem& screenItem,
                                                                   const FrameView& view) {
  std::vector<TextPicture> pictures;
  wx::DrawItem item;
  item.kind = wx::DrawItem::Kind::Text;
  item.rect = view.Out(screenItem.rect);
  item.runs = screenItem.runs;
  item.alignment = screenItem.alignment;
  item.fontSize = static_cast<int>(std::lround(static_cast<float>(screenItem.fontSize) * view.scale));
  item.fontSize = engine::DrawnFontSize(item.fontSize);
  const std::string fontFile = FontFileFor(screenItem.font, item.Text());
  const auto measure = [this, &fontFile](std::string_view text, int fontSize) {
    return Measure(fontFile, text, fontSize);
  };
  const auto lineHeightAt = [this, &fontFile, spacing = screenItem.lineSpacing](int fontSize) {
    TTF_Font* font = OpenFont(fontFile, fontSize);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * spacing : 0.f;
  };
  const int size = item.fontSize;
  TTF_Font* font = OpenFont(fontFile, size);
  if (!font) return pictures;
  const float lineHeight = lineHeightAt(size);
  // The body of the letters (not the room the font keeps above and below them) stands in the
  // middle of each line, so that a line centred in a box looks centred in it. A text with Chinese
  // in it is drawn in the Chinese font, and its lines stand by the Chinese square.
  const LetterBody body = BodyOf(font, NeedsChineseFont(item.Text()));
  for (const PlacedRun& run : LayOutText(item, lineHeight, measure)) {
    if (run.text.empty()) continue;
    SDL_Texture* texture = TextTexture(fontFile, run.text, size);
    if (!texture) continue;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float top = run.y + lineHeight / 2 - (body.top + body.bottom) / 2;
    pictures.push_back({texture,
                        run.color,
                        {run.x, top, static_cast<float>(width), static_cast<float>(height)},
                        {run.x, run.y, static_cast<float>(width), lineHeight},
                        {run.x, top + body.top, static_cast<float>(width), body.bottom - body.top}});
  }
  return pictures;
}

void WindowFrontEnd::DrawText(const wx::DrawItem& item, const FrameView& view) {
  for (const TextPicture& picture : PlaceText(item, view)) {
    SDL_SetTextureColorMod(picture.texture, Channel(picture.color.r), Channel(picture.color.g),
                           Channel(picture.color.b));
    SDL_SetTextureAlphaMod(picture.texture, Channel(picture.color.a));
    // On whole pixels, where the letters are drawn as the font drew them.
    const SDL_Rect where{static_cast<int>(std::lround(picture.where.x)), static_cast<int>(std::lround(picture.where.y)),
                         static_cast<int>(picture.where.width), static_cast<int>(picture.where.height)};
    SDL_RenderCopy(renderer_, picture.texture, nullptr, &where);
  }
}

void WindowFrontEnd::DrawLetters(const wx::DrawItem& item, const FrameView& view) {
  const std::string whole = item.Text();
  const std::string fontFile = FontFileFor(item.font, whole);
  const int size = engine::DrawnFontSize(static_cast<int>(std::lround(static_cast<float>(item.fontSize) * view.scale)));
  TTF_Font* font = OpenFont(fontFile, size);
  if (!font) return;
  // The body of each letter stands in the middle of its quad, as a line's body does in its line.
  const LetterBody body = BodyOf(font, NeedsChineseFont(whole));
  for (const wx::LetterQuad& letter : item.letters) {
    if (letter.text == " ") continue;
    SDL_Texture* texture = TextTexture(fontFile, letter.text, size);
    if (!texture) continue;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float angle = letter.Angle();
    const float radians = angle * engine::Mathf::Deg2Rad;
    // From the quad's middle to the picture's, along the letter's own downward direction.
    const float down = static_cast<float>(height) / 2 - (body.top + body.bottom) / 2;
    const engine::Vector2 middle = view.Out(letter.Centre());
    const engine::Vector2 centre{middle.x - std::sin(radians) * down, middle.y + std::cos(radians) * down};
    const SDL_FRect where{centre.x - static_cast<float>(width) / 2, centre.y - static_cast<float>(height) / 2,
                          static_cast<float>(width), static_cast<float>(height)};
    SDL_SetTextureColorMod(texture, Channel(letter.color.r), Channel(letter.color.g), Channel(letter.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(letter.color.a));
    SDL_RenderCopyExF(renderer_, texture, nullptr, &where, angle, nullptr, SDL_FLIP_NONE);
  }
}

std::vector<WindowFrontEnd::TextLine> WindowFrontEnd::TextLines(const wx::DrawItem& item) {
  std::vector<TextLine> lines;
  if (item.kind != wx::DrawItem::Kind::Text) return lines;
  const engine::Screen& screen = world_.screen();
  for (const TextPicture& picture : PlaceText(item, FrameView::Fit(screen.width, screen.height, 0, 0)))
    lines.push_back({picture.line, picture.body});
  return lines;
}

engine::Vector2 WindowFrontEnd::WindowPointOf(engine::Vector2 screenPoint) const {
  const float density = PixelsPerWindowUnit();
  const engine::Vector2 out =
      WindowView().Out(engine::Vector2{screenPoint.x, static_cast<float>(world_.screen().height) - screenPoint.y});
  return {out.x / density, out.y / density};
}

unsigned WindowFrontEnd::windowId() const { return SDL_GetWindowID(window_); }

std::string WindowFrontEnd::rendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

bool WindowFrontEnd::RedrawInto(int scale, void* pixels, int pitch) {
  const engine::Screen& screen = world_.screen();
  const int width = std::max(1, screen.width) * scale, height = std::max(1, screen.height) * scale;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return false;
  SDL_SetRenderTarget(renderer_, target);
  DrawFrame(FrameView::Fit(screen.width, screen.height, width, height));
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels, pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  return read;
}

engine::Picture WindowFrontEnd::ReadFrame(engine::PixelArea area) {
  engine::Picture picture;
  const engine::Screen& screen = world_.screen();
  const int width = std::max(1, screen.width), height = std::max(1, screen.height);
  // The area counts from the bottom, the frame's rows from the top; only what lies on the screen.
  if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.width > width - area.x ||
      area.height > height - area.y)
    return picture;
  std::vector<Uint32> frame(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (!RedrawInto(1, frame.data(), width * 4)) return picture;
  picture.width = area.width;
  picture.height = area.height;
  picture.pixels.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
  const int top = height - area.y - area.height;
  for (int row = top; row < top + area.height; ++row)
    for (int column = area.x; column < area.x + area.width; ++column) {
      const Uint32 pixel = frame[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
      picture.pixels.emplace_back(static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
                                  static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 24));
    }
  return picture;
}

bool WindowFrontEnd::WriteScreenshot(const engine::Files::Path& file, int superSize) {
  const engine::Screen& screen = world_.screen();
  const long long scaledWidth = static_cast<long long>(std::max(1, screen.width)) * superSize;
  const long long scaledHeight = static_cast<long long>(std::max(1, screen.height)) * superSize;
  // A picture larger than this is not made: 16384 pixels a side.
  constexpr long long kLargestSide = 16384;
  if (superSize < 1 || scaledWidth > kLargestSide || scaledHeight > kLargestSide) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(scaledWidth), static_cast<int>(scaledHeight),
                                                     32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  const bool ok = RedrawInto(superSize, shot->pixels, shot->pitch) && IMG_SavePNG(shot, file.c_str()) == 0;
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace wx

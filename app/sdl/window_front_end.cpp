#include "app/sdl/window_front_end.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/sdl/window_keys.h"
#include "app/terminal/duel_shortcuts.h"
#include "app/terminal/terminal_keys.h"
#include "app/window/text_layout.h"
#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/text/utf8.h"
#include "game/font_content.h"

namespace wx {

namespace {

// Behind everything the canvases leave uncovered.
constexpr SDL_Color kBackground{18, 21, 32, 255};
// The share of the display a new window takes.
constexpr float kShareOfDisplay = 0.8f;
// While the window cannot be seen, each frame waits this long for its events.
constexpr int kHiddenWaitMs = 100;
// Frames a text picture stays unused before it is dropped.
constexpr long kTextFrames = 30;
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
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (window_ && !renderer_)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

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
  }
  OpenAudio();
  ReportDisplayModes();
  FollowScreen();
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
  return true;
}

void WindowFrontEnd::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("No sound: ") + SDL_GetError());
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
    engine::Log::Warning(std::string("No sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (audioDevice_ != 0) {
    SDL_CloseAudioDevice(audioDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  engine::ScreenCapture& capture = engine::ScreenCapture::Of(world_);
  capture.SetWriter(nullptr);
  capture.SetReader(nullptr);
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
  fonts_.reset();
  if (TTF_WasInit()) TTF_Quit();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// The frame's picture has the world's screen size, and the window shows it whole.
void WindowFrontEnd::FollowScreen() {
  const engine::Screen& screen = world_.screen();
  const int width = std::max(1, screen.width), height = std::max(1, screen.height);
  if (frame_ && width == frameWidth_ && height == frameHeight_) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!frame_) engine::Log::Warning(std::string("The window cannot draw frames: ") + SDL_GetError());
  frameWidth_ = width;
  frameHeight_ = height;
  SDL_RenderSetLogicalSize(renderer_, width, height);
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
  const engine::Screen& screen = world_.screen();
  auto point = [&screen](float x, float y) { return engine::Vector2{x, static_cast<float>(screen.height) - y}; };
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
        // A finger is read as a touch, not as the mouse SDL makes of it too.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
          keys_.MouseDownAt(point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
          keys_.MouseUpAt(point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          keys_.MouseMoveTo(point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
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

// A pad connects as the engine's pad and gamepad device; its buttons are the engine's pad buttons,
// its pad of arrows and its A and B buttons move, choose and go back as the keys do.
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
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      keys_.Press(engine::KeyCode::UpArrow);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      keys_.Press(engine::KeyCode::DownArrow);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      keys_.Press(engine::KeyCode::LeftArrow);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      keys_.Press(engine::KeyCode::RightArrow);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      keys_.Press(engine::KeyCode::Return);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      keys_.Press(engine::KeyCode::Escape);
      break;
    default:
      break;
  }
}

void WindowFrontEnd::Draw() {
  ++frameCount_;
  PlayNewSounds();
  FollowScreen();
  drawn_ = BuildDrawList(world_);
  if (!frame_) return;
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_RenderClear(renderer_);
  for (const wx::DrawItem& item : drawn_.items) DrawItem(item);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  engine::ScreenCapture::Of(world_).WriteRequested();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frameCount_ - it->second.lastFrame <= kTextFrames) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = texts_.erase(it);
  }
}

void WindowFrontEnd::DrawItem(const wx::DrawItem& item) {
  // Inside the masks over it only: the clip takes in every pixel the mask's edge touches.
  if (item.clipped) {
    const int left = static_cast<int>(std::floor(item.clip.x)), top = static_cast<int>(std::floor(item.clip.y));
    const SDL_Rect clip{left, top, static_cast<int>(std::ceil(item.clip.x + item.clip.width)) - left,
                        static_cast<int>(std::ceil(item.clip.y + item.clip.height)) - top};
    SDL_RenderSetClipRect(renderer_, &clip);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  const engine::Color c = item.color;
  switch (item.kind) {
    case wx::DrawItem::Kind::Fill: {
      SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
      const SDL_FRect rect = ToSdl(item.rect);
      SDL_RenderFillRectF(renderer_, &rect);
      break;
    }
    case wx::DrawItem::Kind::Outline: {
      constexpr float kThickness = 4;
      SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
      const WindowRect& r = item.rect;
      const SDL_FRect sides[] = {{r.x, r.y, r.width, kThickness},
                                 {r.x, r.y + r.height - kThickness, r.width, kThickness},
                                 {r.x, r.y, kThickness, r.height},
                                 {r.x + r.width - kThickness, r.y, kThickness, r.height}};
      SDL_RenderFillRectsF(renderer_, sides, 4);
      break;
    }
    case wx::DrawItem::Kind::Text:
      DrawText(item);
      break;
    case wx::DrawItem::Kind::Mesh:
      DrawMesh(item);
      break;
  }
}

void WindowFrontEnd::DrawMesh(const wx::DrawItem& item) {
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(item.points.size());
  for (const wx::MeshPoint& point : item.points)
    vertices.push_back(
        SDL_Vertex{{point.position.x, point.position.y},
                   {Channel(point.color.r), Channel(point.color.g), Channel(point.color.b), Channel(point.color.a)},
                   {0, 0}});
  if (item.additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), item.indices.data(),
                     static_cast<int>(item.indices.size()));
  if (item.additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

std::vector<WindowFrontEnd::TextPicture> WindowFrontEnd::PlaceText(const wx::DrawItem& item) {
  std::vector<TextPicture> pictures;
  const int size = std::clamp(item.fontSize, 1, 512);
  const std::string fontFile = FontFileFor(item.font, item.Text());
  TTF_Font* font = OpenFont(fontFile, size);
  if (!font) return pictures;
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * item.lineSpacing;
  const auto measure = [this, &fontFile](std::string_view text, int fontSize) {
    return Measure(fontFile, text, fontSize);
  };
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

void WindowFrontEnd::DrawText(const wx::DrawItem& item) {
  for (const TextPicture& picture : PlaceText(item)) {
    SDL_SetTextureColorMod(picture.texture, Channel(picture.color.r), Channel(picture.color.g),
                           Channel(picture.color.b));
    SDL_SetTextureAlphaMod(picture.texture, Channel(picture.color.a));
    const SDL_FRect where = ToSdl(picture.where);
    SDL_RenderCopyF(renderer_, picture.texture, nullptr, &where);
  }
}

std::vector<WindowFrontEnd::TextLine> WindowFrontEnd::TextLines(const wx::DrawItem& item) {
  std::vector<TextLine> lines;
  if (item.kind != wx::DrawItem::Kind::Text) return lines;
  for (const TextPicture& picture : PlaceText(item)) lines.push_back({picture.line, picture.body});
  return lines;
}

engine::Vector2 WindowFrontEnd::WindowPointOf(engine::Vector2 screenPoint) const {
  int x = 0, y = 0;
  SDL_RenderLogicalToWindow(renderer_, screenPoint.x, static_cast<float>(frameHeight_) - screenPoint.y, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

unsigned WindowFrontEnd::windowId() const { return SDL_GetWindowID(window_); }

engine::Picture WindowFrontEnd::ReadFrame(engine::PixelArea area) {
  engine::Picture picture;
  if (!frame_) return picture;
  // The area counts from the bottom, the frame's rows from the top.
  const SDL_Rect rect{area.x, frameHeight_ - area.y - area.height, area.width, area.height};
  std::vector<Uint32> pixels(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
  SDL_SetRenderTarget(renderer_, frame_);
  const int read = SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ABGR8888, pixels.data(), area.width * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (read != 0) return picture;
  picture.width = area.width;
  picture.height = area.height;
  picture.pixels.reserve(pixels.size());
  for (Uint32 pixel : pixels)
    picture.pixels.emplace_back(static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
                                static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 24));
  return picture;
}

bool WindowFrontEnd::WriteScreenshot(const engine::Files::Path& file, int superSize) {
  if (!frame_) return false;
  const long long scaledWidth = static_cast<long long>(frameWidth_) * superSize;
  const long long scaledHeight = static_cast<long long>(frameHeight_) * superSize;
  // A picture larger than this is not made: 16384 pixels a side.
  constexpr long long kLargestSide = 16384;
  if (scaledWidth > kLargestSide || scaledHeight > kLargestSide) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return false;
  SDL_SetRenderTarget(renderer_, frame_);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (ok && superSize > 1) {
    SDL_Surface* large = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(scaledWidth),
                                                        static_cast<int>(scaledHeight), 32, SDL_PIXELFORMAT_ABGR8888);
    ok = large && SDL_BlitScaled(shot, nullptr, large, nullptr) == 0;
    SDL_FreeSurface(shot);
    shot = large;
  }
  ok = ok && shot && IMG_SavePNG(shot, file.c_str()) == 0;
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace wx

#pragma once
// The window front end: the game drawn in a window with SDL and played with its mouse, touch and
// keys. Before each frame the window's events become the world's input, one at a time in order as
// the terminal's are; in the frame's drawing pass the draw list of the world is drawn into the
// frame's picture, which is shown scaled to fit the window (letterboxed) and is what screenshots
// and photos read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/front_end.h"
#include "app/terminal/key_feeder.h"
#include "app/window/draw_list.h"
#include "app/window/sounds.h"
#include "engine/input/gamepad_devices.h"
#include "engine/render/screen_capture.h"
#include "engine/world.h"

union SDL_Event;
struct SDL_Window;
typedef struct _SDL_GameController SDL_GameController;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace wx {

class WindowFrontEnd : public FrontEnd {
 public:
  // The front end in a new window, or none (with the reason in `error`) when no window can be
  // opened. The world's screen keeps its size: the window shows it scaled.
  static std::unique_ptr<WindowFrontEnd> Open(engine::World& world, std::string& error);
  ~WindowFrontEnd() override;

  void BeginFrame() override;
  void Draw() override;

  // What the last frame drew.
  const DrawList& drawList() const { return drawn_; }
  // Where a screen point (from the lower left) is in the window's own pixels, as the window
  // reports the mouse.
  engine::Vector2 WindowPointOf(engine::Vector2 screenPoint) const;
  // The window's SDL id, which its events carry.
  unsigned windowId() const;

 private:
  struct FontSet;
  explicit WindowFrontEnd(engine::World& world);
  bool Start(std::string& error);
  void HandleEvents();
  void HandlePad(const SDL_Event& event);
  void HandleWheel(const SDL_Event& event);
  void FollowScreen();
  void FollowDisplay();
  void ReportDisplayModes();
  void KeepFrameRate();
  void OpenAudio();
  void PlayNewSounds();
  static void FillAudio(void* frontEnd, unsigned char* stream, int bytes);
  void DrawItem(const wx::DrawItem& item);
  void DrawText(const wx::DrawItem& item);
  SDL_Texture* TextTexture(const std::string& text, int fontSize);
  TTF_Font* FontFor(const std::string& text, int fontSize);
  float Measure(std::string_view text, int fontSize);
  bool WriteScreenshot(const engine::Files::Path& file, int superSize);
  engine::Picture ReadFrame(engine::PixelArea area);

  engine::World& world_;
  KeyFeeder keys_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool hidden_ = false;
  bool fullScreen_ = false;
  int vSyncCount_ = -1;
  std::uint64_t lastFrameTicks_ = 0;
  std::unique_ptr<FontSet> fonts_;
  // Text pictures by (text, size), kept while they are drawn.
  struct CachedText {
    SDL_Texture* texture = nullptr;
    long lastFrame = 0;
  };
  std::map<std::pair<std::string, int>, CachedText> texts_;
  long frameCount_ = 0;
  DrawList drawn_;
  // The sound device (0: none, the game is silent), what it mixes, and the clips' sounds.
  unsigned audioDevice_ = 0;
  SoundMixer sounds_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> clipSounds_;
  size_t playsHeard_ = 0;
  // The connected pads by their SDL instance id, with the engine's controller of each.
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::shared_ptr<engine::GamepadController> device;
    std::string name;
  };
  std::map<int, Pad> pads_;
};

}  // namespace wx

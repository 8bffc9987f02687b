#pragma once
// The window front end: the game drawn in a window with SDL and played with its mouse, touch and
// keys. Before each frame the window's events become the world's input, one at a time in order as
// the terminal's are; in the frame's drawing pass the draw list of the world is drawn straight
// into the window at the window's own size, the screen scaled to fit it (letterboxed). Screenshots
// and photos draw the same list again at the screen's size (or a multiple of it). The latest
// notice about the player's stored data stands over the foot of the screen for a while, and those
// never shown are printed when the window closes. While the window is open its log goes to
// "wuxing.log" in the data folder, and only the warnings and errors to standard error.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/front_end.h"
#include "app/log_file.h"
#include "app/notice_board.h"
#include "app/sdl/window_debug_gui.h"
#include "app/terminal/key_feeder.h"
#include "app/window/draw_list.h"
#include "app/window/frame_view.h"
#include "app/window/sounds.h"
#include "engine/input/gamepad_devices.h"
#include "engine/render/font.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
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
  // What the last frame's GUI pass drew (the debug panels).
  const std::vector<engine::GuiControl>& guiControls() const { return debugGui_->controls(); }
  // The font file that draws a text: the first of its font's files that opens; without a font,
  // or with none of its files there, the Chinese font for a text with Chinese characters and
  // the Latin font otherwise.
  std::string FontFileFor(const engine::Font* font, std::string_view text) const;
  // Where a screen point (from the lower left) is in the window's own pixels, as the window
  // reports the mouse.
  engine::Vector2 WindowPointOf(engine::Vector2 screenPoint) const;
  // Where a text item's lines are drawn: each line's box (its place in the layout, a line's
  // height tall) and the box of its letters' body (from the top of a capital, or of a Chinese
  // character, to the baseline, or to the Chinese character's foot).
  struct TextLine {
    WindowRect box;
    WindowRect body;
  };
  std::vector<TextLine> TextLines(const wx::DrawItem& item);
  // The window's SDL id, which its events carry.
  unsigned windowId() const;
  // The name of SDL's renderer the window draws with ("software", "opengl", ...).
  std::string rendererName() const;
  // The frame rate the window keeps (0: as fast as it draws), as the display settings last asked.
  int keptFrameRate() const { return keptFrameRate_; }

 private:
  struct FontSet;
  class Metrics;
  explicit WindowFrontEnd(engine::World& world);
  bool Start(std::string& error);
  void HandleEvents();
  void HandlePad(const SDL_Event& event);
  // Fingers on the window are the world's touches.
  void HandleTouch(const SDL_Event& event);
  // A pad's buttons and sticks are the gamepad devices' controls; its sticks are also the
  // engine's stick axes.
  void FeedPadButton(int padId, int sdlButton, bool held);
  void FeedPadAxis(int padId, int sdlAxis, int value);
  // The pads' motor levels, as the game sets them, go to the pads.
  void SendRumble();
  // The window takes a new size of the world's screen (a resolution chosen in the settings).
  void FollowResolution();
  // The screen's dots per inch: the display's, through the window's scale.
  void FollowDensity();
  void HandleWheel(const SDL_Event& event);
  // Where the screen is drawn in the window's pixels: scaled to fit, in the middle.
  FrameView WindowView() const;
  // The window reports points in its own units, which a display of high density draws with more
  // than one pixel each.
  float PixelsPerWindowUnit() const;
  // A point the window reports on the screen (from the lower left).
  engine::Vector2 ScreenPointOf(float windowX, float windowY) const;
  // A screen point (from the lower left) in the GUI pass's pixels (from the top left).
  engine::Vector2 GuiPoint(engine::Vector2 screenPoint) const;
  void FollowDisplay();
  void ReportDisplayModes();
  void KeepFrameRate();
  void OpenAudio();
  void PlayNewSounds();
  static void FillAudio(void* frontEnd, unsigned char* stream, int bytes);
  // The frame's list drawn through the view onto the renderer's target.
  void DrawFrame(const FrameView& view);
  // The notice the board shows now, added to the frame's list over everything else.
  void AddNotice();
  void FillRect(const WindowRect& rect, engine::Color color);
  void DrawItem(const wx::DrawItem& item, const FrameView& view);
  void DrawText(const wx::DrawItem& item, const FrameView& view);
  // A text whose mesh a modifier changed, each letter where its quad stands, turned as it is.
  void DrawLetters(const wx::DrawItem& item, const FrameView& view);
  // Shows or hides the system's cursor as the input asks, and draws a cursor picture into the
  // frame itself, at the mouse, so that what records the frames sees it.
  void DrawCursor(const FrameView& view);
  // From the top of a text's picture, where the body of its letters starts and ends.
  struct LetterBody {
    float top = 0;
    float bottom = 0;
  };
  LetterBody BodyOf(TTF_Font* font, bool chinese);
  // A text item's pictures where they are drawn, with the boxes of their lines and bodies.
  struct TextPicture {
    SDL_Texture* texture = nullptr;
    engine::Color color;
    WindowRect where;
    WindowRect line;
    WindowRect body;
  };
  std::vector<TextPicture> PlaceText(const wx::DrawItem& item, const FrameView& view);
  // The fonts: the file of the text's font, opened at a size, measuring and drawing with it.
  static std::string FirstFontFile(const std::vector<std::string>& files);
  TTF_Font* OpenFont(const std::string& path, int fontSize);
  float Measure(const std::string& fontFile, std::string_view text, int fontSize);
  SDL_Texture* TextTexture(const std::string& fontFile, const std::string& text, int fontSize);
  // The item's triangles in their corners' colours; soft discs as pictures of one.
  void DrawMesh(const wx::DrawItem& item, const FrameView& view);
  void DrawDiscs(const wx::DrawItem& item, const FrameView& view);
  // The last frame's list drawn again into a picture of the screen's size times `scale`, read
  // back (from the top left) into `pixels` with `pitch` bytes a row; false when it cannot be.
  bool RedrawInto(int scale, void* pixels, int pitch);
  bool WriteScreenshot(const engine::Files::Path& file, int superSize);
  engine::Picture ReadFrame(engine::PixelArea area);

  engine::World& world_;
  KeyFeeder keys_;
  std::unique_ptr<LogFile> log_;
  NoticeBoard notices_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool hidden_ = false;
  bool fullScreen_ = false;
  int vSyncCount_ = -1;
  int keptFrameRate_ = 0;
  int windowedWidth_ = 0;  // the screen size the window last took
  int windowedHeight_ = 0;
  bool wasFullScreen_ = false;
  float displayDpi_ = 0;   // 0: not known yet
  std::uint64_t lastFrameTicks_ = 0;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<WindowDebugGui> debugGui_;
  // The mouse's press went to a debug panel: its release goes there too.
  bool debugGuiPress_ = false;
  // Soft discs, white, clear at their rims, by their sides: particles are drawn as them, tinted.
  std::vector<SDL_Texture*> discs_;
  // Text pictures by (text, size), kept while they are drawn.
  struct CachedText {
    SDL_Texture* texture = nullptr;
    long lastFrame = 0;
  };
  std::map<std::pair<std::string, int>, CachedText> texts_;
  // The cursor's picture, made from the texture it was made of (of that many pixels).
  SDL_Texture* cursorPicture_ = nullptr;
  engine::Ref<engine::Texture> cursorSource_;
  std::size_t cursorSourcePixels_ = 0;
  int shownCursor_ = -1;  // what SDL was last told: SDL_ENABLE, SDL_DISABLE, or -1 not yet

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
    // The engine's pad buttons it holds, let go when it goes.
    std::set<int> heldKeys;
    // The motor levels last sent, and when.
    float leftSent = 0;
    float rightSent = 0;
    std::uint64_t sentTicks = 0;
  };
  std::map<int, Pad> pads_;
  // SDL's finger ids, as the small ids of the world's touches.
  std::map<std::int64_t, int> fingers_;
};

}  // namespace wx

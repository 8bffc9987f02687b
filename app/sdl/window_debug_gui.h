#pragma once
// The window's back end of the immediate-mode GUI pass and its debug shapes: Dear ImGui lays the
// debug panels' controls out where the pass puts them (in screen pixels from the top left),
// takes the window's mouse, and is drawn over the picture through the same view as the screen;
// while the debug drawing is shown, the world's debug shapes are drawn there too, through the
// main camera.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/window/frame_view.h"
#include "engine/immediate_gui.h"
#include "engine/math/vector.h"
#include "engine/world.h"

struct SDL_Renderer;
struct SDL_Texture;
struct ImGuiContext;

namespace wx {

class WindowDebugGui : public engine::ImmediateGuiBackend {
 public:
  // Texts are drawn with the Latin font file (the GUI library's own font when it cannot be read)
  // and, for the characters beyond it that the controls show, with the Chinese one.
  WindowDebugGui(engine::World& world, SDL_Renderer* renderer, std::string latinFont, std::string chineseFont);
  ~WindowDebugGui() override;
  WindowDebugGui(const WindowDebugGui&) = delete;
  WindowDebugGui& operator=(const WindowDebugGui&) = delete;

  // The window's mouse, at screen points from the top left. A press over a control of the last
  // pass belongs to the GUI: MousePress answers true, and the game should not see it.
  bool MousePress(engine::Vector2 guiPoint);
  void MouseRelease(engine::Vector2 guiPoint);
  void MouseMove(engine::Vector2 guiPoint);

  // The world's GUI pass laid out by the GUI library, then drawn through the view (nothing when
  // no control was drawn); the debug shapes drawn first while they are shown.
  void DrawPass(const FrameView& view);

  // The controls of the last pass, as the pass gave them.
  const std::vector<engine::GuiControl>& controls() const { return last_; }

  void BeginPass(engine::Vector2 screenSize) override;
  void Draw(const engine::GuiControl& control) override;
  bool Clicked(const engine::GuiControl& control) override;
  std::string Edited(const engine::GuiControl& control) override;
  void EndPass() override;

 private:
  struct MouseChange {
    engine::Vector2 point;
    bool down = false;
  };
  void DrawShapes(const FrameView& view);
  // The font atlas of the Latin characters and of every other character seen so far.
  void BuildFonts();
  void Render(const FrameView& view);

  engine::World& world_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* fontTexture_ = nullptr;
  std::string latinFont_, chineseFont_;
  // Characters beyond Latin-1 that the controls showed; the atlas is built again before the next
  // pass when one is new.
  std::set<char32_t> extraCharacters_;
  std::vector<unsigned short> ranges_;
  bool rebuildFonts_ = false;
  ImGuiContext* context_ = nullptr;
  engine::Vector2 mouse_;
  bool mouseDown_ = false;
  // Presses and releases in order; one is taken a pass, so that a quick click is seen whole.
  std::deque<MouseChange> changes_;
  std::vector<engine::Rect> clickable_, lastClickable_;
  std::vector<engine::GuiControl> drawing_, last_;
  bool lastClicked_ = false;
  std::string lastEdited_;
  int controlIndex_ = 0;
};

}  // namespace wx

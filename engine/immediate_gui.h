#pragma once
// The immediate-mode GUI pass of the debug tools: once a frame, on the game's thread, the
// drawers of the world each draw and poll their controls in one call a control (a button
// answers whether it was clicked, a text field gives back the edited text). Positions are GUI
// pixels from the upper left corner, y down, inside the areas, windows and scroll views open at
// the time. A back end lays the controls out and takes the input: the recording back end (the
// default, headless) records every control drawn and answers the clicks and keys injected
// before the pass; the window front end draws them with its own back end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/resources.h"

namespace engine {

class World;

// The look of the controls: the size of their text and their colours.
class GuiSkin : public Asset {
 public:
  explicit GuiSkin(std::string name = {}) : Asset(std::move(name)) {}
  int fontSize = 0;  // 0: the back end's own size
  Color textColor = Color::white;
  Color backgroundColor = Color(0.1f, 0.1f, 0.1f, 0.8f);
};

// One control as the pass gave it to the back end.
struct GuiControl {
  enum class Kind { Label = 0, Button = 1, TextField = 2, Toggle = 3, Box = 4, Window = 5, Area = 6, ScrollView = 7 };
  Kind kind = Kind::Label;
  // On the screen: the open areas', windows' and scroll views' offsets applied.
  Rect position;
  std::string text;
  // The GUI colour it was drawn with (fully transparent: invisible, though it still takes clicks).
  Color color = Color::white;
  // The name given to it with SetNextControlName, and whether it holds the keyboard focus.
  std::string name;
  bool focused = false;
  // Toggles: the value shown.
  bool on = false;
  const GuiSkin* skin = nullptr;
};

class ImmediateGuiBackend {
 public:
  virtual ~ImmediateGuiBackend() = default;
  virtual void BeginPass(Vector2 /*screenSize*/) {}
  virtual void EndPass() {}
  // Each is given the control in screen position. Buttons and toggles answer whether they were
  // clicked in this pass; a text field answers its text after this pass's typing.
  virtual void Draw(const GuiControl& control) = 0;
  virtual bool Clicked(const GuiControl& control) = 0;
  virtual std::string Edited(const GuiControl& control) = 0;
};

// The headless back end: records what each pass drew and answers the clicks and keys injected
// before it. A click presses the first clickable control drawn in the next pass that holds its
// point, in that pass only; typed text goes to the focused text field of the next pass.
class RecordingGuiBackend : public ImmediateGuiBackend {
 public:
  void BeginPass(Vector2 screenSize) override;
  void Draw(const GuiControl& control) override;
  bool Clicked(const GuiControl& control) override;
  std::string Edited(const GuiControl& control) override;
  void EndPass() override;

  void InjectClick(Vector2 guiPoint) { clicks_.push_back(guiPoint); }
  void InjectText(std::string text) { typed_ += text; }
  // The controls of the last finished pass, in drawing order.
  const std::vector<GuiControl>& controls() const { return last_; }
  // The first control of the last pass whose text is the given one; none when there is none.
  const GuiControl* Find(std::string_view text) const;
  // A click at the centre of the first control of the last pass with that text; false when none.
  bool ClickOn(std::string_view text);

 private:
  std::vector<GuiControl> drawing_, last_;
  std::vector<Vector2> clicks_, passClicks_;
  std::vector<bool> clickTaken_;
  std::string typed_, passTyped_;
};

class ImmediateGui {
 public:
  // The pass of that world, made (and hooked to the world's drawing step) on first use.
  static ImmediateGui& Of(World& world);

  // Raised once per pass; drawers draw their controls from here.
  Event<> drawing;

  // A front end that runs the pass itself, inside its own drawing (the window, between its GUI
  // library's frame start and end), sets it; the world's drawing step then skips the pass.
  void SetDrivenByFrontEnd(bool driven) { drivenByFrontEnd_ = driven; }
  void RunPass();
  bool inPass() const { return inPass_; }

  // The back end; none: the recording one.
  void SetBackend(ImmediateGuiBackend* backend) { backend_ = backend; }
  RecordingGuiBackend& recorder() { return recorder_; }

  // Controls, only inside a pass (outside one they draw nothing and answer false or the text).
  void Label(Rect position, std::string_view text);
  void Box(Rect position, std::string_view text);
  bool Button(Rect position, std::string_view text);
  std::string TextField(Rect position, std::string_view text);
  bool Toggle(Rect position, bool value, std::string_view text);
  // Areas, windows and scroll views move the controls drawn until their end by their corner
  // (a scroll view: by its corner less the scroll position).
  void BeginArea(Rect position);
  void EndArea();
  void BeginWindow(Rect position, std::string_view title);
  void EndWindow();
  Vector2 BeginScrollView(Rect position, Vector2 scrollPosition);
  void EndScrollView();

  // The colour the next controls are drawn with; white at the start of every pass.
  Color color = Color::white;
  // The skin of the next controls; none at the start of every pass.
  const GuiSkin* skin = nullptr;
  // The pass's screen, in GUI pixels.
  Vector2 screenSize() const;

  // Keyboard focus by control name: the next control drawn takes the name; the focused name
  // stays until it is changed or cleared.
  void SetNextControlName(std::string name) { nextName_ = std::move(name); }
  void FocusControl(std::string name) { focusedName_ = std::move(name); }
  void ClearKeyboardFocus() { focusedName_.clear(); }
  const std::string& focusedControl() const { return focusedName_; }

 private:
  GuiControl Make(GuiControl::Kind kind, Rect position, std::string_view text);
  ImmediateGuiBackend& backend() { return backend_ ? *backend_ : recorder_; }
  void Open(GuiControl::Kind kind, Rect position, std::string_view text, Vector2 offset);
  void Close(GuiControl::Kind kind);

  World* world_ = nullptr;
  RecordingGuiBackend recorder_;
  ImmediateGuiBackend* backend_ = nullptr;
  std::vector<Vector2> offsets_;
  std::vector<GuiControl::Kind> open_;
  std::string nextName_, focusedName_;
  bool drivenByFrontEnd_ = false;
  bool hooked_ = false;
  bool inPass_ = false;
};

}  // namespace engine

/*
 * Runs a pass in which drawers declare their controls anew and get the user's input back as return
 * values. Each control call builds a GuiControl with its absolute position, hands it to the
 * backend to draw, then asks the backend about clicks or typed text. Areas, windows and scroll
 * views push an offset that moves the controls inside them. The recording backend stands in for a
 * screen: it plays back queued input and keeps the last finished pass for searching.
 */
#include "engine/immediate_gui.h"

#include <utility>

#include "engine/math/mathf.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr char kImmediateGuiKey = 0;

bool TakesClicks(GuiControl::Kind kind) {
  return kind == GuiControl::Kind::Button || kind == GuiControl::Kind::Toggle || kind == GuiControl::Kind::TextField;
}
}  // namespace

void RecordingGuiBackend::BeginPass(Vector2 /*screenSize*/) {
  drawing_.clear();
  // Input queued so far belongs to this pass; whatever arrives during the pass waits for the next.
  passClicks_ = std::move(clicks_);
  clicks_.clear();
  clickTaken_.assign(passClicks_.size(), false);
  passTyped_ = std::move(typed_);
  typed_.clear();
}

void RecordingGuiBackend::Draw(const GuiControl& control) { drawing_.push_back(control); }

// Uses up every click inside the control, so where controls overlap the first to ask gets it. Two
// clicks on one control in a pass still give a single true, so a toggle flips once.
bool RecordingGuiBackend::Clicked(const GuiControl& control) {
  if (!TakesClicks(control.kind)) return false;
  bool clicked = false;
  for (size_t i = 0; i < passClicks_.size(); ++i) {
    if (clickTaken_[i] || !control.position.Contains(passClicks_[i])) continue;
    clickTaken_[i] = true;
    clicked = true;
  }
  return clicked;
}

std::string RecordingGuiBackend::Edited(const GuiControl& control) {
  if (!control.focused || passTyped_.empty()) return control.text;
  // The exchange empties the typed text, so a second focused control in the same pass gets
  // nothing.
  return control.text + std::exchange(passTyped_, std::string());
}

// Replaced only now, so Find sees a whole pass; pointers it returned earlier do not outlive this.
void RecordingGuiBackend::EndPass() { last_ = std::move(drawing_); }

const GuiControl* RecordingGuiBackend::Find(std::string_view text) const {
  for (const GuiControl& control : last_)
    if (control.text == text) return &control;
  return nullptr;
}

bool RecordingGuiBackend::ClickOn(std::string_view text) {
  const GuiControl* control = Find(text);
  if (!control) return false;
  // Aims at where the control was last drawn; if it has moved away by the next pass, the click
  // misses.
  InjectClick(control->position.center());
  return true;
}

ImmediateGui& ImmediateGui::Of(World& world) {
  ImmediateGui& gui = world.Slot<ImmediateGui>(&kImmediateGuiKey);
  if (!gui.hooked_) {
    gui.hooked_ = true;
    gui.world_ = &world;
    world.AddDrawHook([&gui] {
      // Checked on every frame, so a front end can take over after the hook was added.
      if (!gui.drivenByFrontEnd_) gui.RunPass();
    });
  }
  return gui;
}

Vector2 ImmediateGui::screenSize() const {
  if (!world_) return Vector2(0, 0);
  return Vector2(static_cast<float>(world_->screen().width), static_cast<float>(world_->screen().height));
}

void ImmediateGui::RunPass() {
  // A drawer that calls this from inside a pass must not reset the state of the pass under way.
  if (inPass_) return;
  color = Color::white;
  skin = nullptr;
  offsets_.assign(1, Vector2(0, 0));
  open_.clear();
  nextName_.clear();
  inPass_ = true;
  backend().BeginPass(screenSize());
  drawing.Invoke();
  // Whatever a drawer left open ends with the pass.
  while (!open_.empty()) Close(open_.back());
  backend().EndPass();
  // Must come after the closing loop: Close does nothing outside a pass, so the loop would never
  // end.
  inPass_ = false;
}

GuiControl ImmediateGui::Make(GuiControl::Kind kind, Rect position, std::string_view text) {
  GuiControl control;
  control.kind = kind;
  const Vector2 offset = offsets_.empty() ? Vector2(0, 0) : offsets_.back();
  control.position = Rect(position.x + offset.x, position.y + offset.y, position.width, position.height);
  control.text = std::string(text);
  control.color = color;
  control.skin = skin;
  // A pending name goes to the next control made, whatever its kind, and is then used up.
  control.name = std::exchange(nextName_, std::string());
  control.focused = !control.name.empty() && control.name == focusedName_;
  return control;
}

void ImmediateGui::Label(Rect position, std::string_view text) {
  if (!inPass_) return;
  backend().Draw(Make(GuiControl::Kind::Label, position, text));
}

void ImmediateGui::Box(Rect position, std::string_view text) {
  if (!inPass_) return;
  backend().Draw(Make(GuiControl::Kind::Box, position, text));
}

bool ImmediateGui::Button(Rect position, std::string_view text) {
  if (!inPass_) return false;
  const GuiControl control = Make(GuiControl::Kind::Button, position, text);
  backend().Draw(control);
  return backend().Clicked(control);
}

std::string ImmediateGui::TextField(Rect position, std::string_view text) {
  if (!inPass_) return std::string(text);
  GuiControl control = Make(GuiControl::Kind::TextField, position, text);
  // A field without a name is known by its place; a click on it gives it the keyboard.
  if (control.name.empty()) {
    // Built from the absolute position: a field at (10, 20) becomes "text_field_10_20". If it or
    // its container moves, the name changes and the focus is lost.
    control.name = "text_field_" + std::to_string(Mathf::RoundToInt(control.position.x)) + "_" +
                   std::to_string(Mathf::RoundToInt(control.position.y));
    control.focused = control.name == focusedName_;
  }
  backend().Draw(control);
  if (backend().Clicked(control)) {
    focusedName_ = control.name;
    // focusedName_ serves later passes; setting the flag here lets the field take this pass's
    // typed text already.
    control.focused = true;
  }
  return backend().Edited(control);
}

bool ImmediateGui::Toggle(Rect position, bool value, std::string_view text) {
  if (!inPass_) return value;
  GuiControl control = Make(GuiControl::Kind::Toggle, position, text);
  control.on = value;
  backend().Draw(control);
  // The control was drawn with the old value; the new one shows once the caller passes it back in.
  return backend().Clicked(control) ? !value : value;
}

void ImmediateGui::Open(GuiControl::Kind kind, Rect position, std::string_view text, Vector2 offset) {
  if (!inPass_) return;
  GuiControl control = Make(kind, position, text);
  backend().Draw(control);
  // Make has already added the outer offset, so nesting adds up. In an area at (100, 50), a scroll
  // view at (10, 10) scrolled by (0, 30) lies at (110, 60) and pushes (110, 30).
  offsets_.push_back(Vector2(control.position.x + offset.x, control.position.y + offset.y));
  open_.push_back(kind);
}

void ImmediateGui::Close(GuiControl::Kind kind) {
  // An end call that does not match the innermost open container is ignored, which keeps open_ and
  // offsets_ in step.
  if (!inPass_ || open_.empty() || open_.back() != kind) return;
  open_.pop_back();
  offsets_.pop_back();
}

void ImmediateGui::BeginArea(Rect position) { Open(GuiControl::Kind::Area, position, {}, Vector2(0, 0)); }
void ImmediateGui::EndArea() { Close(GuiControl::Kind::Area); }
void ImmediateGui::BeginWindow(Rect position, std::string_view title) {
  Open(GuiControl::Kind::Window, position, title, Vector2(0, 0));
}
void ImmediateGui::EndWindow() { Close(GuiControl::Kind::Window); }
Vector2 ImmediateGui::BeginScrollView(Rect position, Vector2 scrollPosition) {
  Open(GuiControl::Kind::ScrollView, position, {}, Vector2(-scrollPosition.x, -scrollPosition.y));
  return scrollPosition;
}
void ImmediateGui::EndScrollView() { Close(GuiControl::Kind::ScrollView); }

}  // namespace engine

#pragma once
// A free-standing debug button of the GUI pass, anchored to a corner or an edge of the screen,
// and the layout that stacks several of them.
#include <string>

#include "engine/event.h"
#include "engine/immediate_gui.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene_event.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class EasyDebugGuiButton : public TextDisplayer {
 public:
  enum class Visibility { Invisible = 0, Visible = 1, AutoHide = 2 };
  enum class PivotPositionTypes { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, Top = 4, Bottom = 5 };

  bool drawInEditorMode = false;
  const engine::GuiSkin* skin = nullptr;
  Visibility visibility = Visibility::Visible;
  float hideDelay = 3;
  PivotPositionTypes pivotPosition = PivotPositionTypes::TopLeft;
  engine::Rect position{0, 0, 200, 50};
  std::string label = "Button Label";
  engine::SceneEvent<void> clicked;
  float startRealTime = 0;

  const std::string& Label() const { return label; }
  void SetLabel(std::string text) { label = std::move(text); }
  float PositionX() const { return position.x; }
  void SetPositionX(float x) { position.x = x; }
  float PositionY() const { return position.y; }
  void SetPositionY(float y) { position.y = y; }
  float Width() const { return position.width; }
  void SetWidth(float width) { position.width = width; }
  float Height() const { return position.height; }
  void SetHeight(float height) { position.height = height; }

  void Display(const std::string& text) override { label = text; }
  std::optional<std::string> GetDisplayingText() override { return label; }

  // Renames its scene object to the label (an authoring action).
  void SetNameByLabel();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI();

  // Where it is drawn on a screen of that size, in GUI pixels.
  engine::Rect ScreenRect(engine::Vector2 screenSize) const;
  // Whether it is drawn invisible now (it still takes clicks unless it is Invisible).
  bool Hidden() const;
};

class EasyDebugGuiButtonLayout : public engine::Behaviour {
 public:
  EasyDebugGuiButton::PivotPositionTypes pivotPosition = EasyDebugGuiButton::PivotPositionTypes::TopLeft;
  engine::Vector2 pivotOffset{0, 0};
  engine::Vector2 buttonSize{200, 50};
  float space = 0;

  // Places the active buttons on its object and below it, in hierarchy order.
  void UpdateLayout();
  void Update() override { UpdateLayout(); }
};

}  // namespace wx

#pragma once
// On-screen debug panels drawn in the immediate-mode GUI pass: controls laid out in rows from a
// top-left corner, an optional close button, and a focus that a pad or the keyboard moves
// between the buttons through named axes and buttons, so that a panel works without a pointer.
// A concrete panel draws its own controls in DrawDebugGUI. The per-frame focus step runs on the
// game's thread; the drawing runs in the GUI pass.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/format.h"
#include "engine/immediate_gui.h"
#include "engine/math/vector.h"
#include "persistence/values/basic_data_type_storage.h"
#include "persistence/values/savable.h"

namespace wx {

class EasyDebugGui : public engine::Behaviour {
 public:
  static constexpr std::string_view focusControlName = "easy_debug_gui_bt";

  // Turns an input axis into repeated clicks: at once when it is pushed, then every
  // clickInterval seconds of real time while it is held (so it works while the game is held).
  class AxisButton {
   public:
    static constexpr float clickInterval = 0.5f;
    AxisButton(std::string axisName_, float downValue_) : axisName(std::move(axisName_)), downValue(downValue_) {}
    // Whether it clicks now, reading the axis at that value and time.
    bool Clicked(float axisValue, float now);
    std::string axisName;
    float downValue = 1;
    float lastDownTime = -100;
  };

  bool drawInEditorMode = false;
  const engine::GuiSkin* skin = nullptr;
  engine::Vector2 topLeft{0, 0};
  float verticleOffset = 10;
  float horizontalOffset = 10;
  float labelWidth = 100;
  float buttonWidth = 100;
  float lineHeight = 30;
  unsigned overrideTextSize = 0;
  bool drawCloseButton = false;
  std::string gainFocusButton, loseFocusButton, submitButton;
  std::string horizontalAxis, verticalAxis;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateFocus(); }

  // The per-frame focus step; a panel that overrides it calls it first.
  virtual void UpdateFocus();
  // The panel's own controls.
  virtual void DrawDebugGUI() = 0;
  virtual void OnClosed() {}

  // One GUI pass of the panel (the world's GUI pass calls it while the panel is enabled).
  void OnGUI();

  float LineHeightScale() const { return lineHeightScale_; }
  void SetLineHeightScale(float scale) { lineHeightScale_ = scale < 1 ? 1 : scale; }
  float ScaledLineHeight() const { return lineHeight * lineHeightScale_; }

  // The focus, for panels and tests that show where it is.
  bool isFocusing() const { return isFocusing_; }
  int focusButtonX() const { return focusButtonX_; }
  int focusButtonY() const { return focusButtonY_; }
  void SetFocus(bool focusing, int x, int y) {
    isFocusing_ = focusing;
    focusButtonX_ = x;
    focusButtonY_ = y;
  }

 protected:
  // Drawing, for DrawDebugGUI.
  void Label(std::string_view text) { Label(text, labelWidth); }
  void Label(std::string_view text, float width);
  template <engine::FormatArgSource... A>
  void Label(float width, std::string_view format, const A&... args) {
    Label(engine::Format(format, args...), width);
  }
  template <engine::FormatArgSource... A>
  void LabelFormat(std::string_view format, const A&... args) {
    Label(engine::Format(format, args...), labelWidth);
  }
  std::string TextField(std::string_view text) { return TextField(text, labelWidth); }
  std::string TextField(std::string_view text, float width);
  bool Button(std::string_view label) { return Button(label, buttonWidth); }
  bool Button(std::string_view label, float width);
  void EmptyButtonSpace() { left_ += buttonWidth + horizontalOffset; }
  void NewLine();
  void DrawIntField(std::string_view label, int currentValue);
  void DrawFloatField(std::string_view label, float currentValue);
  int DrawIntFieldAdjuster(std::string_view label, int currentValue, int step);
  float DrawFloatFieldAdjuster(std::string_view label, float currentValue, float step);
  void DrawBehaviorEnabler(std::string_view label, engine::Behaviour* behaviour);
  void DrawSavableBoolSwitch(std::string_view label, Savable<bool>& savableBool);
  void DrawPrefsDataSetting(std::string_view title, std::string_view key, const std::vector<std::string>& buttonLabels);
  template <class E>
    requires std::is_enum_v<E>
  void DrawPrefsDataSetting(std::string_view title, E enumKey, const std::vector<std::string>& buttonLabels) {
    DrawPrefsDataSetting(title, BasicDataTypeStorage::ConvertEnumToStringIdentifier(enumKey), buttonLabels);
  }

  engine::ImmediateGui& gui();
  // The cursor, in GUI pixels.
  float top() const { return top_; }
  float left() const { return left_; }

 private:
  AxisButton& Axis(std::unique_ptr<AxisButton>& button, const std::string& axisName, float downValue);
  bool AxisClicked(std::unique_ptr<AxisButton>& button, const std::string& axisName, float downValue);
  std::string Sized(std::string_view text) const;
  void ClampFocusX();

  float top_ = 0, left_ = 0;
  int controlX_ = 0, controlY_ = 0;
  float lineHeightScale_ = 1;
  int focusButtonX_ = 0, focusButtonY_ = 0;
  bool isFocusing_ = false;
  bool submitButtonDown_ = false;
  std::unique_ptr<AxisButton> right_, leftAxis_, up_, down_;
};

}  // namespace wx

#pragma once
// Transitions of how their own object looks: its colour (through its colour displayer, a generic
// one added when it has none), a colour gradient, the alpha of its canvas group, the intensity of
// its light (switched off while at 0 or below, when asked), a number or a
// texture property of its renderer's material, or a plain number handed to the scene. The
// colour and alpha members take the progress clamped to 0..1, so that a curve that overshoots
// never takes them past their ends.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/typed_events.h"
#include "transitions/color_displayer.h"
#include "transitions/transition_widget.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class NumberBehaviour;

// --- Managers ------------------------------------------------------------------------------------

class CanvasGroupAlphaTransitionManager : public ValueTransitionManager {
 protected:
  // The alpha is the progress itself.
  void OnProgressValueUpdated(float progress) override;
  // An in move from Out starts at alpha 0.
  void DoTransitionIn(bool instant, StateTypes prevStateType) override;
};

class ColorTransitionManager : public ValueTransitionManager {
 public:
  engine::Color colorIn{1, 1, 1, 1};
  engine::Color colorOut{1, 1, 1, 0};

  // Authoring reset: both curves linear.
  void Reset();

 protected:
  void OnProgressValueUpdated(float progress) override;

 private:
  engine::Ref<ColorDisplayer> displayer_;
};

class LightTransitionManager : public ValueTransitionManager {
 public:
  float inIntensity = 1;
  float outIntensity = 0;
  // The light is on exactly while its intensity is above 0.
  bool autoEnableLight = true;

  std::vector<engine::Ref<engine::Object>> GetTransitionModifiedObjects() override;
  void SetAsInState() override;
  void SetAsOutState() override;
  // Authoring reset: the in intensity is the current one.
  void Reset() { SetAsInState(); }

 protected:
  // Nothing without a light.
  void OnProgressValueUpdated(float progress) override;
};

// --- Widgets -------------------------------------------------------------------------------------

class LightTransitionWidget : public TransitionWidget {
 public:
  float inIntensity = 1;
  float outIntensity = 0;
  bool autoEnableLight = true;

  float InIntensity() const { return inIntensity; }
  // Stores max(intensity, 0); a change shows at once.
  void SetInIntensity(float intensity);
  float OutIntensity() const { return outIntensity; }
  void SetOutIntensity(float intensity);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;

 private:
  void Store(float& end, float intensity);
};

class CanvasGroupAlphaTransitionWidget : public TransitionWidget {
 public:
  float alphaIn = 1;
  float alphaOut = 0;

  float AlphaIn() const { return alphaIn; }
  // Clamped to 0..1; a change shows at once.
  void SetAlphaIn(float alpha);
  float AlphaOut() const { return alphaOut; }
  void SetAlphaOut(float alpha);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
};

class ColorTransitionWidget : public TransitionWidget {
 public:
  engine::Color colorIn{1, 1, 1, 1};
  engine::Color colorOut{1, 1, 1, 0};

  engine::Color ColorIn() const { return colorIn; }
  // A colour within 1e-10 (squared) of the current one changes nothing; a change shows at once.
  void SetColorIn(engine::Color color);
  engine::Color ColorOut() const { return colorOut; }
  void SetColorOut(engine::Color color);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;

 private:
  ColorDisplayer* Displayer();
  engine::Ref<ColorDisplayer> displayer_;
};

// The colour is the gradient at the progress: its end (time 1) in, its start (time 0) out.
class ColorGradientTransitionWidget : public TransitionWidget {
 public:
  engine::Gradient gradient;

  // Rewrite the gradient's keys at time 1 (in) or 0 (out) with the colour.
  void SetColorIn(engine::Color color) { SetColorAt(color, 1); }
  void SetColorOut(engine::Color color) { SetColorAt(color, 0); }

  void UpdateTransitionProgress(float progress) override;
  // The colour shown now, at that end.
  void SaveStateProperties(bool isIn) override;

 private:
  void SetColorAt(engine::Color color, float time);
  ColorDisplayer* Displayer();
  engine::Ref<ColorDisplayer> displayer_;
};

class FloatTransitionWidget : public TransitionWidget {
 public:
  float inValue = 1;
  float outValue = 0;
  FloatEvent onValueUpdate;

  void SetInValue(float value) { inValue = value; }
  void SetOutValue(float value) { outValue = value; }
  // The number's value; a missing number is ignored.
  void SetInValue(NumberBehaviour* number);
  void SetOutValue(NumberBehaviour* number);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool) override {}
};

// A number property of the renderer's material: its own copy, unless told to change the asset.
class MaterialFloatTransitionWidget : public TransitionWidget {
 public:
  std::string propertyName = "_Cutoff";
  float inValue = 1;
  float outValue = 0;
  bool useSharedMaterial = false;

  // Nothing without a renderer.
  void UpdateTransitionProgress(float progress) override;
  // Reads the shared material.
  void SaveStateProperties(bool isIn) override;
};

class MaterialVector2TransitionWidget : public TransitionWidget {
 public:
  enum class OperationTypes { SetTextureScale = 0, SetTextureOffset = 1 };

  OperationTypes operation = OperationTypes::SetTextureScale;
  std::string propertyName = "_MainTex";
  engine::Vector2 inValue{1, 1};
  engine::Vector2 outValue{0, 0};

  // On the renderer's own material; nothing without a renderer.
  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
};

}  // namespace wx

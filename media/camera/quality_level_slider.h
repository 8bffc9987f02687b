#pragma once
// A slider over the engine's quality levels, with each level's name shown in the player's
// language. Dragging only previews the names; the level is applied once, when the drag ends.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/slider.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"
#include "localization/localization.h"
#include "localization/localized_text.h"
#include "ui/displayers/text_displayer.h"
#include "ui/syncs/ui_state_syncs.h"

namespace wx {

class QualityLevelSlider : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  int levelRangeMin = 0;
  int levelRangeMax = 999;
  engine::Ref<TextDisplayer> levelNameDisplayer;
  // One per level; a level without a text is shown as "Lv.{0}".
  std::vector<LocalizedText> levelNames;
  // With the new level, after the slider changed it.
  IntEvent qualityLevelChangedBySet;
  bool logInfo = false;
  bool hasInitialized = false;
  engine::Ref<UiIsDraggingNumberSync> isDraggingNumberSync;

  int QualityLevel() const;
  // Ignored while not enabled or for the current level; otherwise applied with the expensive
  // changes, the name shown and the event raised.
  void SetQualityLevel(int level);
  int LevelRangeMin() const { return levelRangeMin; }
  void SetLevelRangeMin(int value);
  int LevelRangeMax() const { return levelRangeMax; }
  void SetLevelRangeMax(int value);
  // For binding to the slider: rounded, halves to even; only previewed while dragging.
  void SetQualityLevel(float floatQualityLevel);
  void SetQualityLevel(const NumberBehaviour* number);
  bool IsDraggingSlider() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void ShowLevelName();
  std::string LevelName(int index) const;
  void OnDragEnded(engine::PointerEventData& eventData);
  void OnLanguageChanged(LocalizationLanguageTypes newLanguage, LocalizationLanguageTypes oldLanguage);
};

}  // namespace wx

/*
 * Ties a slider to the engine's quality level within an allowed range. Refresh sets the slider's
 * limits and handle from the settings, and the level itself is applied when a drag ends or when a
 * caller sets one. While a drag lasts, float values from outside only refresh the shown name, so
 * they cannot work against the user's hand. Awake must find or add the drag sync first, since both
 * the drag check and the drag-end event depend on it.
 */
#include "media/camera/quality_level_slider.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/quality_settings.h"
#include "engine/world.h"

namespace wx {

int QualityLevelSlider::QualityLevel() const { return engine::QualitySettings::Of(world()).GetQualityLevel(); }

void QualityLevelSlider::SetQualityLevel(int level) {
  // A repeated level stops here, so a listener that sets the same level again does not start a
  // loop.
  if (!enabled() || level == QualityLevel()) return;
  engine::QualitySettings::Of(world()).SetQualityLevel(level, true);
  ShowLevelName();
  // The event carries the level read back from the settings, not the argument.
  qualityLevelChangedBySet.Invoke(QualityLevel());
}

void QualityLevelSlider::SetLevelRangeMin(int value) {
  if (value == levelRangeMin) return;
  // A negative bound is stored as 0.
  levelRangeMin = std::max(value, 0);
  if (enabled() && gameObject()->activeInHierarchy()) Refresh();
}

void QualityLevelSlider::SetLevelRangeMax(int value) {
  if (value == levelRangeMax) return;
  levelRangeMax = std::max(value, 0);
  if (enabled() && gameObject()->activeInHierarchy()) Refresh();
}

void QualityLevelSlider::SetQualityLevel(float floatQualityLevel) {
  if (IsDraggingSlider()) {
    ShowLevelName();
    if (logInfo) engine::Log::Info("Cannot SetQualityLevel while dragging slider.", this);
    return;
  }
  SetQualityLevel(engine::Mathf::RoundToInt(floatQualityLevel));
}

void QualityLevelSlider::SetQualityLevel(const NumberBehaviour* number) {
  if (!engine::IsAlive(number)) return;
  // Reading a number is not a const call, hence the cast.
  SetQualityLevel(const_cast<NumberBehaviour*>(number)->ValueAsFloat());
}

bool QualityLevelSlider::IsDraggingSlider() const {
  return isDraggingNumberSync && isDraggingNumberSync->ValueAsFloat() > 0;
}

void QualityLevelSlider::Refresh() {
  if (!slider) return;
  const int levels = engine::QualitySettings::Of(world()).levelCount();
  slider->SetMinValue(static_cast<float>(std::max(levelRangeMin, 0)));
  // The upper end never passes the last existing level: with 6 levels and a range maximum of 9 the
  // slider ends at 5.
  slider->SetMaxValue(static_cast<float>(std::min(levels - 1, levelRangeMax)));
  slider->SetWholeNumbers(true);
  // The handle only mirrors the current level here, so the slider's listeners are not told of a
  // change.
  slider->SetValueWithoutNotify(static_cast<float>(QualityLevel()));
  ShowLevelName();
}

std::string QualityLevelSlider::LevelName(int index) const {
  // An index outside the list and an empty name both fall through to the numbered form, such as
  // Lv.3.
  if (index >= 0 && static_cast<std::size_t>(index) < levelNames.size()) {
    std::string name = levelNames[static_cast<std::size_t>(index)].ToString();
    if (!name.empty()) return name;
  }
  return engine::Format("Lv.{0}", index);
}

void QualityLevelSlider::ShowLevelName() {
  if (!levelNameDisplayer || !slider) return;
  levelNameDisplayer->SetText(LevelName(engine::Mathf::RoundToInt(slider->value())));
}

void QualityLevelSlider::Awake() {
  if (!slider) return;
  // A sync already on the slider is reused, so a second one is not added.
  auto* sync = slider->GetComponent<UiIsDraggingNumberSync>();
  if (!sync) {
    sync = slider->gameObject()->AddComponent<UiIsDraggingNumberSync>();
    if (logInfo)
      engine::Log::InfoFormat("Add {0} to {1}", "UiIsDraggingNumberSync",
                              static_cast<const engine::Object*>(slider.get()));
  }
  isDraggingNumberSync = sync;
  // Stays subscribed while the component is disabled, until OnDestroy; SetQualityLevel ignores the
  // calls in between.
  sync->DragEnded.Add(this, &QualityLevelSlider::OnDragEnded);
}

void QualityLevelSlider::OnEnable() {
  Refresh();
  Localization::LanguageChanged().Add(this, &QualityLevelSlider::OnLanguageChanged);
  hasInitialized = true;
  const int level = QualityLevel();
  if (level < levelRangeMin || level > levelRangeMax) {
    engine::Log::InfoFormat("Current quality level {0} ({1}) is out of {2} range ({3}~{4}). Clamp it.", level,
                            engine::QualitySettings::Of(world()).NameOf(level), "QualityLevelSlider", levelRangeMin,
                            levelRangeMax);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. Level 5 in a range of 0 to 3 becomes 3; a reversed range of 4 to 2 gives 4.
    SetQualityLevel(std::clamp(level, levelRangeMin, std::max(levelRangeMin, levelRangeMax)));
    engine::Log::InfoFormat("Quality level is clamped to {0}", QualityLevel());
  }
}

void QualityLevelSlider::OnDisable() {
  Localization::LanguageChanged().Remove(this, &QualityLevelSlider::OnLanguageChanged);
  hasInitialized = false;
}

void QualityLevelSlider::OnDestroy() {
  if (isDraggingNumberSync) isDraggingNumberSync->DragEnded.Remove(this, &QualityLevelSlider::OnDragEnded);
}

void QualityLevelSlider::OnDragEnded(engine::PointerEventData& /*eventData*/) {
  if (logInfo) engine::Log::Info("Set quality level on drag ended", this);
  // The rounded int picks the overload without the drag check, so the level is applied whatever
  // the sync reports at this moment.
  if (slider) SetQualityLevel(engine::Mathf::RoundToInt(slider->value()));
}

void QualityLevelSlider::OnLanguageChanged(LocalizationLanguageTypes /*newLanguage*/,
                                           LocalizationLanguageTypes /*oldLanguage*/) {
  // Names can differ by language, so the text is built again.
  ShowLevelName();
}

}  // namespace wx

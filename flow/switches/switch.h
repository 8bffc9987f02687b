#pragma once
// Switches objects, components, transitions and an event on and off by the combined answer of a
// list of conditions, acting only when that answer changes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "flow/switches/switch_condition.h"
#include "transitions/transition_manager.h"

namespace wx {

class Switch : public engine::Behaviour {
 public:
  enum class LogicType : std::int32_t { Or = 0, And = 1 };
  ENGINE_ENUM_NAMES(LogicType, "Switch.LogicType", Or, And)
  // A stored result compares with a boolean as its integer, so None equals neither.
  enum class SwitchResult : std::int32_t { None = -1, Fail = 0, Met = 1 };
  ENGINE_ENUM_NAMES(SwitchResult, "Switch.SwitchResult", None, Fail, Met)
  // Creation: first switching when created, then on every enable. Start: first switching when
  // started; enables and condition changes before that are ignored.
  enum class InitialSwitchTiming : std::int32_t { Creation = 0, Start = 1 };
  ENGINE_ENUM_NAMES(InitialSwitchTiming, "Switch.InitialSwitchTiming", Creation, Start)

  // What one result drives.
  struct ControlTargets {
    std::vector<engine::Ref<engine::GameObject>> sceneObjects;
    std::vector<engine::Ref<engine::Behaviour>> behaviours;
    std::vector<engine::Ref<TransitionManager>> transitions;
    // Invoked when the targets are turned on, never when turned off.
    engine::SceneEvent<void> triggerEvent;

    // Objects, then components, then transitions, then (only when on) the event; missing
    // targets are skipped.
    void UpdateControl(bool isOn);
    // One line per non-empty list, for authoring tools.
    std::string Description() const;
  };

  LogicType logic = LogicType::And;
  // Only where the platform is the editor: Met or Fail replaces the evaluated result.
  SwitchResult editorForceResult = SwitchResult::None;
  InitialSwitchTiming initialSwitchOn = InitialSwitchTiming::Creation;
  ControlTargets onWhenMetCondition;
  ControlTargets onWhenFailCondition;
  // Use the conditions on the switch's own object in place of `conditions`.
  bool getConditionsOnCreate = true;
  std::vector<engine::Ref<SwitchCondition>> conditions;
  // The conditions gathered from the object at the first need (none before); a cache, hence
  // filled by the const readers.
  mutable std::optional<std::vector<engine::Ref<SwitchCondition>>> conditionsGetOnCreate;
  // The result last applied to the targets.
  SwitchResult lastSwitchResult = SwitchResult::None;
  bool initialSwitchOnStartDone = false;

  Switch();

  // The one way a list of conditions is combined: an empty list holds; otherwise every present
  // condition is evaluated in order, without short-circuit, and folded with Or or And (any
  // other logic value folds as And).
  static bool GetHasMetConditions(std::span<const engine::Ref<SwitchCondition>> conditions, LogicType logic);

  bool HasMetCondition() const;
  // `conditions`, or with getConditionsOnCreate the components gathered at the first call
  // (components added later are not seen).
  const std::vector<engine::Ref<SwitchCondition>>& Conditions() const;
  bool GetConditionsOnCreate() const { return getConditionsOnCreate; }

  // For scene bindings; all obey the change-only rule.
  void SwitchTargetsOnCondition() { SwitchTargetsOnCondition(HasMetCondition()); }
  void SwitchTargetsOnMetCondition() { SwitchTargetsOnCondition(true); }
  void SwitchTargetsOnFailCondition() { SwitchTargetsOnCondition(false); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether a stored result stands for the boolean (None stands for neither).
  static bool ResultEquals(SwitchResult result, bool value) {
    return static_cast<std::int32_t>(result) == (value ? 1 : 0);
  }
  static SwitchResult ResultOf(bool value) { return value ? SwitchResult::Met : SwitchResult::Fail; }

 private:
  void SwitchTargetsOnCondition(bool hasMetCondition);
  void HandleConditionChanged(SwitchCondition* condition);
};

}  // namespace wx

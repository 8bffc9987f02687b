#pragma once
// A sequence of virtual buttons pressed one after another: each expected press advances, any other
// press starts over, and frames without a press keep the progress. The last press of the sequence
// raises onComboComplete and starts over. While its controller says the reader cannot act, the
// progress is reset.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_interactable_controller.h"

namespace wx {

class VinputButtonCombo : public engine::Behaviour {
 public:
  int playerId = 0;
  // The sequence when it has entries; else buttonSequence.
  std::vector<engine::Ref<VinputActionAsset>> buttonActionSequence;
  std::vector<std::string> buttonSequence;
  engine::SceneEvent<void> onComboComplete;
  VinputInteractableController interactableController;
  // The index of the next expected button, run-time.
  int currentInputIndex = 0;

  int SequenceLength() const;
  // The name at the index; empty for an action that no longer exists or an index outside the list.
  std::string NameAt(int index) const;

  void Start() override;
  void Update() override;
};

}  // namespace wx

#pragma once
// Turns every text written to the text displayer on its object into typed text: the displayer is
// emptied and the text comes back a character at a time, charsPerSecond of them a second.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"

namespace wx {

class TextDisplayer;

class TextDisplayerEffectTypewriter : public engine::Behaviour {
 public:
  float charsPerSecond = 30;
  // Types in real time, unaffected by the time scale.
  bool ignoreTimeScale = false;
  engine::SceneEvent<void> onStarted;
  engine::SceneEvent<void> onStopped;
  // What it has written so far.
  std::string typewritingText;

  bool IsTypewriting() const { return isTypewriting_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleTextChanged(TextDisplayer* displayer);
  void StartTypewriting(std::string text);
  engine::Routine Typewrite(std::string text);

  engine::Ref<TextDisplayer> displayer_;
  engine::RoutineHandle routine_;
  bool isTypewriting_ = false;
};

}  // namespace wx

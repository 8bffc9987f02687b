#pragma once
// Types a given text into the text displayer on its object (a generic one is added when there is
// none), a character at a time; CompleteTypewriting shows the rest at once.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"

namespace wx {

class TextDisplayer;

class TypeWriterTextDisplayer : public engine::Behaviour {
 public:
  engine::Event<TypeWriterTextDisplayer*> TypewritingStarted;
  engine::Event<TypeWriterTextDisplayer*> TypewritingCompleted;
  float charsPerSecond = 30;
  engine::SceneEvent<void> typewritingStarted;
  engine::SceneEvent<void> typewritingCompleted;
  engine::Ref<TextDisplayer> textDispalyer;
  // The whole text being typed.
  std::string typewrtingText;

  bool IsTypewriting() const { return isTypewriting_; }
  // Starts typing the text; on an inactive object (or while disabled) it is shown whole at once,
  // with both events.
  void TypewriteText(std::string text);
  // Shows the whole text and ends the typing.
  void CompleteTypewriting();

 private:
  void WriteText(const std::string& text);
  void Complete();
  engine::Routine Typewrite();

  engine::RoutineHandle routine_;
  bool isTypewriting_ = false;
};

}  // namespace wx

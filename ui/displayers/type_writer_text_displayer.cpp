/*
 * Stores the whole text, announces the start, then either runs a routine that writes growing
 * prefixes or, when it cannot run, writes everything at once. Both ways end in Complete, which
 * announces the end.
 */
#include "ui/displayers/type_writer_text_displayer.h"

#include <utility>

#include "engine/game_object.h"
#include "ui/displayers/text_displayer.h"
#include "ui/displayers/typewriter_steps.h"

namespace wx {

void TypeWriterTextDisplayer::WriteText(const std::string& text) {
  if (!textDispalyer) {
    textDispalyer = GetComponent<TextDisplayer>();
    if (!textDispalyer) textDispalyer = gameObject()->AddComponent<GenericTextDisplayer>();
  }
  textDispalyer->SetText(text);
}

void TypeWriterTextDisplayer::TypewriteText(std::string text) {
  typewrtingText = std::move(text);
  StopRoutine(routine_);
  isTypewriting_ = true;
  typewritingStarted.Invoke();
  TypewritingStarted.Invoke(this);
  if (isActiveAndEnabled())
    routine_ = StartRoutine(Typewrite());
  else
    CompleteTypewriting();
}

void TypeWriterTextDisplayer::CompleteTypewriting() {
  // Stopped before the whole text is written, so that no later step can replace it with a shorter
  // prefix.
  StopRoutine(routine_);
  WriteText(typewrtingText);
  Complete();
}

void TypeWriterTextDisplayer::Complete() {
  // Cleared first, so listeners already see the typing as ended.
  isTypewriting_ = false;
  typewritingCompleted.Invoke();
  TypewritingCompleted.Invoke(this);
}

engine::Routine TypeWriterTextDisplayer::Typewrite() {
  WriteText(std::string());
  // The step lengths belong to this copy, so a change to the field during a wait cannot mismatch
  // them.
  const std::string text = typewrtingText;
  TypewriterClock clock(charsPerSecond, false);
  for (const std::size_t length : TypewriterSteps(text)) {
    co_await engine::WaitForSeconds(clock.NextWait());
    WriteText(text.substr(0, length));
  }
  Complete();
}

}  // namespace wx

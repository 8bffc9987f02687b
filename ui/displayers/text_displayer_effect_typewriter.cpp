/*
 * Reacts to the displayer's change event by emptying the displayer and writing the text back in
 * growing prefixes. Those writes go through SetText too, so each one that changes the text comes
 * back as an event, which is told apart from a new text by comparing it with typewritingText.
 */
#include "ui/displayers/text_displayer_effect_typewriter.h"

#include <utility>

#include "ui/displayers/text_displayer.h"
#include "ui/displayers/typewriter_steps.h"

namespace wx {

void TextDisplayerEffectTypewriter::OnEnable() {
  displayer_ = GetComponent<TextDisplayer>();
  if (displayer_) displayer_->TextChanged.Add(this, &TextDisplayerEffectTypewriter::HandleTextChanged);
}

void TextDisplayerEffectTypewriter::OnDisable() {
  if (displayer_) displayer_->TextChanged.Remove(this, &TextDisplayerEffectTypewriter::HandleTextChanged);
  isTypewriting_ = false;
}

void TextDisplayerEffectTypewriter::HandleTextChanged(TextDisplayer* displayer) {
  std::string shown = displayer->Text().value_or(std::string());
  if (isTypewriting_ && shown == typewritingText) return;  // its own partial write
  StartTypewriting(std::move(shown));
}

void TextDisplayerEffectTypewriter::StartTypewriting(std::string text) {
  StopRoutine(routine_);
  // Set before the routine can write, or its own first write would be taken for a new text.
  isTypewriting_ = true;
  onStarted.Invoke();
  routine_ = StartRoutine(Typewrite(std::move(text)));
}

engine::Routine TextDisplayerEffectTypewriter::Typewrite(std::string text) {
  typewritingText.clear();
  displayer_->SetText(typewritingText);
  TypewriterClock clock(charsPerSecond, ignoreTimeScale);
  for (const std::size_t length : TypewriterSteps(text)) {
    if (ignoreTimeScale)
      co_await engine::WaitForSecondsRealtime(clock.NextWait());
    else
      co_await engine::WaitForSeconds(clock.NextWait());
    // Must be updated before SetText, whose event compares the shown text with it.
    typewritingText = text.substr(0, length);
    if (displayer_) displayer_->SetText(typewritingText);
  }
  // Cleared only after the last write, whose event would otherwise start the typing again.
  isTypewriting_ = false;
  onStopped.Invoke();
}

}  // namespace wx

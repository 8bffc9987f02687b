/*
 * Picks the match result text from the creature's stats; a missing actor or missing stats give the
 * losing text, as a dead creature does.
 */
#include "presentation/creature_ui.h"

#include "duel/creature_stats.h"
#include "localization/localized_text_displayer.h"

namespace wx {

const LocalizedText& CreatureUi::ResultText() const {
  const Creature* creature = Actor().get();
  const CreatureStats* stats = creature ? creature->Stats() : nullptr;
  return !stats || stats->Dead() ? loseText : winText;
}

void CreatureUi::SetResultText(LocalizedTextDisplayer* displayer) const {
  if (displayer) displayer->SetText(ResultText());
}

}  // namespace wx

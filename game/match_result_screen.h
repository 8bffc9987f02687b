#pragma once
// The result of a match, shown over the duel once one side has fallen: who won, in how many rounds,
// and the hit points each side has left, with the button that goes home. It stays until the
// button is pressed, with the keys (the button holds the selection) or with a click. Any front
// end shows it from these objects of the duel scene.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "localization/language_change_aware_behavior.h"
#include "localization/localized_text.h"

namespace engine {
class Button;
class Resources;
class Text;
}  // namespace engine

namespace wx {

class Creature;
class FormatTextDisplayer;
class VsGameRoundController;

// Each line is a format text displayer: the screen gives it its format and parameters, anew when
// the language changes.
class MatchResultScreen : public LanguageChangeAwareBehavior {
 public:
  engine::Ref<FormatTextDisplayer> winner;
  engine::Ref<FormatTextDisplayer> rounds;
  // One line for each creature of the match, in the order of the round controller's sequence.
  std::vector<engine::Ref<FormatTextDisplayer>> hitPoints;
  engine::Ref<engine::Button> home;

  // Fills the texts from the match as it stands and shows the screen; `local` is the creature of
  // this side of the machine.
  void Show(VsGameRoundController& match, Creature* local);

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes) override { Fill(); }

 private:
  // The lines from the match shown; nothing before it is shown.
  void Fill();
  engine::Ref<VsGameRoundController> match_;
  engine::Ref<Creature> local_;
};

// The creature whose faction still stands once the others have fallen; none when every faction
// has fallen.
const Creature* MatchWinner(const VsGameRoundController& match);

// The name a duel shows a person for the creature, in the current language: its description,
// else who plays it: "Player" and "Computer" against the computer, "Player 1" (this side of the
// machine) and "Player 2" for two people (texts of the result screen's).
std::string ShownCreatureName(const Creature& creature);

// The result screen's own texts, in English and Chinese: "win" and "lose" (as this side of the
// machine reads the end of a match against the computer) among them.
void RegisterMatchResultTexts(engine::Resources& resources);
LocalizedText MatchResultText(const char* name);

}  // namespace wx

#pragma once
// What a story duel adds to the duel scene: the goals a level may set (rounds to finish, a kill
// within rounds), the level's hint over the boards, the set-up of the current level in place of
// the versus modes' saved choices, and at the end of the match the level's result recorded, the
// story moved on after a win and the scene after the result chosen (the same duel again after a
// loss), with the level's stamp given after a win and named under the result, and the result's
// button named for where it goes. Every duel reports the level it completed; an encounter's
// result is recorded after that report.
#include <optional>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "localization/language_change_aware_behavior.h"
#include "progression/stamp.h"

namespace wx {

class SceneBuilding;
struct DuelScene;

// The result's line of the stamp a won level gave: its glyph and its caption, anew when the
// language changes; hidden until a stamp is shown.
class StoryRewardLine : public LanguageChangeAwareBehavior {
 public:
  engine::Ref<engine::Text> text;

  void Show(const Stamp& stamp);

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes) override { Fill(); }

 private:
  void Fill();
  std::optional<Stamp> stamp_;
};

// Whether the duel being built is the story's.
bool IsStoryDuel();

// Adds the story's parts and the report of the completed level to the scene being built.
void AddStoryParts(SceneBuilding& scene, const DuelScene& duel);

// Sets the story's current level up in the built scene; false outside the story.
bool SetUpStoryMatch();

}  // namespace wx
